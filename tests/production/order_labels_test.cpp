#include "platform/report/print_dialog.h"
#include "production/GGGESORDP.h"
#include "production/GGSTAORDPETI.h"
#include "production/etichetta_ordine.h"
#include "tests/kit/company/company.h"
#include "tests/kit/paper/paper.h"
#include "tests/kit/user/user.h"
#include "tests/kit/users/users.h"

#include <QDeadlineTimer>
#include <QThread>

#include <gmock/gmock.h>

#include <thread>

namespace zt::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// Order 1 was made for customer Rossi, whose order ships to its own destination; order 2 for no customer order;
/// order 3 was labelled on the first of December; order 4 yesterday.
class OrderLabels : public CompanyTest {
protected:
    OrderLabels() {
        install_templates();
        add_article(ARC.arcdit, "TAVOLO", {{"descrizione1", "Tavolo rovere"}});
        add_name(ARC.arcdit, "K", {{"descrizione1", "Rossi"}, {"via", "via Roma 1"}, {"citta", "Milano"}});
        add_customer(ARC.arcdit, "K");
        insert("ovt", {{"progressivo", 5},
                       {"tipo_documento", "ordine"},
                       {"cli_codice", "K"},
                       {"descrizione1", "Cantiere Rossi"},
                       {"citta", "Bergamo"},
                       {"cambio", 1}});
        const auto ordine = [](int progressivo, sql::Values colonne) {
            colonne.insert(colonne.end(), {{"progressivo", progressivo},
                                           {"numero_documento", 10 + progressivo},
                                           {"data_documento", today()},
                                           {"top_codice", "ORDP"},
                                           {"art_codice", "TAVOLO"},
                                           {"quantita", 10}});
            insert("opt", colonne);
        };
        ordine(
            1,
            {{"ovr_progressivo", 5}, {"ovr_riga", 1}, {"peso_lordo_etichetta", 12.5}, {"numero_colli_etichetta", 3}});
        ordine(2, {{"quantita_evasa", 4}});
        ordine(3, {{"progressivo_etichetta", 7}, {"data_etichetta", altro_giorno}, {"quantita_etichetta", 2}});
        ordine(4, {{"progressivo_etichetta", 9}, {"data_etichetta", (today() - 1)}});
        // Its label date was typed in its extra data, its number left empty.
        ordine(5, {{"data_etichetta", altro_giorno}});
    }

    /// Opens the label print from the menu, types the order and prints it on paper; gives the label's texts.
    QString print_label(int progressivo, const QString& screenshot = {}) {
        user.open<TSTAORDPETI>();
        user.fill("v_opt_progressivo", QString::number(progressivo)).press("Tab");
        user.click("v_stampa");
        user.expect_form<report::PrintDialog>([this](auto&) { user.click("ok"); }).click("v_conferma");
        const QStringList pages = tray.jobs.empty() ? QStringList() : page_texts(tray.jobs.back().document);
        if (!screenshot.isEmpty())
            user.screenshot(screenshot);
        user.press("Esc");
        return pages.value(0);
    }

    static QString label_of(int progressivo) {
        return rows("select progressivo_etichetta, data_etichetta from opt where progressivo = :p", progressivo)
            .value(0);
    }

    /// A day two weeks before, whose labels have numbers of their own.
    const Date altro_giorno = today() - 14;
    PaperTray tray;
    User user;
};

TEST_F(OrderLabels, TheFirstLabelOfTheDayIsOneTheNextTwoAndAReprintKeepsItsNumberAndDate) {
    const QString oggi = today().text();
    const QString giorno = today().text("yyMMdd");
    EXPECT_THAT(print_label(1).toStdString(), HasSubstr("1/" + giorno.toStdString()));
    EXPECT_EQ(label_of(1), "1|" + oggi) << "yesterday's label 9 does not count";
    EXPECT_THAT(print_label(2).toStdString(), HasSubstr("2/" + giorno.toStdString()));
    EXPECT_THAT(print_label(1).toStdString(), HasSubstr("1/" + giorno.toStdString()));
    const std::string altro = altro_giorno.text("yyMMdd").toStdString();
    EXPECT_THAT(print_label(3).toStdString(), HasSubstr("7/" + altro));
    // Numbered among the labels of its own day, so that "N/yymmdd" names one label only.
    EXPECT_THAT(print_label(5).toStdString(), HasSubstr("8/" + altro));
    EXPECT_THAT(rows("select progressivo, progressivo_etichetta, data_etichetta from opt order by progressivo"),
                ElementsAre("1|1|" + oggi, "2|2|" + oggi, "3|7|" + altro_giorno.text(), "4|9|" + (today() - 1).text(),
                            "5|8|" + altro_giorno.text()));
}

TEST_F(OrderLabels, TheLabelShowsTheCustomerOrdersDestinationAndAnOrderWithoutOneNoCustomer) {
    const std::string con_cliente = print_label(1, "staordpeti").toStdString();
    EXPECT_THAT(con_cliente, AllOf(HasSubstr("Cantiere Rossi"), HasSubstr("Bergamo"), HasSubstr("cliente K Rossi"),
                                   HasSubstr("Tavolo rovere"), HasSubstr("12,50"), HasSubstr("|3|")));
    EXPECT_THAT(con_cliente, Not(HasSubstr("Milano"))) << "the order's own destination wins";

    // No customer order: no customer, no destination; the label quantity is the fulfilled one.
    const std::string senza_cliente = print_label(2).toStdString();
    EXPECT_THAT(senza_cliente, AllOf(HasSubstr("Tavolo rovere"), HasSubstr("4,00"), Not(HasSubstr("destinatario")),
                                     Not(HasSubstr("Rossi"))));
    EXPECT_THAT(print_label(3).toStdString(), HasSubstr("2,00")) << "the label's own quantity wins";

    // A customer order that ships to another street of the customer keeps the customer's name.
    insert("ovt", {{"progressivo", 6},
                   {"tipo_documento", "ordine"},
                   {"cli_codice", "K"},
                   {"via", "via Verdi 3"},
                   {"citta", "Monza"},
                   {"cambio", 1}});
    execute("update opt set ovr_progressivo = 6 where progressivo = 2");
    const QString altra_via = print_label(2);
    EXPECT_THAT(altra_via.toStdString(), AllOf(HasSubstr("|Rossi|"), HasSubstr("via Verdi 3"), HasSubstr("Monza"),
                                               Not(HasSubstr("via Roma 1")), Not(HasSubstr("Milano"))));
}

