// The rows read from a hand-held terminal: order key, article, quantity and kind of each fulfilment.

#include "production/GGEVAORDP.h"

#include "core/messaggi.h"
#include "platform/base/number.h"
#include "production/GGEVAORDP/ordini.h"
#include "warehouse/GGLTTERLAS.h"

namespace zt {

namespace {

/// Why the batch does not take the order of a line; empty when it does.
QString motivo_scarto(const voce_letta& voce, const sql::Query& ordine, std::optional<double> quantita) {
    const QString chiave = voce.progressivo_evasione.trimmed();
    if (ordine.empty())
        return "l'ordine " + chiave + " non esiste";
    if (ordine["situazione"] == "evaso")
        return "l'ordine " + chiave + " è già evaso";
    if (!ordine["frn_codice"].text().isEmpty())
        return "l'ordine " + chiave + " è di un terzista";
    if (ordine["abilita_evasione"] != "si" && ordine["conferma_evasione"] == "si")
        return "l'ordine " + chiave + " non è abilitato all'evasione";
    if (ordine["avanzamento_fasi"] == "si" && ordine["fasi_aperte"].integer() != 0)
        return "l'ordine " + chiave + " ha fasi non completate";
    if (ordine["art_codice"].text() != voce.art_codice)
        return "l'ordine " + chiave + " non produce l'articolo " + voce.art_codice;
    if (!quantita || *quantita <= 0)
        return "la quantità " + voce.quantita + " dell'ordine " + chiave + " non è una quantità prodotta";
    return {};
}

} // namespace

void TEVAORDP::v_lettoreClick() {
    auto lettore = ui::create_form_as<TLTTERLAS>("TLTTERLASINH");
    if (!lettore)
        return;
    lettore->codice_terlas = "EVAORDP";
    if (lettore->esegui_form)
        lettore->ShowModal();
    if (!lettore->conferma || lettore->voci.empty())
        return;

    // Every line is judged before any row goes in; those left out are told once the rows are written.
    std::vector<sql::Values> righe;
    QStringList scarti;
    for (const voce_letta& voce : lettore->voci) {
        bool numero = false;
        const int chiave = voce.progressivo_evasione.trimmed().toInt(&numero);
        const auto ordine =
            ARC.arcdit.select(evaordp::testata_ordine + " where opt.progressivo = :progressivo", numero ? chiave : -1);
        const std::optional<double> quantita = parse_number(voce.quantita);
        if (const QString motivo = motivo_scarto(voce, ordine, quantita); !motivo.isEmpty()) {
            scarti << motivo;
            continue;
        }
        sql::Values colonne = evaordp::valori_riga(ordine);
        const double offerta = evaordp::quantita_offerta(ordine);
        for (auto& [nome, valore] : colonne) {
            if (nome == "quantita_evasa")
                valore = *quantita;
            else if (nome == "saldo_acconto")
                valore = evaordp::tipo_evasione(voce.tipo_evasione.trimmed(), offerta, *quantita);
        }
        colonne.emplace_back("utn_codice", sessione.utente_corrente);
        righe.push_back(std::move(colonne));
    }
    if (!righe.empty()) {
        sql::Transaction scrittura{ARC.arcsor};
        for (const sql::Values& colonne : righe)
            ARC.arcsor.insert("evaordp", colonne);
        scrittura.commit();
        evaso_uno = true;
    }
    if (!scarti.isEmpty())
        messaggio(msg::errore, "righe del lettore non acquisite:\r" + scarti.join("\r"));
    apri_righe();
    mostra_risultati();
    v_memorizza.set_enabled(evaso_uno);
}

} // namespace zt
