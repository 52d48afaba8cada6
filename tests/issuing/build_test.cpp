#include "core/blocchi.h"
#include "tests/issuing/fixture.h"

namespace zt::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;

MATCHER_P(Prints, text, "") {
    return arg.contains(text);
}

class Build : public IssuingTest {
protected:
    /// What the issue names the user's lock after.
    static QString print_lock_of(const QString& user) { return "staven " + ARC.database_lavoro() + " " + user; }

    /// A row that an earlier run of the current user left in the print table.
    static void leave_print_row() {
        execute("insert into arc_ordinamento.staven (utn_codice, codice, numero_documento) values (:utente, 999, 7)",
                sessione.utente_corrente);
    }
};

TEST_F(Build, FromTheMenuTheDdtsOfADayAreNumberedByNamePrintedAndIssued) {
    set_counter("DDT CLIENTI", 17);
    write_document("DDTV", beta, Date(2025, 3, 10));
    write_document("DDTV", alfa, Date(2025, 3, 10), {{"ART", 2}, {"SERV", 1}});
    open_program("STADDTV");
    user.fill("v_dalla_data_documento", "10/03/2025").fill("v_alla_data_documento", "10/03/2025");
    const QStringList pages = confirm_on_paper();

    ASSERT_EQ(pages.size(), 2);
    EXPECT_THAT(pages[0], AllOf(Prints("Documento di trasporto|numero|18|data|10/03/2025|codice cliente|C002"),
                                Prints("Alfa S.r.l.|Milano"), Prints("ART|ART|PZ|2,0000|SERV|SERV|PZ|1,0000")));
    EXPECT_THAT(pages[1], AllOf(Prints("numero|19|data|10/03/2025|codice cliente|C001"), Prints("Beta S.p.A.")));
    EXPECT_THAT(rows("select cli_codice, numero_documento, situazione from dvt order by numero_documento"),
                ElementsAre("C002|18|evaso", "C001|19|evaso"));
    EXPECT_EQ(counter("DDT CLIENTI"), 19);
}

TEST_F(Build, AnEmptySelectionTouchesNothing) {
    leave_print_row();
    auto& form = open_issuing("ddt");
    choose(form);
    EXPECT_TRUE(form.query.empty());
    issue(form, [&] { user.expect_message("non ci sono documenti da stampare con i parametri indicati"); });
    EXPECT_THAT(print_rows(), ElementsAre("999|7"));
    EXPECT_TRUE(tray.jobs.empty());
}

TEST_F(Build, ASecondRunOfTheSameUserIsRefusedAndLeavesTheFirstOnesRows) {
    const int ddt = write_document("DDTV", alfa, Date(2025, 3, 10));
    leave_print_row();
    // The first run holds the user's print table, on another workstation.
    TMyConnection_zt workstation(session_of("DEMO", ARC.arcsor.database()));
    auto first_run = std::make_unique<blocco_nominato>(workstation, print_lock_of("DEMO"), portata_blocco::utente);
    ASSERT_TRUE(first_run->prendi());
    auto& form = open_issuing("ddt");
    choose(form);
    issue(form, [&] { user.expect_message("è già in corso un'emissione di documenti dell'utente DEMO"); });
    EXPECT_THAT(print_rows(), ElementsAre("999|7"));
    EXPECT_EQ(value("select numero_documento from dvt where progressivo = :p", ddt).number(), 0);

    // Once the first run has ended, the next goes ahead.
    first_run.reset();
    choose(form);
    issue(form);
    EXPECT_EQ(value("select numero_documento from dvt where progressivo = :p", ddt).number(), 1);
}

TEST_F(Build, AnotherUserHoldingEveryNameOfThisUsersRunLeavesItWorking) {
    const int ddt = write_document("DDTV", alfa, Date(2025, 3, 10));
    TMyConnection_zt clerk(session_of("CLERK2", ARC.arcsor.database()));
    const QString name = print_lock_of("DEMO");
    // The raw names of the server, and what the functions make of the names it gives them.
    for (const char* statement :
         {"select get_lock(:nome, 0)", "select arc.F_PRENDI_BLOCCO_UTENTE(:nome)", "select arc.F_PRENDI_BLOCCO(:nome)"})
        for (const QString& held : {name, QString("staven arc_ordinamento DEMO")})
            ASSERT_EQ(clerk.value(statement, held).integer(), 1) << statement << ' ' << held;
    auto& form = open_issuing("ddt");
    choose(form);
    issue(form);
    EXPECT_EQ(value("select numero_documento from dvt where progressivo = :p", ddt).number(), 1);
}

