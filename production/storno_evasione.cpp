#include "production/storno_evasione.h"

#include "core/arc.h"
#include "core/importi.h"
#include "core/numeri.h"
#include "core/sessione.h"
#include "documents/postings/registrazione.h"

#include <algorithm>
#include <map>

namespace zt {
namespace {

/// The order as locked, kept up to date while its fulfilments are reversed one after another.
struct ordine_bloccato {
    int progressivo = 0;
    QString art_codice, situazione;
    bool avanzamento_fasi = false;
    double quantita_evasa = 0;
    int mmt_progressivo_scarto = 0;
    int ovr_progressivo = 0, ovr_riga = 0;
    Date data_documento;
    double numero_documento = 0;
    int decimali = 4;
};

struct riga_bloccata {
    QString art_codice;
    double quantita_evasa = 0, quantita_approntata = 0;
};

/// A quantity that stays used or produced keeps the state "evaso parziale"; none takes the order back to "inserito".
QString situazione_dopo_storno(double rimasta) {
    return rimasta > 0 ? "evaso parziale" : "inserito";
}

/// The prepared quantity of a customer-order row once a load's increase is taken back, and whether it still covers
/// what is open, as the fulfilment judges it.
struct approntato_dopo_storno {
    double quantita_approntata = 0, tum_quantita_approntata_base = 0;
    QString saldo_acconto_approntato, evadere_approntato;
};

approntato_dopo_storno togli_approntato(double quantita, double quantita_evasa, double approntata,
                                        double approntata_base, double aumento, double aumento_base, int decimali) {
    approntato_dopo_storno esito{.quantita_approntata = std::max(0.0, arrotonda(decimali, approntata - aumento)),
                                 .tum_quantita_approntata_base =
                                     std::max(0.0, arrotonda(decimali, approntata_base - aumento_base))};
    const bool coperto = esito.quantita_approntata >= quantita - quantita_evasa;
    esito.saldo_acconto_approntato = coperto ? "saldo" : "acconto";
    esito.evadere_approntato = coperto ? "si" : "no";
    return esito;
}

ordine_bloccato blocca_ordine(int progressivo) {
    const auto opt =
        ARC.arcdit.select("select art_codice, situazione, avanzamento_fasi, quantita_evasa,"
                          " mmt_progressivo_scarto, ovr_progressivo, ovr_riga, data_documento, numero_documento"
                          " from opt where progressivo = :progressivo for update",
                          progressivo);
    if (opt.empty())
        throw Error("l'ordine di produzione " + QString::number(progressivo) + " non esiste");
    const QString art_codice = opt["art_codice"].text();
    return {.progressivo = progressivo,
            .art_codice = art_codice,
            .situazione = opt["situazione"].text(),
            .avanzamento_fasi = opt["avanzamento_fasi"] == "si",
            .quantita_evasa = opt["quantita_evasa"].number(),
            .mmt_progressivo_scarto = opt["mmt_progressivo_scarto"].integer(),
            .ovr_progressivo = opt["ovr_progressivo"].integer(),
            .ovr_riga = opt["ovr_riga"].integer(),
            .data_documento = opt["data_documento"].date(),
            .numero_documento = opt["numero_documento"].number(),
            .decimali = decimali_articolo(art_codice)};
}

std::map<int, riga_bloccata> blocca_righe(int progressivo) {
    std::map<int, riga_bloccata> righe;
    for (const auto& opr : ARC.arcdit.select("select riga, art_codice, quantita_evasa, quantita_approntata from opr"
                                             " where progressivo = :progressivo order by riga for update",
                                             progressivo))
        righe[opr["riga"].integer()] = {.art_codice = opr["art_codice"].text(),
                                        .quantita_evasa = opr["quantita_evasa"].number(),
                                        .quantita_approntata = opr["quantita_approntata"].number()};
    return righe;
}

/// The movement's fiscal year must still take stock movements; `cosa` names what it recorded.
void controlla_esercizio(int mmt_progressivo, const QString& cosa = "l'evasione registrata") {
    const QString esercizio =
        ARC.arcdit.value("select ese_codice from mmt where progressivo = :progressivo", mmt_progressivo).text();
    const bool chiuso =
        ARC.arc
            .value("select esercizio_chiuso_magazzino from ese where dit_codice = :ditta and codice = :esercizio",
                   sessione.ditta_corrente, esercizio)
            .text() == "si";
    if (chiuso)
        throw Error("l'esercizio di magazzino è chiuso\r" + cosa + " con il movimento " +
                    QString::number(mmt_progressivo) + " non può essere stornata");
}

/// Deletes the lot, job-order and location postings of a movement row and the row itself.
void cancella_riga_movimento(int mmt_progressivo, int riga) {
    for (const char* tabella : {"ltm", "cmm", "ubm"})
        ARC.arcdit.execute(QString("delete from %1 where documento_origine = 'movimenti magazzino'"
                                   " and doc_progressivo_origine = :progressivo and doc_riga_origine = :riga")
                               .arg(tabella),
                           mmt_progressivo, riga);
    ARC.arcdit.execute("delete from mmr where progressivo = :progressivo and riga = :riga", mmt_progressivo, riga);
}

/// The lot movements of an unload row that the fulfilment converted from the order row's prepared ones are prepared
/// for it again; one that the fulfilment split off from a prepared lot movement joins the rest it left prepared.
void riprepara_lotti(const ordine_bloccato& ordine, int riga_ordine, int mmt_scarico, int riga_movimento) {
    for (const auto& ltm : ARC.arcdit.select(
             "select progressivo, art_codice, lotto, tma_codice, cfg_tipo, cfg_codice, quantita from ltm"
             " where documento_origine = 'movimenti magazzino' and doc_progressivo_origine = :movimento"
             " and doc_riga_origine = :riga_movimento and documento_origine_approntato = 'ordine produzione'"
             " and doc_progressivo_origine_approntato = :ordine and doc_riga_origine_approntato = :riga_ordine"
             " order by progressivo",
             mmt_scarico, riga_movimento, ordine.progressivo, riga_ordine)) {
        const auto resto = ARC.arcdit.select(
            "select progressivo from ltm where documento_origine = 'ordine produzione'"
            " and doc_progressivo_origine = :ordine and doc_riga_origine = :riga_ordine and esistenza = 'approntato'"
            " and art_codice = :art_codice and lotto = :lotto and tma_codice = :tma_codice and cfg_tipo = :cfg_tipo"
            " and cfg_codice = :cfg_codice order by progressivo limit 1 for update",
            ordine.progressivo, riga_ordine, ltm["art_codice"].text(), ltm["lotto"].text(), ltm["tma_codice"].text(),
            ltm["cfg_tipo"].text(), ltm["cfg_codice"].text());
        if (!resto.empty()) {
            ARC.arcdit.execute("update ltm set quantita = quantita + :quantita where progressivo = :progressivo",
                               ltm["quantita"].number(), resto["progressivo"].integer());
            ARC.arcdit.execute("delete from ltm where progressivo = :progressivo", ltm["progressivo"].integer());
            continue;
        }
        ARC.arcdit.execute("update ltm set documento_origine = 'ordine produzione', doc_progressivo_origine = :ordine,"
                           " doc_riga_origine = :riga_ordine, esistenza = 'approntato', descrizione = 'APPRONTATO',"
                           " data_registrazione = :data where progressivo = :progressivo",
                           ordine.progressivo, riga_ordine, ordine.data_documento, ltm["progressivo"].integer());
    }
}

/// The component unload: the lots that it converted from the rows' prepared ones (a prepared lot movement keeps the
/// row it was prepared for) are prepared for the rows again. With `con_registro` the fulfilment recorded what it
/// changed on its component rows, which gives them back; else each unload row gives back to its component row what it
/// used.
void storna_scarico(const ordine_bloccato& ordine, std::map<int, riga_bloccata>& righe, int mmt_scarico,
                    bool con_registro) {
    for (const auto& mmr : ARC.arcdit.select("select riga, doc_riga_origine, quantita, quantita_approntata from mmr"
                                             " where progressivo = :progressivo order by riga",
                                             mmt_scarico)) {
        const int riga_movimento = mmr["riga"].integer();
        const int riga_ordine = mmr["doc_riga_origine"].integer();
        riprepara_lotti(ordine, riga_ordine, mmt_scarico, riga_movimento);
        cancella_riga_movimento(mmt_scarico, riga_movimento);

        const auto trovata = righe.find(riga_ordine);
        if (con_registro || trovata == righe.end())
            continue;
        riga_bloccata& riga = trovata->second;
        const int decimali = decimali_articolo(riga.art_codice);
        riga.quantita_evasa = std::max(0.0, arrotonda(decimali, riga.quantita_evasa - mmr["quantita"].number()));
        riga.quantita_approntata = arrotonda(decimali, riga.quantita_approntata + mmr["quantita_approntata"].number());
        ARC.arcdit.execute("update opr set quantita_evasa = :evasa, quantita_approntata = :approntata,"
                           " situazione = :situazione where progressivo = :progressivo and riga = :riga",
                           riga.quantita_evasa, riga.quantita_approntata, situazione_dopo_storno(riga.quantita_evasa),
                           ordine.progressivo, riga_ordine);
    }
    ARC.arcdit.execute("delete from mmt where progressivo = :progressivo", mmt_scarico);
}

/// What a finished-goods load gave the order and its customer-order row.
struct carico_stornato {
    double quantita = 0, quantita_approntata = 0, tum_quantita_approntata_base = 0;
};

carico_stornato storna_carico(const ordine_bloccato& ordine, int mmt_carico) {
    carico_stornato carico;
    for (const auto& mmr : ARC.arcdit.select("select riga, art_codice, doc_riga_origine, quantita, quantita_approntata,"
                                             " tum_quantita_approntata_base from mmr"
                                             " where progressivo = :progressivo order by riga",
                                             mmt_carico)) {
        if (mmr["art_codice"] == ordine.art_codice && mmr["doc_riga_origine"].integer() == 0) {
            carico.quantita += mmr["quantita"].number();
            carico.quantita_approntata += mmr["quantita_approntata"].number();
            carico.tum_quantita_approntata_base += mmr["tum_quantita_approntata_base"].number();
        }
        cancella_riga_movimento(mmt_carico, mmr["riga"].integer());
    }
    ARC.arcdit.execute("delete from mmt where progressivo = :progressivo", mmt_carico);
    return carico;
}

void aggiorna_ordine_cliente(const ordine_bloccato& ordine, const carico_stornato& carico) {
    if (ordine.ovr_progressivo == 0 || ordine.ovr_riga == 0)
        return;
    const auto ovr = ARC.arcdit.select("select quantita, quantita_evasa, quantita_approntata,"
                                       " tum_quantita_approntata_base from ovr"
                                       " where progressivo = :progressivo and riga = :riga for update",
                                       ordine.ovr_progressivo, ordine.ovr_riga);
    if (ovr.empty())
        return;
    const approntato_dopo_storno esito =
        togli_approntato(ovr["quantita"].number(), ovr["quantita_evasa"].number(), ovr["quantita_approntata"].number(),
                         ovr["tum_quantita_approntata_base"].number(), carico.quantita_approntata,
                         carico.tum_quantita_approntata_base, ordine.decimali);
    ARC.arcdit.execute("update ovr set quantita_approntata = :approntata, tum_quantita_approntata_base = :base,"
                       " saldo_acconto_approntato = :saldo_acconto, evadere_approntato = :evadere"
                       " where progressivo = :progressivo and riga = :riga",
                       esito.quantita_approntata, esito.tum_quantita_approntata_base, esito.saldo_acconto_approntato,
                       esito.evadere_approntato, ordine.ovr_progressivo, ordine.ovr_riga);
}

/// What a fulfilment recorded of its component rows (`lotto` empty) and of the prepared lots it freed.
struct riga_registrata {
    int riga = 0;
    QString lotto, art_codice, art_codice_standard, tma_codice, cfg_tipo, cfg_codice, situazione;
    double quantita_evasa = 0, quantita_approntata = 0, quantita_prelevata = 0;
};

std::vector<riga_registrata> righe_registrate(const ordine_bloccato& ordine, int mmt_carico) {
    std::vector<riga_registrata> registrate;
    for (const auto& oer : ARC.arcdit.select(
             "select riga, lotto, art_codice, art_codice_standard, tma_codice, cfg_tipo, cfg_codice, situazione,"
             " quantita_evasa, quantita_approntata, quantita_prelevata from oer"
             " where mmt_progressivo = :carico and progressivo = :progressivo order by id",
             mmt_carico, ordine.progressivo))
        registrate.push_back({.riga = oer["riga"].integer(),
                              .lotto = oer["lotto"].text(),
                              .art_codice = oer["art_codice"].text(),
                              .art_codice_standard = oer["art_codice_standard"].text(),
                              .tma_codice = oer["tma_codice"].text(),
                              .cfg_tipo = oer["cfg_tipo"].text(),
                              .cfg_codice = oer["cfg_codice"].text(),
                              .situazione = oer["situazione"].text(),
                              .quantita_evasa = oer["quantita_evasa"].number(),
                              .quantita_approntata = oer["quantita_approntata"].number(),
                              .quantita_prelevata = oer["quantita_prelevata"].number()});
    return registrate;
}

/// A prepared lot quantity that the fulfilment freed is prepared for its row again, joining the lot's movement still
/// prepared for the row when there is one.
void riprepara_liberato(const ordine_bloccato& ordine, const riga_registrata& lotto) {
    const auto resto = ARC.arcdit.select(
        "select progressivo from ltm where documento_origine = 'ordine produzione'"
        " and doc_progressivo_origine = :ordine and doc_riga_origine = :riga_ordine and esistenza = 'approntato'"
        " and art_codice = :art_codice and lotto = :lotto and tma_codice = :tma_codice and cfg_tipo = :cfg_tipo"
        " and cfg_codice = :cfg_codice order by progressivo limit 1 for update",
        ordine.progressivo, lotto.riga, lotto.art_codice, lotto.lotto, lotto.tma_codice, lotto.cfg_tipo,
        lotto.cfg_codice);
    if (!resto.empty()) {
        ARC.arcdit.execute("update ltm set quantita = quantita + :quantita where progressivo = :progressivo",
                           lotto.quantita_approntata, resto["progressivo"].integer());
        return;
    }
    inserisci_registrazione("ltm", {"ordine produzione", ordine.progressivo, lotto.riga},
                            {{"art_codice", lotto.art_codice},
                             {"tma_codice", lotto.tma_codice},
                             {"lotto", lotto.lotto},
                             {"cfg_tipo", lotto.cfg_tipo},
                             {"cfg_codice", lotto.cfg_codice},
                             {"data_registrazione", ordine.data_documento},
                             {"data_documento", ordine.data_documento},
                             {"numero_documento", ordine.numero_documento},
                             {"descrizione", "APPRONTATO"},
                             {"esistenza", "approntato"},
                             {"quantita", lotto.quantita_approntata}});
}

/// Gives the component rows back what the fulfilment recorded: the quantity it used and the prepared quantity it took,
/// the picked quantity, the state and the article it found, and the prepared lots it freed. Runs once the order's
/// state is written, since that carries over to its rows.
void ripristina_righe(const ordine_bloccato& ordine, std::map<int, riga_bloccata>& righe,
                      const std::vector<riga_registrata>& registrate) {
    for (const riga_registrata& registrata : registrate) {
        if (!registrata.lotto.isEmpty()) {
            riprepara_liberato(ordine, registrata);
            continue;
        }
        const auto trovata = righe.find(registrata.riga);
        if (trovata == righe.end())
            continue;
        riga_bloccata& riga = trovata->second;
        // The fulfilment put the substitute picked in the row's place: the planned article comes back, the
        // substitute is picked again.
        if (riga.art_codice != registrata.art_codice) {
            ARC.arcdit.execute("update opr set art_codice_prelevato = art_codice, art_codice = :art_codice,"
                               " art_codice_standard = :standard where progressivo = :progressivo and riga = :riga",
                               registrata.art_codice, registrata.art_codice_standard, ordine.progressivo,
                               registrata.riga);
            riga.art_codice = registrata.art_codice;
        }
        const int decimali = decimali_articolo(riga.art_codice);
        riga.quantita_evasa = std::max(0.0, arrotonda(decimali, riga.quantita_evasa - registrata.quantita_evasa));
        riga.quantita_approntata = arrotonda(decimali, riga.quantita_approntata + registrata.quantita_approntata);
        ARC.arcdit.execute("update opr set quantita_evasa = :evasa, quantita_approntata = :approntata,"
                           " quantita_prelevata = :prelevata, situazione = :situazione"
                           " where progressivo = :progressivo and riga = :riga",
                           riga.quantita_evasa, riga.quantita_approntata, registrata.quantita_prelevata,
                           registrata.situazione, ordine.progressivo, registrata.riga);
    }
}

void storna_una(ordine_bloccato& ordine, std::map<int, riga_bloccata>& righe, const evasione_registrata& evasione) {
    const std::vector<riga_registrata> registrate = righe_registrate(ordine, evasione.mmt_carico);
    if (evasione.mmt_scarico != 0)
        storna_scarico(ordine, righe, evasione.mmt_scarico, !registrate.empty());
    const carico_stornato carico = storna_carico(ordine, evasione.mmt_carico);

    ordine.quantita_evasa = std::max(0.0, arrotonda(ordine.decimali, ordine.quantita_evasa - carico.quantita));
    ordine.situazione = situazione_dopo_storno(ordine.quantita_evasa);
    const bool suo_scarto = ordine.mmt_progressivo_scarto == evasione.mmt_carico;
    if (suo_scarto)
        ordine.mmt_progressivo_scarto = 0;
    ARC.arcdit.execute("update opt set quantita_evasa = :evasa, situazione = :situazione,"
                       " quantita_scarto = if(:suo_scarto, 0, quantita_scarto),"
                       " mmt_progressivo_scarto = :scarto where progressivo = :progressivo",
                       ordine.quantita_evasa, ordine.situazione, suo_scarto ? 1 : 0, ordine.mmt_progressivo_scarto,
                       ordine.progressivo);
    if (!ordine.avanzamento_fasi)
        ARC.arcdit.execute("update opc set situazione = :situazione where progressivo = :progressivo",
                           ordine.quantita_evasa > 0 ? "iniziata" : "inserita", ordine.progressivo);
    if (!registrate.empty()) {
        ripristina_righe(ordine, righe, registrate);
        ARC.arcdit.execute("delete from oer where mmt_progressivo = :carico and progressivo = :progressivo",
                           evasione.mmt_carico, ordine.progressivo);
    }
    aggiorna_ordine_cliente(ordine, carico);
}

} // namespace

std::vector<evasione_registrata> evasioni_ordine(int progressivo) {
    std::vector<evasione_registrata> evasioni;
    for (const auto& mmt : ARC.arcdit.select(
             "select mmt.progressivo, mmt.progressivo_componenti, mmt.data_registrazione,"
             " (select sum(mmr.quantita) from mmr where mmr.progressivo = mmt.progressivo"
             " and mmr.art_codice = opt.art_codice and mmr.doc_riga_origine = 0) quantita"
             " from mmt join opt on opt.progressivo = mmt.doc_progressivo_origine"
             " where mmt.documento_origine = 'ordini produzione' and mmt.doc_progressivo_origine = :progressivo"
             " and exists (select 1 from mmr where mmr.progressivo = mmt.progressivo"
             " and mmr.art_codice = opt.art_codice and mmr.doc_riga_origine = 0)"
             " order by mmt.data_registrazione, mmt.progressivo",
             progressivo))
        evasioni.push_back({.mmt_carico = mmt["progressivo"].integer(),
                            .mmt_scarico = mmt["progressivo_componenti"].integer(),
                            .data_registrazione = mmt["data_registrazione"].date(),
                            .quantita = mmt["quantita"].number()});
    return evasioni;
}

int storna_evasione(int progressivo, int mmt_carico) {
    ordine_bloccato ordine = blocca_ordine(progressivo);
    std::map<int, riga_bloccata> righe = blocca_righe(progressivo);
    if (ordine.ovr_progressivo != 0 && ordine.ovr_riga != 0)
        ARC.arcdit.exists("select id from ovr where progressivo = :progressivo and riga = :riga for update",
                          ordine.ovr_progressivo, ordine.ovr_riga);

    const std::vector<evasione_registrata> evasioni = evasioni_ordine(progressivo);
    std::vector<evasione_registrata> da_stornare;
    if (mmt_carico == 0) {
        da_stornare.assign(evasioni.rbegin(), evasioni.rend());
    } else {
        const auto scelta = std::find_if(evasioni.begin(), evasioni.end(),
                                         [&](const evasione_registrata& e) { return e.mmt_carico == mmt_carico; });
        if (scelta == evasioni.end())
            throw Error("il movimento " + QString::number(mmt_carico) + " non è un carico di produzione dell'ordine " +
                        QString::number(progressivo));
        if (ordine.situazione == "evaso" && scelta != evasioni.end() - 1)
            throw Error("va stornata prima l'ultima produzione effettuata oppure tutta la produzione");
        da_stornare.push_back(*scelta);
    }
    for (const evasione_registrata& evasione : da_stornare) {
        controlla_esercizio(evasione.mmt_carico);
        if (evasione.mmt_scarico != 0)
            controlla_esercizio(evasione.mmt_scarico);
    }
    for (const evasione_registrata& evasione : da_stornare)
        storna_una(ordine, righe, evasione);
    return static_cast<int>(da_stornare.size());
}

void storna_scarico_componenti(int progressivo, int mmt_scarico) {
    const ordine_bloccato ordine = blocca_ordine(progressivo);
    std::map<int, riga_bloccata> righe = blocca_righe(progressivo);
    controlla_esercizio(mmt_scarico, "lo scarico dei componenti registrato");
    const std::vector<riga_registrata> registrate = righe_registrate(ordine, mmt_scarico);
    storna_scarico(ordine, righe, mmt_scarico, !registrate.empty());
    ripristina_righe(ordine, righe, registrate);
    ARC.arcdit.execute("delete from oer where mmt_progressivo = :scarico and progressivo = :progressivo", mmt_scarico,
                       progressivo);
}

void chiudi_ordine(int progressivo) {
    const auto opt =
        ARC.arcdit.select("select situazione from opt where progressivo = :progressivo for update", progressivo);
    if (opt.empty())
        throw Error("l'ordine di produzione " + QString::number(progressivo) + " non esiste");
    if (opt["situazione"] != "evaso parziale")
        throw Error("l'ordine di produzione " + QString::number(progressivo) + " è ora " + opt["situazione"].text() +
                    ": un altro utente lo ha modificato, non può essere chiuso");
    ARC.arcdit.execute("update opt set situazione = 'evaso' where progressivo = :progressivo", progressivo);
    ARC.arcdit.execute("update opr set situazione = 'evaso', quantita_approntata = 0 where progressivo = :progressivo",
                       progressivo);
    ARC.arcdit.execute("delete from ltm where documento_origine = 'ordine produzione'"
                       " and doc_progressivo_origine = :progressivo and esistenza = 'approntato'",
                       progressivo);
}

} // namespace zt
