#include "production/GGDELORDP.h"
#include "production/GGGESORDP.h"
#include "production/GGNTVENACQ.h"
#include "production/richieste_acquisto.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"
#include "tests/kit/users/users.h"
#include "tests/production/set_ups.h"

#include "platform/ui/dialogs.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Order 1 of 10 tables, number 7/B, due on 15/03/2027, for job order CM1. Its rows: 1 needs 12 pieces of A at a
/// cost of 2,5; 2 is B, already requested; 3 is the semi-finished PAN, with sub-order 2; 4 is C, bought on a supplier
/// order; 5 is D, of which 4 are needed and the warehouse holds 6; 6 is E, 8 pieces of which 3 used and 5 prepared.
/// The company counts the stock in the requirement.
class Richieste : public CompanyTest {
protected:
    Richieste() {
        for (const char* articolo : {"TAVOLO", "A", "B", "PAN", "C", "D", "E"})
            add_article(ARC.arcdit, articolo, {{"descrizione2", QString(articolo).toLower()}});
        insert("cms", {{"codice", "CM1"}, {"descrizione1", "Commessa"}});
        add_production_order(1, "TAVOLO", 10,
                             {{"serie_documento", "B"},
                              {"numero_documento", 7},
                              {"data_documento", Date(2027, 2, 1)},
                              {"data_consegna", Date(2027, 3, 15)},
                              {"cms_codice", "CM1"}});
        riga(1, "A", 12, {{"costo_unitario", 2.5}, {"note", "grezzo"}});
        riga(2, "B", 3);
        insert("rda", "progressivo, tipo_richiesta, ovr_progressivo, ovr_riga, situazione",
               {{90, "ordini produzione", 1, 2, ""}});
        riga(3, "PAN", 10, {{"semilavorato", "si"}});
        add_production_order(
            2, "PAN", 10,
            {{"documento_origine", "ordine produzione"}, {"doc_progressivo_origine", 1}, {"doc_riga_origine", 3}});
        riga(4, "C", 2);
        add_supplier(ARC.arcdit, "F1");
        insert("oat", {{"progressivo", 30}, {"frn_codice", "F1"}, {"tva_codice", "EURO"}, {"cambio", 1}});
        insert("oar", {{"progressivo", 30},
                       {"riga", 10},
                       {"art_codice", "C"},
                       {"quantita", 2},
                       {"situazione", "evaso"},
                       {"ovr_tipo", "produzione"},
                       {"ovr_progressivo", 1},
                       {"ovr_riga", 4}});
        riga(5, "D", 4);
        execute("update mag set esistenza = 6 where art_codice = 'D' and tma_codice = 'SEDE'");
        riga(6, "E", 8, {{"quantita_evasa", 3}, {"quantita_approntata", 5}});
        set_company("rda_esistenza_op", "si");
    }

    static void riga(int riga, const QString& articolo, double quantita, const sql::Values& altro = {}) {
        sql::Values valori{{"progressivo", 1},
                           {"riga", riga},
                           {"art_codice", articolo},
                           {"quantita", quantita},
                           {"tma_codice", "SEDE"}};
        valori.insert(valori.end(), altro.begin(), altro.end());
        insert("opr", valori);
    }

    /// The order in the form, on row `riga` of the rows grid, with the row's buttons shown.
    TGESORDP& alla_riga(int riga) {
        auto& form = user.open<TGESORDP>();
        user.fill("v_progressivo", "1").press("Ctrl+Enter").press("Ctrl+Enter");
        form.tabella_righe.locate("riga", riga);
        user.click("tab_pannello_bottoni_riga");
        return form;
    }

    /// The note dialog: its proposed date is checked, the note typed and the dialog confirmed.
    User& conferma_note(const QString& note, const QString& data_proposta = "15/03/2027") {
        return user.expect_form<TNTVENACQ>([this, note, data_proposta](TNTVENACQ&) {
            EXPECT_EQ(user.text("v_data_consegna"), data_proposta);
            user.fill("v_descrizione", note).screenshot("ntvenacq").press("Ctrl+Enter");
        });
    }

    static QStringList richieste() {
        return rows("select ovr_riga, art_codice_richiesta, quantita_richiesta, situazione from rda"
                    " where progressivo < 90 order by ovr_riga");
    }