TEST_F(OrderLabels, TheOrderFormOpensTheLabelOfTheOrderShownReadyToConfirmAndPrintsIt) {
    user.open<TGESORDP>();
    user.fill("v_progressivo", "1").press("Ctrl+Enter").click("tab_pannello_bottoni_nuovi_extra");
    const QString pdf = home("etichetta.pdf");
    user.expect_form<TSTAORDPETI>([&](TSTAORDPETI& etichetta) {
            EXPECT_EQ(user.text("v_opt_progressivo"), "1");
            EXPECT_EQ(user.focus(), "v_conferma");
            user.expect_form<report::PrintDialog>([&](auto&) {
                    user.click("to_file").fill("file_type", "PDF File").fill("file_name", pdf).click("ok");
                })
                .click("v_stampa")
                .press("Enter");
            etichetta.Close();
        })
        .click("v_stampa_etichetta");
    EXPECT_THAT(pdf_text(pdf).simplified().toStdString(),
                AllOf(HasSubstr("1/" + today().text("yyMMdd").toStdString()), HasSubstr("Tavolo rovere"),
                      HasSubstr("Cantiere Rossi"), HasSubstr("n. 11 del " + today().text().toStdString())));
    EXPECT_EQ(label_of(1), "1|" + today().text());
}

TEST_F(OrderLabels, TheOrderFieldIsRequiredAndDescribed) {
    user.open<TSTAORDPETI>();
    user.fill("v_opt_progressivo", "2").press("Tab");
    EXPECT_EQ(user.text("v_opt_descrizione"), "ordine Ordine di produzione num. 12 del  " + today().text());
    user.fill("v_opt_progressivo", "")
        .expect_message("il valore utilizzato per il campo\r[progressivo ordine]\rnon è consentito")
        .expect_form("TVISINH", [&] { user.press("Esc"); })
        .click("v_conferma");
    EXPECT_THAT(rows("select progressivo from opt where progressivo_etichetta <> 0 and data_etichetta = :d", today()),
                IsEmpty());
}

TEST_F(OrderLabels, ADrawThatTheServerEndsInADeadlockIsRunAgainByItself) {
    EXPECT_EQ(assegna_etichetta_ordine(ARC.arcdit, 1, today()).numero, 1);
    // Another user, who has written more than the drawing will have, holds the label counter, and once the drawing
    // waits for it asks for the order that the drawing has locked: the server ends the lighter of the two.
    sql::Connection altro(settings());
    altro.begin();
    for (int riga = 1; riga <= 10; ++riga)
        altro.execute("insert into cnt (anno, tipo, sottotipo, progressivo) values (:anno, 'PROVA', :riga, 0)",
                      today().year() + 1, riga);
    altro.value("select id from cnt where tipo = 'ETICHETTE ORDINI PRODUZIONE' for update");
    QString altro_ha_avuto;
    std::jthread altro_utente([&] {
        try {
            // The server renews its list of transactions for a reader that has not read it for a tenth of a second.
            for (QDeadlineTimer attesa(std::chrono::seconds(20));
                 !attesa.hasExpired() &&
                 !altro.exists("select 1 from information_schema.innodb_trx where trx_state = 'LOCK WAIT'");
                 QThread::msleep(150)) {
            }
            altro_ha_avuto = altro.value("select progressivo from opt where progressivo = 2 for update").text();
        } catch (const Error& errore) {
            altro_ha_avuto = errore.message();
        }
        altro.rollback();
    });
    const etichetta_ordine etichetta = assegna_etichetta_ordine(ARC.arcdit, 2, today());
    altro_utente.join();
    EXPECT_EQ(altro_ha_avuto, "2") << "the other user must have the order, and the drawing lose";
    EXPECT_EQ(etichetta.numero, 2);
    EXPECT_EQ(label_of(2), "2|" + today().text());
}

TEST_F(OrderLabels, ManyUsersNeverDrawTheSameLabelNumber) {
    // The users' new orders take the numbers of these again, which stay in the index of the numbers until purged:
    // the insert of a new order holds them shared while it checks that its number is free.
    execute("delete from opt");
    constexpr int units = 25;
    Crowd crowd(*this, 2, {.units = units, .articles = {"TAVOLO"}, .kinds = {"label"}, .seed = Crowd::seed_of_each});
    const WorkLog log = crowd.finish();

    EXPECT_EQ(std::ssize(log.written), 2 * units);
    for (const auto& failure : log.failures)
        ADD_FAILURE() << "locking the order before the day's counter never conflicts: "
                      << failure.message.toStdString();
    sql::Connection company(settings());
    EXPECT_EQ(faults_after_work(company, log), "");
    QStringList attesi;
    for (int numero = 1; numero <= 2 * units; ++numero)
        attesi << QString::number(numero);
    EXPECT_EQ(texts(company.select("select progressivo_etichetta from opt where data_etichetta = :d"
                                   " order by progressivo_etichetta",
                                   today())),
              attesi);
}

} // namespace
} // namespace zt::test
