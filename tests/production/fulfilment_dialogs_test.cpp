#include "core/finestre.h"
#include "production/GGCARLTMEVAPP.h"
#include "production/GGEVAORDPINT.h"
#include "production/GGGESORDPEV.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;

class FulfilmentDialogs : public CompanyTest {
protected:
    /// The quantity dialog as the order form opens it, on a proposal of 10 with 2 decimals; `script` must close it.
    TGESORDPEV& evasione(const std::function<void()>& script, bool collegati_abilitata = true, double proposta = 10) {
        esito = crea_finestra<TGESORDPEV>("GESORDPEV");
        EXPECT_TRUE(esito);
        esito->quantita = proposta;
        esito->cifre_decimali_quantita = 2;
        esito->evasione_collegati_abilitata = collegati_abilitata;
        user.expect_form<TGESORDPEV>([&](TGESORDPEV&) { script(); });
        esito.form->ShowModal();
        return *esito;
    }
    bool abilitata(const QString& casella) { return user.control<ui::CheckBox>(casella).enabled(); }
    bool spuntata(const QString& casella) { return user.control<ui::CheckBox>(casella).checked(); }

    /// Two lot movements prepared for row 1 of order 20, and one for another row.
    void prepara_lotti() {
        add_article(ARC.arcdit, "COMP", {{"descrizione1", "vite"}, {"lotti", "si"}});
        insert("lot", "art_codice, lotto, descrizione", {{"COMP", "L1", "primo"}, {"COMP", "L2", "secondo"}});
        int progressivo = 0;
        for (const auto& [lotto, quantita, riga] :
             {std::tuple{"L2", 3.0, 1}, std::tuple{"L1", 5.0, 1}, std::tuple{"L1", 9.0, 2}})
            insert("ltm", {{"progressivo", ++progressivo},
                           {"art_codice", "COMP"},
                           {"lotto", lotto},
                           {"tma_codice", "SEDE"},
                           {"esistenza", "approntato"},
                           {"quantita", quantita},
                           {"data_registrazione", today()},
                           {"documento_origine", "ordine produzione"},
                           {"doc_progressivo_origine", 20},
                           {"doc_riga_origine", riga}});
    }
    std::optional<std::vector<lotto_scelto>> ripartisci(double quantita, const QString& saldo_acconto,
                                                        const std::function<void()>& script) {
        user.expect_form<TCARLTMEVAPP>([&](TCARLTMEVAPP&) { script(); });
        return ripartisci_lotti_approntati({"ordine produzione", 20, 1}, "COMP", quantita, saldo_acconto);
    }
    static QStringList scelti(const std::vector<lotto_scelto>& lotti) {
        QStringList testi;
        for (const lotto_scelto& lotto : lotti)
            testi << QString("%1|%2|%3|%4")
                         .arg(lotto.progressivo)
                         .arg(lotto.lotto)
                         .arg(lotto.approntato)
                         .arg(lotto.quantita);
        return testi;
    }

    finestra<TGESORDPEV> esito;
    User user;
};

