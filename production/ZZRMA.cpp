#include "production/ZZRMA.h"

#include "core/arc.h"
#include "core/contatori.h"
#include "core/messaggi.h"
#include "production/ZZNCA.h"

#include <map>

namespace zt {
namespace {

constexpr const char* cancellato = "il movimento rma verrà cancellato";
constexpr const char* gia_movimentato = "il movimento rma non può essere cancellato\rperché è già stato movimentato";

/// The rows of the returns that a customer's return delivery note row opened, locked until the transaction ends so
/// that no step is added while they are counted.
TMyQuery_zt passi_di_reso(int progressivo, int riga, const QString& blocco = {}) {
    return ARC.arcdit.select("select progressivo, riga from rmr where progressivo in (select progressivo from rmr"
                             " where documento_origine = 'ddt da cliente' and doc_progressivo_origine = :progressivo"
                             " and doc_riga_origine = :riga) order by progressivo, riga" +
                                 blocco,
                             progressivo, riga);
}

} // namespace

QString tipo_passo_rma(const QString& modulo, const QString& tipo_documento) {
    static const std::map<std::pair<QString, QString>, QString> passi = {
        {{"acquisti", "ddt"}, "ddt da fornitore"},
        {{"acquisti", "fattura"}, "fattura da fornitore"},
        {{"acquisti", "nota credito"}, "n.credito fornitore"},
        {{"vendite", "ddt"}, "ddt a cliente"},
        {{"vendite", "nota credito"}, "n.credito cliente"},
        {{"vendite", "fattura accompagnatoria"}, "fattura a cliente"},
        {{"vendite", "ddt fornitori"}, "ddt a fornitore"},
    };
    const auto passo = passi.find({modulo, tipo_documento});
    return passo == passi.end() ? QString() : passo->second;
}

void trma::crea_rmt() {
    progressivo = setta_valore_generatore(ARC.arcdit, "rmt_progressivo");
    sql::Transaction transazione(ARC.arcdit);
    ARC.arcdit.insert("rmt", {{"progressivo", progressivo},
                              {"data_registrazione", data_registrazione},
                              {"cli_codice", cli_codice},
                              {"art_codice", art_codice},
                              {"lot_codice", lot_codice}});
    ARC.arcdit.insert("rmr", {{"progressivo", progressivo},
                              {"riga", 1},
                              {"intestatario", "cliente"},
                              {"tipo_documento", "ddt da cliente"},
                              {"data_documento", data_documento},
                              {"numero_documento", numero_documento},
                              {"serie_documento", serie_documento},
                              {"cfg_codice", cli_codice},
                              {"documento_origine", "ddt da cliente"},
                              {"doc_progressivo_origine", doc_progressivo_origine},
                              {"doc_riga_origine", doc_riga_origine}});
    transazione.commit();

    const auto consegna = ARC.arcdit.select(R"(
        select dvt.numero_documento, dvt.data_documento, dvr.progressivo, dvr.riga
        from dvr join dvt on dvt.progressivo = dvr.progressivo
        where dvr.art_codice = :art_codice and dvr.situazione <> 'consolidato' and dvt.cli_codice = :cli_codice
            and dvt.tdo_codice_differite <> '' and dvr.no_fattura = 'no'
        order by dvt.data_documento desc, dvt.progressivo desc, dvr.riga
        limit 1)",
                                            art_codice, cli_codice);
    if (!consegna.empty()) {
        messaggio(msg::avviso, "esiste un ddt di consegna: n. " + consegna["numero_documento"].text() + "  del " +
                                   consegna["data_documento"].text() + "\rnon ancora fatturato per l'articolo reso");
        apri_documento_su_riga("GESDDTV", consegna["progressivo"].integer(), consegna["riga"].integer());
    }
    apri_documento_su_riga("GESRMA", progressivo, 1);
}

void trma::crea_rmr() {
    sql::Transaction transazione(ARC.arcdit);
    const bool esiste =
        ARC.arcdit.exists("select id from rmt where progressivo = :progressivo for update", progressivo);
    const int riga =
        ARC.arcdit.value("select max(riga) from rmr where progressivo = :progressivo", progressivo).integer() + 1;
    if (esiste) {
        if (!lot_codice.isEmpty() && tipo_documento == "ddt a cliente")
            ARC.arcdit.execute("update rmt set lot_codice_sostituzione = :lotto where progressivo = :progressivo",
                               lot_codice, progressivo);
        ARC.arcdit.insert("rmr", {{"progressivo", progressivo},
                                  {"riga", riga},
                                  {"intestatario", intestatario},
                                  {"tipo_documento", tipo_documento},
                                  {"data_documento", data_documento},
                                  {"numero_documento", numero_documento},
                                  {"serie_documento", serie_documento},
                                  {"cfg_codice", cfg_codice},
                                  {"documento_origine", documento_origine},
                                  {"doc_progressivo_origine", doc_progressivo_origine},
                                  {"doc_riga_origine", doc_riga_origine}});
    }
    transazione.commit();
    apri_documento_su_riga("GESRMA", progressivo, riga);
}

void trma::cancella_rmt() {
    const auto passi = passi_di_reso(doc_progressivo_origine, doc_riga_origine);
    if (passi.empty())
        return;
    const int reso = passi["progressivo"].integer();
    if (passi.record_count() > 1) {
        messaggio(msg::avviso, gia_movimentato);
        return apri_documento_su_riga("GESRMA", reso);
    }

    messaggio(msg::informazione, cancellato);
    sql::Transaction transazione(ARC.arcdit);
    // Read again under the lock: a step added meanwhile by another user keeps the return.
    if (passi_di_reso(doc_progressivo_origine, doc_riga_origine, " for update").record_count() != 1)
        throw Error(gia_movimentato);
    ARC.arcdit.execute("delete from rmr where progressivo = :progressivo", reso);
    ARC.arcdit.execute("delete from rmt where progressivo = :progressivo", reso);
    transazione.commit();
}

void trma::cancella_rmr() {
    const QString passo = tipo_passo_rma(modulo, tipo_documento);
    if (passo.isEmpty())
        return;
    const Variant id = ARC.arcdit.value("select min(id) from rmr where documento_origine = :passo"
                                        " and doc_progressivo_origine = :progressivo and doc_riga_origine = :riga",
                                        passo, doc_progressivo_origine, doc_riga_origine);
    if (id.is_null())
        return;
    messaggio(msg::informazione, cancellato);
    ARC.arcdit.execute("delete from rmr where id = :id", id);
}

} // namespace zt
