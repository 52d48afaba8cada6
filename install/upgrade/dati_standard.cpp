#include "install/upgrade/dati_standard.h"

#include "install/upgrade/ZZRELEASE/schema.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"

namespace zt {
namespace {

/// What goes before a table is reloaded; empty when nothing does.
QString cancellazione(const QString& tabella) {
    if (tabella == "tce")
        return {};
    const bool tutta = tabella == "cap" || tabella == "imptpc" || tabella == "impgen";
    return "delete from " + sql::quote_name(tabella) + (tutta ? "" : " where record_standard = 'si'");
}

void ricarica(TMyConnection_zt& arc, const QString& tabella, const QString& percorso) {
    const QString script = io::read_text(percorso);
    sql::Transaction transazione(arc);
    if (const QString istruzione = cancellazione(tabella); !istruzione.isEmpty())
        arc.send(istruzione);
    arc.send_batch(script);
    transazione.commit();
}

} // namespace

void carica_dati_standard(Schema& sistema, const QString& cartella) {
    for (const QString tabella : {"mnu", "prg", "prgsub", "tpv", "cap", "tbl", "vis", "tce", "imptpc", "impgen"}) {
        const QString percorso = io::join_path(cartella, tabella + ".sql");
        if (!io::file_exists(percorso))
            continue;
        if (tabella == "cap")
            carica_cap(sistema, percorso);
        else
            carica_archivio_standard(sistema, tabella, percorso);
        io::remove_file(percorso);
    }
}

void carica_archivio_standard(Schema& sistema, const QString& tabella, const QString& percorso) {
    sistema.avanzamento().archivio("aggiornamento archivio standard " + tabella);
    ricarica(sistema.connessione(), tabella, percorso);
}

void carica_cap(Schema& sistema, const QString& percorso) {
    sistema.avanzamento().archivio("aggiornamento cap");
    ricarica(sistema.connessione(), "cap", percorso);
}

void carica_traduzioni_b2b(Schema& sistema) {
    static constexpr std::array<std::pair<const char*, const char*>, 8> traduzioni{{
        {"la password attuale non è corretta", "the current password is wrong"},
        {"esci", "exit"},
        {"conferma", "ok"},
        {"password attuale", "current password"},
        {"categorie", "categories"},
        {"vetrina", "showcase"},
        {"catalogo", "catalog"},
        {"scheda articolo", "product details"},
    }};
    for (const auto& [italiano, inglese] : traduzioni)
        sistema.connessione().execute("insert into cnvb2b (codice, lingua_01) select :codice, :lingua_01 from dual "
                                      "where not exists (select id from cnvb2b where codice = :codice)",
                                      italiano, inglese);
}

} // namespace zt
