#include "tests/issuing/fixture.h"
#include "tests/issuing/updates_fixture.h"
#include "tests/kit/users/users.h"

#include <QTemporaryDir>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Updates : public UpdatesTest {
protected:
    /// Alfa's DDT 18: 3 boxes of 6 at 36.60 with VAT, and the carriage.
    int alfa_ddt() {
        writer.listino_con_iva = "si";
        const int progressivo = document("DDTV", "ALFA", 18, {{"SCATOLA", 3, 36.60}, {"TRASPORTO", 1, 12}},
                                         {{"data_inizio_trasporto", Date(2025, 3, 10)},
                                          {"ora_inizio_trasporto", 15},
                                          {"minuto_inizio_trasporto", 30}});
        execute("update dvr set tum_quantita_base = 18 where progressivo = :p and art_codice = 'SCATOLA'", progressivo);
        return progressivo;
    }

    static QStringList movements_of(const QString& origin, int progressivo) {
        return rows("select mmt.tmo_codice, mmr.riga, mmr.art_codice, mmr.quantita, mmr.doc_riga_origine from mmt"
                    " join mmr on mmr.progressivo = mmt.progressivo where mmt.documento_origine = :o and"
                    " mmt.doc_progressivo_origine = :p order by mmt.progressivo, mmr.riga",
                    origin, progressivo);
    }
};

TEST_F(Updates, AnIssuedDdtIsPostedNetOfVatInItsBaseUnitAndRecorded) {
    const int alfa = alfa_ddt();
    // The CONAI summary and a consignment note line stand for no row, and must not end the pass.
    lay("ddt", lines_of("dvr", alfa));
    lay("ddt", {{alfa, 999999990}, {alfa, 999999999}, {alfa, -1}});
    issue("ddt");

    EXPECT_THAT(rows("select mmt.numero_documento, mmt.data_documento, mmt.cfg_codice, mmt.tipo_documento,"
                     " mmr.art_codice, mmr.quantita, mmr.prezzo, mmr.importo from mmt join mmr"
                     " on mmr.progressivo = mmt.progressivo where mmt.documento_origine = 'ddt ven'"
                     " and mmt.doc_progressivo_origine = :p",
                     alfa),
                ElementsAre("18|10/03/2025|ALFA|ddt|SCATOLA|18|5|90"));
    EXPECT_THAT(rows("select situazione, data_inizio_trasporto, ora_inizio_trasporto, minuto_inizio_trasporto"
                     " from dvt where progressivo = :p",
                     alfa),
                ElementsAre("evaso|10/03/2025|15|30"));
    EXPECT_THAT(rows("select distinct situazione from dvr where progressivo = :p", alfa), ElementsAre("evaso"));
    EXPECT_THAT(rows("select cfg_codice, ttc_codice, oggetto_contatto, note, documento_collegato,"
                     " doc_progressivo_collegato = :p from ccf",
                     alfa),
                ElementsAre("ALFA|EMD|cliente|Emesso documento ddt  n. 18  del 10/03/2025|ddt|1"));
}

TEST_F(Updates, AReprintWritesNothing) {
    const int alfa = alfa_ddt();
    lay("ddt", lines_of("dvr", alfa));
    issue("ddt");
    issue("ddt", [](Issuer& form) { form.v_tipo_stampa.set_text("ristampa"); });

    EXPECT_EQ(count("mmt"), 1);
    EXPECT_EQ(count("mmr"), 1);
    EXPECT_EQ(count("ccf"), 1);
}

