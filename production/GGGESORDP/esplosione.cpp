// The explosion of a saved order's bill of materials, and the sub-orders of its semi-finished rows.

#include "core/programmi.h"
#include "pricing/GGVISEQU.h"
#include "production/GGGESORDP.h"

namespace zt {

/// The explosion asks its questions before it writes: the equivalent of a component, and whether a semi-finished
/// article defined as raw material is to be produced.
class TGESORDP::domande_ordine : public domande_esplosione {
public:
    QString scegli_equivalente(const QString& art_codice) override {
        const auto scelta = ui::create<TVISEQU>();
        if (!scelta->esegui_form)
            return art_codice;
        scelta->codice = art_codice;
        scelta->ShowModal();
        const QString scelto = scelta->codice.text().trimmed();
        return scelto.isEmpty() ? art_codice : scelto;
    }

    bool conferma_materia_prima(const QString& art_codice) override {
        return messaggio(msg::domanda, "l'articolo [" + art_codice +
                                           "] è stato definito come materia prima\rconferma per NON effettuare"
                                           " l'esplosione dei componenti") == msg::si;
    }
};

void TGESORDP::esplosione_distinta_base() {
    domande_ordine domande;
    const richiesta_esplosione richiesta{
        .progressivo = tabella["progressivo"].integer(),
        .art_codice = tabella["art_codice"].text(),
        .quantita = tabella["quantita"].number(),
        .data_documento = tabella["data_documento"].date(),
        .tipo_esplosione = tabella["tipo_esplosione"].text(),
        .formula = tabella["formula"].text(),
        .frn_codice = tabella["frn_codice"].text(),
        .tma_codice_materie_prime = tabella["tma_codice_materie_prime"].text(),
        .top_codice = tabella["top_codice"].text(),
        .tvr_codice = tvr_codice,
        .art_codice_variante = art_codice_variante,
        .codice_finito = codice_finito,
        .progressivo_finito = progressivo_finito,
        .creazione_automatica = true,
        .impostazioni = {.utilizzo_equivalenti = ARC.dit["utilizzo_equivalenti"] == "si",
                         .assegna_costo_gesordp = ARC.dit["assegna_costo_gesordp"] == "si",
                         .assegnazione_produzione = ARC.dit["assegnazione_produzione"] == "si"},
        .domande = &domande,
    };

    esito_esplosione esito;
    {
        const ScopedValue in_esplosione(esplosione, true);
        const ScopedValue scrittura(creazione_automatica, true);
        try {
            esito = esplodi_distinta(ARC.arcdit, richiesta);
        } catch (const Error& errore) {
            // The header and its cycle stay; the order has no rows.
            messaggio(msg::errore, errore.message());
        }
    }
    // Each sub-order is another form on its own order: what this one has written is already committed, and the list
    // of what is left to open lives here, so the child cannot touch either.
    {
        const ScopedValue scrittura(creazione_automatica, true);
        for (const sottordine_da_aprire& sottordine : esito.sottordini)
            crea_ordine_semilavorato(sottordine);
    }

    apri_righe();
    tabella_righe.first();
    visualizza_descrizioni_righe();
    // The base save that called the post stays in the header instead of moving on to the rows by itself.
    blocco_setfocus = true;
    tool_f8.set_enabled(false);
}

void TGESORDP::crea_ordine_semilavorato(const sottordine_da_aprire& sottordine) {
    if (!creazione_automatica || tabella["tipo_esplosione"] != "generazione ordini per tutti i semilavorati")
        return;
    QString avviso = "creazione ordine di produzione per il semilavorato: " + sottordine.art_codice;
    if (!tabella["art_codice_semilavorato"].text().isEmpty())
        avviso += "\rderivante dall'articolo: " + tabella["art_codice_semilavorato"].text();
    messaggio(msg::informazione, avviso);

    auto& passati = sessione.valori_passati;
    passati.fill({});
    passati[0] = sottordine.art_codice;
    passati[1] = sottordine.quantita;
    passati[2] = 0;
    passati[3] = 0;
    passati[4] = tabella["data_consegna"].value();
    passati[5] = sottordine.note;
    passati[6] = QString();
    passati[7] = QString();
    passati[8] = tabella["cms_codice"].text();
    passati[9] = tabella["tipologia"].text();
    passati[10] = QString("ordine produzione");
    passati[11] = tabella["progressivo"].integer();
    passati[12] = sottordine.riga;
    passati[13] = tabella["art_codice"].text();
    passati[14] = tabella["tipo_esplosione"].text();
    passati[15] = QString();
    passati[16] = codice_finito;
    passati[17] = deposito_finiti_sottordine();
    passati[18] = progressivo_finito;
    passati[19] = tabella["top_codice"].text();
    passati[20] = tvr_codice;
    passati[21] = art_codice_variante;
    esegui_programma("GESORDP", {}, true);
}

} // namespace zt
