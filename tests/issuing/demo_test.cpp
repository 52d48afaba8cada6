#include "core/programmi.h"
#include "platform/report/print_dialog.h"
#include "tests/issuing/fixture.h"
#include "tests/kit/company/company.h"
#include "tests/kit/paper/paper.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The demo company on its first day: the documents it has entered today, issued from the menu's programs.
class DemoIssue : public CompanyTest {
protected:
    DemoIssue() : CompanyTest({.stage = Stage::samples, .stopped_clock = true}) { install_templates(); }

    /// Opens the program as the menu does and prints what it proposes on paper, or the dates given; gives the pages'
    /// texts.
    QStringList issue(const QString& program, const QString& from = {}, const QString& to = {}) {
        esegui_programma(program, {}, false);
        if (!from.isEmpty())
            user.fill("v_dalla_data_documento", from).fill("v_alla_data_documento", to);
        user.click("v_stampa");
        user.expect_form<report::PrintDialog>([this](auto&) { user.click("ok"); }).click("v_conferma");
        user.close_window();
        return tray.jobs.empty() ? QStringList() : page_texts(tray.jobs.back().document);
    }

    PaperTray tray;
    User user;
};

TEST_F(DemoIssue, NumbersPrintsAndPostsTodaysDocuments) {
    const QStringList ddts = issue("STADDTV");
    const QString issued = "select numero_documento, cli_codice, situazione from %1 where data_documento = :oggi "
                           "order by numero_documento";
    // By the customers' names: Albergo Tre Larici before Casa & Stile.
    EXPECT_THAT(rows(issued.arg("dvt"), today()), ElementsAre("1|C003|evaso", "2|C001|evaso"));
    ASSERT_EQ(ddts.size(), 2);
    EXPECT_THAT(ddts[0].toStdString(), HasSubstr("Albergo Tre Larici"));
    EXPECT_THAT(ddts[1].toStdString(), HasSubstr("Montaggio presso il cliente"));

    const QStringList invoices = issue("STAFAIV");
    EXPECT_THAT(rows(issued.arg("fvt"), today()), ElementsAre("1|C003|evaso", "2|C002|evaso"));
    ASSERT_EQ(invoices.size(), 2);
    EXPECT_THAT(invoices[1].toStdString(), HasSubstr("TOTALE DOCUMENTO €|1.617,57"));
    // Paid by transfer: the invoice names the account to pay into.
    EXPECT_THAT(invoices[1].toStdString(), HasSubstr("IBAN: IT60X0542811101000000123456"));

    // The oil leaves its lot once, by the lot movements written with the rows; the service moves nothing.
    EXPECT_THAT(rows("select art_codice, sum(quantita_uscite) from mmr where art_codice in ('OLIO', 'SERVPOSA') "
                     "group by 1"),
                ElementsAre("OLIO|10"));
    EXPECT_EQ(value("select sum(if(esistenza = 'incrementa', quantita, -quantita)) from ltm where lotto = 'ON-2291'"),
              30);

    // A quote proposes no dates; it follows the three of January.
    const QString year = QString::number(today().year());
    EXPECT_THAT(issue("STAPREV", "01/01/" + year, "31/12/" + year).join(' ').toStdString(),
                HasSubstr("Casa & Stile S.r.l."));
    EXPECT_EQ(value("select numero_documento from pvt where progressivo = 4"), 4);
    EXPECT_THAT(rows("select tipo, progressivo from cnt where anno = :anno order by tipo", today().year()),
                ElementsAre("DDT CLIENTI|2", "FATTURE DI VENDITA|2", "ORDINI PRODUZIONE|53", "PREVENTIVI CLIENTI|4"));
}

TEST_F(DemoIssue, CasaEStilesDeliveryNoteIssuedAloneIsCopiedIntoItsCompany) {
    const int ddt =
        value("select progressivo from dvt where cli_codice = 'C001' and data_documento = :oggi", today()).integer();
    auto& form = user.open(ui::create<IssuingForm>("ddt"));
    form.progressivo_passato = ddt;
    form.componi_selezione();
    form.apri_selezione();
    user.click("v_stampa");
    user.expect_form<report::PrintDialog>([this](auto&) { user.click("ok"); })
        .expect_message("importazione documento nella ditta: CASA", ui::Answer::yes)
        .expect_message("il documento è stato importato nella ditta CASA\rDDTA numero 1 del");
    form.esegue_stampa();

    TMyConnection_zt casa(settings("arc_casa"));
    EXPECT_THAT(texts(casa.select("select frn_codice, tda_codice, tma_codice, numero_documento from dat")),
                ElementsAre("F001|DDTA|NEG|1"));
    EXPECT_EQ(casa.value("select count(*) from dar").integer(),
              count("dvr where progressivo = " + QString::number(ddt)));
    EXPECT_THAT(texts(casa.select("select distinct gen_codice from dar where art_codice = 'SED01'")),
                ElementsAre("410001"));
}

} // namespace
} // namespace zt::test
