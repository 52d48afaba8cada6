#include "production/GGEVANCA.h"

#include "core/numeri.h"

namespace zt {

ZT_REGISTER_FORM(TEVANCA);

void TEVANCA::FormCreate() {
    TSCELTA::FormCreate();
    v_annulla.set_caption("Esci");
    v_lista.on_enter.connect([this] { set_maximized(true); });
    query.set_sql(R"(
        select nct.progressivo, nct.data_registrazione, nct.frn_codice,
            concat(trim(frn.descrizione1), ' ', frn.citta) frn_descrizione, nct.art_codice,
            concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione,
            nct.quantita_lotto, nct.quantita_non_conforme, nct.documento_origine, nct.tnc_codice
        from nct
        inner join art on art.codice = nct.art_codice
        left join frn on frn.codice = nct.frn_codice
        where nct.chiusa <> 'si' and (:tutti or nct.art_codice = :art_codice)
        order by nct.progressivo)");
}

void TEVANCA::FormShow() {
    TSCELTA::FormShow();
    progressivo = 0;
    query.open(art_codice.isEmpty() ? 1 : 0, art_codice);
    const QString quantita = formato_numero_vuoto(sessione.decimali_max_quantita);
    imposta_scelta("EVANCA Ricerca articoli non conformità", query,
                   {{.field = "progressivo", .width = 10},
                    {.field = "data_registrazione", .title = "data"},
                    {.field = "tnc_codice", .title = "tipo", .width = 6},
                    {.field = "art_codice", .title = "articolo", .width = 14},
                    {.field = "art_descrizione", .title = "descrizione", .width = 32},
                    {.field = "quantita_lotto", .title = "quantità lotto", .width = 13, .format = quantita},
                    {.field = "quantita_non_conforme", .title = "non conforme", .width = 13, .format = quantita},
                    {.field = "frn_codice", .title = "fornitore", .width = 9},
                    {.field = "frn_descrizione", .title = "ragione sociale", .width = 30},
                    {.field = "documento_origine", .title = "documento", .width = 12}});
}

void TEVANCA::v_confermaClick() {
    if (query.empty())
        return;
    progressivo = query["progressivo"].integer();
    art_codice = query["art_codice"].text();
    tnc_codice = query["tnc_codice"].text();
    quantita_non_conforme = query["quantita_non_conforme"].number();
    TSCELTA::v_confermaClick();
}

} // namespace zt