TEST_F(Build, ADocumentWhoseCarriersDurcHasExpiredIsLeftOutBeforeItIsNumbered) {
    execute("update tdo set durc_obbligatorio = 'si' where codice = 'DDTV'");
    insert("tsp", {{"codice", "VETT"},
                   {"descrizione", "Vettore Rossi"},
                   {"tipo", "vettore"},
                   {"data_scadenza_durc", Date(2025, 3, 1)}});
    writer.tsp_codice = "VETT";
    const int late = write_document("DDTV", alfa, Date(2025, 3, 10));
    const int own = write_document("DDTV", beta, Date(2025, 3, 10));
    auto& form = open_issuing("ddt");
    choose(form);
    issue(form, [&] {
        user.expect_message("la data di validità del DURC dello spedizioniere [01/03/2025] è scaduta\ril documento "
                            "non può essere stampato");
    });
    EXPECT_EQ(value("select numero_documento from dvt where progressivo = :p", late).number(), 0);
    EXPECT_EQ(value("select numero_documento from dvt where progressivo = :p", own).number(), 1);
    EXPECT_EQ(count(QString("arc_ordinamento.staven where codice = %1").arg(late)), 0);

    // A reprint checks nothing.
    execute("update dvt set numero_documento = 5, situazione = 'evaso' where progressivo = :p", late);
    form.v_tipo_stampa.set_text("ristampa");
    choose(form);
    issue(form);
}

TEST_F(Build, ADeliveryBelowTheCustomersMinimumIsWarnedOfAndPrinted) {
    execute("update cli set importo_minimo_spedizione = 100 where codice = :c", alfa);
    const int ddt = write_document("DDTV", alfa, Date(2025, 3, 10), {{"ART", 2}});
    auto& form = open_issuing("ddt");
    choose(form);
    issue(form, [&] {
        user.expect_message("l'importo del documento 1  del 10/03/2025 [20 EURO]\rdel cliente C002 Alfa S.r.l. "
                            "Milano\rè inferiore all'importo minimo di spedizione [100 EURO]");
    });
    EXPECT_EQ(value("select numero_documento from dvt where progressivo = :p", ddt).number(), 1);
}

TEST_F(Build, SortedByLocationEachDocumentKeepsItsLinesTogether) {
    for (const char* location : {"L1", "L2", "L3"})
        insert("tub", {{"codice", location}, {"descrizione", location}});
    for (const auto& [article, location] : {std::pair{"A1", "L1"}, std::pair{"A2", "L2"}, std::pair{"A3", "L3"}})
        add_article(ARC.arcdit, article, {{"tub_codice", location}});
    const int alfa_ddt = write_document("DDTV", alfa, Date(2025, 3, 10), {{"A3", 1}, {"A1", 1}});
    const int beta_ddt = write_document("DDTV", beta, Date(2025, 3, 10), {{"A2", 1}});
    auto& form = open_issuing("ddt");
    form.v_ordinamento.set_text("ubicazione");
    choose(form);
    issue(form);

    // The report breaks on the document: Beta's location between Alfa's two would print Alfa in two pieces.
    form.query_stampa.close();
    form.query_stampa.open();
    QStringList printed;
    for (const auto& row : form.query_stampa)
        printed << QString("%1|%2").arg(row["codice"].integer()).arg(row["ordinamento"].text());
    EXPECT_THAT(printed, ElementsAre(QString("%1|L1").arg(alfa_ddt), QString("%1|L3").arg(alfa_ddt),
                                     QString("%1|L2").arg(beta_ddt)));
}

