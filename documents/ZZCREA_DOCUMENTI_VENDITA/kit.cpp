#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"

#include "core/arc.h"
#include "core/importi.h"
#include "core/numeri.h"
#include "platform/base/number.h"

namespace zt {

namespace {

constexpr int passo_righe = 10;

/// The kit's quantity in words, on the kit row whose components carry the prices.
QString descrizione_quantita_kit(double quantita) {
    const int decimali = sessione.decimali_max_quantita;
    const QString formato = decimali > 0 ? ",0." + QString(decimali, '0') : QString(",0");
    return "qtà: " + format_number(quantita, formato);
}

} // namespace

/// The kit row as it was written, before it became the head of its components.
struct tdocven::riga_kit {
    int riga = 0;
    double quantita = 0;
    QString tipo_movimento, tsm_codice, tsm_codice_art;
    Date data_consegna;
};

void tdocven::esplodi_kit() {
    auto& r = query_righe;
    const bool prezzi_componenti = ARC.dit["modalita_kit"] != "kit";

    const auto componenti = arcdit.select("select art_codice_componente, quantita, prezzo, tsm_codice from kit "
                                          "where art_codice = :art_codice order by sequenza, id",
                                          r["art_codice"].text());
    const riga_kit kit{.riga = r["riga"].integer(),
                       .quantita = r["quantita"].number(),
                       .tipo_movimento = r["tipo_movimento"].text(),
                       .tsm_codice = r["tsm_codice"].text(),
                       .tsm_codice_art = r["tsm_codice_art"].text(),
                       .data_consegna = r["data_consegna"].date()};
    marca_riga_kit(kit.quantita, prezzi_componenti);

    int numero = kit.riga;
    for (const auto& componente : componenti) {
        numero += passo_righe;
        assegna_componente(componente, kit, numero);
        assegna_conti_componente();
        if (prezzi_componenti)
            prezza_riga_componente(componente, kit);
        r.post();
        ++righe_scritte;
    }

    r.append();
    r["progressivo"] = progressivo;
    r["riga"] = numero + passo_righe;
    r["art_codice"] = QString();
    r["descrizione1"] = QString(40, '-');
    r.post();
    ++righe_scritte;
    riga = numero + passo_righe;
}

void tdocven::marca_riga_kit(double quantita_kit, bool prezzi_componenti) {
    auto& r = query_righe;
    r.edit();
    if (prezzi_componenti) {
        r["descrizione2"] = descrizione_quantita_kit(quantita_kit);
        r["tsm_codice"] = QString();
        r["tsm_codice_art"] = QString();
        r["quantita_kit"] = quantita_kit;
        for (const char* campo :
             {"quantita", "tum_quantita_base", "prezzo", "importo", "importo_euro", "importo_iva", "importo_iva_euro"})
            r[campo] = 0;
    }
    r["kit"] = "pf";
    r.post();
}

void tdocven::assegna_componente(const sql::Record& componente, const riga_kit& kit, int numero) {
    auto& r = query_righe;
    const auto& t = query_testata;
    const QString codice = componente["art_codice_componente"].text();
    leggi_articolo(codice);
    const auto& art = query_art;

    r.append();
    r["progressivo"] = progressivo;
    r["riga"] = numero;
    r["riga_origine_kit"] = kit.riga;
    r["art_codice"] = codice;
    r["descrizione1"] = art["descrizione1"].text();
    r["descrizione2"] = art["descrizione2"].text();
    r["tiv_codice"] = t["tiv_codice"].text().isEmpty() ? art["tiv_codice_vendite"].text() : t["tiv_codice"].text();
    r["quantita"] =
        arrotonda(decimali_unita_misura(art["tum_codice"].text()), componente["quantita"].number() * kit.quantita);
    r["tma_codice"] = t["tma_codice"].text();
    r["cms_codice"] = t["cms_codice"].text();
    r["tipologia"] = t["tipologia"].text();
    r["kit"] = "mp";
    r["tipo_movimento"] = kit.tipo_movimento;
    r["data_consegna"] = kit.data_consegna;
    r["tum_codice"] =
        art["tum_codice_vendite"].text().isEmpty() ? art["tum_codice"].text() : art["tum_codice_vendite"].text();
    if (!art["tipo_vendita"].text().isEmpty())
        r["tipo_movimento"] = art["tipo_vendita"].text();
}

void tdocven::assegna_conti_componente() {
    auto& r = query_righe;
    const auto& t = query_testata;
    if (t["tco_codice"].text().isEmpty())
        return;
    const QString tcc = t["tcc_codice"].text().isEmpty() ? query_parte["tcc_codice"].text() : t["tcc_codice"].text();
    if (query_conti.open(t["tdo_codice"], tcc, query_art["tca_codice"])) {
        r["gen_codice"] = query_conti["gen_codice"].text();
        r["gen_codice_storno"] =
            query_conti[r["tipo_movimento"] == "omaggio" ? "gen_codice_omaggi" : "gen_codice_sconti"].text();
    }
}

void tdocven::prezza_riga_componente(const sql::Record& componente, const riga_kit& kit) {
    auto& r = query_righe;
    prezza_componente(componente);
    if (!kit.tsm_codice.isEmpty())
        r["tsm_codice"] = kit.tsm_codice;
    if (!kit.tsm_codice_art.isEmpty())
        r["tsm_codice_art"] = kit.tsm_codice_art;
    const double q = r["quantita"].number();
    const double lordo = percentuale_totale_sconto(r["tsm_codice"].text()) * r["prezzo"].number() *
                         percentuale_totale_sconto(r["tsm_codice_art"].text()) / 10000;
    const double sconto = r["importo_sconto"].number();
    const double netto_listino = arrotonda(sessione.decimali_max_prezzo, lordo - (q != 0 ? sconto / q : sconto));
    r["prezzo_netto_listino"] = netto_listino;
    if (prezzo_netto != 0)
        r["prezzo_netto"] = prezzo_netto;
    else if (leggi_agente(query_testata["tag_codice"].text()) && query_tag["prezzo_netto_sconti"] == "si")
        r["prezzo_netto"] = r["prezzo"].number();
    else
        r["prezzo_netto"] = netto_listino;
    r["tum_quantita_base"] = q;
    r["importo"] = 0;
    calcola_importi();
    assegna_provvigioni_riga();
}

void tdocven::prezza_componente(const sql::Record& componente) {
    auto& r = query_righe;
    const prezzo_trovato trovato = cerca_prezzi.cerca_prezzo(richiesta_prezzo_riga(r["quantita"].number()));
    r["prezzo"] = componente["prezzo"].number() != 0 ? componente["prezzo"].number() : trovato.prezzo;
    r["tsm_codice"] = trovato.tsm_codice;
    r["tsm_codice_art"] =
        componente["tsm_codice"].text().isEmpty() ? trovato.tsm_codice_art : componente["tsm_codice"].text();
    r["importo_sconto"] = trovato.importo_sconto;
}

} // namespace zt
