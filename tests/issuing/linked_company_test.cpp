#include "core/messaggi.h"
#include "tests/issuing/fixture.h"
#include "tests/kit/users/users.h"

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* question = "importazione documento nella ditta: CASA";

/// A second company of the installation, CASA, which buys from this one: this company is its supplier F001, of
/// class NAZ, and CASA has the purchase types DDTA, FATA, ORDA (numbered in series B) and PREA, and the article ART
/// of class MERC. Alfa's DDTs, orders, quotes and invoices of this company are copied there.
class LinkedCompany : public IssuingTest {
protected:
    explicit LinkedCompany(CompanyOptions options = {}) : IssuingTest(options) {
        add_company("CASA");
        // Its code tables are this company's.
        for (const char* table :
             {"tva", "tna", "tts", "tpa", "tsp", "tpo", "tcf", "tla", "ts2", "tzo", "tsc", "tum", "tiv", "taq",
              "tub", "tcm", "tgm", "tca", "ts3", "tp2", "tsa", "tin", "tni", "taa", "tma", "tmo", "tco", "gen"})
            linked.send(QString("insert into %1 select * from arc_demo.%1").arg(table));
        linked.send_batch(
            "insert into tda (codice, tipo_documento, tmo_codice, tma_codice, tco_codice, numerazione) values "
            "('DDTA', 'ddt', 'ACQ', 'SEDE', '', ''), ('FATA', 'fattura', 'ACQ', 'SEDE', 'FTA', ''), "
            "('ORDA', 'ordine', '', 'SEDE', '', 'B'), ('PREA', 'preventivo', 'PREV', 'SEDE', '', ''), "
            "('NOCA', 'nota credito', 'RESF', 'SEDE', 'NCA', '');"
            "insert into taq (codice, descrizione) values ('MERC', 'Merci');"
            "insert into tcf (codice, descrizione) values ('NAZ', 'Nazionali');"
            "insert into cpa (tcf_codice, taq_codice, gen_codice, gen_codice_omaggi, gen_codice_sconti) "
            "values ('NAZ', 'MERC', '410001', '410002', '410003')");
        add_name(linked, "F001", {{"descrizione1", "Arredi Valbruna"}});
        add_supplier(linked, "F001", {{"tcf_codice", "NAZ"}});
        add_article(linked, "ART", {{"tum_codice", "KG"}, {"taq_codice", "MERC"}});
        for (const char* tdo : {"DDTV", "ORDV", "PREV", "FAIV"})
            insert("tdocoll", {{"tdo_codice", tdo},
                               {"cli_codice", alfa},
                               {"dit_codice", "CASA"},
                               {"codice_fornitore", "F001"},
                               {"codice_documento", QString(tdo) == "DDTV"   ? "DDTA"
                                                    : QString(tdo) == "ORDV" ? "ORDA"
                                                    : QString(tdo) == "PREV" ? "PREA"
                                                                             : "FATA"}});
    }

    /// Issues the one document of that kind, handed to the form; `then` expects what opens after the print dialog.
    IssuingForm& issue_one(const QString& kind, int progressivo, const std::function<void()>& then) {
        auto& form = open_issuing(kind);
        form.progressivo_passato = progressivo;
        choose(form);
        issue(form, then);
        return form;
    }
    IssuingForm& issue_copying(const QString& kind, int progressivo) {
        return issue_one(kind, progressivo, [this] { user.expect_message(question, ui::Answer::yes); });
    }

    QStringList linked_rows(const QString& statement) { return texts(linked.select(statement)); }

    TMyConnection_zt linked{settings("arc_casa")};
};

TEST_F(LinkedCompany, NoCopiesNothingAndDoesNotConnect) {
    const int ddt = write_document("DDTV", alfa, Date(2025, 3, 10));
    const auto& form = issue_one("ddt", ddt, [this] { user.expect_message(question, ui::Answer::no); });

    EXPECT_EQ(linked.value("select count(*) from dat").integer(), 0);
    EXPECT_EQ(user.messages().filter("importazione").size(), 1);
    EXPECT_FALSE(form.arcdit_collegata.connected());
    EXPECT_EQ(value("select situazione from dvt where progressivo = :p", ddt), "evaso");
}