TEST_F(FulfilmentDialogs, TheQuantityDecidesTheKindAndWhichOptionsAreFree) {
    struct caso {
        QString digitata, mostrata;
        double quantita;
        QString tipo;
        bool opzioni;
    };
    for (const caso& caso :
         {caso{"10", "10,0000", 10, "saldo", true}, caso{"12,345", "12,3500", 12.35, "saldo", true},
          caso{"9,99", "9,9900", 9.99, "acconto", false}, caso{"2,004", "2,0000", 2, "acconto", false}}) {
        SCOPED_TRACE(caso.digitata.toStdString());
        const TGESORDPEV& dialogo = evasione([&] {
            EXPECT_EQ(user.focus(), "v_quantita");
            user.click("v_scarti").fill("v_quantita", caso.digitata).press("Tab");
            EXPECT_EQ(user.text("v_quantita"), caso.mostrata);
            EXPECT_EQ(user.text("v_saldo_acconto"), caso.tipo);
            EXPECT_EQ(abilitata("v_saldo_materie_prime"), caso.opzioni);
            EXPECT_EQ(abilitata("v_scarti"), caso.opzioni);
            // A quantity below the proposal clears both, which then wait for it to rise.
            EXPECT_FALSE(spuntata("v_saldo_materie_prime") || spuntata("v_scarti"));
            // Ticking the scrap option ticks the whole unload.
            if (caso.opzioni)
                user.click("v_scarti");
            EXPECT_EQ(spuntata("v_saldo_materie_prime"), caso.opzioni);
            user.press("Ctrl+Enter Enter");
        });
        EXPECT_TRUE(dialogo.conferma);
        EXPECT_EQ(dialogo.quantita, caso.quantita);
        EXPECT_EQ(dialogo.saldo_acconto, caso.tipo);
        EXPECT_EQ(dialogo.saldo_materie_prime, caso.opzioni);
        EXPECT_EQ(dialogo.scarti, caso.opzioni);
        EXPECT_EQ(dialogo.data_registrazione, today());
    }
}

TEST_F(FulfilmentDialogs, AProposalLeftByASubtractionIsStillASaldo) {
    // 1.1 - 0.2 is a hair above 0.9: what the user sees, and types again, is all that was left.
    const TGESORDPEV& dialogo = evasione(
        [&] {
            EXPECT_EQ(user.text("v_saldo_acconto"), "saldo");
            user.fill("v_quantita", "0,8").press("Tab");
            EXPECT_EQ(user.text("v_saldo_acconto"), "acconto");
            user.fill("v_quantita", "0,9").press("Tab");
            EXPECT_EQ(user.text("v_saldo_acconto"), "saldo");
            EXPECT_TRUE(abilitata("v_saldo_materie_prime"));
            user.press("Ctrl+Enter Enter");
        },
        true, 1.1 - 0.2);
    EXPECT_EQ(dialogo.saldo_acconto, "saldo");
}

TEST_F(FulfilmentDialogs, TheKindAndTheOptionsFollowTheirRules) {
    const TGESORDPEV& dialogo = evasione([&] {
        // All that was to produce cannot be an "acconto".
        user.fill("v_saldo_acconto", "acconto");
        EXPECT_FALSE(abilitata("v_saldo_materie_prime"));
        user.press("Tab");
        EXPECT_EQ(user.text("v_saldo_acconto"), "saldo");
        EXPECT_TRUE(abilitata("v_saldo_materie_prime"));

        // Less may still be declared "saldo", and its options ticked, until the kind turns to "acconto" again.
        user.fill("v_quantita", "6").press("Tab");
        user.fill("v_saldo_acconto", "saldo").press("Tab").click("v_saldo_materie_prime");
        EXPECT_TRUE(spuntata("v_saldo_materie_prime"));
        user.fill("v_saldo_acconto", "acconto").press("Tab");
        EXPECT_FALSE(spuntata("v_saldo_materie_prime"));
        user.fill("v_saldo_acconto", "saldo").click("v_scarti").click("v_saldo_materie_prime");
        // The scrap option alone cannot stand: it goes with the box that it needs.
        EXPECT_TRUE(spuntata("v_scarti"));
        user.click("v_evasione_collegati").screenshot("gesordpev").click("v_conferma");
    });
    EXPECT_TRUE(dialogo.conferma);
    EXPECT_EQ(dialogo.quantita, 6);
    EXPECT_EQ(dialogo.saldo_acconto, "saldo");
    EXPECT_FALSE(dialogo.saldo_materie_prime);
    EXPECT_FALSE(dialogo.scarti);
    EXPECT_TRUE(dialogo.evasione_collegati);

    // Whatever was typed, both ways out leave it unconfirmed.
    for (const QString uscita : {"esci", "Esc"})
        EXPECT_FALSE(evasione(
                         [&] {
                             EXPECT_FALSE(abilitata("v_evasione_collegati"));
                             user.fill("v_quantita", "3").press("Tab");
                             if (uscita == "esci")
                                 user.click("v_esci");
                             else
                                 user.press("Esc");
                         },
                         false)
                         .conferma);
}

