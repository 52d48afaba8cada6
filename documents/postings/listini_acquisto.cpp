#include "core/contatori.h"
#include "core/importi.h"
#include "core/numeri.h"
#include "core/periodi.h"
#include "core/programmi.h"
#include "documents/postings/ZZLIBRERIE.h"
#include "platform/base/number.h"
#include "pricing/GGCRELISF.h"
#include "pricing/ZZLSVCOL.h"

namespace zt {
namespace {

/// How a kind of purchase price is read, asked about and written.
struct tabella_prezzi {
    QString tabella;
    QString ultimo;
    QString domanda;
    QString aggiornamento;
    QString inserimento;
    /// The columns that identify the price series, with their values.
    sql::Values chiave;
    Variant::List codice;
};

tabella_prezzi prezzi_fornitore(const prezzo_acquisto& acquisto) {
    return {.tabella = "fls",
            .ultimo = "select * from fls where frn_codice = :frn_codice and art_codice = :art_codice"
                      " and ts2_codice = '' and ts3_codice = '' and data_inizio <= :data_inizio"
                      " order by data_inizio desc limit 1",
            .domanda = "il listino fornitore [" + acquisto.frn_codice + "] dell'articolo [" + acquisto.art_codice +
                       "] esiste già in data odierna\rlo si vuole sovrascrivere?",
            .aggiornamento = "update fls set prezzo = :prezzo, tsm_codice = :tsm_codice"
                             " where frn_codice = :frn_codice and art_codice = :art_codice"
                             " and ts2_codice = '' and ts3_codice = '' and data_inizio = :data_inizio",
            .inserimento = "insert into fls (progressivo, frn_codice, art_codice, data_inizio, prezzo, tsm_codice)"
                           " values (:progressivo, :frn_codice, :art_codice, :data_inizio, :prezzo, :tsm_codice)",
            .chiave = {{"frn_codice", acquisto.frn_codice},
                       {"art_codice", acquisto.art_codice},
                       {"ts2_codice", ""},
                       {"ts3_codice", ""}},
            .codice = {acquisto.frn_codice, acquisto.art_codice, acquisto.data}};
}

tabella_prezzi prezzi_listino(const prezzo_acquisto& acquisto) {
    return {.tabella = "lsa",
            .ultimo = "select * from lsa where art_codice = :art_codice and tla_codice = :tla_codice"
                      " and data_inizio <= :data_inizio order by data_inizio desc limit 1",
            .domanda = "il listino acquisti [" + acquisto.tla_codice + "]  dell'articolo [" + acquisto.art_codice +
                       "] esiste già in data odierna\rlo si vuole sovrascrivere?",
            .aggiornamento = "update lsa set prezzo = :prezzo, tsm_codice = :tsm_codice"
                             " where art_codice = :art_codice and tla_codice = :tla_codice"
                             " and data_inizio = :data_inizio",
            .inserimento = "insert into lsa (art_codice, tla_codice, data_inizio, prezzo, tsm_codice)"
                           " values (:art_codice, :tla_codice, :data_inizio, :prezzo, :tsm_codice)",
            .chiave = {{"art_codice", acquisto.art_codice}, {"tla_codice", acquisto.tla_codice}},
            .codice = {acquisto.art_codice, acquisto.tla_codice, acquisto.data}};
}

bool stesso_prezzo(double primo, double secondo) {
    return arrotonda(6, primo) == arrotonda(6, secondo);
}

/// Binds the parameters of `testo` that `valori` names.
void esegui(const QString& testo, const sql::Values& valori) {
    TMyQuery_zt istruzione(ARC.arcdit, testo);
    for (const auto& [nome, valore] : valori)
        if (istruzione.has_param(nome))
            istruzione.param(nome) = valore;
    istruzione.execute();
}

/// False when nothing was written: the price is unchanged, or the user would not overwrite that of the same day.
bool scrivi_prezzo(const tabella_prezzi& prezzi, const prezzo_acquisto& acquisto) {
    const sql::Values valori = {{"frn_codice", acquisto.frn_codice}, {"art_codice", acquisto.art_codice},
                                {"tla_codice", acquisto.tla_codice}, {"data_inizio", acquisto.data},
                                {"prezzo", acquisto.prezzo},         {"tsm_codice", acquisto.tsm_codice}};
    TMyQuery_zt ultimo(ARC.arcdit, prezzi.ultimo);
    for (const auto& [nome, valore] : valori)
        if (ultimo.has_param(nome))
            ultimo.param(nome) = valore;
    if (ultimo.open() && stesso_prezzo(ultimo["prezzo"].number(), acquisto.prezzo) &&
        ultimo["tsm_codice"] == acquisto.tsm_codice)
        return false;

    if (!ultimo.empty() && ultimo["data_inizio"].date() == acquisto.data) {
        if (messaggio(msg::domanda_no, prezzi.domanda) != msg::si)
            return false;
        esegui(prezzi.aggiornamento, valori);
    } else {
        sql::Values nuovo = valori;
        if (prezzi.tabella == "fls")
            nuovo.emplace_back("progressivo", setta_valore_generatore(ARC.arcdit, "FLS_PROGRESSIVO"));
        esegui(prezzi.inserimento, nuovo);
    }
    aggiorna_data_fine(prezzi.tabella, operazione_periodo::aggiornato, prezzi.chiave, acquisto.data);
    return true;
}

void scrivi_costo_standard(const prezzo_acquisto& acquisto) {
    const QString listino = ARC.dit["tla_codice_costo_standard"].text();
    if (listino.isEmpty()) {
        messaggio(msg::avviso, "per l'aggiornamento del costo standard\r\nmanca il codice listino corrispondente in "
                               "anagrafica ditta");
        return;
    }
    TMyQuery_zt lsa(ARC.arcdit, "select * from lsa where art_codice = :art_codice and tla_codice = :tla_codice"
                                " and :data between data_inizio and data_fine order by data_inizio desc");
    if (!lsa.open(acquisto.art_codice, listino, acquisto.data)) {
        lsa.append();
        lsa["art_codice"] = acquisto.art_codice;
        lsa["tla_codice"] = listino;
        lsa["data_inizio"] = acquisto.data;
        lsa["data_fine"] = data_fine_illimitata;
        lsa.post();
        aggiorna_data_fine("lsa", operazione_periodo::aggiornato,
                           {{"art_codice", acquisto.art_codice}, {"tla_codice", listino}}, acquisto.data);
    }
    if (!stesso_prezzo(lsa["prezzo"].number(), acquisto.prezzo)) {
        lsa.edit();
        lsa["prezzo"] = acquisto.prezzo;
        lsa.post();
    }
}

/// The price that the sales lists start from: net of both discounts unless the gross one is asked for.
double prezzo_di_partenza(const prezzo_acquisto& acquisto) {
    if (acquisto.usa_prezzo_lordo_listini_vendita != "no")
        return acquisto.prezzo_base;
    return arrotonda(sessione.decimali_max_prezzo, acquisto.prezzo_base *
                                                       percentuale_totale_sconto(acquisto.tsm_codice) *
                                                       percentuale_totale_sconto(acquisto.tsm_codice_art) / 10000);
}

void aggiorna_listini_vendita(const prezzo_acquisto& acquisto) {
    const auto tla =
        ARC.arcdit.select("select tva_codice, iva_inclusa from tla where codice = :codice", acquisto.tla_codice);
    const auto aliquote = ARC.arcdit.select(
        "select tiv_vendite.percentuale percentuale_vendite, tiv_acquisti.percentuale percentuale_acquisti from art"
        " inner join tiv tiv_vendite on tiv_vendite.codice = art.tiv_codice_vendite"
        " inner join tiv tiv_acquisti on tiv_acquisti.codice = art.tiv_codice_acquisti where art.codice = :codice",
        acquisto.art_codice);
    const double partenza = prezzo_di_partenza(acquisto);
    const auto listini = ARC.arcdit.select(
        "select tlv.codice, tva.decimali_prezzo, tlv.iva_inclusa, tlv.trl_codice tlv_trl_codice,"
        " ts3.trl_codice ts3_trl_codice, tgm.trl_codice tgm_trl_codice from tlv"
        " join tva on tva.codice = tlv.tva_codice join art on art.codice = :art_codice"
        " join ts3 on ts3.codice = art.ts3_codice join tgm on tgm.codice = art.tgm_codice"
        " where tlv.tva_codice = :tva_codice and tlv.obsoleto = 'no' and tlv.aggiornamento_automatico = 'si'"
        " and (tlv.trl_codice <> '' or ts3.trl_codice <> '' or tgm.trl_codice <> '') order by tlv.codice",
        acquisto.art_codice, tla["tva_codice"]);

    const TLSVCOL collegati;
    for (const auto& listino : listini) {
        const sql::Values chiave = {{"art_codice", acquisto.art_codice}, {"tlv_codice", listino["codice"]}};
        TMyQuery_zt lsv(ARC.arcdit, "select * from lsv where art_codice = :art_codice and tlv_codice = :tlv_codice"
                                    " and data_inizio = :data_inizio");
        if (!lsv.open(acquisto.art_codice, listino["codice"], acquisto.data)) {
            lsv.append();
            lsv["art_codice"] = acquisto.art_codice;
            lsv["tlv_codice"] = listino["codice"];
            lsv["data_inizio"] = acquisto.data;
            lsv["data_fine"] = data_fine_illimitata;
            lsv.post();
            aggiorna_data_fine("lsv", operazione_periodo::aggiornato, chiave, acquisto.data);
        }

        double prezzo = partenza;
        if (tla["iva_inclusa"] == "si")
            prezzo = divide(prezzo, aliquote["percentuale_acquisti"].number() / 100 + 1);
        QString ricarico = listino["tlv_trl_codice"].text();
        for (const char* alternativa : {"ts3_trl_codice", "tgm_trl_codice"})
            ricarico = ricarico.isEmpty() ? listino[alternativa].text() : ricarico;
        const int decimali = listino["decimali_prezzo"].integer();
        if (ARC.arcdit.exists("select id from trl where codice = :codice", ricarico)) {
            prezzo = calcola_ricarico(ricarico, prezzo, decimali);
            if (listino["iva_inclusa"] == "si")
                prezzo = arrotonda(decimali, (aliquote["percentuale_vendite"].number() / 100 + 1) * prezzo);
            lsv.refresh_record();
            lsv.edit();
            lsv["prezzo"] = prezzo;
            lsv.post();
            aggiorna_data_fine("lsv", operazione_periodo::aggiornato, chiave, acquisto.data);
        } else {
            esegui_programma("GESLSV", Variant::List{acquisto.art_codice, listino["codice"], acquisto.data});
        }
        lsv.refresh_record();
        collegati.crea_listini_collegati(lsv);
    }
}

} // namespace

listino_aggiornato aggiorna_listini_da_acquisto(const prezzo_acquisto& dati) {
    prezzo_acquisto acquisto = dati;
    listino_aggiornato esito;
    if (acquisto.aggiorna_listini_acquisti == "nessuno") {
        const auto scelta = ui::create<TCRELISF>();
        if (!scelta->esegui_form)
            return esito;
        scelta->tla_codice = acquisto.tla_codice;
        scelta->ShowModal();
        acquisto.tipo_aggiornamento = scelta->tipo_aggiornamento;
        // A supplier's price keeps the supplier's list, whose currency chooses the sales lists to follow.
        if (acquisto.tipo_aggiornamento == "lsa")
            acquisto.tla_codice = scelta->tla_codice;
    } else if (acquisto.aggiorna_listini_acquisti == "listino fornitori") {
        acquisto.tipo_aggiornamento = "fls";
    } else if (acquisto.aggiorna_listini_acquisti == "listino acquisti") {
        acquisto.tipo_aggiornamento = "lsa";
    } else if (acquisto.aggiorna_listini_acquisti == "costo standard") {
        acquisto.tipo_aggiornamento = "standard";
    }
    esito.tipo_aggiornamento = acquisto.tipo_aggiornamento;

    if (acquisto.tipo_aggiornamento == "standard") {
        scrivi_costo_standard(acquisto);
        return esito;
    }
    if (acquisto.tipo_aggiornamento != "fls" && acquisto.tipo_aggiornamento != "lsa")
        return esito;
    const tabella_prezzi prezzi =
        acquisto.tipo_aggiornamento == "fls" ? prezzi_fornitore(acquisto) : prezzi_listino(acquisto);
    if (!scrivi_prezzo(prezzi, acquisto))
        return esito;
    esito.scritto = true;
    esito.codice = prezzi.codice;
    if (acquisto.aggiorna_listini_vendita == "si")
        aggiorna_listini_vendita(acquisto);
    return esito;
}

} // namespace zt