TEST_F(Build, ADeferredInvoiceLeavesOutTheDetailThatItsCustomerDoesNotWant) {
    // The CONAI list of the delivery note's time, over since March.
    add_article(ARC.arcdit, "C", {{"descrizione1", "Conai acciaio"}});
    insert("tlv", {{"codice", "CON"}, {"descrizione", "Conai"}});
    insert("lsv", {{"art_codice", "C"},
                   {"tlv_codice", "CON"},
                   {"data_inizio", Date(2025, 1, 1)},
                   {"data_fine", Date(2025, 2, 28)},
                   {"prezzo", 0.03}});
    ARC.arcdit.execute("update tr0 set tlv_codice = 'CON' where codice = :codice", sessione.ditta_corrente);
    execute("update cli set raggruppamento_fattura = 'articolo', dettaglio_righe_bolla_ddt = 'no' where codice = :c",
            alfa);
    const int invoice =
        write_document("FADV", alfa, Date(2025, 3, 10), {{"ART", 1}, {"ART", 1}, {"ART", 1}, {"C", 2}, {"ART", 0}});
    // A delivery note's reference line, its destination and a row of it of February; the CONAI row of that row; an
    // empty row.
    execute("update fvr set documento_origine = 'ddt ven' where progressivo = :p and riga <= 30", invoice);
    execute("update fvr set art_codice = '', riga_ddt = 'si', descrizione1 = 'DDT n. 4' where progressivo = :p "
            "and riga = 10",
            invoice);
    execute("update fvr set art_codice = '', descrizione1 = 'destinazione merce :' where progressivo = :p "
            "and riga = 20",
            invoice);
    execute("update fvr set data_riferimento_conai = '2025-02-03' where progressivo = :p and riga = 30", invoice);
    execute("update fvr set riga_origine_conai = 30, quantita_conai = 2, quantita_unitaria_conai = 0.5, prezzo = 0 "
            "where progressivo = :p and riga = 40",
            invoice);
    execute("update fvr set quantita = 0, prezzo = 0 where progressivo = :p and riga = 50", invoice);
    auto& form = open_issuing("fattura differita");
    choose(form);
    issue(form);
    // The CONAI row is priced at the date of the row that it comes from, though that one is not printed.
    EXPECT_THAT(print_rows("riga, art_codice, art_descrizione1, prezzo"),
                ElementsAre("000010||DDT n. 4|0", "000020||destinazione merce :|0", "000040|C|Conai acciaio|0,03"));
}

TEST_F(Build, SortedByLocationTheConaiSummaryStillClosesItsDocument) {
    insert("tub", {{"codice", "L2"}, {"descrizione", "L2"}});
    add_article(ARC.arcdit, "A2", {{"tub_codice", "L2"}});
    add_article(ARC.arcdit, "C", {{"descrizione1", "Conai acciaio"}});
    execute("update cli set riepilogo_conai = 'si' where codice = :c", alfa);
    const int ddt = write_document("DDTV", alfa, Date(2025, 3, 10), {{"A2", 1}, {"C", 2}});
    execute("update dvr set riga_origine_conai = 10, quantita_conai = 2 where progressivo = :p and riga = 20", ddt);
    auto& form = open_issuing("ddt");
    form.v_ordinamento.set_text("ubicazione");
    choose(form);
    issue(form);

    // The summary takes the CONAI article's location, which sorts before the row's, yet prints after the rows.
    form.query_stampa.close();
    form.query_stampa.open();
    QStringList printed;
    for (const auto& row : form.query_stampa)
        printed << QString::number(row["sequenza"].integer());
    EXPECT_THAT(printed, ElementsAre("10", "999999990", "999999999"));
}

TEST_F(Build, WhenThePrintFailsNothingIsIssued) {
    const int ddt = write_document("DDTV", alfa, Date(2025, 3, 10));
    const int movements = count("mmr");
    auto& form = open_issuing("ddt");
    choose(form);
    const ScopedValue<decltype(report::spooler)> broken(
        report::spooler, [](const auto&, const auto&) { throw Error("la stampante non risponde"); });
    issue(form, [&] {
        user.expect_message("la stampante non risponde")
            .expect_message("conferma per creare il file bugreport.txt", ui::Answer::no);
    });
    // The number was committed before the print, as the counter's sequence needs.
    EXPECT_EQ(value("select numero_documento from dvt where progressivo = :p", ddt).number(), 1);
    EXPECT_EQ(value("select situazione from dvt where progressivo = :p", ddt).text(), "inserito");
    EXPECT_EQ(count("mmr"), movements);
}

} // namespace
} // namespace zt::test
