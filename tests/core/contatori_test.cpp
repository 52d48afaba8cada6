#include "core/contatori.h"
#include "core/lotti.h"
#include "core/transazioni.h"
#include "platform/io/files.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

#include <sys/wait.h>
#include <unistd.h>

namespace zt::test {
namespace {

using testing::ElementsAre;

class Counters : public CompanyTest {
protected:
    /// Forks a process that draws from both counters, rolls every third document back, and writes what it kept.
    pid_t start_clerk(const QString& file, int draws) const {
        if (const pid_t child = fork())
            return child;
        QStringList kept;
        try {
            for (int draw = 0; draw < draws; ++draw) {
                sql::Transaction transaction(ARC.arcdit);
                kept << "key " + QString::number(setta_valore_generatore(ARC.arcdit, "mmt_progressivo"));
                const double number = assegna_numerazione(ARC.arcdit, ddt);
                if (draw % 3 == 2)
                    continue;
                transaction.commit();
                kept << "ddt " + QString::number(number);
            }
            io::write_lines(file, kept);
        } catch (const Error& error) {
            qWarning("%s", error.what());
            _exit(1);
        }
        _exit(0);
    }

    const contatore_documenti ddt{"DDT CLIENTI", "A", Date(2026, 3, 10)};
    User user;
};

TEST_F(Counters, EightProcessesGetNoNumberTwiceAndDocumentsHaveNoGap) {
    constexpr int clerks = 8;
    constexpr int draws = 30;
    for (TMyConnection_zt* connection : {&ARC.arc, &ARC.arcsor, &ARC.arcdit})
        connection->disconnect();
    std::vector<pid_t> children;
    children.reserve(clerks);
    for (int clerk = 0; clerk < clerks; ++clerk)
        children.push_back(start_clerk(home(QString::number(clerk)), draws));

    QStringList drawn;
    for (int clerk = 0; clerk < clerks; ++clerk) {
        int status = -1;
        waitpid(children[clerk], &status, 0);
        ASSERT_EQ(status, 0);
        drawn += io::read_lines(home(QString::number(clerk)));
    }
    QStringList expected;
    for (int number = 1; number <= clerks * draws; ++number)
        expected << "key " + QString::number(number);
    for (int number = 1; number <= clerks * draws * 2 / 3; ++number)
        expected << "ddt " + QString::number(number);
    drawn.sort();
    expected.sort();
    EXPECT_EQ(drawn, expected);
}

TEST_F(Counters, ANamedCounterIgnoresCaseAndBelongsToOneCompany) {
    EXPECT_EQ(setta_valore_generatore(ARC.arcdit, "ltm_progressivo"), 1);
    EXPECT_EQ(setta_valore_generatore(ARC.arcdit, "LTM_PROGRESSIVO"), 2);
    EXPECT_EQ(setta_valore_generatore(ARC.arcdit, "ltm_progressivo", "BETA"), 1);
    EXPECT_EQ(setta_valore_generatore(ARC.arc, "ltm_progressivo"), 1);
    EXPECT_THAT(rows("select codice_ditta, valore from arc.prs where codice = 'S_LTM_PROGRESSIVO' order by 1"),
                ElementsAre("|1", "BETA|1", "DEMO|2"));
}

TEST_F(Counters, ALastingErrorRaisesInsteadOfHanging) {
    setta_valore_generatore(ARC.arcdit, "mmt_progressivo");
    ARC.arc.set_session("innodb_lock_wait_timeout", 0);
    int attempts = 0;
    const auto counting = ARC.arc.sending.subscribe([&](const QString& text) { attempts += text.contains("prs"); });
    {
        const sql::Transaction holding(ARC.arcdit);
        ARC.arcdit.execute("update arc.prs set valore = valore");
        EXPECT_THROW(setta_valore_generatore(ARC.arcdit, "mmt_progressivo"), sql::ServerError);
        EXPECT_EQ(std::exchange(attempts, 0), 5);
    }
    as_administrator("drop table arc.prs");
    EXPECT_THROW(setta_valore_generatore(ARC.arcdit, "mmt_progressivo"), sql::ServerError);
    EXPECT_EQ(attempts, 1);
}

TEST_F(Counters, InATransactionOnlyTheNumbersThatMustRunUnbrokenWaitForItsEnd) {
    TMyConnection_zt other(settings());
    other.set_session("innodb_lock_wait_timeout", 1);
    const auto locked_by_the_transaction = [&](const contatore_documenti& counter) {
        try {
            other.execute("select id from cnt where anno = :anno and tipo = :tipo and sottotipo = :serie for update",
                          counter.data.year(), counter.tipo, counter.serie);
            return false;
        } catch (const sql::ServerError& error) {
            return error.number() == sql::ServerError::lock_timeout;
        }
    };
    const contatore_documenti order{"ORDINI CLIENTI", "A", ddt.data};
    {
        const sql::Transaction transaction(ARC.arcdit);
        EXPECT_EQ(assegna_numerazione(ARC.arcdit, order), 1);
        EXPECT_EQ(assegna_numerazione(ARC.arcdit, ddt), 1);
        EXPECT_FALSE(locked_by_the_transaction(order));
        EXPECT_TRUE(locked_by_the_transaction(ddt));
    }
    EXPECT_EQ(assegna_numerazione(ARC.arcdit, order), 2);
    EXPECT_EQ(assegna_numerazione(ARC.arcdit, ddt), 1);
}

TEST_F(Counters, DocumentNumbersRunByYearAndSeriesAndOnlyTheLastGoesBack) {
    EXPECT_EQ(assegna_numerazione(ARC.arcdit, ddt, 0, {.aggiorna = false}), 1);
    EXPECT_EQ(assegna_numerazione(ARC.arcdit, ddt), 1);
    EXPECT_EQ(assegna_numerazione(ARC.arcdit, ddt, 2), 2);
    EXPECT_EQ(assegna_numerazione(ARC.arcdit, {ddt.tipo, "B", ddt.data}), 1);
    EXPECT_EQ(assegna_numerazione(ARC.arcdit, {ddt.tipo, "A", Date(2027, 1, 1)}), 1);
    EXPECT_EQ(assegna_numerazione(ARC.arcdit, {ddt.tipo, "A", {}}, 7), 7);
    storna_numerazione(ARC.arcdit, ddt, 1);
    storna_numerazione(ARC.arcdit, ddt, 2);
    EXPECT_EQ(assegna_numerazione(ARC.arcdit, ddt), 2);
}

TEST_F(Counters, ANumberOrDateOutOfSequenceIsPutToTheUser) {
    const QString never_again = "conferma per non visualizzare più";
    user.expect_message("il progressivo inserito [9 A]", ui::Answer::yes).expect_message(never_again, ui::Answer::no);
    EXPECT_EQ(assegna_numerazione(ARC.arcdit, ddt, 9), 1);
    user.expect_message("archivio contatori [1 A]", ui::Answer::no).expect_message(never_again, ui::Answer::yes);
    EXPECT_EQ(assegna_numerazione(ARC.arcdit, ddt, 9), 9);
    EXPECT_EQ(assegna_numerazione(ARC.arcdit, ddt, 4), 4);

    user.expect_message("[DDT CLIENTI A 10/03/2026]");
    EXPECT_EQ(assegna_numerazione(ARC.arcdit, {ddt.tipo, "A", ddt.data - 1}), 10);
    user.expect_message("assegnato in data superiore");
    const auto drawn = assegna_numerazione_estesa(ARC.arcdit, {ddt.tipo, "A", ddt.data - 2});
    EXPECT_EQ(drawn.numero, 11);
    EXPECT_EQ(drawn.data_precedente, ddt.data - 1);
}

TEST_F(Counters, InATransactionNobodyIsAskedAndTheWarningsComeAfterItsEnd) {
    EXPECT_EQ(assegna_numerazione(ARC.arcdit, ddt), 1);
    {
        const sql::Transaction transaction(ARC.arcdit);
        EXPECT_EQ(assegna_numerazione(ARC.arcdit, ddt, 9), 9);
        EXPECT_EQ(assegna_numerazione(ARC.arcdit, {ddt.tipo, "A", ddt.data - 1}), 10);
        user.expect_message("il progressivo inserito [9 A]\rnon è successivo all'ultimo memorizzato nell'archivio "
                            "contatori [1 A]\rè stato mantenuto")
            .expect_message("[DDT CLIENTI A 10/03/2026]");
    }
    user.wait_until([&] { return user.messages().size() == 2; });
    EXPECT_EQ(assegna_numerazione(ARC.arcdit, ddt), 2);
}

TEST_F(Counters, ANumberIsTakenOnlyByAnotherDocumentOfTheSameYearSeriesAndRevision) {
    add_customer(ARC.arcdit, "C1");
    insert("ovt", {{"progressivo", 41},
                   {"tdo_codice", "ORDV"},
                   {"cli_codice", "C1"},
                   {"tma_codice", "SEDE"},
                   {"tlv_codice", "BASE"},
                   {"tpa_codice", "RD"},
                   {"tva_codice", "EURO"},
                   {"cambio", 1},
                   {"numero_documento", 5},
                   {"serie_documento", "A"},
                   {"data_documento", Date(2026, 12, 31)}});
    const Date day(2026, 1, 1);
    for (const estremi_documento& other : {estremi_documento{"ovt", "A", "", day, 5, 41},
                                           {"ovt", "B", "", day, 5},
                                           {"ovt", "A", "C2", day, 5},
                                           {"ovt", "A", "", day - 1, 5},
                                           {"ovt", "A", "", day, 5, 0, 1},
                                           {"oat", "A", "F1", day, 5},
                                           {"opt", "A", "", day, 5}})
        EXPECT_FALSE(esistenza_documento(other));
    user.expect_message("nel documento con progressivo: 41");
    EXPECT_TRUE(esistenza_documento({"OVT", "A", "C1", day, 5}));
}

using Lots = CompanyTest;

TEST_F(Lots, AutomaticCodesFollowTheCompanysLayout) {
    const Date day(2026, 2, 4);
    add_article(ARC.arcdit, "A1");
    set_company("tipo_codice_lotto_automatico", "anno.prg");
    EXPECT_EQ(assegna_codice_lotto_automatico(day, "A1"), "");

    set_company("codice_lotto_automatico", "si");
    for (const char* code : {"2026.041", "2026.00000007", "2026.9X9", "0abc2600000099"})
        insert("lot", {{"art_codice", "A1"}, {"lotto", code}});
    for (const auto& [kind, code] : std::map<QString, QString>{{"anno.settimana.giorno.progressivo", "2026.06.03.0001"},
                                                               {"anno.giorno.progressivo", "2026.035.0001"},
                                                               {"aamprogressivo", "26B00001"},
                                                               {"anno.progressivo", "2026.00000008"},
                                                               {"anno.prg", "2026.042"},
                                                               {"cm__aaprogressivo", "0___2600000001"}}) {
        set_company("tipo_codice_lotto_automatico", kind);
        EXPECT_EQ(assegna_codice_lotto_automatico(day, "A1"), code);
        const auto layout = formato_codice_lotto(kind).value();
        EXPECT_EQ(layout.lunghezza_prefisso + layout.cifre_contatore, code.size());
    }

    set_company("tipo_codice_lotto_automatico", "anno.prg");
    insert("lot", {{"art_codice", "A1"}, {"lotto", "2026.999"}});
    EXPECT_THROW(assegna_codice_lotto_automatico(day, "A1"), Error);
}

TEST_F(Lots, ALotFromTheReaderGetsItsStockAndExpiry) {
    add_article(ARC.arcdit, "A1", {{"lotti", "si"}});
    lotto_lettore read{.art_codice = "A1",
                       .lotto = "L1",
                       .tma_codice = "SEDE",
                       .quantita = "2,5",
                       .data_scadenza = "05/03/2027",
                       .documento_origine = "movimenti magazzino",
                       .esistenza = "incrementa",
                       .progressivo = 7,
                       .riga = 1,
                       .data_registrazione = today()};
    crea_ltm_lettore(read);
    read.quantita = "due";
    EXPECT_THROW(crea_ltm_lettore(read), Error);
    EXPECT_THAT(rows("select lotto, esistenza, data_scadenza from lot"), ElementsAre("L1|2,5|05/03/2027"));
}

} // namespace
} // namespace zt::test
