#include "production/regole_ordine.h"

#include <gtest/gtest.h>

namespace zt::regole_ordine {
namespace {

stato_ordine ordine_esistente(QString situazione) {
    return {
        .parte_attiva = parte::codice, .memorizzato = true, .situazione = std::move(situazione), .con_articolo = true};
}

TEST(OrderRules, ReadOnlyKeepsTheWritingButtonsDisabled) {
    struct caso {
        const char* nome;
        parte parte_attiva;
        QString situazione;
        bool abilitazioni_testata::*bottone;
    };
    const caso casi[] = {
        {"evadi", parte::codice, "inserito", &abilitazioni_testata::evadi},
        {"chiusura ordine", parte::codice, "evaso parziale", &abilitazioni_testata::chiusura_ordine},
        {"cancella con collegati", parte::codice, "inserito", &abilitazioni_testata::cancella_con_collegati},
        {"varia deposito righe", parte::codice, "evaso parziale", &abilitazioni_testata::varia_deposito_righe},
        {"aggiorna dsb articolo", parte::campi, "inserito", &abilitazioni_testata::aggiorna_dsb},
        {"aggiorna data consegna", parte::codice, "inserito", &abilitazioni_testata::aggiorna_data_consegna},
    };
    for (const caso& c : casi) {
        stato_ordine stato = ordine_esistente(c.situazione);
        stato.documento_origine = "ordine ven";
        stato.parte_attiva = c.parte_attiva;
        EXPECT_TRUE(abilitazioni(stato).*c.bottone) << c.nome;
        stato.sola_lettura = true;
        EXPECT_FALSE(abilitazioni(stato).*c.bottone) << c.nome << " in sola lettura";
    }
}

TEST(OrderRules, StateDecidesWhatAnExistingOrderMayChange) {
    struct caso {
        const char* nome;
        stato_ordine stato;
        bool quantita, depositi, fornitore, evadi, date_lavoro;
    };
    const auto con = [](stato_ordine stato, auto&& cambia) {
        cambia(stato);
        return stato;
    };
    const caso casi[] = {
        {"nuovo", {.nuovo = true, .situazione = "inserito"}, true, true, true, false, false},
        {"nuovo con avanzamento fasi",
         {.nuovo = true, .situazione = "inserito", .avanzamento_fasi = true},
         true,
         true,
         false,
         false,
         false},
        {"inserito", ordine_esistente("inserito"), true, true, true, true, true},
        {"evaso parziale", ordine_esistente("evaso parziale"), true, false, false, true, true},
        {"evaso", ordine_esistente("evaso"), false, false, false, false, false},
        {"fase in corso",
         con(ordine_esistente("inserito"),
             [](stato_ordine& s) {
                 s.avanzamento_fasi = true;
                 s.fase_corrente = true;
             }),
         false, true, false, true, true},
        {"avanzamento senza fase in corso",
         con(ordine_esistente("inserito"), [](stato_ordine& s) { s.avanzamento_fasi = true; }), true, true, false, true,
         true},
        {"conto lavoro", con(ordine_esistente("inserito"), [](stato_ordine& s) { s.conto_lavoro = true; }), true, true,
         true, false, true},
    };
    for (const caso& c : casi) {
        const abilitazioni_testata a = abilitazioni(c.stato);
        EXPECT_EQ(a.quantita_finiti, c.quantita) << c.nome;
        EXPECT_EQ(a.movimenti_depositi, c.depositi) << c.nome;
        EXPECT_EQ(a.fornitore, c.fornitore) << c.nome;
        EXPECT_EQ(a.evadi, c.evadi) << c.nome;
        EXPECT_EQ(a.assegna_date_lavoro, c.date_lavoro) << c.nome;
        EXPECT_EQ(a.lettore, c.stato.situazione == "inserito" && !c.stato.nuovo) << c.nome;
    }
}

TEST(OrderRules, SomeButtonsFollowThePartThatHasTheFocus) {
    stato_ordine stato = ordine_esistente("evaso parziale");
    EXPECT_TRUE(abilitazioni(stato).chiusura_ordine);
    EXPECT_TRUE(abilitazioni(stato).distinta_prelievo);
    EXPECT_FALSE(abilitazioni(stato).aggiorna_dsb);
    EXPECT_TRUE(abilitazioni(stato).storno_evasione);
    stato.parte_attiva = parte::campi;
    EXPECT_TRUE(abilitazioni(stato).chiusura_ordine) << "anywhere in the header, while it is not being edited";
    EXPECT_FALSE(abilitazioni(stato).distinta_prelievo);
    stato.in_modifica = true;
    EXPECT_FALSE(abilitazioni(stato).chiusura_ordine);
    EXPECT_FALSE(abilitazioni(stato).distinta_prelievo);
    EXPECT_TRUE(abilitazioni(stato).aggiorna_dsb);
    EXPECT_FALSE(abilitazioni(stato).storno_evasione);

    const stato_riga semilavorato{.semilavorato = true, .lotti_articolo = true, .quantita_evasa = 2};
    stato.lotti_materie_prime = true;
    EXPECT_FALSE(abilitazioni(stato, semilavorato).ordine_produzione);
    stato.parte_attiva = parte::griglia;
    const abilitazioni_righe righe = abilitazioni(stato, semilavorato);
    EXPECT_TRUE(righe.ordine_produzione && righe.lotti && righe.movimenti_scarico);
    EXPECT_FALSE(righe.annulla_rda || righe.equivalenti);
    stato.conto_lavoro = true;
    EXPECT_FALSE(abilitazioni(stato, semilavorato).lotti);
}

TEST(OrderRules, DocumentTypeOrCompanyFillsTheHeader) {
    const valori_testata ditta{.avanzamento_fasi = "no",
                               .tipo_esplosione = "solo primo livello",
                               .tmo_codice_finiti = "CPF",
                               .tma_codice_finiti = "PF",
                               .tmo_codice_materie_prime = "SMP",
                               .tma_codice_materie_prime = ""};
    const valori_testata tipo{.serie_documento = "P",
                              .avanzamento_fasi = "no",
                              .fasi_non_sequenziali = "si",
                              .tipo_esplosione = "tutti i livelli fino alle materie prime",
                              .tmo_codice_finiti = "",
                              .tma_codice_finiti = "PF2",
                              .tmo_codice_materie_prime = "SMP2",
                              .tma_codice_materie_prime = ""};
    const valori_testata attuali{.tmo_codice_finiti = "OLD", .tma_codice_materie_prime = "MP"};

    const valori_testata senza_tipo = valori_tipo_documento(attuali, {.ditta = ditta});
    EXPECT_EQ(senza_tipo.tipo_esplosione, "solo primo livello");
    EXPECT_EQ(senza_tipo.tmo_codice_finiti, "CPF");
    EXPECT_EQ(senza_tipo.tma_codice_materie_prime, "PF") << "the empty raw-materials warehouse takes the finished one";

    const valori_testata con_tipo = valori_tipo_documento(attuali, {.tipo = &tipo, .ditta = ditta});
    EXPECT_EQ(con_tipo.serie_documento, "P");
    EXPECT_EQ(con_tipo.fasi_non_sequenziali, "no") << "out of sequence only with phase progress";
    EXPECT_EQ(con_tipo.tmo_codice_finiti, "OLD") << "an empty value of the type leaves the field";
    EXPECT_EQ(con_tipo.tma_codice_finiti, "PF2");
    EXPECT_EQ(con_tipo.tmo_codice_materie_prime, "SMP2");
    EXPECT_EQ(con_tipo.tma_codice_materie_prime, "MP");

    const valori_testata sottordine =
        valori_tipo_documento(attuali, {.tipo = &tipo, .ditta = ditta, .sottordine = true, .tma_conto_terzi = "CT"});
    EXPECT_EQ(sottordine.tma_codice_finiti, "PF") << "a sub-order keeps the passed finished-goods warehouse";
    EXPECT_EQ(sottordine.tma_codice_materie_prime, "CT");
}

TEST(OrderRules, JobOrderProposesItsWarehouseOrItsSubJobs) {
    const auto proposta = [](const char* ordine, const char* commessa, const char* sottocommessa) {
        const auto p = deposito_commessa(ordine, commessa, sottocommessa);
        return p ? p->tma_codice + (p->origine == origine_deposito::commessa ? " commessa" : " sottocommessa")
                 : QString("nessuna");
    };
    EXPECT_EQ(proposta("C", "A", "B"), "B sottocommessa");
    EXPECT_EQ(proposta("C", "A", ""), "A commessa");
    EXPECT_EQ(proposta("C", "", "B"), "B sottocommessa");
    EXPECT_EQ(proposta("B", "A", "B"), "nessuna");
    EXPECT_EQ(proposta("A", "A", ""), "nessuna");
    EXPECT_EQ(proposta("C", "", ""), "nessuna");
    EXPECT_EQ(domanda_deposito(false, origine_deposito::sottocommessa),
              "aggiorna il deposito materie prime per adeguarlo a quello della sottocommessa");
}

TEST(OrderRules, QuantitiesAreCheckedAgainstWhatWasUsed) {
    EXPECT_TRUE(controllo_quantita_finito({.quantita = 10, .quantita_evasa = 12}).rifiuta);
    EXPECT_FALSE(controllo_quantita_finito({.quantita = 12, .quantita_evasa = 12}));
    EXPECT_TRUE(controllo_quantita_finito({.quantita = 4, .quantita_iniziata = 5, .memorizzato = true, .variata = true})
                    .rifiuta);
    EXPECT_EQ(
        controllo_quantita_finito({.quantita = 20, .memorizzato = true, .variata = true, .evaso = true}).messaggio,
        "non è possibile modificare la quantità perché l'ordine è già stato movimentato");
    EXPECT_FALSE(controllo_quantita_finito({.quantita = 20, .memorizzato = true, .variata = false, .evaso = true}));

    EXPECT_TRUE(controllo_quantita_componente(3, 3.5).rifiuta);
    EXPECT_FALSE(controllo_quantita_componente(3, 3));
    EXPECT_FALSE(controllo_quantita_approntata(0.3, 0.1, 0.2)) << "0.3 - 0.1 is not quite 0.2 in doubles";
    EXPECT_TRUE(controllo_quantita_approntata(1, 0.5, 0.6).rifiuta);
}

TEST(OrderRules, ComponentQuantityShouldBeAMultipleOfTheFinished) {
    EXPECT_FALSE(multiplo_del_finito(3, 7, 2));
    EXPECT_TRUE(multiplo_del_finito(3.5, 7, 2));
    EXPECT_TRUE(multiplo_del_finito(3, 0, 2));
    EXPECT_DOUBLE_EQ(quantita_in_unita(1.2345, 2), 1.23);
    EXPECT_DOUBLE_EQ(quantita_in_unita(1.23000001, 2), 1.23000001);
    EXPECT_DOUBLE_EQ(quantita_in_unita(2.5, 0), 3);
}

} // namespace
} // namespace zt::regole_ordine