TEST_F(Updates, LinesInterleavedByTheSortPostEachDocumentWhole) {
    const int beta = document("DDTV", "BETA", 19, {{"SCATOLA", 1, 10}, {"VITE", 2, 1}, {"SCATOLA", 3, 10}});
    const int alfa = document("DDTV", "ALFA", 18, {{"VITE", 4, 1}, {"SCATOLA", 5, 10}});
    const auto b = lines_of("dvr", beta);
    const auto a = lines_of("dvr", alfa);
    // As a sort by location lays them: the documents' lines alternate.
    lay("ddt", {a[0], b[0], a[1], b[1], b[2]});
    issue("ddt");

    EXPECT_THAT(movements_of("ddt ven", alfa), ElementsAre("VEN|1|VITE|4|10", "VEN|2|SCATOLA|5|20"));
    EXPECT_THAT(movements_of("ddt ven", beta),
                ElementsAre("VEN|1|SCATOLA|1|10", "VEN|2|VITE|2|20", "VEN|3|SCATOLA|3|30"));
    EXPECT_THAT(rows("select distinct situazione from dvr"), ElementsAre("evaso"));
    EXPECT_EQ(count("ccf"), 2);
    // The documents in the order of their first line.
    EXPECT_THAT(rows("select doc_progressivo_origine = :a from mmt order by progressivo", alfa), ElementsAre("1", "0"));
}

TEST_F(Updates, AProFormaInvoiceIsPostedOnceHoweverOftenItIsPrinted) {
    const int invoice = document("FAIV", "ALFA", 7, {{"SCATOLA", 2, 10}}, {{"fattura_pro_forma", "si"}});
    for (int print = 0; print < 2; ++print) {
        clear_print();
        lay("fattura immediata", lines_of("fvr", invoice));
        issue("fattura immediata");
    }

    EXPECT_THAT(movements_of("fattura immediata ven", invoice), ElementsAre("VEN|1|SCATOLA|2|10"));
    EXPECT_EQ(count("ccf"), 1);
    EXPECT_THAT(rows("select situazione from fvt union all select situazione from fvr"),
                ElementsAre("inserito", "inserito"));
}

TEST_F(Updates, ADocumentIssuedOrHeldByAnotherUserIsLeftAsItIs) {
    struct example {
        const char* name;
        std::function<void(int)> meanwhile;
        const char* warning;
    };
    for (const example& e : {
             example{"issued by another user",
                     [](int progressivo) {
                         execute("update dvt set situazione = 'evaso' where progressivo = :p", progressivo);
                     },
                     "è in situazione [evaso]\r\ndiversa da quella di [inserito] presente al momento della conferma"
                     " della stampa\r\nperché è stato stampato da un altro utente"},
             example{
                 "open in another user's form",
                 [](int progressivo) {
                     set_company("avviso_documento_in_modifica", "si");
                     insert("dcm", {{"tabella", "dvt"}, {"progressivo", progressivo}, {"utente_modifica", "ROSSI"}});
                 },
                 "è in gestione dall'utente ROSSI\r\ne verrà escluso dall'aggiornamento degli archivi"},
         }) {
        SCOPED_TRACE(e.name);
        execute("delete from dcm");
        clear_print();
        const int number = 30 + count("dvt");
        const int progressivo = document("DDTV", "ALFA", number, {{"SCATOLA", 1, 10}});
        lay("ddt", lines_of("dvr", progressivo));
        e.meanwhile(progressivo);
        user.expect_message(QString("il documento ddt %1  del 10/03/2025\r\nintestatario ALFA\r\n").arg(number) +
                            e.warning);
        issue("ddt");

        EXPECT_THAT(movements_of("ddt ven", progressivo), IsEmpty());
        EXPECT_EQ(count("ccf"), 0);
    }
}

TEST_F(Updates, AnOrderPrintedForTheCustomerIsMarkedAndRecordedOnce) {
    const int order = document("ORDV", "ALFA", 4, {{"SCATOLA", 1, 10}});
    for (int print = 0; print < 2; ++print) {
        clear_print();
        lay("ordine", lines_of("ovr", order));
        issue("ordine", [](Issuer& form) { form.v_stampa_cliente.set_checked(true); });
    }

    EXPECT_THAT(rows("select stampato, data_conferma is not null, situazione from ovt"),
                ElementsAre("stampato|1|inserito"));
    EXPECT_THAT(rows("select oggetto_contatto, note from ccf"),
                ElementsAre("cliente|Emesso documento ordine  n. 4  del 10/03/2025"));
    EXPECT_EQ(count("mmt"), 0);
}

