#include "tests/issuing/fixture.h"

#include "platform/base/refusal.h"
#include "platform/ui/dialogs.h"

namespace zt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Numbering : public IssuingTest {
protected:
    static double number_of(const QString& table, int progressivo) {
        return value("select numero_documento from " + table + " where progressivo = :p", progressivo).number();
    }

    /// From now on the database refuses to number that document of the table.
    void fail_numbering_of(const QString& table, int progressivo) const {
        TMyConnection_zt(settings())
            .send(
                QString("create trigger prova_numerazione before update on %1 for each row begin "
                        "if new.progressivo = %2 and new.numero_documento <> old.numero_documento then "
                        "signal sqlstate '45000' set message_text = 'archivio bloccato per manutenzione'; end if; end")
                    .arg(table)
                    .arg(progressivo));
    }
};

TEST_F(Numbering, DocumentsOfADayAreNumberedInTheOrderTheyPrint) {
    set_counter("DDT CLIENTI", 17);
    const int beta_ddt = write_document("DDTV", beta, Date(2025, 3, 10));
    const int alfa_ddt = write_document("DDTV", alfa, Date(2025, 3, 10), {{"ART", 2}, {"SERV", 1}});
    auto& form = open_issuing("ddt");
    choose(form);
    issue(form);

    EXPECT_EQ(number_of("dvt", alfa_ddt), 18);
    EXPECT_EQ(number_of("dvt", beta_ddt), 19);
    EXPECT_EQ(counter("DDT CLIENTI"), 19);
    const QString alfa_row = QString("%1|18").arg(alfa_ddt), beta_row = QString("%1|19").arg(beta_ddt);
    EXPECT_THAT(print_rows(), ElementsAre(alfa_row, alfa_row, beta_row));
}

TEST_F(Numbering, AFailureStopsTheRunAndGivesBackNoOtherNumber) {
    set_counter("DDT CLIENTI", 17);
    const int beta_ddt = write_document("DDTV", beta, Date(2025, 3, 10));
    const int alfa_ddt = write_document("DDTV", alfa, Date(2025, 3, 10));
    fail_numbering_of("dvt", beta_ddt);
    auto& form = open_issuing("ddt");
    choose(form);
    issue(form, [&] {
        user.expect_message("archivio bloccato per manutenzione")
            .expect_message("la transazione non è stata completata correttamente")
            .expect_message("l'emissione è stata interrotta prima della stampa");
    });

    EXPECT_EQ(number_of("dvt", alfa_ddt), 18);
    EXPECT_EQ(number_of("dvt", beta_ddt), 0);
    EXPECT_EQ(counter("DDT CLIENTI"), 18);
    EXPECT_TRUE(tray.jobs.empty());
    EXPECT_THAT(print_rows(), IsEmpty());
    EXPECT_THAT(rows("select situazione from dvt order by progressivo"), ElementsAre("inserito", "inserito"));
    EXPECT_EQ(count("mmr"), 0);
}

TEST_F(Numbering, AFailureBeforeTheNumberIsDrawnGivesBackNothing) {
    set_counter("DDT CLIENTI", 17);
    const int beta_ddt = write_document("DDTV", beta, Date(2025, 3, 10));
    const int alfa_ddt = write_document("DDTV", alfa, Date(2025, 3, 10));
    // Another user, on another workstation, holds Beta's DDT; this one does not wait long.
    TMyConnection_zt other(settings());
    other.send("start transaction");
    other.send(QString("select * from dvt where progressivo = %1 for update").arg(beta_ddt));
    execute("set session innodb_lock_wait_timeout = 1");
    auto& form = open_issuing("ddt");
    choose(form);
    issue(form, [&] {
        user.expect_message("un altro utente sta usando gli stessi dati: l'operazione è stata annullata e non è "
                            "stato modificato nulla")
            .expect_message("l'emissione è stata interrotta prima della stampa");
    });
    other.send("rollback");

    // The header last read was Alfa's, whose number stays with the counter.
    EXPECT_EQ(number_of("dvt", alfa_ddt), 18);
    EXPECT_EQ(number_of("dvt", beta_ddt), 0);
    EXPECT_EQ(counter("DDT CLIENTI"), 18);
}

