#include "warehouse/GGSTACAR23.h"

#include "core/messaggi.h"
#include "core/numeri.h"

namespace zt {

ZT_REGISTER_FORM(TSTACAR23);

namespace {

/// One line for each row of the movement, with its holder.
constexpr auto righe_carico = R"(
    select mmt.progressivo, mmt.numero_documento, mmt.data_documento, mmt.serie_documento,
        nom.descrizione1, nom.descrizione2, nom.via, nom.codice_fiscale, nom.partita_iva,
        trim(concat_ws(' ', nom.cap, nom.citta, nom.provincia)) cap_citta_provincia,
        mmr.riga, mmr.art_codice, concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione,
        art.tum_codice, mmr.quantita, mmr.prezzo, mmr.importo, coalesce(tiv.percentuale, 0) tiv_percentuale
    from mmt
    inner join mmr on mmr.progressivo = mmt.progressivo
    inner join nom on nom.codice = mmt.cfg_codice
    left join art on art.codice = mmr.art_codice
    left join tiv on tiv.codice = art.tiv_codice_vendite
    where mmt.progressivo = :progressivo
    order by mmr.riga)";

/// The rows' amounts, VAT included, by VAT rate, and the taxable part of each.
constexpr auto riepilogo_iva = R"(
    select coalesce(tiv.percentuale, 0) percentuale, sum(mmr.importo) importo,
        round(sum(mmr.importo) / (1 + coalesce(tiv.percentuale, 0) / 100), 2) imponibile
    from mmr
    left join art on art.codice = mmr.art_codice
    left join tiv on tiv.codice = art.tiv_codice_vendite
    where mmr.progressivo = :progressivo
    group by coalesce(tiv.percentuale, 0))";

} // namespace

void TSTACAR23::FormCreate() {
    TSTAMPA::FormCreate();
    pannello_parametri.set_layout(Row{v_titolo});
    usa_report(ppReport_documenti, query_stampa);
    descrizione_documenti = "marchio";
    query_righe.set_sql(QString("select percentuale, importo, imponibile, importo - imponibile imposta from (%1) "
                                "riepilogo order by percentuale")
                            .arg(riepilogo_iva));
    query_iva.set_sql(QString("select sum(importo) importo, sum(imponibile) imponibile, "
                              "sum(importo) - sum(imponibile) imposta from (%1) riepilogo")
                          .arg(riepilogo_iva));
    pipelines["pp_riepilogo_iva"] = &query_righe;
    pipelines["pp_totali"] = &query_iva;
}

void TSTACAR23::FormShow() {
    TSTAMPA::FormShow();
    if (progressivo_passato == 0)
        progressivo_passato = codice.integer();
    v_conferma.set_focus();
}

void TSTACAR23::v_confermaClick() {
    const auto movimento = ARC.arcdit.select("select mmt.cfg_codice, nom.codice nom_codice from mmt "
                                             "left join nom on nom.codice = mmt.cfg_codice and mmt.cfg_codice <> '' "
                                             "where mmt.progressivo = :progressivo",
                                             progressivo_passato);
    if (movimento.empty()) {
        messaggio(msg::errore, "il movimento di magazzino " + QString::number(progressivo_passato) + " non esiste");
        return;
    }
    if (movimento["nom_codice"].text().isEmpty()) {
        messaggio(msg::errore, "il movimento non ha un intestatario\ril documento di carico non può essere stampato");
        return;
    }
    TSTAMPA::v_confermaClick();
    esegue_stampa();
}

void TSTACAR23::stampa() {
    query_stampa.set_sql(righe_carico);
    for (TMyQuery_zt* dati : {&query_stampa, &query_righe, &query_iva})
        dati->param("progressivo") = progressivo_passato;
    TSTAMPA::stampa();
}

void TSTACAR23::ppReport_documentiBeforePrint() {
    TSTAMPA::ppReport_documentiBeforePrint();
    if (report::Component* quantita = ppReport_documenti.find("pp_quantita"))
        quantita->format = formato_numero(sessione.decimali_max_quantita);
}

} // namespace zt