TEST_F(LinkedCompany, ADeliveryNoteBecomesTheSuppliersDeliveryNoteWithItsNumberAndRows) {
    const int ddt = write_document("DDTV", alfa, Date(2025, 3, 10), {{"ART", 2}, {"SERV", 1}, {"ART", 1, 0}});
    execute("update dvt set numero_documento = 120, serie_documento = 'A' where progressivo = :p", ddt);
    // The rows print in the order of their sequence, which has gaps and is not that of their numbers.
    execute("update dvr set sequenza = case riga when 10 then 30 when 20 then 15 else 5 end, "
            "tipo_movimento = if(riga = 30, 'omaggio', tipo_movimento) where progressivo = :p",
            ddt);
    // The fiscal year is the linked company's own.
    linked.send("update arc.ese set codice = 'B25' where dit_codice = 'CASA' and codice = '2025'");
    auto& form = issue_copying("ddt", ddt);

    EXPECT_THAT(
        linked_rows("select numero_documento, serie_documento, frn_codice, tda_codice, tipo_documento, "
                    "ese_codice, tma_codice, tmo_codice, data_documento, data_registrazione, tpa_codice from dat"),
        ElementsAre("120|A|F001|DDTA|ddt|B25|SEDE|ACQ|10/03/2025|10/03/2025|RD"));
    EXPECT_THAT(linked_rows("select riga, art_codice, quantita, tum_codice, tum_coefficiente, tipo_movimento, "
                            "gen_codice, gen_codice_storno, tma_codice from dar order by riga"),
                ElementsAre("5|ART|1|KG|1|omaggio|410001|410002|SEDE", "15|SERV|1||1|normale|||SEDE",
                            "30|ART|2|KG|1|normale|410001||SEDE"));
    // The totals are those of the linked company.
    EXPECT_THAT(linked_rows("select importo_totale_imponibile > 0, importo_totale_iva > 0 from dat"),
                ElementsAre("1|1"));
    EXPECT_THAT(linked_rows("select dit_codice, tabella_origine, progressivo_origine = " + QString::number(ddt) +
                            ", tipo_documento, progressivo = (select progressivo from dat) from doccoll"),
                ElementsAre("DEMO|dvt|1|ddt|1"));
    EXPECT_EQ(value("select situazione from dvt where progressivo = :p", ddt), "evaso");
    // The linked company's triggers read its own settings.
    EXPECT_EQ(form.arcdit_collegata.value("select @dit_codice"), "CASA");
}

TEST_F(LinkedCompany, OrdersAndQuotesAreNumberedThereAndTakeNoAccounts) {
    IssuingTest::set_counter("ORDINI CLIENTI", 0);
    linked.send("insert into cnt (tipo, sottotipo, anno, progressivo) values ('ORDINI FORNITORI', 'B', 2025, 7)");
    const int order = write_document("ORDV", alfa, Date(2025, 3, 10));
    issue_copying("ordine", order);
    const int quote = write_document("PREV", alfa, Date(2025, 3, 10));
    issue_copying("preventivo", quote);

    EXPECT_THAT(linked_rows("select numero_documento, serie_documento, tda_codice, tma_codice from oat"),
                ElementsAre("8|B|ORDA|SEDE"));
    EXPECT_THAT(linked_rows("select progressivo from cnt where tipo = 'ORDINI FORNITORI' and sottotipo = 'B'"),
                ElementsAre("8"));
    EXPECT_THAT(linked_rows("select gen_codice, tma_codice from oar"), ElementsAre("|SEDE"));
    EXPECT_THAT(linked_rows("select numero_documento, tda_codice, tma_codice from rat"), ElementsAre("1|PREA|"));
    EXPECT_THAT(linked_rows("select gen_codice, tma_codice from rar"), ElementsAre("|"));
}

TEST_F(LinkedCompany, WhatCannotBeCopiedIsNamedAndNothingIsWritten) {
    struct example {
        const char* name;
        const char* change;
        const char* message;
    };
    for (const example& e : {
             example{"no purchase type", "update tdocoll set codice_documento = 'XXXX'",
                     "il tipo documento di acquisto [XXXX] non esiste nella ditta CASA"},
             example{"a type of another kind", "update tdocoll set codice_documento = 'NOCA'",
                     "il tipo documento di acquisto [NOCA] della ditta CASA è di tipo [nota credito]"},
             example{"no supplier", "update tdocoll set codice_fornitore = 'F999'",
                     "il fornitore [F999] non esiste nella ditta CASA"},
             example{"no fiscal year", "delete from arc.ese where dit_codice = 'CASA' and codice = '2025'",
                     "nessun esercizio della ditta CASA comprende la data del documento [10/03/2025]"},
         }) {
        SCOPED_TRACE(e.name);
        execute("update tdocoll set codice_documento = 'DDTA', codice_fornitore = 'F001'");
        const int ddt = write_document("DDTV", alfa, Date(2025, 3, 10));
        execute(e.change);
        issue_one("ddt", ddt, [&] { user.expect_message(question, ui::Answer::yes).expect_message(e.message); });

        EXPECT_EQ(linked.value("select count(*) from dat").integer(), 0);
        EXPECT_EQ(linked.value("select count(*) from doccoll").integer(), 0);
        EXPECT_EQ(value("select situazione from dvt where progressivo = :p", ddt), "evaso");
    }
}