TEST_F(FulfilmentDialogs, ANothingProducedIsRefusedAndTheDialogStays) {
    const TGESORDPEV& dialogo = evasione([&] {
        for (const QString zero : {"0", "-2", ""}) {
            user.expect_message("la quantità da evadere deve essere maggiore di zero");
            user.fill("v_quantita", zero).press("Ctrl+Enter Enter");
            EXPECT_EQ(user.focus(), "v_quantita");
        }
        user.fill("v_quantita", "1").press("Ctrl+Enter Enter");
    });
    EXPECT_TRUE(dialogo.conferma);
    EXPECT_EQ(dialogo.quantita, 1);
}

TEST_F(FulfilmentDialogs, TheDateStaysInTheFiscalYear) {
    const WorkingDay day{6, 15};
    set_year("data_fine", today() - 3);
    const TGESORDPEV& dialogo = evasione([&] {
        EXPECT_EQ(user.text("v_data"), (today() - 3).text());
        user.fill("v_data", sessione.data_inizio.add_months(-1).text()).press("Tab");
        EXPECT_EQ(user.text("v_data"), sessione.data_inizio.text());
        user.press("Ctrl+Enter Enter");
    });
    EXPECT_EQ(dialogo.data_registrazione, sessione.data_inizio);
}

TEST_F(FulfilmentDialogs, ThePreparedLotsAreSharedOutWithoutWritingThem) {
    prepara_lotti();
    const QStringList prima = rows("select * from ltm order by id");
    const auto lotti = ripartisci(4, "saldo", [&] {
        auto& griglia = user.control<ui::DataGrid>("v_griglia");
        EXPECT_EQ(user.text("v_art_descrizione"), "vite");
        EXPECT_EQ(griglia.cell_text(0, 0) + " " + griglia.cell_text(1, 0), "L1 L2");
        EXPECT_EQ(griglia.column(griglia.selected_column()).field, "quantita");
        EXPECT_EQ(user.text("v_quantita_totale"), "8,0000");
        user.screenshot("carltmevapp");

        user.expect_message("non è consentito indicare una quantità superiore all'approntato");
        user.type("6").press("Enter");
        EXPECT_EQ(griglia.cell_text(0, griglia.selected_column()), "5,0000");

        // The dialog has no way out while the lots cover more than the row takes.
        user.expect_message("la quantità totale inserita per i lotti: 8,0000\rè maggiore di quella evasa: 4,0000");
        user.press("Ctrl+Enter Enter");
        EXPECT_EQ(user.focus(), "v_griglia");
        user.type("1").press("Enter Down");
        EXPECT_EQ(user.text("v_quantita_totale"), "4,0000");
        user.press("Ctrl+Enter Enter");
    });
    ASSERT_TRUE(lotti);
    EXPECT_THAT(scelti(*lotti), ElementsAre("2|L1|5|1", "1|L2|3|3"));
    EXPECT_EQ(rows("select * from ltm order by id"), prima);
}

TEST_F(FulfilmentDialogs, AnAccontoCutsASingleLotToWhatTheRowTakes) {
    prepara_lotti();
    execute("delete from ltm where lotto = 'L2'");
    const auto lotti = ripartisci(2, "acconto", [&] {
        EXPECT_EQ(user.text("v_quantita_totale"), "2,0000");
        user.press("Esc");
    });
    ASSERT_TRUE(lotti);
    EXPECT_THAT(scelti(*lotti), ElementsAre("2|L1|5|2"));

    // A "saldo" leaves it as it is, for the user to lower.
    const auto saldo = ripartisci(2, "saldo", [&] {
        EXPECT_EQ(user.text("v_quantita_totale"), "5,0000");
        user.type("0").press("Enter Ctrl+Enter Enter");
    });
    ASSERT_TRUE(saldo);
    EXPECT_THAT(scelti(*saldo), ElementsAre("2|L1|5|0"));
}

