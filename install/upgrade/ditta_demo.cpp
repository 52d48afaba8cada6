#include "install/upgrade/ditta_demo.h"

#include "install/upgrade/ZZRELEASE.h"
#include "install/upgrade/base.h"
#include "platform/base/date.h"
#include "platform/io/files.h"

#include <QDir>

namespace zt {
namespace {

constexpr const char* codice_demo = "DEMO";

} // namespace

void crea_database_demo(Connessioni& connessioni, Avanzamento& avanzamento) {
    crea_database_base(connessioni, avanzamento);
    crea_database_base_ditta(connessioni, codice_demo, avanzamento);
    connessioni.arc.insert("dit", {{"codice", codice_demo}});
}

void carica_ditta_demo(Connessioni& connessioni, const QString& cartella, DatiDemo dati) {
    const char* parte = dati == DatiDemo::impianto ? "/impianto" : dati == DatiDemo::esempi ? "/esempi" : "/collegata";
    const QDir script(cartella + parte, "*.sql", QDir::Name);
    if (script.isEmpty(QDir::Files))
        throw Error("mancano i dati della ditta dimostrativa in " + script.path());

    const QString ditta = dati == DatiDemo::collegata ? ditta_collegata_demo : codice_demo;
    sql::ConnectionSettings impostazioni = connessioni.server();
    connessioni.nome_database_ditta(ditta);
    impostazioni.database = connessioni.arcdit.database();
    TMyConnection_zt arcdit(impostazioni);
    arcdit.imposta_suffisso(connessioni.codice_cloud());
    // One reading of the clock gives both the day and the year, so that they never part at midnight.
    const Date oggi = today();
    arcdit.set_session({{"@dit_codice", ditta}, {"@oggi", oggi}, {"@anno", oggi.year()}});

    sql::Transaction transazione(arcdit);
    for (const QFileInfo& file : script.entryInfoList(QDir::Files)) {
        try {
            TMyScript_zt{arcdit, io::read_text(file.filePath())}.execute();
        } catch (const sql::ServerError& errore) {
            throw Error(file.filePath() + ": " + errore.message());
        }
    }
    transazione.commit();
}

} // namespace zt