    User user;
};

TEST_F(Richieste, ARowsRequestIsWrittenAfterItsNoteAndASecondOneIsRefused) {
    // The row's warehouse receives its purchases in another.
    insert("tma", {{"codice", "ACQ"}, {"descrizione", "Arrivi"}});
    execute("update tma set tma_codice_carorda_opr = 'ACQ' where codice = 'SEDE'");
    TGESORDP& form = alla_riga(1);
    user.screenshot("gesordp_righe");
    conferma_note("urgente")
        .expect_message("la richiesta d'acquisto per la riga d'ordine di produzione è stata effettuata correttamente")
        .click("tool_rda");
    EXPECT_THAT(rows("select art_codice_richiesta, art_descrizione1_richiesta, art_descrizione2_richiesta,"
                     " art_note_richiesta, tma_codice_richiesta, quantita_richiesta, data_consegna_richiesta,"
                     " utn_codice_richiesta, tipo_richiesta, ovr_progressivo, ovr_riga, cms_codice, prezzo_costo,"
                     " autorizzata, situazione from rda where progressivo < 90"),
                ElementsAre("A|A|a|grezzo|ACQ|12|15/03/2027|DEMO|ordini produzione|1|1|CM1|2,5|si|"));
    EXPECT_EQ(value("select note_richiesta from rda where progressivo < 90"),
              "numero ordine produzione: 7/B del: 01/02/2027\rdata consegna: 15/03/2027\rurgente");
    EXPECT_TRUE(user.control<ui::ToolButton>("v_annulla_rda").enabled());

    // Anything raised for the row, in any state, refuses a second one before the dialog.
    for (const int riga : {1, 2, 4}) {
        SCOPED_TRACE(riga);
        form.tabella_righe.locate("riga", riga);
        user.expect_message("è già stata effettuata una richiesta d'acquisto per la riga ").click("tool_rda");
    }
    EXPECT_EQ(count("rda"), 2);
}

TEST_F(Richieste, ARowThatNeedsNothingIsRequestedForItsRemainderOnlyWhenTheUserInsists) {
    TGESORDP& form = alla_riga(5);
    user.expect_message("in base ai parametri impostati non va generata nessuna richiesta d'acquisto\rconferma per"
                        " effettuare comunque la richiesta d'acquisto per il fabbisogno [4]",
                        ui::Answer::no)
        .click("tool_rda");
    EXPECT_THAT(richieste(), IsEmpty());

    user.expect_message("conferma per effettuare comunque", ui::Answer::yes)
        .expect_form<TNTVENACQ>([this](TNTVENACQ&) { user.press("Esc"); })
        .expect_message("generazione della richiesta d'acquisto annullata")
        .click("tool_rda");
    EXPECT_THAT(richieste(), IsEmpty());

    // Written for authorisation where the company asks for it.
    set_company("richiesta_autorizzazione_rda", "si");
    user.expect_message("conferma per effettuare comunque", ui::Answer::yes);
    conferma_note("")
        .expect_message("la richiesta d'acquisto per la riga d'ordine di produzione è stata effettuata correttamente")
        .click("tool_rda");
    EXPECT_THAT(
        rows("select ovr_riga, quantita_richiesta, autorizzata, note_richiesta from rda where progressivo < 90"),
        ElementsAre("5|4|no|numero ordine produzione: 7/B del: 01/02/2027\rdata consegna: 15/03/2027"));

    // Row 6 has all its quantity used or prepared: there is nothing to insist on, and no request of 0 is written.
    form.tabella_righe.locate("riga", 6);
    user.expect_message("in base ai parametri impostati non va generata nessuna richiesta d'acquisto\re la riga non"
                        " ha quantità residua da richiedere [0]")
        .click("tool_rda");
    EXPECT_THROW(crea_rda(ARC.arcdit, {.progressivo = 1, .riga = 6, .quantita = 0}), Error);
    EXPECT_THAT(rows("select ovr_riga from rda where progressivo < 90"), ElementsAre("5"));
}