TEST_F(Updates, ABillTakesTheCarriersTransportStartWhenItHasOne) {
    for (const bool carrier : {false, true}) {
        SCOPED_TRACE(carrier);
        clear_print();
        const int bill = document("BOLV", "ALFA", 60 + count("bvt"), {{"SCATOLA", 1, 10}},
                                  {{"data_inizio_trasporto", Date(2025, 3, 10)},
                                   {"ora_inizio_trasporto", 15},
                                   {"minuto_inizio_trasporto", 30}});
        lay("bolla", lines_of("bvr", bill));
        if (carrier)
            ARC.arcsor.execute("update staven set data_inizio_trasporto_vettore = '11/03/2025',"
                               " ora_inizio_trasporto_vettore = 8, minuto_inizio_trasporto_vettore = 5");
        issue("bolla");
        EXPECT_THAT(rows("select data_inizio_trasporto, ora_inizio_trasporto, minuto_inizio_trasporto, situazione"
                         " from bvt where progressivo = :p",
                         bill),
                    ElementsAre(carrier ? "11/03/2025|8|5|evaso" : "10/03/2025|15|30|evaso"));
    }
}

TEST_F(Updates, EmptyMovementHeadersAreDeletedWhenAsked) {
    // Nothing of the document moves the warehouse: its header would stay without rows.
    const int ddt = document("DDTV", "ALFA", 18, {{"SCATOLA", 1, 10}});
    execute("update dvr set no_magazzino = 'si'");
    for (const bool delete_empty : {false, true}) {
        SCOPED_TRACE(delete_empty);
        execute("update dvt set situazione = 'inserito'");
        execute("delete from mmt");
        clear_print();
        lay("ddt", lines_of("dvr", ddt));
        issue("ddt", [&](Issuer& form) { form.v_cancella_mmt_vuoti.set_checked(delete_empty); });
        EXPECT_EQ(count("mmt"), delete_empty ? 0 : 1);
        EXPECT_EQ(count("mmr"), 0);
    }
}

class UpdatesAfterThePrint : public IssuingTest {
protected:
    UpdatesAfterThePrint() {
        insert("ttc", {{"codice", "EMD"}, {"descrizione", "Emissione documento"}});
        execute("update tdo set ttc_codice = 'EMD'");
    }
};

TEST_F(UpdatesAfterThePrint, TheDdtsOfTheDayAreIssuedAndPostedOnceTheyArePrinted) {
    set_counter("DDT CLIENTI", 17);
    const int beta_ddt = write_document("DDTV", beta, Date(2025, 3, 10));
    writer.listino_con_iva = "si";
    const int alfa_ddt = write_document("DDTV", alfa, Date(2025, 3, 10), {{"ART", 3, 36.60}, {"SERV", 1}});
    execute("update dvr set tum_quantita_base = 18 where progressivo = :p and art_codice = 'ART'", alfa_ddt);
    auto& form = open_issuing("ddt");
    choose(form);
    issue(form);

    const QString movements = "select mmt.doc_progressivo_origine, mmt.numero_documento, mmr.art_codice,"
                              " mmr.quantita, mmr.prezzo, mmr.importo from mmt join mmr on mmr.progressivo ="
                              " mmt.progressivo order by mmt.progressivo, mmr.riga";
    const QStringList posted{QString("%1|18|ART|18|5|90").arg(alfa_ddt), QString("%1|19|ART|1|10|10").arg(beta_ddt)};
    EXPECT_THAT(rows(movements), testing::ElementsAreArray(posted));
    EXPECT_THAT(rows("select situazione from dvt union select situazione from dvr"), ElementsAre("evaso"));
    EXPECT_THAT(rows("select note from ccf where doc_progressivo_collegato = :p", alfa_ddt),
                ElementsAre("Emesso documento ddt  n. 18  del 10/03/2025"));

    form.v_tipo_stampa.set_text("ristampa");
    choose(form);
    EXPECT_THAT(issue(form), testing::Not(IsEmpty()));
    EXPECT_THAT(rows(movements), testing::ElementsAreArray(posted));
    EXPECT_EQ(count("ccf"), 2);
}