TEST_F(Numbering, AQuoteWhoseNumberingFailsGivesBackOnlyItsOwnNumber) {
    set_counter("PREVENTIVI CLIENTI", 5);
    const int beta_quote = write_document("PREV", beta, Date(2025, 3, 10));
    const int alfa_quote = write_document("PREV", alfa, Date(2025, 3, 10));
    fail_numbering_of("pvt", beta_quote);
    auto& form = open_issuing("preventivo");
    choose(form);
    issue(form, [&] {
        user.expect_message("archivio bloccato per manutenzione")
            .expect_message("la transazione non è stata completata correttamente")
            .expect_message("l'emissione è stata interrotta prima della stampa");
    });

    // The quotes' counter keeps what it gives at once: Beta's number goes back by hand, Alfa's stays with Alfa.
    EXPECT_EQ(number_of("pvt", alfa_quote), 6);
    EXPECT_EQ(number_of("pvt", beta_quote), 0);
    EXPECT_EQ(counter("PREVENTIVI CLIENTI"), 6);
    EXPECT_THAT(print_rows(), IsEmpty());

    as_administrator("drop trigger prova_numerazione");
    choose(form);
    issue(form);
    EXPECT_EQ(number_of("pvt", alfa_quote), 6);
    EXPECT_EQ(number_of("pvt", beta_quote), 7);
}

TEST_F(Numbering, ADocumentDeletedAfterTheSelectionIsLeftOutAndSaidSo) {
    set_counter("DDT CLIENTI", 17);
    const int beta_ddt = write_document("DDTV", beta, Date(2025, 3, 10));
    const int alfa_ddt = write_document("DDTV", alfa, Date(2025, 3, 10));
    auto& form = open_issuing("ddt");
    choose(form);
    // Its rows stay a moment longer, as they would while the other user's deletion goes through.
    execute("set foreign_key_checks = 0");
    execute("delete from dvt where progressivo = :p", beta_ddt);
    execute("set foreign_key_checks = 1");
    issue(form, [&] {
        user.expect_message("il documento del 10/03/2025 è stato cancellato da un altro utente dopo la selezione");
    });

    EXPECT_EQ(number_of("dvt", alfa_ddt), 18);
    EXPECT_EQ(counter("DDT CLIENTI"), 18);
    EXPECT_THAT(print_rows(), ElementsAre(QString("%1|18").arg(alfa_ddt)));
}

TEST_F(Numbering, ANumberAlreadyUsedIsSkippedAndToldAfterTheTransaction) {
    writer.salta_numerazione = "ni";
    writer.numero_documento = 42;
    writer.tdo_codice = "FAIV";
    writer.cli_codice = beta;
    writer.data_documento = Date(2025, 3, 1);
    writer.crea_testata();
    writer.crea_piede();
    set_counter("FATTURE DI VENDITA", 41);
    const int invoice = write_document("FAIV", alfa, Date(2025, 3, 10));
    auto& form = open_issuing("fattura immediata");
    choose(form, true);
    issue(form, [&] { user.expect_message("il numero [42] è già stato utilizzato nell'anno"); });

    EXPECT_EQ(number_of("fvt", invoice), 43);
    EXPECT_EQ(counter("FATTURE DI VENDITA"), 43);
}

TEST_F(Numbering, ProFormaInvoicesAndTypesWithoutFiscalNumbersPrintUnnumbered) {
    insert("tdo", {{"codice", "FAIN"},
                   {"descrizione", "Fattura interna"},
                   {"tipo_documento", "fattura immediata"},
                   {"tmo_codice", "VEN"},
                   {"tma_codice", "SEDE"},
                   {"numerazione_fiscale", "no"}});
    const int pro_forma = write_document("FAIV", alfa, Date(2025, 3, 10));
    execute("update fvt set fattura_pro_forma = 'si' where progressivo = :p", pro_forma);
    const int internal = write_document("FAIN", beta, Date(2025, 3, 10));
    auto& form = open_issuing("fattura immediata");
    choose(form);
    issue(form);

    EXPECT_EQ(number_of("fvt", pro_forma), 0);
    EXPECT_EQ(number_of("fvt", internal), 0);
    EXPECT_THAT(print_rows(), ElementsAre(QString("%1|0").arg(pro_forma), QString("%1|0").arg(internal)));
}

