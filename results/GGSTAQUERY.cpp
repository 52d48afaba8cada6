#include "results/GGSTAQUERY.h"

#include "core/testi.h"
#include "platform/io/paths.h"

namespace zt {

ZT_REGISTER_FORM(TSTAQUERY);

void TSTAQUERY::FormShow() {
    TSTAMPA::FormShow();
    ppReport.field_caption = [](const QString& campo) { return didascalia_campo(campo); };
    if (query_staquery) {
        query.set_connection(query_staquery->connection());
        query.set_sql(query_staquery->sql());
        for (int posizione = 0; posizione < query_staquery->param_names().size(); ++posizione)
            query.param(posizione) = query_staquery->param(posizione);
        query.open();
    }
    const QString modello = codice.text().toUpper() + ".RTM";
    prepara_modello(io::safe_file_name(programma + "_" + modello));
    nome_template = nome_template_show = modello;
    v_modello.set_items({modello});
    v_modello.set_text(modello);
}

void TSTAQUERY::prepara_modello(const QString& file) const {
    const QStringList cartelle = cartelle_report();
    const auto esiste = [&](const QString& nome) {
        return std::ranges::any_of(
            cartelle, [&](const QString& cartella) { return io::file_exists(io::join_path(cartella, nome)); });
    };
    if (esiste(file))
        return;
    for (const QString& cartella : cartelle) {
        const QString standard = io::join_path(cartella, "STAQUERY_STANDARD.RTM");
        if (io::file_exists(standard))
            return io::copy_file(standard, io::join_path(io::join_path(installazione.cartella_base, "report"), file));
    }
}

void TSTAQUERY::v_confermaClick() {
    TSTAMPA::v_confermaClick();
    esegue_stampa();
}

} // namespace zt
