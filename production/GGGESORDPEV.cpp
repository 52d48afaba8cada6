#include "production/GGGESORDPEV.h"

#include "core/controlli.h"
#include "core/numeri.h"

namespace zt {

ZT_REGISTER_FORM(TGESORDPEV);

namespace {

/// Within the fiscal year, when there is one.
Date nell_esercizio(Date data) {
    if (!sessione.data_inizio.empty() && data < sessione.data_inizio)
        return sessione.data_inizio;
    if (!sessione.data_fine.empty() && data > sessione.data_fine)
        return sessione.data_fine;
    return data;
}

} // namespace

void TGESORDPEV::FormCreate() {
    TFORMBASE::FormCreate();
    corpo.set_layout(Column{v_quantita, v_data, v_saldo_acconto,
                            Group{"opzioni", Column{v_saldo_materie_prime, v_scarti, v_evasione_collegati}},
                            Row{Stretch{}, v_conferma, v_esci}});
}

void TGESORDPEV::FormShow() {
    TFORMBASE::FormShow();
    quantita_proposta = quantita;
    conferma = false;
    saldo_acconto = "saldo";
    v_quantita.set_value(quantita);
    v_data.set_value(nell_esercizio(today()));
    v_saldo_acconto.set_text("saldo");
    abilita_saldo(true);
    if (!evasione_collegati_abilitata)
        disabilita_controllo(v_evasione_collegati);
    v_quantita.set_focus();
}

void TGESORDPEV::FormKeyDown(ui::Key& key) {
    TFORMBASE::FormKeyDown(key);
    if (key.take(Qt::Key_Return, ui::Ctrl))
        setta_fuoco(v_conferma);
}

void TGESORDPEV::abilita_saldo(bool saldo) {
    if (!saldo) {
        v_saldo_materie_prime.set_checked(false);
        v_scarti.set_checked(false);
    }
    imposta_abilitazione(v_saldo_materie_prime, saldo);
    imposta_abilitazione(v_scarti, saldo);
}

void TGESORDPEV::v_dataExit() {
    const Date data = v_data.date();
    if (nell_esercizio(data) != data)
        v_data.set_value(nell_esercizio(data));
}

bool TGESORDPEV::tutta_la_proposta() const {
    // At the field's decimals: a remainder worked out by a subtraction may lie a hair above what the user types.
    return arrotonda(4, v_quantita.number()) >= arrotonda(4, quantita_proposta);
}

void TGESORDPEV::v_quantitaChange() {
    const bool saldo = tutta_la_proposta();
    v_saldo_acconto.set_text(saldo ? "saldo" : "acconto");
    abilita_saldo(saldo);
}

void TGESORDPEV::v_quantitaExit() {
    const double digitata = v_quantita.number();
    if (arrotonda(cifre_decimali_quantita, digitata) != arrotonda(4, digitata))
        v_quantita.set_value(arrotonda(cifre_decimali_quantita, digitata));
}

void TGESORDPEV::v_saldo_accontoChange() {
    abilita_saldo(v_saldo_acconto.text() == "saldo");
}

void TGESORDPEV::v_saldo_accontoExit() {
    // All that was to produce cannot be an "acconto".
    if (tutta_la_proposta())
        v_saldo_acconto.set_text("saldo");
    abilita_saldo(v_saldo_acconto.text() == "saldo");
}

void TGESORDPEV::v_scartiClick() {
    if (v_scarti.checked())
        v_saldo_materie_prime.set_checked(true);
}

void TGESORDPEV::v_confermaEnter() {
    if (v_saldo_acconto.text() != "saldo")
        v_saldo_materie_prime.set_checked(false);
    if (!v_saldo_materie_prime.checked())
        v_scarti.set_checked(false);
}

void TGESORDPEV::v_confermaClick() {
    if (v_quantita.number() <= 0) {
        messaggio(msg::errore, "la quantità da evadere deve essere maggiore di zero");
        v_quantita.set_focus();
        return;
    }
    v_confermaEnter();
    quantita = v_quantita.number();
    saldo_acconto = v_saldo_acconto.text();
    saldo_materie_prime = v_saldo_materie_prime.checked();
    scarti = v_scarti.checked();
    evasione_collegati = v_evasione_collegati.checked();
    data_registrazione = nell_esercizio(v_data.date());
    conferma = true;
    Close();
}

} // namespace zt