TEST_F(LinkedCompany, ADocumentWhoseIssueFailedIsNotCopiedAgain) {
    const int ddt = write_document("DDTV", alfa, Date(2025, 3, 10));
    execute("update dvt set numero_documento = 5 where progressivo = :p", ddt);
    // Another user holds the DDT, so that its issue after the copy fails: it stays "inserito" and is printed again.
    TMyConnection_zt other(settings());
    other.send("start transaction");
    other.send(QString("select * from dvt where progressivo = %1 for update").arg(ddt));
    execute("set session innodb_lock_wait_timeout = 1");
    issue_one("ddt", ddt, [this] { user.expect_message(question, ui::Answer::yes).allow_messages(); });
    other.send("rollback");
    ASSERT_EQ(value("select situazione from dvt where progressivo = :p", ddt), "inserito");
    issue_one("ddt", ddt, [this] {
        user.expect_message(question, ui::Answer::yes)
            .expect_message("il documento è già stato importato nella ditta CASA");
    });

    EXPECT_EQ(linked.value("select count(*) from dat").integer(), 1);
    EXPECT_EQ(linked.value("select count(*) from dar").integer(), 1);
    EXPECT_EQ(value("select situazione from dvt where progressivo = :p", ddt), "evaso");
}

class LinkedCompanyEmbedded : public LinkedCompany {
protected:
    LinkedCompanyEmbedded() : LinkedCompany({.embedded = true}) {}
};

TEST_F(LinkedCompanyEmbedded, TheCopyRunsOnTheEmbeddedServerToo) {
    const int ddt = write_document("DDTV", alfa, Date(2025, 3, 10), {{"ART", 3}});
    issue_copying("ddt", ddt);

    EXPECT_THAT(linked_rows("select d.frn_codice, r.art_codice, r.quantita, r.gen_codice from dat d "
                            "join dar r on r.progressivo = d.progressivo"),
                ElementsAre("F001|ART|3|410001"));
    EXPECT_EQ(linked.value("select count(*) from doccoll").integer(), 1);
    EXPECT_EQ(value("select situazione from dvt where progressivo = :p", ddt), "evaso");
}

TEST_F(LinkedCompany, TwoUsersIssuingTheDocumentAtOnceCopyItOnce) {
    const int invoice = write_document("FAIV", alfa, Date(2025, 3, 10));
    const QTemporaryDir folder;
    QStringList logs;
    std::vector<std::unique_ptr<QProcess>> workers;
    for (const QString user_code : {"U01", "U02"}) {
        add_user(user_code);
        logs << folder.filePath(user_code + ".log");
        workers.push_back(start_worker({.user = user_code,
                                        .password = password_of(user_code),
                                        .units = 1,
                                        .kinds = {"copy"},
                                        .log = logs.back(),
                                        .wait = true,
                                        .until = Date(2025, 3, 10)}));
    }
    go(workers);
    WorkLog log;
    for (std::size_t index = 0; index < workers.size(); ++index) {
        std::string error;
        EXPECT_TRUE(finished_well(*workers[index], error)) << error;
        log.read(logs[static_cast<qsizetype>(index)]);
    }

    EXPECT_EQ(std::ranges::count_if(log.written, [](const WorkLog::Unit& unit) { return unit.kind == "copy"; }), 1);
    EXPECT_THAT(log.failures, IsEmpty());
    EXPECT_EQ(linked.value("select count(*) from fat").integer(), 1);
    EXPECT_THAT(linked_rows("select progressivo_origine = " + QString::number(invoice) + " from doccoll"),
                ElementsAre("1"));
    EXPECT_EQ(value("select situazione from fvt where progressivo = :p", invoice), "evaso");
}

} // namespace
} // namespace zt::test
