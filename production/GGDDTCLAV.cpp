#include "production/GGDDTCLAV.h"

#include "core/controlli.h"
#include "core/messaggi.h"
#include "core/numeri.h"
#include "forms/griglia.h"
#include "platform/base/number.h"

namespace zt {

ZT_REGISTER_FORM(TDDTCLAV);

namespace {

const QColor lime(0, 255, 0), rosso(Qt::red);

/// The packs that the selection aligns a quantity to, each with its question.
struct confezione {
    const char* campo;
    const char* domanda;
};
constexpr confezione confezioni[] = {
    {"quantita_collo", "la quantità non corrisponde ad un numero di colli intero\r"
                       "conferma per allineare la quantità ad un multiplo della quantità per collo"},
    {"pezzi_confezione", "la quantità non corrisponde ad un numero di confezioni intere\r"
                         "conferma per allineare la quantità ad un multiplo della quantità per confezione"},
};

} // namespace

void TDDTCLAV::FormCreate() {
    tabella.set_sql("select * from opr where progressivo = :progressivo and riga = :riga");
    testo_query_codice =
        "select opr.*, art.quantita_collo, art.pezzi_confezione, art.kit,"
        " trim(concat(coalesce(art.descrizione1, ''), ' ', coalesce(art.descrizione2, ''))) art_descrizione,"
        " art.tum_codice, art.tipo_articolo, coalesce(mag.esistenza, 0) esistenza, tma.ignora_articoli_produzione"
        " from opr"
        " inner join opt on opt.progressivo = opr.progressivo"
        " inner join art on art.codice = opr.art_codice"
        " inner join tma on tma.codice = opr.tma_codice"
        " left join mag on mag.art_codice = opr.art_codice and mag.tma_codice = opr.tma_codice"
        " where opr.progressivo = :progressivo";
    testo_query_codice_extra = "order by opr.riga";
    v_griglia.set_hint("[Invio] = includi o escludi la riga  [F2] includi righe  [F3] escludi righe  "
                       "[F4] spedisci tutto");
    v_griglia.set_columns({{.field = "riga", .width = 5},
                           {.field = "art_codice", .title = "articolo", .width = 16},
                           {.field = "art_descrizione", .title = "descrizione", .width = 30},
                           {.field = "quantita", .title = "quantità", .width = 11},
                           {.field = "quantita_spedita", .title = "qtà spedita", .width = 11},
                           {.field = "ddtclav_quantita", .title = "qtà spedizione", .width = 11},
                           {.field = "esistenza", .title = "giacenza", .width = 11},
                           {.field = "tma_codice", .title = "deposito", .width = 8}});
    pannello_codice.append(Row{Stretch{}, v_evasione_riga, v_esclusione_riga, v_evasione_globale});
    tab_pagina1.set_layout(Row{v_ddtclav_quantita, Stretch{}});
    TGESGRD::FormCreate();
    set_window_size(1000, 540);
    no_inserimento_record = true;
    consenti_cancellazione = false;
    tool_inserimento.set_enabled(false);
    tool_f2.set_enabled(false);
    v_ddtclav_quantita.set_decimals(cifre_decimali_quantita);
    v_ddtclav_quantita.set_format(formato_numero_vuoto(cifre_decimali_quantita));
}

void TDDTCLAV::FormShow() {
    if (progressivo == 0)
        progressivo = codice.integer();
    riserva = std::make_unique<riserva_materiali_conto_lavoro>(ARC.arcdit, progressivo);
    if (!riserva->prendi()) {
        riserva.reset();
        force_close(*this);
        return;
    }
    tdo.open(tdo_codice);
    codice = Variant::List{progressivo, 0};
    salva_codice_02 = 0;
    TGESGRD::FormShow();
    v_griglia.set_focus();
}

void TDDTCLAV::FormDestroy() {
    riserva.reset();
    TGESGRD::FormDestroy();
}

void TDDTCLAV::FormKeyDown(ui::Key& key) {
    if (v_griglia.focused()) {
        if (key.take(Qt::Key_Return))
            return inverti_riga();
        if (key.take(Qt::Key_F2))
            return includi_righe();
        if (key.take(Qt::Key_F3))
            return escludi_righe();
        if (key.take(Qt::Key_F4))
            return spedisci_tutto();
    }
    TGESGRD::FormKeyDown(key);
}

bool TDDTCLAV::FormCloseQuery() {
    if (!riserva)
        return true;
    if (!TGESGRD::FormCloseQuery())
        return false;
    const bool selezionate = righe_selezionate();
    if (evasione != "nessuna" && !selezionate)
        evasione = "nessuna";
    if (evasione == "nessuna" && selezionate) {
        if (messaggio(msg::domanda_no, "sono presenti righe selezionate\rconfermi la fine dell'operazione") != msg::si)
            return false;
        assegna_tutte("0");
    }
    return true;
}

void TDDTCLAV::assegna_codice() {
    codice = Variant::List{progressivo, query_codice.empty() ? 0 : query_codice["riga"].integer()};
}

void TDDTCLAV::controllo_campi() {
    const double quantita = arrotonda(cifre_decimali_quantita, tabella["ddtclav_quantita"].number());
    if (quantita < 0) {
        messaggio(msg::errore, "la quantità da spedire non può essere negativa");
        v_ddtclav_quantita.set_focus();
        throw Abort{};
    }
    salva_codice_02 = tabella["riga"].integer();
    tabella["ddtclav_quantita"] = controllo_esistenza(quantita);
}

void TDDTCLAV::abilitazioni() {
    imposta_abilitazione(v_ddtclav_quantita, tabella.is_open() && tabella["ddtclav_quantita"].number() != 0);
}

void TDDTCLAV::esegui_query_codice() {
    query_codice.set_sql(testo_query_codice + ' ' + testo_query_codice_extra);
    query_codice.param("progressivo") = progressivo;
    query_codice.open();
    if (salva_codice_02 != 0)
        query_codice.locate("riga", salva_codice_02);
    const QString formato = formato_numero_vuoto(cifre_decimali_quantita);
    for (int colonna = 0; colonna < v_griglia.column_count(); ++colonna)
        if (QStringList{"quantita", "quantita_spedita", "ddtclav_quantita", "esistenza"}.contains(
                v_griglia.column(colonna).field))
            v_griglia.edit_column(colonna).format = formato;
    if (tabella.state() == sql::State::browse)
        leggi_record_di(query_codice);
    abilitazioni();
}

void TDDTCLAV::v_grigliaExit() {
    if (!query_codice.empty())
        salva_codice_02 = query_codice["riga"].integer();
    TGESGRD::v_grigliaExit();
}

void TDDTCLAV::v_grigliaDrawColumnCell(ui::GridCell& cella) {
    evidenzia_riga_corrente(v_griglia, cella, false);
    const QString campo = cella.column.field;
    if (campo == "ddtclav_quantita" && cella.record["ddtclav_quantita"].number() != 0)
        cella.color = lime;
    else if (campo == "tma_codice" && cella.record["ignora_articoli_produzione"] == "si")
        cella.color = rosso;
    else if (campo == "esistenza" && cella.record["quantita"].number() > cella.record["esistenza"].number())
        cella.color = rosso;
}

void TDDTCLAV::inverti_riga() {
    if (query_codice.empty())
        return;
    salva_codice_02 = query_codice["riga"].integer();
    double quantita = 0;
    if (query_codice["ddtclav_quantita"].number() == 0) {
        quantita = quantita_da_spedire(query_codice["quantita"].number(), query_codice["quantita_spedita"].number(),
                                       cifre_decimali_quantita);
        quantita = controllo_esistenza(controllo_confezioni(quantita));
    }
    assegna_quantita(quantita);
}

void TDDTCLAV::v_ddtclav_quantitaExit() {
    if (!controllo || !tabella.editing())
        return;
    const double valore = v_ddtclav_quantita.number();
    const double allineato = controllo_confezioni(valore);
    if (allineato != valore)
        tabella["ddtclav_quantita"] = allineato;
}

double TDDTCLAV::controllo_confezioni(double valore) {
    if (valore == 0 || query_codice.empty())
        return valore;
    for (const confezione& c : confezioni) {
        const double per_confezione = query_codice[c.campo].number();
        if (!confezioni_intere(valore, per_confezione) && messaggio(msg::domanda, c.domanda) == msg::si)
            valore = allinea_a_confezioni(valore, per_confezione);
    }
    return valore;
}

double TDDTCLAV::controllo_esistenza(double quantita) {
    if (quantita == 0 || query_codice.empty() || tdo.empty())
        return quantita;
    const bool blocco = tdo["blocco_mancanza_esistenza"] == "si";
    const bool controllo_giacenza = tdo["controllo_esistenza"] == "si";
    if (!blocco && !controllo_giacenza && tdo["controllo_sottoscorta"] != "si")
        return quantita;
    if (query_codice["tipo_articolo"] != "fiscale" || query_codice["kit"] != "no")
        return quantita;
    mag.open(query_codice["art_codice"], tma_codice_controllo);
    const double esistenza = arrotonda(cifre_decimali_quantita, mag.empty() ? 0 : mag["esistenza"].number());
    if (quantita <= esistenza || (!blocco && !controllo_giacenza))
        return quantita;
    const QString formato = formato_numero(cifre_decimali_quantita);
    messaggio(msg::errore, "l'esistenza dell'articolo [" + format_number(esistenza, formato) + "] nel deposito [" +
                               tma_codice_controllo + "] è inferiore alla quantità dell'articolo nel documento [" +
                               format_number(quantita, formato) + "]");
    return blocco ? quantita_entro_esistenza(quantita, esistenza) : quantita;
}

void TDDTCLAV::assegna_quantita(double quantita) {
    ARC.arcdit.execute("update opr set ddtclav_quantita = :quantita where progressivo = :progressivo and riga = :riga",
                       quantita, progressivo, salva_codice_02);
    esegui_query_codice();
}

bool TDDTCLAV::torna_alla_griglia() {
    return v_griglia.focused() || v_griglia.set_focus();
}

void TDDTCLAV::includi_righe() {
    if (!torna_alla_griglia())
        return;
    evasione = "includi";
    Close();
}

void TDDTCLAV::escludi_righe() {
    if (!torna_alla_griglia())
        return;
    assegna_tutte("case when ddtclav_quantita <> 0 then 0"
                  " else greatest(round(quantita - quantita_spedita, :decimali), 0) end");
    evasione = "escludi";
    Close();
}

void TDDTCLAV::spedisci_tutto() {
    if (!torna_alla_griglia())
        return;
    assegna_tutte("greatest(round(quantita - quantita_spedita, :decimali), 0)");
    evasione = "totale";
    Close();
}

void TDDTCLAV::assegna_tutte(const QString& espressione) {
    refresh_record();
    TMyQuery_zt opr_saldo(ARC.arcdit,
                          "update opr set ddtclav_quantita = " + espressione + " where progressivo = :progressivo");
    if (opr_saldo.has_param("decimali"))
        opr_saldo.param("decimali") = cifre_decimali_quantita;
    opr_saldo.param("progressivo") = progressivo;
    opr_saldo.execute();
    esegui_query_codice();
}

bool TDDTCLAV::righe_selezionate() const {
    return ARC.arcdit
               .value("select count(*) from opr where progressivo = :progressivo and ddtclav_quantita <> 0",
                      progressivo)
               .integer() != 0;
}

} // namespace zt