TEST_F(Richieste, ASemiFinishedRowOffersToDeleteItsSubOrderAlsoWhenTheRequestWasCancelled) {
    alla_riga(3);
    user.expect_message("il componente è un semilavorato\rconferma per emettere la richiesta d'acquisto",
                        ui::Answer::no)
        .click("tool_rda");
    EXPECT_EQ(count("opt"), 2);

    user.expect_message("il componente è un semilavorato", ui::Answer::yes)
        .expect_form<TNTVENACQ>([this](TNTVENACQ&) { user.press("Esc"); })
        .expect_message("generazione della richiesta d'acquisto annullata")
        .expect_message("conferma per cancellare l'ordine di produzione del semilavorato", ui::Answer::yes)
        .expect_form<TDELORDP>([this](TDELORDP&) { user.press("Esc"); })
        .click("tool_rda");
    EXPECT_THAT(richieste(), IsEmpty());
    EXPECT_THAT(rows("select progressivo from opt"), ElementsAre("1"));
    EXPECT_EQ(value("select semilavorato from opr where riga = 3"), "no");
}

TEST_F(Richieste, ARequestRaisedByAnotherUserWhileTheNoteIsTypedIsNotDoubled) {
    alla_riga(1);
    user.expect_form<TNTVENACQ>([this](TNTVENACQ&) {
            insert("rda", {{"progressivo", 91},
                           {"tipo_richiesta", "ordini produzione"},
                           {"ovr_progressivo", 1},
                           {"ovr_riga", 1},
                           {"situazione", ""}});
            user.press("Ctrl+Enter");
        })
        .expect_message("è già stata effettuata una richiesta d'acquisto per la riga ")
        .click("tool_rda");
    EXPECT_THAT(rows("select progressivo from rda where ovr_riga = 1"), ElementsAre("91"));
}

TEST_F(Richieste, AllRowsSkipThoseWithAnOpenRequestAnOrderOrASubOrderAndThoseThatNeedNothing) {
    add_article(ARC.arcdit, "F");
    riga(7, "F", 9);
    insert("rda", "progressivo, tipo_richiesta, ovr_progressivo, ovr_riga, situazione",
           {{92, "ordini produzione", 1, 7, "evaso"}});
    alla_riga(1);
    user.expect_message("conferma generazione RDA per tutte le righe dell'ordine", ui::Answer::no)
        .click("tool_rda_totale");
    EXPECT_THAT(richieste(), IsEmpty());

    user.expect_message("conferma generazione RDA per tutte le righe dell'ordine", ui::Answer::yes)
        .expect_message("elaborazione terminata")
        .click("tool_rda_totale");
    EXPECT_THAT(rows("select ovr_riga, quantita_richiesta, situazione, data_consegna_richiesta from rda where"
                     " progressivo < 90 order by ovr_riga"),
                ElementsAre("1|12||15/03/2027", "7|9||15/03/2027"));
    EXPECT_EQ(value("select note_richiesta from rda where ovr_riga = 7 and progressivo < 90"),
              "numero ordine produzione: 7/B del: 01/02/2027\rdata consegna: 15/03/2027");
    EXPECT_EQ(user.focus(), "v_progressivo");

    // Again: every row now has its request.
    user.press("Ctrl+Enter Ctrl+Enter").click("tab_pannello_bottoni_riga");
    user.expect_message("conferma generazione RDA", ui::Answer::yes)
        .expect_message("elaborazione terminata")
        .click("tool_rda_totale");
    EXPECT_EQ(count("rda"), 4);
}

TEST_F(Richieste, CancellingDeletesOnlyTheRequestsNobodyHandledEachWithItsMessage) {
    insert("rda", "progressivo, tipo_richiesta, ovr_progressivo, ovr_riga, situazione",
           {{91, "ordini produzione", 1, 2, "evaso"}, {93, "ordini produzione", 1, 2, ""}});
    alla_riga(2);
    ASSERT_TRUE(user.control<ui::ToolButton>("v_annulla_rda").enabled());
    user.expect_message("richiesta d'acquisto annullata")
        .expect_message("la RDA è stata movimentata [situazione: evaso]e non è annullabile")
        .expect_message("richiesta d'acquisto annullata")
        .click("v_annulla_rda");
    EXPECT_THAT(rows("select progressivo from rda"), ElementsAre("91"));
    EXPECT_TRUE(user.control<ui::ToolButton>("v_annulla_rda").enabled());
}

