#include "forms/details/GGCARCNF.h"

#include "core/controlli.h"
#include "core/finestre.h"
#include "core/importi.h"
#include "core/numeri.h"
#include "forms/details/GGCARCNL.h"
#include "forms/details/campi.h"
#include "framework/GGIMPALF.h"
#include "pricing/GGANAEQU.h"
#include "pricing/GGULTPRZ.h"
#include "pricing/GGVISLSV.h"
#include "pricing/listini_acquisto.h"

namespace zt {

// The buttons.

void TCARCNF::v_manodoperaClick() {
    auto manodopera = ui::create_form_as<TCARCNL>("TCARCNL");
    if (!manodopera || !manodopera->esegui_form)
        return;
    manodopera->codice = Variant::List{configurazione, 0};
    manodopera->documento = documento;
    manodopera->ShowModal();
    aggiorna_totali_manodopera();
}

void TCARCNF::v_prezzo_da_costoClick() {
    if (query_codice.empty() && !tabella.editing())
        return;
    const auto percentuale = chiedi_valore({.v_form_caption = "Assegnazione prezzo vendita",
                                            .v_descrizione_caption = "percentuale",
                                            .tipo_campo = "numero",
                                            .v_width_campo = 6,
                                            .decimali = 2,
                                            .valore_passato = 0});
    const double p = percentuale ? percentuale->number() : 0;
    if (p == 0 || !modifica_riga())
        return;
    tabella["tsm_codice"] = "";
    tabella["tsm_codice_art"] = "";
    if (const double costo = numero("costo_unitario"); costo != 0) {
        tabella["prezzo"] = arrotonda(decimali_prezzo_valuta(documento.tva_codice), costo * (1 + p / 100));
        calcola_importo();
    } else {
        tabella["prezzo"] = 0;
        tabella["importo"] = arrotonda_importo(numero("costo_globale") * (1 + p / 100));
    }
    scrivi_record();
}

void TCARCNF::v_forzatura_prezzoClick() {
    messaggio(msg::informazione, v_forzatura_prezzo.down() ? "il totale verrà assegnato al prezzo del documento"
                                                           : "il totale non verrà assegnato al prezzo del documento");
}

// The keys.

void TCARCNF::codice_articolo_cliente() {
    const Variant articolo = ARC.arcdit.value("select art_codice from arcl where cli_codice = :cli_codice "
                                              "and codice_articolo_cliente like :codice order by id limit 1",
                                              documento.cli_codice, v_art_codice.text());
    if (modifica_riga())
        tabella["art_codice"] = articolo.text();
}

/// A component's article with stock in the document's warehouse: a chosen one takes its place and is priced as a
/// typed one, once the focus moves on.
void TCARCNF::articoli_equivalenti() {
    const QString articolo = v_art_codice.text().trimmed();
    if (articolo.isEmpty())
        return;
    auto equivalenti = ui::create_form_as<TANAEQU>("TANAEQU");
    if (!equivalenti || !equivalenti->esegui_form)
        return;
    equivalenti->art_codice = articolo;
    equivalenti->tma_codice = documento.tma_codice;
    equivalenti->ShowModal();
    if (equivalenti->art_codice_assegnato.isEmpty() || !modifica_riga())
        return;
    tabella["art_codice"] = equivalenti->art_codice_assegnato;
    focus_next(v_art_codice);
}

/// The last prices of the component; with `modificabile` the price and discounts of a chosen row come into it.
void TCARCNF::ultimi_prezzi(const QString& tipo_modulo, bool modificabile) {
    auto ultimi = ui::create_form_as<TULTPRZ>("TULTPRZ");
    if (!ultimi || !ultimi->esegui_form)
        return;
    ultimi->tipo_modulo = tipo_modulo;
    ultimi->programma_chiamante = programma;
    ultimi->cfg_codice = tipo_modulo == "vendite" ? documento.cli_codice : QString();
    ultimi->art_codice = v_art_codice.text().trimmed();
    ultimi->modificabile = modificabile;
    ultimi->ShowModal();
    if (!modificabile || !ultimi->modificato)
        return;
    prendi_prezzo_scelto([&] {
        assegna_campi(tabella, {{"prezzo", ultimi->prezzo},
                                {"tsm_codice", ultimi->tsm_codice},
                                {"tsm_codice_art", ultimi->tsm_codice_art}});
        tabella_controllo(tsm, v_tsm_codice, {.accetta_vuoto = true});
        tabella_controllo(tsm_art, v_tsm_codice_art, {.accetta_vuoto = true});
        calcola_importo();
        calcola_prezzi_netti();
    });
}

void TCARCNF::prendi_prezzo_scelto(const std::function<void()>& prendi) {
    const bool gia_in_modifica = tabella.editing();
    if (!modifica_riga())
        return;
    sql::Values prima;
    for (const char* campo :
         {"prezzo", "tsm_codice", "tsm_codice_art", "importo", "prezzo_netto", "prezzo_netto_listino"})
        prima.emplace_back(campo, tabella[campo].value());
    try {
        prendi();
    } catch (const Error&) {
        if (gia_in_modifica)
            assegna_campi(tabella, prima);
        else
            tabella.cancel();
    }
}

/// With `per_costo` a chosen list gives the unit cost, net of its discount; otherwise the lists are only shown.
void TCARCNF::listini_acquisto(bool per_costo) {
    const auto listini = crea_finestra<finestra_listini_acquisto>("VISLSA");
    if (!listini)
        return;
    listini->art_codice = v_art_codice.text().trimmed();
    listini->data_validita = today();
    listini->modificabile = per_costo;
    listini.form->ShowModal();
    if (!per_costo || !listini->modificato || !modifica_riga())
        return;
    const double prezzo = listini->prezzo;
    tabella["costo_unitario"] = listini->tsm_codice_art.isEmpty()
                                    ? prezzo
                                    : arrotonda(sessione.decimali_prezzo_acq,
                                                prezzo * percentuale_totale_sconto(listini->tsm_codice_art) / 100);
    calcola_costo_globale();
    imposta_abilitazione(v_costo_globale, numero("costo_unitario") == 0);
}

void TCARCNF::listini_vendita() {
    auto listini = ui::create_form_as<TVISLSV>("TVISLSV");
    if (!listini || !listini->esegui_form)
        return;
    listini->art_codice = v_art_codice.text();
    listini->data_validita = documento.data_documento;
    listini->modificabile = true;
    listini->sconto_imponibile_lordo = "no";
    listini->tipo_documento = "vendite";
    listini->listino_con_iva = listino_con_iva;
    listini->ShowModal();
    if (!listini->modificato)
        return;
    prendi_prezzo_scelto([&] {
        tabella["prezzo"] = listini->prezzo;
        tabella["tsm_codice_art"] = listini->tsm_codice_art;
        tabella_controllo(tsm_art, v_tsm_codice_art, {.accetta_vuoto = true});
        calcola_importo();
        calcola_prezzi_netti();
        sconto_massimo = listini->sconto_massimo;
        blocco_sconto_massimo = listini->blocco_sconto_massimo;
        listino_sconto_massimo = listini->tlv_codice;
    });
}

void TCARCNF::aggiungi_note_articolo() {
    const QString note =
        ARC.arcdit.value("select note from art where codice = :codice", query_codice["art_codice"]).text();
    if (note.isEmpty() || !modifica_riga())
        return;
    const QString attuali = tabella["note"].text();
    tabella["note"] = attuali.isEmpty() ? note : attuali + "\r\n" + note;
}

} // namespace zt
