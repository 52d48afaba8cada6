#include "core/lookup.h"
#include "core/numeri.h"
#include "framework/case_barcode.h"
#include "platform/base/number.h"
#include "warehouse/GGLTTERLAS.h"

namespace zt {
namespace {

/// The keys that the company may have turned on, in the order in which they are tried.
struct chiave_alternativa {
    const char* impostazione;
    const char* tipo;
    const char* campo_articolo;
};
constexpr std::array chiavi_alternative = {
    chiave_alternativa{"ricerca_articolo_codice_fornito", "fornitore", "art_codice"},
    chiave_alternativa{"ricerca_articolo_numero_serie", "serie", "art_codice"},
    chiave_alternativa{"ricerca_articolo_codice_altern", "alternativo", "codice"}};

std::optional<QString> articolo_del_codice(const QString& codice) {
    if (const Variant articolo = ARC.arcdit.value("select codice from art where codice = :codice", codice);
        !articolo.is_null())
        return articolo.text();
    for (const auto& [impostazione, tipo, campo_articolo] : chiavi_alternative)
        if (ARC.dit[impostazione] == "si" && cerca_codice_articolo(tipo, codice))
            return ARC.query_record_ditta[campo_articolo].text();
    return std::nullopt;
}

bool stessa_merce(const voce_letta& una, const voce_letta& altra) {
    const auto chiave = [](const voce_letta& voce) {
        return std::tie(voce.art_codice, voce.codice_lotto, voce.prezzo, voce.descrizione1, voce.descrizione2);
    };
    return chiave(una) == chiave(altra);
}

} // namespace

void TLTTERLAS::acquisisci_riga(const QString& riga) {
    if (riga.trimmed().isEmpty())
        return;
    voce_letta voce = formato.leggi(riga);
    if (!codice_sscc) {
        voce.art_codice = con_case_barcode(voce.art_codice);
        if (!cerca_articolo(voce))
            gestisci_codice_mancante(voce);
    }
    aggiungi_voce(std::move(voce));
}

bool TLTTERLAS::cerca_articolo(voce_letta& voce) const {
    if (voce.art_codice.isEmpty())
        return false;

    const auto bar =
        ARC.arcdit.select("select art.codice, bar.quantita from bar join art on art.codice = bar.art_codice"
                          " where bar.codice_barre = :codice order by art.codice limit 1",
                          voce.art_codice);
    if (!bar.empty()) {
        const double confezioni = voce.quantita_numerica() == 0 && !quantita_zero ? 1 : voce.quantita_numerica();
        const double pezzi = bar["quantita"].number() == 0 ? 1 : bar["quantita"].number();
        voce.art_codice = bar["codice"].text();
        voce.quantita = number_text(confezioni * pezzi);
        return true;
    }

    if (ARC.dit["codice_barre_peso"] == "si")
        if (const auto pesato = cerca_barcode_peso(voce.art_codice)) {
            voce.art_codice = pesato->art_codice;
            voce.quantita = number_text(pesato->barcode.peso);
            return true;
        }

    const std::optional<QString> articolo = articolo_del_codice(voce.art_codice);
    voce.art_codice = articolo.value_or(voce.art_codice);
    return articolo.has_value();
}

void TLTTERLAS::gestisci_codice_mancante(voce_letta& voce) const {
    if (ARC.dit["ignora_articolo_mancante"] != "no")
        return;
    const QString segnaposto = ARC.dit["art_codice_mancante"].text();
    if (!frn_codice.isEmpty() && ARC.dit["ricerca_articolo_codice_fornito"] == "si")
        voce.art_codice = assegna_codice_fornitore(voce.art_codice);
    else if (!segnaposto.isEmpty())
        voce.codice_originale = std::exchange(voce.art_codice, segnaposto);
    else
        messaggio(msg::errore, "il codice " + voce.art_codice + " non è presente nell'anagrafica articoli");
}

QString TLTTERLAS::assegna_codice_fornitore(const QString& codice_letto) const {
    if (messaggio(msg::domanda, "considera il codice mancante " + codice_letto +
                                    "\r\ncome fosse il codice articolo del fornitore"
                                    "\r\ned assegnalo ad un articolo esistente o da creare") != msg::si)
        return codice_letto;
    Variant articolo;
    lookup_archivio(ARC.arcdit, "art", "ART", articolo, {.programma_gestione = "GESART"});
    if (articolo.is_blank())
        return codice_letto;

    try {
        ARC.arcdit.insert(
            "arf", {{"frn_codice", frn_codice}, {"art_codice", articolo}, {"codice_articolo_fornitore", codice_letto}});
    } catch (const sql::ServerError& errore) {
        const bool duplicato = errore.number() == sql::ServerError::duplicate_key;
        messaggio(msg::errore, "il codice " + codice_letto + " non è stato memorizzato tra quelli del fornitore\r" +
                                   (duplicato ? "l'articolo ha già un codice di questo fornitore" : errore.message()));
    }
    return articolo.text();
}

void TLTTERLAS::aggiungi_voce(voce_letta voce) {
    assegna_quantita_predefinita(voce);
    const bool sommabile = somma_voci_uguali && voce.progressivo_evasione.isEmpty() &&
                           voce.art_codice != ARC.dit["art_codice_mancante"].text();
    const auto uguale =
        sommabile ? std::ranges::find_if(voci, [&](const voce_letta& altra) { return stessa_merce(voce, altra); })
                  : voci.end();
    if (uguale == voci.end())
        voci.push_back(std::move(voce));
    else
        uguale->quantita = number_text(arrotonda(4, uguale->quantita_numerica() + voce.quantita_numerica()));
}

void TLTTERLAS::assegna_quantita_predefinita(voce_letta& voce) const {
    if (!quantita_zero && (voce.quantita.isEmpty() || voce.quantita == "0"))
        voce.quantita = "1";
}

} // namespace zt
