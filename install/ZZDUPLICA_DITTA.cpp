#include "install/ZZDUPLICA_DITTA.h"

#include "core/arc.h"
#include "install/upgrade/nuova_ditta.h"
#include "platform/io/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/displays.h"

namespace zt {
namespace {

struct cartella_documenti {
    const char* nome;
    const char* scopo;
    /// It is made only when this one was.
    const char* dentro = nullptr;
};

constexpr cartella_documenti cartelle_documenti[] = {
    {"articoli", "i documenti articoli"},
    {"articoli/foto_degli_articoli", "le foto degli articoli", "articoli"},
    {"nominativi", "i documenti nominativi"},
    {"nominativi/foto_dei_nominativi", "le foto dei nominativi", "nominativi"},
    {"clienti", "i documenti clienti"},
    {"fornitori", "i documenti fornitori"},
    {"sottoconti", "i documenti piano dei conti"},
    {"archiviazione_documenti", "l'archiviazione documenti"},
    {"preventivi", "l'archiviazione fine RTF dei preventivi"},
    {"commesse", "i documenti commesse"},
    {"pdf", "le stampe dirette PDF"},
    {"matricole", "i documenti matricole"},
};

} // namespace

TDUPLICA_DITTA::TDUPLICA_DITTA(TMyConnection_zt& connessione_arc, TMyConnection_zt& connessione_arcdit,
                               const QString& codice)
    : arc(connessione_arc), arcdit(connessione_arcdit) {
    apri_ditta(codice);
}

void TDUPLICA_DITTA::apri_ditta(const QString& codice) {
    const auto dit = arc.select(
        "select codice, concat(trim(descrizione1), ' ', descrizione2) descrizione from dit where codice = :codice",
        codice);
    dit_codice = dit["codice"].text();
    dit_descrizione = dit["descrizione"].text();
}

void TDUPLICA_DITTA::copia_ditta_attiva(bool storico, const QString& codice_nuova_ditta) {
    copia_struttura_ditta(arcdit, database_ditta(codice_nuova_ditta, storico), [this](const QString& tabella) {
        if (!v_notifiche)
            return;
        v_notifiche->set_caption("tabella in elaborazione: " + tabella);
        ui::repaint_windows();
    });
}

QString TDUPLICA_DITTA::crea_cartella_documenti(const QString& cartella_installazione, const QString& codice_ditta) {
    const QDir base(io::join_path(cartella_installazione, "../documenti_" + io::safe_file_name(codice_ditta)));
    QDir().mkdir(base.path());
    QStringList create;
    QString errore;
    for (const auto& [nome, scopo, dentro] : cartelle_documenti) {
        if (dentro && !create.contains(dentro))
            continue;
        if (base.mkdir(nome))
            create << nome;
        else
            errore = QString("la cartella per ") + scopo + " della nuova ditta non è stata creata\r\r" +
                     "contattare l'assistenza tecnica per chiarimenti";
    }
    return errore;
}

} // namespace zt
