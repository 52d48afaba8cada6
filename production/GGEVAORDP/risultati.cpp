// "Conferma": the orders that may be fulfilled, and the entry of what was produced.

#include "production/GGEVAORDP.h"

#include "core/importi.h"
#include "core/messaggi.h"
#include "core/numeri.h"
#include "core/programmi.h"
#include "production/GGEVAORDP/ordini.h"

#include <array>

namespace zt {

namespace {

/// The fields that order the user's rows, by the column that the user clicked.
constexpr std::array<const char*, 14> indici_ordinamento = {
    "art_codice, progressivo, id",
    "art_descrizione, progressivo, id",
    "tum_codice, progressivo, id",
    "quantita, progressivo, id",
    "quantita_evasa, progressivo, id",
    "data_consegna, art_codice, id",
    "data_documento, numero_documento, id",
    "top_codice, progressivo, id",
    "numero_documento, progressivo, id",
    "serie_documento, progressivo, id",
    "numero_ordine_cliente, progressivo, id",
    "data_ordine_cliente, progressivo, id",
    "descrizione_cliente, progressivo, id",
    "avanzamento_fasi, progressivo, id",
};

} // namespace

double quantita_prodotta_ammessa(double quantita, int decimali) {
    return arrotonda(decimali, quantita) != arrotonda(4, quantita) ? arrotonda(decimali, quantita) : quantita;
}

void assegna_tipo_evasione(riga_evasione& riga) {
    riga.saldo_acconto = riga.quantita > riga.quantita_evasa ? "acconto" : "saldo";
}

void regola_tipo_evasione(riga_evasione& riga, bool uscita_pannello) {
    if (uscita_pannello && riga.quantita_evasa == 0)
        riga.saldo_acconto.clear();
    else if (riga.quantita <= riga.quantita_evasa)
        riga.saldo_acconto = "saldo";
    if (riga.saldo_acconto == "acconto") {
        riga.saldo_materie_prime = false;
        riga.scarti = false;
    }
    if (uscita_pannello && !riga.saldo_materie_prime)
        riga.scarti = false;
}

QString TEVAORDP::ordinamento_righe(int colonna) {
    return QString("select * from evaordp where utn_codice = :utn_codice order by ") +
           indici_ordinamento.at(static_cast<std::size_t>(colonna));
}

void TEVAORDP::apri_righe() {
    evaordp.set_sql(ordinamento_righe(ordinamento));
    evaordp.open(sessione.utente_corrente);
}

void TEVAORDP::v_confermaClick() {
    TELABORA::v_confermaClick();
    if (!seleziona_ordini())
        messaggio(msg::informazione, "nessun ordine da evadere");
    mostra_risultati();
}

bool TEVAORDP::seleziona_ordini() {
    const Date alla_data = v_alla_data.date().empty() ? data_fine_illimitata : v_alla_data.date();
    const QString articolo = v_art_codice.text().trimmed();
    const QString commessa = v_cms_codice.text().trimmed();
    const int ordine = v_progressivo.integer();
    sql::Values valori{{"alla_data", alla_data}};
    QString filtri = " (opt.data_consegna <= :alla_data or opt.data_consegna is null)";
    if (!articolo.isEmpty()) {
        filtri += " and opt.art_codice = :art_codice";
        valori.emplace_back("art_codice", articolo);
    }
    if (!commessa.isEmpty()) {
        filtri += " and opt.cms_codice = :cms_codice";
        valori.emplace_back("cms_codice", commessa);
    }

    conto_lavoro.set_sql("select opt.art_codice, concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione,"
                         " art.tum_codice, opt.avanzamento_fasi, opt.progressivo, frn.descrizione1 frn_descrizione,"
                         " opt.quantita - opt.quantita_evasa quantita, opt.data_consegna, opt.ovr_progressivo,"
                         " opt.tmo_codice_finiti, opt.tma_codice_finiti, opt.tmo_codice_materie_prime,"
                         " opt.tma_codice_materie_prime, opt.data_documento, opt.top_codice, opt.numero_documento,"
                         " opt.serie_documento from opt join art on art.codice = opt.art_codice"
                         " join frn on frn.codice = opt.frn_codice where" +
                         filtri +
                         " and opt.frn_codice <> '' and opt.situazione <> 'evaso'"
                         " order by opt.art_codice, opt.data_consegna, opt.progressivo");
    for (const auto& [nome, valore] : valori)
        conto_lavoro.param(nome) = valore;
    conto_lavoro.open();

    QString propri = filtri;
    if (ordine != 0) {
        propri += " and opt.progressivo = :progressivo";
        valori.emplace_back("progressivo", ordine);
    }
    const auto ordini =
        ARC.arcdit.select(evaordp::testata_ordine + " where" + propri + " and " + evaordp::condizioni_evadibile +
                              " order by opt.art_codice, opt.data_consegna, opt.progressivo",
                          valori);
    if (ordini.empty())
        return false;
    sql::Transaction scrittura{ARC.arcsor};
    for (const auto& riga : ordini) {
        sql::Values colonne = evaordp::valori_riga(riga);
        colonne.emplace_back("utn_codice", sessione.utente_corrente);
        ARC.arcsor.insert("evaordp", colonne);
    }
    scrittura.commit();
    apri_righe();
    return true;
}

void TEVAORDP::mostra_risultati() {
    pannello_esposizione.set_enabled(true);
    mostra_pagina(tab_pagina2);
    // The rows have many columns: they take the whole screen.
    set_maximized(true);
    v_griglia.set_focus();
}

void TEVAORDP::v_grigliaKeyDown(ui::Key& key) {
    if (!key.is(Qt::Key_Return) && !key.is(Qt::Key_Enter))
        return;
    key.consume();
    // An order produced beyond its quantity has nothing left to give.
    if (da_rilprod || evaordp.empty() || v_quantita.read_only() || evaordp["quantita"].number() <= 0)
        return;
    evaordp.edit();
    evaordp["quantita_evasa"] = evaordp["quantita"].number();
    evaordp["saldo_acconto"] = "saldo";
    evaordp.post();
    evaso_uno = true;
    v_memorizza.set_enabled(true);
}

void TEVAORDP::v_grigliaTitleClick(int colonna) {
    if (colonna < 0 || colonna >= static_cast<int>(indici_ordinamento.size()))
        return;
    for (int indice = 0; indice < v_griglia.column_count(); ++indice)
        v_griglia.edit_column(indice).title_color = indice == colonna ? titolo_ordinamento : titolo_colonna;
    const int id = evaordp.empty() ? 0 : evaordp["id"].integer();
    ordinamento = colonna;
    evaordp.post();
    apri_righe();
    if (id != 0)
        evaordp.locate("id", id);
}

void TEVAORDP::v_grigliaEnter() {
    if (!locate_art_codice.isEmpty() || locate_progressivo != 0)
        evaordp.locate("art_codice;progressivo", Variant::List{locate_art_codice, locate_progressivo});
}

void TEVAORDP::v_grigliaExit() {
    if (evaordp.empty())
        return;
    locate_art_codice = evaordp["art_codice"].text();
    locate_progressivo = evaordp["progressivo"].integer();
}

void TEVAORDP::v_griglia_righeDoubleClick() {
    if (conto_lavoro.empty() || conto_lavoro["progressivo"].integer() == 0)
        return;
    esegui_programma("GESORDP", conto_lavoro["progressivo"].integer());
}

void TEVAORDP::v_grigliaDoubleClick() {
    if (evaordp.empty() || evaordp["progressivo"].integer() == 0)
        return;
    evaordp.post();
    esegui_programma("GESORDP", evaordp["progressivo"].integer());
}

riga_evasione TEVAORDP::riga_corrente() const {
    return {.quantita = evaordp["quantita"].number(),
            .quantita_evasa = evaordp["quantita_evasa"].number(),
            .saldo_acconto = evaordp["saldo_acconto"].text(),
            .saldo_materie_prime = evaordp["saldo_materie_prime"] == "si",
            .scarti = evaordp["scarti"] == "si"};
}

void TEVAORDP::scrivi_riga(const riga_evasione& riga) {
    const auto si_no = [](bool valore) { return valore ? "si" : "no"; };
    evaordp.edit();
    if (evaordp["quantita_evasa"].number() != riga.quantita_evasa)
        evaordp["quantita_evasa"] = riga.quantita_evasa;
    if (evaordp["saldo_acconto"].text() != riga.saldo_acconto)
        evaordp["saldo_acconto"] = riga.saldo_acconto;
    if ((evaordp["saldo_materie_prime"] == "si") != riga.saldo_materie_prime)
        evaordp["saldo_materie_prime"] = si_no(riga.saldo_materie_prime);
    if ((evaordp["scarti"] == "si") != riga.scarti)
        evaordp["scarti"] = si_no(riga.scarti);
    caselle_secondo_tipo(riga.saldo_acconto);
}

void TEVAORDP::pannello_quantitaEnter() {
    if (evaordp.empty() || da_rilprod)
        return;
    evaordp.edit();
    if (evaordp["quantita_evasa"].number() == 0)
        evaordp["quantita_evasa"] = evaordp["quantita"].number();
    decimali_riga = decimali_articolo(evaordp["art_codice"].text());
    v_quantita.set_decimals(decimali_riga);
    caselle_secondo_tipo(evaordp["saldo_acconto"].text());
}

void TEVAORDP::v_quantitaExit() {
    if (evaordp.empty() || da_rilprod)
        return;
    riga_evasione riga = riga_corrente();
    if (riga.quantita_evasa < 0) {
        messaggio(msg::errore, "la quantità prodotta deve essere maggiore di zero");
        v_quantita.set_focus();
        throw Abort{};
    }
    if (riga.quantita_evasa == 0) {
        messaggio(msg::avviso, "la quantità zero [0] serve per annullare l'evasione della riga");
        v_griglia.set_focus();
        return;
    }
    riga.quantita_evasa = quantita_prodotta_ammessa(riga.quantita_evasa, decimali_riga);
    if (progressivo == 0)
        assegna_tipo_evasione(riga);
    scrivi_riga(riga);
}

void TEVAORDP::v_saldo_accontoChange() {
    caselle_secondo_tipo(v_saldo_acconto.text());
}

void TEVAORDP::caselle_secondo_tipo(const QString& saldo_acconto) {
    const bool saldo = saldo_acconto == "saldo";
    v_saldo_materie_prime.set_read_only(!saldo || da_rilprod);
    v_scarti.set_read_only(!saldo || da_rilprod);
}

void TEVAORDP::v_saldo_accontoExit() {
    if (evaordp.empty() || da_rilprod)
        return;
    riga_evasione riga = riga_corrente();
    regola_tipo_evasione(riga, false);
    scrivi_riga(riga);
}

void TEVAORDP::v_scartiClick() {
    if (v_scarti.checked() && !v_saldo_materie_prime.checked() && evaordp.editing())
        v_saldo_materie_prime.set_checked(true);
}

void TEVAORDP::pannello_quantitaExit() {
    if (!evaordp.editing())
        return;
    riga_evasione riga = riga_corrente();
    regola_tipo_evasione(riga, true);
    scrivi_riga(riga);
    evaordp["utn_codice"] = sessione.utente_corrente;
    evaordp.post();
    if (riga.quantita_evasa != 0)
        evaso_uno = true;
    if (evaso_uno)
        v_memorizza.set_enabled(true);
}

} // namespace zt
