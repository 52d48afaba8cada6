#include "forms/details/GGCARCNF.h"

#include "core/controlli.h"
#include "core/importi.h"
#include "core/numeri.h"
#include "forms/details/campi.h"

namespace zt {

namespace {

QColor colore_giacenza(const char* campo, double valore) {
    if (qstrcmp(campo, "approntato") == 0)
        return {};
    const double segno = qstrcmp(campo, "ordinato") == 0 ? -valore : valore;
    if (segno == 0)
        return Qt::yellow;
    return segno > 0 ? QColor(Qt::green) : QColor(Qt::red);
}

} // namespace

// A component.

void TCARCNF::controlla_codici(bool blocco) {
    controllo_articolo(blocco);
    tabella_controllo(tsm, v_tsm_codice, {.accetta_vuoto = true, .blocco = blocco});
    tabella_controllo(tsm_art, v_tsm_codice_art, {.accetta_vuoto = true, .blocco = blocco});
}

void TCARCNF::controllo_articolo(bool blocco) {
    tabella_controllo(art, v_art_codice, {.blocco = blocco});
    if (tabella.editing() && !in_esplosione)
        mostra_giacenze();
}

void TCARCNF::mostra_giacenze() {
    const QString articolo = tabella["art_codice"].text();
    mag_deposito.open(articolo, documento.tma_codice);
    mag_totale.open(articolo);
    for (giacenza& valori : giacenze) {
        const double deposito = mag_deposito[valori.campo].number();
        const double totale = mag_totale[valori.campo].number();
        valori.deposito.set_value(deposito);
        valori.totale.set_value(totale);
        valori.deposito.set_color(colore_giacenza(valori.campo, deposito));
        valori.totale.set_color(colore_giacenza(valori.campo, totale));
    }
}

void TCARCNF::cerca_prezzo_costo() {
    const QString articolo = tabella["art_codice"].text();
    const double quantita_riga = numero("quantita");
    const prezzo_trovato trovato =
        cerca_prezzi.cerca_prezzo(documento.richiesta(articolo, quantita_riga, decimali_prezzo_documento));
    if (modifica_riga())
        assegna_campi(tabella, {{"prezzo", trovato.prezzo},
                                {"tsm_codice", trovato.tsm_codice},
                                {"tsm_codice_art", trovato.tsm_codice_art}});
    tabella_controllo(tsm, v_tsm_codice, {.accetta_vuoto = true});
    tabella_controllo(tsm_art, v_tsm_codice_art, {.accetta_vuoto = true});
    calcola_prezzi_netti();
    const valore_inventario costo = przinv.przinv({.art_codice = articolo,
                                                   .tma_codice = documento.tma_codice,
                                                   .tipo_inventario = ARC.dit["costo_produzione"].text(),
                                                   .alla_data = today(),
                                                   .esistenza = quantita_riga});
    if (modifica_riga())
        tabella["costo_unitario"] = costo.prezzo_inventario;
}

void TCARCNF::calcola_importo() {
    calcola_importo_linea(art["tum_codice"].text());
}

void TCARCNF::calcola_costo_globale() {
    if (numero("quantita") != 0 && numero("costo_unitario") != 0 && modifica_riga())
        tabella["costo_globale"] = arrotonda_importo(numero("quantita") * numero("costo_unitario"));
}

void TCARCNF::calcola_prezzi_netti() {
    if (!modifica_riga())
        return;
    const double netto = prezzo_netto_linea({.prezzo = numero("prezzo"),
                                             .tsm_codice = tabella["tsm_codice"].text(),
                                             .tsm_codice_art = tabella["tsm_codice_art"].text()});
    tabella["prezzo_netto_listino"] = netto;
    tabella["prezzo_netto"] = documento.prezzo_netto_sconti == "si" ? numero("prezzo") : netto;
}

void TCARCNF::abilita_importo() {
    imposta_abilitazione(v_importo, numero("prezzo") == 0 && !tabella["art_codice"].text().isEmpty() &&
                                        ARC.utn["importi_vendite"] != "visualizza");
}

void TCARCNF::azzera_prezzo_senza_quantita() {
    if (numero("quantita") != 0 || numero("prezzo") == 0 || !modifica_riga())
        return;
    tabella["prezzo"] = 0;
    calcola_importo();
    abilita_importo();
}

void TCARCNF::azzera_sconti_senza_prezzo() {
    if (numero("prezzo") != 0)
        return;
    for (const char* campo : {"tsm_codice", "tsm_codice_art"})
        if (!tabella[campo].text().isEmpty() && modifica_riga()) {
            tabella[campo] = "";
            calcola_importo();
        }
}

// The fields.

void TCARCNF::pannello_campiEnter() {
    TRIGHECNF::pannello_campiEnter();
    sconto_massimo = tlv["sconto_massimo"].number();
    blocco_sconto_massimo = tlv["blocco_sconto_massimo"].text();
    listino_sconto_massimo = tlv["codice"].text();
    abilita_importo();
    imposta_abilitazione(v_costo_globale, numero("costo_unitario") == 0);
    mostra_giacenze();
}

void TCARCNF::v_art_codiceExit() {
    if (!controllo)
        return;
    controllo_articolo(true);
    if (v_art_codice.text() == variato_stringa)
        return;
    cerca_prezzo_costo();
    calcola_importo();
    calcola_costo_globale();
    cifre_decimali_quantita = decimali_articolo(v_art_codice.text());
    abilita_importo();
}

void TCARCNF::v_quantitaEnter() {
    variato_importo = arrotonda(4, v_quantita.number());
}

void TCARCNF::v_quantitaExit() {
    if (!controllo)
        return;
    arrotonda_quantita(v_quantita, cifre_decimali_quantita);
    if (arrotonda(4, v_quantita.number()) == variato_importo)
        return;
    azzera_prezzo_senza_quantita();
    if (ARC.dit["listini_scaglioni"] == "si")
        cerca_prezzo_costo();
    calcola_importo();
    calcola_costo_globale();
}

void TCARCNF::v_prezzoEnter() {
    variato_importo = arrotonda(sessione.decimali_max_prezzo, v_prezzo.number());
    if (numero("quantita") != 0 && numero("prezzo") == 0 && !tabella["art_codice"].text().isEmpty()) {
        cerca_prezzo_costo();
        calcola_importo();
    }
}

void TCARCNF::v_prezzoExit() {
    if (!controllo)
        return;
    if (const double prezzo = arrotonda(decimali_prezzo_documento, v_prezzo.number());
        prezzo != arrotonda(sessione.decimali_max_prezzo, v_prezzo.number()))
        v_prezzo.set_value(prezzo);
    azzera_prezzo_senza_quantita();
    azzera_sconti_senza_prezzo();
    abilita_importo();
    if (arrotonda(sessione.decimali_max_prezzo, v_prezzo.number()) != variato_importo)
        calcola_importo();
}

void TCARCNF::scontoExit(trzdbedit_zt& campo, TMyQuery_zt& controllo_sconto) {
    if (!controllo || !abilita_controllo(campo, true))
        return;
    azzera_sconti_senza_prezzo();
    tabella_controllo(controllo_sconto, campo, {.accetta_vuoto = true, .blocco = true});
    if (campo.text() != variato_stringa)
        calcola_importo();
}

void TCARCNF::arrotonda_importo_campo() {
    if (const double importo_arrotondato = arrotonda(sessione.decimali_importo_documento, v_importo.number());
        importo_arrotondato != v_importo.number())
        v_importo.set_value(importo_arrotondato);
}

void TCARCNF::v_costo_unitarioExit() {
    if (v_costo_unitario.number() != variato_importo)
        calcola_costo_globale();
    imposta_abilitazione(v_costo_globale, v_costo_unitario.number() == 0);
}

} // namespace zt