/// The cost of a request: the row's own; else the usual supplier's list, net of its discount; else the article's
/// production valuation, here the standard cost.
TEST_F(Richieste, TheCostIsTheRowsElseTheSuppliersListElseTheValuation) {
    insert("tsm", "codice, percentuale_01, percentuale_totale", {{"S10", 10, 90}});
    insert("tla", {{"codice", "L1"}, {"descrizione", "Listino F1"}});
    execute("update frn set tla_codice = 'L1' where codice = 'F1'");
    execute("update art set frn_codice = 'F1' where codice = 'B'");
    for (const auto& [articolo, listino, prezzo] : {std::tuple{"B", "L1", 4.0}, {"C", "STD", 7.0}})
        insert("lsa", {{"art_codice", articolo},
                       {"tla_codice", listino},
                       {"data_inizio", Date(2000, 1, 1)},
                       {"data_fine", Date(2999, 12, 31)},
                       {"prezzo", prezzo},
                       {"tsm_codice", QString(listino) == "L1" ? "S10" : ""}});
    set_company("tla_codice_costo_standard", "STD");
    set_company("costo_produzione", "costo standard");
    EXPECT_EQ(costo_richiesta(ARC.arcdit, 2.5, "B", "SEDE", "SEDE"), 2.5);
    EXPECT_EQ(costo_richiesta(ARC.arcdit, 0, "B", "SEDE", "SEDE"), 3.6);
    EXPECT_EQ(costo_richiesta(ARC.arcdit, 0, "C", "SEDE", "SEDE"), 7);
}

TEST(RichiesteTesto, TheNoteNamesTheOrderAndTheCustomerWhenThereIsOne) {
    EXPECT_EQ(nota_richiesta({.numero_documento = 7,
                              .data_documento = Date(2027, 2, 1),
                              .data_consegna = Date(2027, 3, 15),
                              .note = "urgente",
                              .con_cliente = true,
                              .cliente = "Rossi",
                              .citta = "Pavia"}),
              "numero ordine produzione: 7 del: 01/02/2027\rdata consegna: 15/03/2027\rurgente\rcliente: Rossi"
              " città: Pavia");
}

/// Users who raise, at once and in processes of their own, the requests of all the rows of order 1 or 2, each of
/// 20 rows of the same 20 articles, which order 2 takes in the reverse order and from another warehouse: the requests
/// of two orders that share nothing but their articles must not deadlock.
class TantiUtenti : public CompanyTest {};

TEST_F(TantiUtenti, NoRowIsRequestedTwice) {
    add_article(ARC.arcdit, "TAVOLO");
    insert("tma", {{"codice", "MAG2"}, {"descrizione", "Secondo"}});
    for (int articolo = 1; articolo <= 20; ++articolo)
        add_article(ARC.arcdit, QString("C%1").arg(articolo));
    for (const int ordine : {1, 2}) {
        add_production_order(ordine, "TAVOLO", 1);
        for (int riga = 1; riga <= 20; ++riga) {
            const QString articolo = QString("C%1").arg(ordine == 1 ? riga : 21 - riga);
            insert("opr", {{"progressivo", ordine},
                           {"riga", riga},
                           {"art_codice", articolo},
                           {"quantita", riga},
                           {"tma_codice", ordine == 1 ? "SEDE" : "MAG2"}});
        }
    }
    Crowd crowd(*this, 4, {.units = 3, .kinds = {"requests"}, .seed = Crowd::seed_of_each});
    const WorkLog log = crowd.finish();
    EXPECT_EQ(log.failures.size(), 0U);

    sql::Connection company(settings());
    EXPECT_THAT(texts(company.select("select ovr_progressivo, ovr_riga, count(*) from rda group by ovr_progressivo,"
                                     " ovr_riga having count(*) <> 1 or min(quantita_richiesta) <> ovr_riga")),
                IsEmpty());
    EXPECT_THAT(texts(company.select("select progressivo from rda group by progressivo having count(*) > 1")),
                IsEmpty());
    // Whichever orders were drawn, each got all its rows.
    EXPECT_EQ(company.value("select count(*) % 20 from rda").integer(), 0);
    EXPECT_GE(company.value("select count(*) from rda").integer(), 20);
}

} // namespace
} // namespace zt::test
