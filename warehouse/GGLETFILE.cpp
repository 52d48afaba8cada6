#include "warehouse/GGLETFILE.h"

#include "platform/io/files.h"

namespace zt {

ZT_REGISTER_FORM(TLETFILE);

void TLETFILE::FormCreate() {
    TDIALOGO::FormCreate();
    v_pannello.set_layout(LabelsAbove{v_descrizione});
    imposta_dialogo("Creazione file da lettore barcode", v_pannello);
}

void TLETFILE::v_confermaClick() {
    QStringList righe;
    for (const QString& codice : v_descrizione.lines())
        if (!codice.trimmed().isEmpty())
            righe += riga_file(io::one_line(codice));
    io::write_lines(nome_file, righe);
    TDIALOGO::v_confermaClick();
}

QString TLETFILE::riga_file(const QString& codice) const {
    if (!separatore.isEmpty())
        return codice + separatore + "1";
    const QString rientro(std::max(inizio_codice_articolo - 1, 0), ' ');
    return (rientro + codice).leftJustified(inizio_quantita - 1) + "1";
}

} // namespace zt