TEST_F(Numbering, NumbersFollowTheDatesAndAnEarlierDocumentIsNotNumberedAfterALaterOne) {
    const int alfa_12 = write_document("FAIV", alfa, Date(2025, 3, 12));
    const int beta_10 = write_document("FAIV", beta, Date(2025, 3, 10));
    auto& form = open_issuing("fattura immediata");
    choose(form);
    issue(form);
    // Alfa prints first, but Beta's invoice is the earlier.
    EXPECT_EQ(number_of("fvt", beta_10), 1);
    EXPECT_EQ(number_of("fvt", alfa_12), 2);

    const int beta_11 = write_document("FAIV", beta, Date(2025, 3, 11));
    const int alfa_13 = write_document("FAIV", alfa, Date(2025, 3, 13));
    choose(form, true);
    issue(form, [&] {
        user.expect_message("il documento del 11/03/2025 intestato a C001 Beta S.p.A.\rnon è stato numerato né "
                            "stampato: nella serie [] è già numerato un documento del 12/03/2025");
    });
    EXPECT_EQ(number_of("fvt", beta_11), 0);
    EXPECT_EQ(number_of("fvt", alfa_13), 3);
    EXPECT_THAT(print_rows(), ElementsAre(QString("%1|3").arg(alfa_13)));
}

TEST_F(Numbering, AnOutputOutOfReachNumbersNothingAndAPrintThatFailsNamesWhatItNumbered) {
    const auto message = [&](const QString& shot, QString& text) {
        user.expect_form<ui::MessageForm>([&, shot](ui::MessageForm& box) {
            text = box.message().text;
            user.screenshot(shot);
            box.Close();
        });
    };
    const int quote = write_document("PREV", alfa, Date(2025, 3, 10));
    auto& quotes = open_issuing("preventivo");
    choose(quotes);
    QString refused;
    {
        const ScopedValue gone(report::printer_check,
                               [](const report::PrinterSetup&) { report::check_printer({.name = "Sparita"}); });
        issue(quotes, [&] { message("issuing_no_printer", refused); });
    }
    EXPECT_EQ(refused, "la stampa non è stata fatta:\r\rla stampante Sparita non è disponibile: accendila e "
                       "collegala, oppure scegli un'altra stampante");
    EXPECT_EQ(number_of("pvt", quote), 0);
    EXPECT_EQ(counter("PREVENTIVI CLIENTI"), 0);
    EXPECT_TRUE(tray.jobs.empty());
    quotes.Close();

    set_counter("DDT CLIENTI", 17);
    const int beta_ddt = write_document("DDTV", beta, Date(2025, 3, 10));
    const int alfa_ddt = write_document("DDTV", alfa, Date(2025, 3, 10));
    auto& ddts = open_issuing("ddt");
    choose(ddts);
    QString failed;
    {
        const ScopedValue jammed(report::spooler, [](const auto&, const auto&) {
            throw Refusal("la stampante Ufficio ha rifiutato la stampa: controlla che sia accesa e pronta, poi "
                          "stampa di nuovo");
        });
        issue(ddts, [&] { message("issuing_print_failed", failed); });
    }
    EXPECT_EQ(failed, "la stampa non è stata fatta:\r\rla stampante Ufficio ha rifiutato la stampa: controlla che "
                      "sia accesa e pronta, poi stampa di nuovo\r\rquesti documenti sono stati numerati, ma non "
                      "stampati:\rddt n. 18 del 10/03/2025, cliente C002 Alfa S.r.l.\rddt n. 19 del 10/03/2025, "
                      "cliente C001 Beta S.p.A.\r\runa nuova stampa della stessa selezione li stampa con lo stesso "
                      "numero");
    EXPECT_THAT(rows("select situazione from dvt order by progressivo"), ElementsAre("inserito", "inserito"));

    // As the message says.
    choose(ddts);
    EXPECT_FALSE(issue(ddts).isEmpty());
    EXPECT_EQ(number_of("dvt", alfa_ddt), 18);
    EXPECT_EQ(number_of("dvt", beta_ddt), 19);
    EXPECT_EQ(counter("DDT CLIENTI"), 19);
    EXPECT_THAT(rows("select situazione from dvt order by progressivo"), ElementsAre("evaso", "evaso"));
}

TEST_F(Numbering, AReprintOrAnUntickedBoxNumbersNothing) {
    const int invoice = write_document("FAIV", alfa, Date(2025, 3, 10));
    auto& form = open_issuing("fattura immediata");
    form.v_aggiorna_numerazione.set_checked(false);
    choose(form);
    issue(form);
    EXPECT_EQ(number_of("fvt", invoice), 0);

    form.v_aggiorna_numerazione.set_checked(true);
    form.v_tipo_stampa.set_text("ristampa");
    choose(form);
    issue(form, [&] { user.expect_message("non ci sono documenti da stampare con i parametri indicati"); });
    EXPECT_EQ(number_of("fvt", invoice), 0);
    EXPECT_EQ(counter("FATTURE DI VENDITA"), 0);
}

} // namespace
} // namespace zt::test