/// Eight users print the immediate invoices of the day at once, each choosing some from a point of the list on, so
/// that their choices overlap.
class UpdatesByManyUsers : public CompanyTest {
protected:
    UpdatesByManyUsers() {
        add_articles_for_work(ARC.arcdit, {"V1", "V2"});
        insert("ttc", {{"codice", "EMD"}, {"descrizione", "Emissione documento"}});
        execute("update tdo set ttc_codice = 'EMD' where codice = 'FAIV'");
        tdocven writer(ARC.arcdit);
        for (int invoice = 0; invoice < invoices; ++invoice) {
            writer.tdo_codice = "FAIV";
            writer.cli_codice = "KU";
            writer.data_documento = today();
            writer.crea_testata();
            for (const QString article : {"V1", "V2"}) {
                writer.art_codice = article;
                writer.quantita = 1 + invoice % 3;
                writer.crea_riga();
            }
            writer.crea_piede();
        }
    }

    static constexpr int invoices = 40;
};

TEST_F(UpdatesByManyUsers, EachInvoiceIsIssuedAndPostedOnce) {
    QTemporaryDir folder;
    std::vector<std::unique_ptr<QProcess>> workers;
    QStringList logs;
    for (int number = 1; number <= 8; ++number) {
        const QString code = QString("U%1").arg(number, 2, 10, QChar('0'));
        add_user(code);
        logs << folder.filePath(code + ".log");
        workers.push_back(start_worker({.user = code,
                                        .password = password_of(code),
                                        .units = 4,
                                        .articles = {"V1", "V2"},
                                        .kinds = {"issue"},
                                        .seed = static_cast<unsigned>(GTEST_FLAG_GET(random_seed) * 100 + number),
                                        .log = logs.back(),
                                        .wait = true}));
    }
    go(workers);
    WorkLog log;
    for (int index = 0; index < std::ssize(workers); ++index) {
        std::string error;
        EXPECT_TRUE(finished_well(*workers[index], error)) << error;
        log.read(logs[index]);
    }

    // Whoever issued an invoice is alone in having done so, and what he issued is whole.
    std::set<int> issued;
    for (const auto& unit : log.written)
        EXPECT_TRUE(issued.insert(unit.progressivo).second) << unit.progressivo << " issued twice";
    sql::Connection company(settings());
    EXPECT_EQ(faults_after_work(company, log), "");
    const QString invoice_of = " from fvt t where t.situazione = 'evaso' and ";
    EXPECT_EQ(value("select count(*)" + invoice_of +
                    "(select count(*) from mmt where documento_origine ="
                    " 'fattura immediata ven' and doc_progressivo_origine = t.progressivo) = 1 and (select count(*)"
                    " from mmt join mmr on mmr.progressivo = mmt.progressivo where mmt.doc_progressivo_origine ="
                    " t.progressivo and mmt.documento_origine = 'fattura immediata ven') = 2 and (select count(*)"
                    " from ccf where doc_progressivo_collegato = t.progressivo) = 1"),
              std::ssize(issued));
    EXPECT_EQ(count("mmt"), std::ssize(issued));
    EXPECT_EQ(count("ccf"), std::ssize(issued));
    std::printf("%zu invoices issued of %d, %zu passes stopped by a conflict\n", issued.size(), invoices,
                log.failures.size());
}

} // namespace
} // namespace zt::test
