#include "forms/details/GGGESDIM.h"

#include "core/controlli.h"

namespace zt {

ZT_REGISTER_FORM(TGESDIM);

trznumericedit_zt& TGESDIM::dimensione(QString nome) {
    return add<trznumericedit_zt>(std::move(nome), {.decimals = 2, .format = ",0.00;,0.00;#"});
}

void TGESDIM::FormCreate() {
    TDIALOGO::FormCreate();
    imposta_dialogo("Gestione dimensioni",
                    Column{Group{"dimensioni", Table{Row{v_dimensione1}, Row{v_dimensione2}, Row{v_dimensione3}}},
                           v_generazione_lavorazione});
}

void TGESDIM::FormShow() {
    TDIALOGO::FormShow();
    // Any way out but "Conferma" leaves the row as it was, as Esc does.
    tasto_esc = true;
    v_generazione_lavorazione.set_checked(false);
    disabilita_controllo(v_generazione_lavorazione);
    if (modulo == "vendita" && !ARC.dit["art_codice_lavorazione_dimensioni"].text().isEmpty()) {
        abilita_controllo(v_generazione_lavorazione);
        v_generazione_lavorazione.set_checked(true);
    }

    trznumericedit_zt* campi[] = {&v_dimensione1, &v_dimensione2, &v_dimensione3};
    const int usate = (*art)["numero_dimensioni"].integer();
    for (int numero = 1; numero <= 3; ++numero) {
        trznumericedit_zt& campo = *campi[numero - 1];
        campo.set_label((*art)[QString("label_dimensione%1").arg(numero)].text());
        if (usate < 1 || usate > 3)
            continue;
        const bool usata = numero <= usate;
        campo.set_value(usata ? (*tabella_righe)[QString("dimensione%1").arg(numero)].number() : 0.0);
        imposta_abilitazione(campo, usata);
    }
}

void TGESDIM::v_confermaClick() {
    if (tabella_righe->state() == sql::State::browse)
        tabella_righe->edit();
    (*tabella_righe)["dimensione1"] = v_dimensione1.number();
    (*tabella_righe)["dimensione2"] = v_dimensione2.number();
    (*tabella_righe)["dimensione3"] = v_dimensione3.number();
    lavorazione = v_generazione_lavorazione.checked();
    tasto_esc = false;
    TDIALOGO::v_confermaClick();
}

} // namespace zt
