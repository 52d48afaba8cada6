#include "forms/details/GGCARLTM.h"

#include "core/controlli.h"
#include "core/importi.h"
#include "core/lotti.h"
#include "core/numeri.h"
#include "platform/base/number.h"
#include "platform/base/scoped.h"

namespace zt {

ZT_REGISTER_FORM(TCARLTM);
ZT_REGISTER_FORM(TCARLTMINH);

TCARLTM::TCARLTM()
    : TDETRIGA({.tabella = "ltm",
                .griglia = "select ltm.documento_origine, ltm.doc_progressivo_origine, ltm.doc_riga_origine, "
                           "ltm.progressivo, ltm.art_codice, ltm.lotto, lot.descrizione lot_descrizione, "
                           "lot.data_scadenza lot_data_scadenza, ltm.quantita, lot.esistenza lot_esistenza, "
                           "coalesce(ltp.esistenza, 0) ltp_esistenza, coalesce(ltp.approntato, 0) approntato, "
                           "coalesce(ltp.disponibilita, 0) disponibilita "
                           "from ltm left join lot on lot.art_codice = ltm.art_codice and lot.lotto = ltm.lotto "
                           "left join ltp on ltp.art_codice = ltm.art_codice and ltp.lot_codice = ltm.lotto "
                           "and ltp.tma_codice = ltm.tma_codice",
                .ordinamento = "lotto",
                .totali = "sum(quantita) totale_quantita",
                .programma_archivio = "GESLTM"}) {}

void TCARLTM::FormCreate() {
    v_griglia.set_columns({{.field = "lotto", .width = 18},
                           {.field = "lot_descrizione", .title = "descrizione lotto", .width = 20},
                           {.field = "lot_data_scadenza", .title = "scadenza"},
                           {.field = "quantita", .title = "quantità"},
                           {.field = "lot_esistenza", .title = "esistenza"},
                           {.field = "ltp_esistenza", .title = "esist. dep."},
                           {.field = "approntato"},
                           {.field = "disponibilita", .title = "disponibilità"}});
    pannello_parametri.set_layout(Column{riga_origine(), Row{v_art_codice, v_art_descrizione}});
    pannello_totali.set_layout(Row{v_quantita_totale, v_quantita_riga});
    tab_pagina1.set_layout(Column{Row{v_lotto, v_lot_descrizione}, Row{v_lot_data_scadenza, v_lot_chiuso},
                                  Row{v_quantita, v_data_scadenza}});
    formatta(sessione.decimali_max_quantita, {&v_quantita, &v_quantita_totale, &v_quantita_riga},
             {"quantita", "lot_esistenza", "ltp_esistenza", "approntato", "disponibilita"});
    consenti_saldo({&v_quantita});
    applica_case_lotti(v_lotto);
    TDETRIGA::FormCreate();
    v_griglia.set_hint(v_griglia.hint() + " [F9 = generazione matricole]");
}

void TCARLTM::FormShow() {
    lotti.apri();
    v_art_codice.set_value(dati.art_codice);
    v_quantita_riga.set_value(dati.quantita);
    cifre_decimali_quantita = decimali_articolo(dati.art_codice);
    limita_a_disponibilita =
        (dati.esistenza == "decrementa" || dati.esistenza == "approntato") &&
        ARC.dit["avviso_disponibilita_lotto"] == "si" &&
        ARC.arcdit.value("select avviso_disponibilita_lotti from tma where codice = :codice", dati.tma_codice) == "si";
    TDETRIGA::FormShow();
}

void TCARLTM::FormKeyDown(ui::Key& key) {
    TDETRIGA::FormKeyDown(key);
    if (v_lotto.focused() && key.take(Qt::Key_F9))
        v_lotto.set_value(assegna_codice_lotto_automatico(dati.data_registrazione, dati.art_codice));
    else if (v_griglia.focused() && key.take(Qt::Key_F9))
        genera_matricole();
}

void TCARLTM::genera_matricole() {
    if (const auto serie = lotti.chiedi_serie())
        scrivi_serie([&] {
            lotti.per_ogni_matricola(*serie, [this](const QString& matricola) {
                scrivi_voce({{"lotto", matricola}, {"quantita", 1}});
            });
        });
}

void TCARLTM::inizializza_record() {
    TDETRIGA::inizializza_record();
    tabella["quantita"] = arrotonda(4, dati.quantita - v_quantita_totale.number());
    if (lotti.da_ddt())
        tabella["lotto"] = lotti.primo_lotto_ddt();
    else if (dati.esistenza == "incrementa")
        tabella["lotto"] = assegna_codice_lotto_automatico(dati.data_registrazione, dati.art_codice);
    visualizza_descrizioni();
}

void TCARLTM::visualizza_descrizioni() {
    tabella_controllo(lot, v_lotto, {.chiavi = {dati.art_codice}});
}

void TCARLTM::visualizza_collegato(bool obbligatorio) {
    if (!v_lotto.focused() || !lotti.da_ddt())
        return TDETRIGA::visualizza_collegato(obbligatorio);
    lotti.scegli_lotto_ddt(v_lotto);
    visualizza_descrizioni();
}

void TCARLTM::set_codice_archivio() {
    if (v_lotto.focused())
        codice_archivio = Variant::List{dati.art_codice, v_lotto.value()};
}

void TCARLTM::v_lottoEnter() {
    visarc_filtro_01 = dati.art_codice;
    visarc_filtro_02 = origine.documento_origine == "ddt clienti acq" ? "" : "si";
}

void TCARLTM::v_lottoExit() {
    tabella_controllo(lot, v_lotto, {.accetta_vuoto = true, .blocco = true, .chiavi = {dati.art_codice}});
    if (!controllo)
        return;
    controllo_lotto();
    avvisa_sul_lotto();
    if (dati.esistenza != "approntato" && (esiste || dati.esistenza != "decrementa"))
        return;
    const double libera = giacenza_lotto("esistenza - ltp.approntato").value_or(0);
    if (libera > 0 && libera < v_quantita.number())
        v_quantita.set_value(libera);
}

void TCARLTM::rifiuta_lotto() {
    v_lotto.set_focus();
    throw Abort{};
}

void TCARLTM::controllo_lotto() {
    if (v_lotto.text().isEmpty()) {
        messaggio(msg::valore_non_consentito, "lotto");
        rifiuta_lotto();
    }
    if (!lotti.conferma_carico(v_lotto.text()))
        rifiuta_lotto();
    abilita_scadenza(dati.esistenza == "incrementa" && lot.empty());
    if (!lotti.controllo_lotto_ddt(v_lotto.text()))
        rifiuta_lotto();
    if (dati.esistenza == "decrementa" && lot.empty() && ARC.dit["blocco_mancanza_lotto"] == "si") {
        messaggio(msg::errore, "lotto inesistente");
        rifiuta_lotto();
    }
}

void TCARLTM::avvisa_sul_lotto() {
    if (dati.esistenza == "decrementa" && lot["chiuso"] == "si")
        messaggio(msg::errore, "il lotto è chiuso e non dovrebbe essere movimentato");
    if (!lot["data_scadenza"].value().is_blank() && lot["data_scadenza"].date() <= dati.data_registrazione)
        messaggio(msg::errore, "data scadenza del lotto inferiore o uguale alla data di registrazione");
    if (esiste)
        return;
    if (dati.esistenza == "decrementa" && ARC.dit["controllo_scadenza_evasione"] == "si")
        avvisa_scadenza_precedente();
    if (!lotti.movimento_di(origine, v_lotto.text()).is_null())
        messaggio(msg::errore, "il lotto è già stato inserito");
}

void TCARLTM::avvisa_scadenza_precedente() {
    const auto precedente =
        ARC.arcdit.select("select lot.lotto, lot.data_scadenza from ltp "
                          "inner join lot on lot.art_codice = ltp.art_codice and lot.lotto = ltp.lot_codice "
                          "where ltp.art_codice = :art_codice and ltp.tma_codice = :tma_codice and ltp.esistenza > 0 "
                          "and lot.data_scadenza < :data_scadenza order by lot.data_scadenza, lot.lotto limit 1",
                          dati.art_codice, dati.tma_codice, lot["data_scadenza"]);
    if (!precedente.empty())
        messaggio(msg::avviso, "il lotto [" + precedente["lotto"].text() + "] ha data scadenza " +
                                   precedente["data_scadenza"].text() + "\rinferiore a quella del lotto selezionato");
}

/// A balance of the lot in the warehouse, as it would be without the movement being edited; nothing when the lot has
/// never been there. `bloccata` reads it as it stands and locks it until the transaction ends, the lot before its
/// balance, as the writers take them.
std::optional<double> TCARLTM::giacenza_lotto(const QString& saldo, bool bloccata) {
    const Variant giacenza =
        ARC.arcdit.value("select ltp." + saldo +
                             " from lot straight_join ltp on ltp.art_codice = lot.art_codice "
                             "and ltp.lot_codice = lot.lotto where lot.art_codice = :art_codice and lot.lotto = :lotto "
                             "and ltp.tma_codice = :tma_codice" +
                             (bloccata ? " for update" : ""),
                         dati.art_codice, tabella["lotto"].text(), dati.tma_codice);
    if (giacenza.is_null())
        return std::nullopt;
    const bool gia_presa = esiste && tabella["lotto"].old_value() == tabella["lotto"].value();
    return arrotonda(4, giacenza.number() + (gia_presa ? tabella["quantita"].old_value().number() : 0));
}

void TCARLTM::controllo_disponibilita() {
    if (!controllo || !limita_a_disponibilita)
        return;
    if (const auto disponibile = giacenza_lotto("disponibilita"); !disponibile || v_quantita.number() > *disponibile) {
        messaggio(msg::errore, "manca disponibilità per il lotto");
        rifiuta_lotto();
    }
}

QString TCARLTM::mancanza_bloccata() {
    if (!limita_a_disponibilita)
        return {};
    const auto disponibile = giacenza_lotto("disponibilita", true);
    if (disponibile && tabella["quantita"].number() <= *disponibile)
        return {};
    return "manca disponibilità per il lotto [" + tabella["lotto"].text() +
           "]: nel frattempo è stato movimentato da un altro utente e ora ne ha disponibili " +
           format_number(disponibile.value_or(0), formato_numero(sessione.decimali_max_quantita));
}

void TCARLTM::scrivi_record() {
    QString mancanza;
    {
        sql::Transaction transazione(ARC.arcdit);
        mancanza = mancanza_bloccata();
        if (mancanza.isEmpty()) {
            const ScopedValue in_corso(memorizzazione, &transazione);
            TDETRIGA::scrivi_record();
            transazione.commit();
        }
    }
    // The lot is free again before the user reads why.
    if (!mancanza.isEmpty()) {
        messaggio(msg::errore, mancanza);
        rifiuta_lotto();
    }
}

void TCARLTM::v_quantitaExit() {
    if (controllo)
        arrotonda_quantita(v_quantita, cifre_decimali_quantita);
    controllo_disponibilita();
}

void TCARLTM::abilita_scadenza(bool abilita) {
    imposta_abilitazione(v_data_scadenza, abilita);
    if (!abilita)
        v_data_scadenza.clear();
}

void TCARLTM::pannello_campiExit() {
    TDETRIGA::pannello_campiExit();
    abilita_scadenza(false);
}

/// The lot exists by now: storing its first movement has made it.
void TCARLTM::after_post() {
    if (!v_data_scadenza.value().is_blank())
        ARC.arcdit.execute("update lot set data_scadenza = :data where art_codice = :art_codice and lotto = :lotto",
                           v_data_scadenza.date(), dati.art_codice, tabella["lotto"]);
    if (memorizzazione)
        std::exchange(memorizzazione, nullptr)->commit();
    TDETRIGA::after_post();
}

void TCARLTM::assegna_saldo() {
    tabella["quantita"] = arrotonda(4, a_saldo("quantita", dati.quantita, v_quantita_totale));
}

bool TCARLTM::quadra() const {
    return arrotonda(4, dati.quantita) == arrotonda(4, v_quantita_totale.number());
}

void TCARLTM::voci_cambiate() {
    lotti.rileggi_ddt();
    if (ARC.dit["chiusura_automatica_lotti"] == "si" && quadra())
        Close();
}

bool TCARLTM::controllo_quadratura() {
    return ARC.dit["controllo_quadratura_lotti"] != "si" || quadra() ||
           accetta_differenza("la quantità totale inserita per i lotti: ", v_quantita_totale.number(),
                              "è diversa da quella sulla riga documento: ", dati.quantita,
                              sessione.decimali_max_quantita);
}

} // namespace zt
