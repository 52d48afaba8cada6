#include "documents/postings/GGCARRTR.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A journal row of 20 December 2024 that pays 650.00 of costs on the account 410001, which has forecasts.
class Accruals : public CompanyTest {
protected:
    Accruals() {
        work_in_year(2024);
        set_company("gen_codice_risconti_attivi", "120001");
        set_company("gen_codice_ratei_passivi", "210001");
        set_company("tco_codice_ratei_passivi", "RTP");
        insert("tco", {{"codice", "RTP"}, {"descrizione", "ratei passivi"}, {"analitica", "si"}});
        insert("cen", {{"codice", "UFF"}, {"descrizione1", "uffici"}});
        insert("tvc", {{"codice", "AFF"}, {"descrizione", "affitti"}});
    }

    /// 620.00 over December and January, half of it inside the year; registered after its end, it is an accrual.
    static void forecast(int progressivo, Date registrazione, Date inizio = Date(2024, 12, 1),
                         Date fine = Date(2025, 1, 31)) {
        insert("rtr", {{"progressivo", progressivo},
                       {"gen_codice", "410001"},
                       {"descrizione", "affitto previsto"},
                       {"data_registrazione", registrazione},
                       {"data_inizio", inizio},
                       {"data_fine", fine},
                       {"importo_dare_euro", 620},
                       {"cen_codice", "UFF"},
                       {"tvc_codice", "AFF"}});
    }

    TCARRTR& open() {
        auto form = ui::create<TCARRTRINH>();
        form->codice = Variant::List{50, 1};
        form->gen_codice = "410001";
        form->descrizione = "affitto dicembre";
        form->data_registrazione = Date(2024, 12, 20);
        form->importo_dare = 650;
        return user.open(std::move(form));
    }

    static QStringList entry() {
        return rows("select pnt.progressivo, pnt.tco_codice, pnt.data_registrazione, pnr.riga, pnr.cfg_codice, "
                    "pnr.importo_dare_euro, pnr.importo_avere_euro from pnt inner join pnr using (progressivo) "
                    "order by pnr.riga");
    }
    static QStringList forecasts() {
        return rows("select progressivo, data_registrazione, data_inizio, data_fine, descrizione, importo_dare_euro, "
                    "pnr_progressivo from rtr order by progressivo");
    }

    User user;
};

TEST_F(Accruals, AForecastAcrossTheYearsEndIsClosedWithItsEntryInOneGo) {
    forecast(1, Date(2024, 12, 1));
    TCARRTR& form = open();
    user.screenshot("accruals").click("v_griglia_righe");
    user.expect_message("conferma assegnazione movimento previsionale")
        .expect_message("la mancata conferma cancella il movimento originale previsionale")
        .expect_message("creato movimento primanota con progressivo: 1")
        .expect_message("modificato movimento originale rateo con progressivo: 1")
        .click("v_assegna_previsionale");
    EXPECT_FALSE(form.is_open());
    // A deferral: the share of January goes in debit to the deferral account, with no reason code.
    EXPECT_THAT(entry(), ElementsAre("1||20/12/2024|1|120001|310|0", "1||20/12/2024|2|410001|0|310"));
    EXPECT_THAT(forecasts(),
                ElementsAre("1|20/12/2024|01/01/2024|20/12/2024|Chiusura rateo da primanota: 50|340|999999999"));
    EXPECT_EQ(count("cem"), 0);
}

TEST_F(Accruals, AnAccrualTakesItsReasonAndCentreAndCanDeleteTheForecast) {
    forecast(1, Date(2025, 2, 10));
    open();
    user.click("v_griglia_righe");
    user.expect_message("conferma assegnazione movimento previsionale")
        .expect_message("la mancata conferma cancella", ui::Answer::no)
        .expect_message("creato movimento primanota con progressivo: 1")
        .expect_message("cancellato movimento originale rateo")
        .click("v_assegna_previsionale");
    EXPECT_THAT(entry(), ElementsAre("1|RTP|20/12/2024|1|210001|310|0", "1|RTP|20/12/2024|2|410001|0|310"));
    EXPECT_THAT(forecasts(), IsEmpty());
    // Only the row on the income statement's account, on the forecast's centre and item.
    EXPECT_THAT(rows("select doc_progressivo_origine, doc_riga_origine, cen_codice, tvc_codice, importo_avere_euro "
                     "from cem"),
                ElementsAre("1|2|UFF|AFF|310"));
}

TEST_F(Accruals, AForecastWithinTheYearWritesNothing) {
    forecast(1, Date(2024, 12, 1), Date(2024, 11, 1), Date(2024, 11, 30));
    const QStringList before = forecasts();
    TCARRTR& form = open();
    user.click("v_griglia_righe").expect_message("conferma assegnazione").click("v_assegna_previsionale");
    EXPECT_FALSE(form.is_open());
    EXPECT_EQ(count("pnt") + count("pnr"), 0);
    EXPECT_EQ(forecasts(), before);
}

TEST_F(Accruals, AFailureBetweenTheEntryAndTheForecastWritesNeither) {
    forecast(1, Date(2024, 12, 1));
    const QStringList before = forecasts();
    as_administrator("alter table rtr add constraint guasto check (pnr_riga <> 999999999)");
    const chiusura_rateo chiusura{.progressivo = 1,
                                  .pnr_progressivo = 50,
                                  .pnr_riga = 1,
                                  .data_registrazione = Date(2024, 12, 20),
                                  .importo_dare = 650};
    EXPECT_THROW(chiudi_rateo_previsionale(chiusura), Error);
    EXPECT_EQ(count("pnt") + count("pnr"), 0);
    EXPECT_EQ(forecasts(), before);

    as_administrator("alter table rtr drop constraint guasto");
    EXPECT_EQ(chiudi_rateo_previsionale(chiusura).pnt_progressivo, 2) << "the counter does not give its number back";
    try {
        chiudi_rateo_previsionale(chiusura);
        ADD_FAILURE() << "a closed forecast was closed again";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "il rateo previsionale [1] è già stato chiuso da un altro utente");
    }
    EXPECT_EQ(count("pnr"), 2);
}

TEST_F(Accruals, ARowProposesWhatIsLeftAndNeedsAPeriod) {
    open();
    EXPECT_FALSE(user.control("gruppo_previsionali").visible());
    user.press("Ins");
    EXPECT_EQ(user.text("v_importo_dare_euro"), "650,00");
    user.fill("v_importo_dare_euro", "400").fill("v_data_inizio", "01/12/2024").press("Enter");
    user.expect_message("la data di fine competenza deve essere superiore alla data di inizio").enter("01/12/2024");
    user.enter("31/12/2024").press("Ctrl+Enter Ins");
    EXPECT_EQ(user.text("v_importo_dare_euro"), "250,00");
    user.press("Esc");
    EXPECT_EQ(user.text("v_totale_dare"), "400,00");
    user.expect_message("l'importo del movimento è diverso da quello di primanota", ui::Answer::no).press("Esc");
    EXPECT_EQ(user.focus(), "v_importo_dare_euro");
    user.fill("v_importo_dare_euro", "650").press("Ctrl+Enter Esc");
    EXPECT_THAT(
        rows("select gen_codice, data_inizio, data_fine, importo_dare_euro, pnr_progressivo, pnr_riga from rtr"),
        ElementsAre("410001|01/12/2024|31/12/2024|650|50|1"));
}

} // namespace
} // namespace zt::test