TEST_F(FulfilmentDialogs, TheComponentQuantitiesAreEditedOnlyInTheirColumn) {
    std::vector<materia_prima> righe = {{.progressivo = 20,
                                         .riga = 1,
                                         .art_codice_finito = "TAVOLO",
                                         .art_codice = "VITE",
                                         .art_descrizione = "vite",
                                         .quantita_calcolata = 8,
                                         .quantita = 8,
                                         .tma_codice = "SEDE",
                                         .ignora_articoli_produzione = "no"},
                                        {.progressivo = 20,
                                         .riga = 2,
                                         .art_codice_finito = "TAVOLO",
                                         .art_codice = "PIANO",
                                         .art_descrizione = "piano",
                                         .quantita_calcolata = 2,
                                         .quantita = 2,
                                         .quantita_evasa = 1,
                                         .tma_codice = "ESTE",
                                         .ignora_articoli_produzione = "si"}};
    user.expect_form<TEVAORDPINT>([&](TEVAORDPINT&) {
        auto& griglia = user.control<ui::DataGrid>("v_griglia");
        const auto colonna = [&] { return griglia.column(griglia.selected_column()).field; };
        EXPECT_EQ(user.focus(), "v_griglia");
        EXPECT_EQ(colonna(), "quantita");
        user.press("Left Home");
        EXPECT_EQ(colonna(), "quantita");
        user.screenshot("evaordpint");

        user.type("7,5").press("Tab");
        EXPECT_EQ(colonna(), "quantita_evasa");
        user.press("End Tab");
        EXPECT_EQ(colonna(), "quantita");
        EXPECT_EQ(griglia.dataset()->position(), 1);
        user.press("Shift+Tab");
        EXPECT_EQ(colonna(), "ignora_articoli_produzione");
        EXPECT_EQ(griglia.dataset()->position(), 0);

        user.press("Down Home");
        user.expect_message("la quantità da scaricare non può essere negativa");
        user.type("-1").press("Enter");
        user.expect_error("il valore \"x\" non è valido");
        user.type("x").press("Enter").press("Esc");
        EXPECT_EQ(griglia.cell_text(1, griglia.selected_column()), "2,0000");
        user.press("Ins Ctrl+Del Down Down");
        EXPECT_EQ(griglia.dataset()->record_count(), 2);
        // A quantity still being typed counts when the dialog closes.
        user.type("0").press("Ctrl+Enter Enter");
    });
    ASSERT_TRUE(modifica_quantita_materie_prime(righe));
    EXPECT_EQ(righe[0].quantita, 7.5);
    EXPECT_EQ(righe[1].quantita, 0);
    EXPECT_EQ(righe[1].quantita_calcolata, 2);
}

TEST_F(FulfilmentDialogs, AUserWithoutTheRightIsRefusedEachDialog) {
    prepara_lotti();
    for (const QString programma : {"GESORDPEV", "CARLTMEVAPP", "EVAORDPINT"})
        insert("arc.abp", {{"utn_codice", "ROSSI"}, {"prg_codice", programma}, {"abilitato", "no"}});
    act_as("ROSSI");
    user.expect_message("l'utente non può operare con questo programma");
    EXPECT_FALSE(crea_finestra<TGESORDPEV>("GESORDPEV"));
    user.expect_message("l'utente non può operare con questo programma");
    EXPECT_EQ(ripartisci_lotti_approntati({"ordine produzione", 20, 1}, "COMP", 4, "saldo"), std::nullopt);
    std::vector<materia_prima> righe(1);
    user.expect_message("l'utente non può operare con questo programma");
    EXPECT_FALSE(modifica_quantita_materie_prime(righe));
}

} // namespace
} // namespace zt::test
