#include "core/programmi.h"

#include "core/arc.h"
#include "core/chiamanti.h"
#include "core/finestre.h"
#include "core/messaggi.h"
#include "platform/base/refusal.h"
#include "platform/io/paths.h"
#include "platform/io/process.h"
#include "platform/ui/registry.h"

#include <QFileInfo>

namespace zt {

namespace {

/// What a program code leads to.
struct destinazione {
    QString codice;
    QString file_esterno;
};

bool ha_form(const QString& codice) {
    return ui::is_form_registered("T" + codice);
}

destinazione trova_programma(const QString& codice_programma) {
    const QString codice = codice_programma.trimmed().toUpper();
    const QString esterno = ARC.arc.value("select programma_esterno from prg where codice = :codice", codice).text();
    if (!esterno.isEmpty() || ha_form(codice))
        return {codice, esterno};
    const QString originale = ARC.arc.value("select prg_codice from pra where codice = :codice", codice).text();
    return {originale.isEmpty() ? codice : originale.toUpper(), {}};
}

bool lancia_programma_esterno(const destinazione& programma) {
    const QString accanto = io::join_path(installazione.cartella_programmi, programma.file_esterno);
    return esegui_file(
        io::file_exists(accanto) ? accanto : programma.file_esterno,
        QStringList{componi_tag("utente", sessione.utente_corrente), componi_tag("ditta", sessione.ditta_corrente),
                    componi_tag("esercizio", sessione.esercizio_corrente), componi_tag("programma", programma.codice)});
}

bool lancia_programma(const QString& codice, const Variant& valore_passato, bool modale) {
    ui::FormPtr<> form = crea_form_programma(codice);
    if (!form)
        return false;
    if (const auto* dialogo = dynamic_cast<const solo_da_chiamante*>(form.get());
        dialogo && valore_passato.is_blank()) {
        messaggio(msg::avviso, "il programma " + codice + " si apre " + dialogo->si_apre_da());
        return false;
    }
    if (auto* programma = dynamic_cast<programma_eseguibile*>(form.get()))
        programma->codice = valore_passato;
    if (modale || (ARC.utn.is_open() && ARC.utn["esegui_modale"] == "si"))
        form->ShowModal();
    else
        ui::show_detached(std::move(form));
    return true;
}

bool e_un_documento(const QString& file) {
    if (file.contains("://") || file.startsWith("mailto:"))
        return true;
    const QFileInfo info(io::resolve_path(file));
    return info.isDir() || (info.exists() && !info.isExecutable());
}

bool avvia(const QString& file, const std::function<void()>& azione) {
    try {
        azione();
        return true;
    } catch (const Refusal& rifiuto) {
        // The file is there all the same: the user can open it by another way.
        const bool indirizzo = file.contains("://") || file.startsWith("mailto:") || file.startsWith("www.");
        messaggio(msg::informazione,
                  QString(indirizzo ? "l'indirizzo è\r%1\r\r%2: copialo in un programma che lo apra"
                                    : "il documento è\r%1\r\r%2: aprilo dalla sua cartella, o installa un "
                                      "programma che apra i file di questo tipo")
                      .arg(indirizzo ? file : QFileInfo(io::resolve_path(file)).absoluteFilePath(), rifiuto.message()));
        return false;
    } catch (const Error& errore) {
        messaggio(msg::errore, errore.message() + "\rfile: " + file);
        return false;
    }
}

} // namespace

ui::FormPtr<> crea_form_programma(const QString& codice_programma) {
    ui::FormPtr<> form = ui::create_form("T" + codice_programma);
    if (!form) {
        messaggio(msg::avviso, "il programma " + codice_programma + " non fa parte di questa installazione");
        return nullptr;
    }
    const auto* programma = dynamic_cast<const programma_eseguibile*>(form.get());
    return programma && !programma->esegui_form ? nullptr : std::move(form);
}

bool esegui_programma(const QString& codice_programma, const Variant& valore_passato, bool modale) {
    // A form that never shows would leave its values to the next program.
    const auto azzera_valori = qScopeGuard([] { sessione.valori_passati = {}; });
    const destinazione programma = trova_programma(codice_programma);
    if (!programma.file_esterno.isEmpty())
        return lancia_programma_esterno(programma);
    return lancia_programma(programma.codice, valore_passato, modale);
}

bool esiste_programma(const QString& codice_programma) {
    const destinazione programma = trova_programma(codice_programma);
    return !programma.file_esterno.isEmpty() || ha_form(programma.codice);
}

bool esegui_file(const QString& file, const QString& parametri, const QString& cartella) {
    return esegui_file(file, io::split_arguments(parametri), cartella);
}

bool esegui_file(const QString& file, const QStringList& parametri, const QString& cartella) {
    if (e_un_documento(file))
        return apri_documento(file);
    return avvia(file, [&] { io::start_program({file, parametri, cartella}); });
}

bool apri_documento(const QString& file) {
    return avvia(file, [&] { io::open_document(file); });
}

} // namespace zt
