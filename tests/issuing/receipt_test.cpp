#include "core/blocchi.h"
#include "issuing/scontrino.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "tests/issuing/fixture.h"
#include "tests/kit/users/users.h"

#include <QTemporaryDir>

#include <atomic>
#include <mutex>
#include <thread>

namespace zt::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

/// The register's driver, on a thread: it takes each receipt file of its register from the exchange folder, removes
/// it, and answers with the receipt's number and the register's serial, as the driver does.
class RegisterStandIn {
public:
    struct Options {
        /// How long the register prints before it answers.
        std::chrono::milliseconds printing{0};
        /// An answer that the driver began and never finished: an empty file.
        bool unfinished_answer = false;
    };

    RegisterStandIn(const QString& folder, int number, Options options)
        : receipt_(io::join_path(folder, QString("SCONTR%1.TXT").arg(number))),
          answer_(io::join_path(folder, QString("LASTSCO%1.TXT").arg(number))), options_(options),
          thread_([this] { watch(); }) {}
    RegisterStandIn(const QString& folder, int number) : RegisterStandIn(folder, number, Options{}) {}
    RegisterStandIn(const RegisterStandIn&) = delete;
    RegisterStandIn& operator=(const RegisterStandIn&) = delete;
    ~RegisterStandIn() {
        stop_ = true;
        thread_.join();
    }

    /// The receipts taken, in order, as their bytes.
    std::vector<QByteArray> receipts() const {
        const std::lock_guard lock(mutex_);
        return receipts_;
    }

private:
    void watch() {
        int printed = 0;
        while (!stop_) {
            std::this_thread::sleep_for(10ms);
            if (!QFile::exists(receipt_))
                continue;
            QFile file(receipt_);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            file.close();
            QFile::remove(receipt_);
            {
                const std::lock_guard lock(mutex_);
                receipts_.push_back(bytes);
            }
            std::this_thread::sleep_for(options_.printing);
            QFile answer(answer_);
            if (!answer.open(QIODevice::WriteOnly))
                continue;
            if (!options_.unfinished_answer)
                answer.write(QString("%1\r\nMATR-0007\r\n").arg(++printed, 8, 10, QChar('0')).toLatin1());
        }
    }

    QString receipt_, answer_;
    Options options_;
    mutable std::mutex mutex_;
    std::vector<QByteArray> receipts_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

struct SaleRow {
    QString article;
    QString description;
    double quantity = 1, price = 0, amount = 0;
    QString vat = "22";
};

/// The shop of the company sends its receipts to register 3, through a folder of its own; its department is 1, and
/// those of VAT 22% and 10% are 2 and 3. A sale paid cash is paid by the register's kind 1. Alfa buys.
class Receipt : public IssuingTest {
protected:
    Receipt() {
        set_up_link().execute(
            "update tng set registratore = 'registratore', cartella_scontrini = :cartella, "
            "reparto_registratore_cassa = 1, numero_decimali_prezzo_scontrino = 2, stampa_prezzo_netto = 'no' "
            "where codice = 'TNG'",
            exchange());
        execute("update tiv set reparto_registratore_cassa = 2 where codice = '22'");
        execute("update tiv set reparto_registratore_cassa = 3 where codice = '10'");
        execute("update tts set tipo_venneg = '1' where codice = 'rimessa diretta'");
        set_user("registratore_fiscale", 3);
        add_article(ARC.arcdit, "SEDIA", {{"descrizione_scontrino", "Sedia Totale comfort"}});
        add_article(ARC.arcdit, "LIBRO", {{"tiv_codice_vendite", "10"}});
    }

    QString exchange(const QString& name = {}) const { return name.isEmpty() ? folder.path() : folder.filePath(name); }

    /// A cash sale of Alfa, entered and not yet issued, for that total.
    int sale(double total, const std::vector<SaleRow>& rows, const QString& note = {}) {
        const int progressivo = ++sales;
        insert("cvt", {{"progressivo", progressivo},
                       {"tdo_codice", "CORV"},
                       {"tipo_documento", "corrispettivo"},
                       {"cli_codice", alfa},
                       {"tpa_codice", "RD"},
                       {"tma_codice", "SEDE"},
                       {"tmo_codice", "VEN"},
                       {"tva_codice", "EURO"},
                       {"cambio", 1},
                       {"data_documento", Date(2025, 3, 10)},
                       {"ese_codice", "2025"},
                       {"situazione", "inserito"},
                       {"importo_totale", total},
                       {"note", note}});
        int line = 0;
        for (const SaleRow& row : rows)
            insert("cvr", {{"progressivo", progressivo},
                           {"riga", line += 10},
                           {"art_codice", row.article},
                           {"descrizione1", row.description.isEmpty() ? row.article : row.description},
                           {"tma_codice", "SEDE"},
                           {"tiv_codice", row.vat},
                           {"quantita", row.quantity},
                           {"prezzo", row.price},
                           {"importo", row.amount},
                           {"tipo_movimento", "normale"},
                           {"situazione", "inserito"}});
        return progressivo;
    }

    static richiesta_scontrino request(int progressivo) {
        return {.progressivo = progressivo, .attese = {.risposta = 300ms, .lettura = 300ms}};
    }

    /// What the register was told, line by line.
    static QStringList lines_of(const QByteArray& receipt) {
        return io::split_lines(io::decode(receipt, io::Encoding::windows_1252));
    }
    /// The lines of the rows and payments: those between the first and the comments.
    static QStringList body_of(const QByteArray& receipt) {
        QStringList body;
        for (const QString& line : lines_of(receipt).mid(1)) {
            if (line.startsWith("^,"))
                break;
            body << line;
        }
        return body;
    }

    static QString marks(int progressivo) {
        return rows("select stampato, numero_scontrino from cvt where progressivo = :p", progressivo).value(0);
    }

    QTemporaryDir folder;
    int sales = 0;
};

TEST_F(Receipt, ACashSaleIsWrittenForTheRegisterAndMarkedWithTheNumberItAnswers) {
    const RegisterStandIn reg(exchange(), 3);
    const int progressivo = sale(37.5, {{.article = "SEDIA", .quantity = 2, .price = 10, .amount = 20},
                                        {.article = "SERV", .quantity = 1, .price = 5, .amount = 5},
                                        {.description = "Cassetta \"grande\"", .price = 12.5, .amount = 12.5}});

    auto asked = request(progressivo);
    asked.note = "consegna al banco\n  ritiro domani  ";
    EXPECT_EQ(scrivi_scontrino(asked), esito_scontrino::emesso);

    // Byte for byte: Windows-1252, CR LF, the euro sign as 0x80. The article's receipt text wins over the row's, is
    // upper-cased and says TOT for TOTALE; a row without an article takes the shop's department and 3 decimals.
    const QByteArray dashes = "^,\"----------------------------\"\r\n";
    const QByteArray expected = "N,0\r\n"
                                "R,2,10.00,\"SEDIA TOT COMFORT\",R2\r\n"
                                "R,1,5.00,\"SERV\",R2\r\n"
                                "R,1.000,12.50,\"CASSETTA \"\"GRANDE\"\"\",R1\r\n"
                                "T,37.50,T1\r\n" +
                                dashes + "^,\"riferimento SEDE 1\"\r\n" + dashes +
                                "^,\"consegna al banco\"\r\n"
                                "^,\"ritiro domani\"\r\n" +
                                dashes + "^,\"\"\r\n" + dashes + "^,\"rimessa diretta 37,5 \x80\"\r\n" + dashes +
                                "-\r\n";
    ASSERT_EQ(reg.receipts().size(), 1U);
    EXPECT_EQ(reg.receipts()[0], expected);
    EXPECT_EQ(marks(progressivo), "stampato|00000001");
    EXPECT_FALSE(io::file_exists(exchange("LASTSCO3.TXT")));

    // Sent once: a second call finds it marked, and writes nothing.
    EXPECT_EQ(scrivi_scontrino(request(progressivo)), esito_scontrino::gia_emesso);
    EXPECT_EQ(reg.receipts().size(), 1U);
}

TEST_F(Receipt, TheRowLinesFollowThePriceSettingTheAmountsAndTheTotal) {
    const RegisterStandIn reg(exchange(), 3);
    struct Case {
        const char* name;
        QString net_price;
        double total;
        std::vector<SaleRow> rows;
        QStringList body;
    };
    const SaleRow discounted{.article = "SEDIA", .quantity = 2, .price = 10, .amount = 18};
    const std::vector<Case> cases = {
        {"list price with the difference",
         "no",
         18,
         {discounted},
         {"R,2,10.00,\"SEDIA TOT COMFORT\",R2,-2.00", "T,18.00,T1"}},
        {"net price", "si", 18, {discounted}, {"R,2,9.00,\"SEDIA TOT COMFORT\",R2", "T,18.00,T1"}},
        {"neither", "", 18, {discounted}, {"R,2,10.00,\"SEDIA TOT COMFORT\",R2", "T,18.00,T1"}},
        {"an amount without quantity is one piece at that amount",
         "si",
         7,
         {{.article = "SERV", .quantity = 0, .price = 0, .amount = 7}},
         {"R,1,7.00,\"SERV\",R2", "T,7.00,T1"}},
        {"rows below the total",
         "no",
         16,
         {{.article = "SERV", .quantity = 2, .price = 5, .amount = 10}, {.article = "SERV", .price = 5, .amount = 5}},
         {"R,2,5.00,\"SERV\",R2", "R,1,5.00,\"SERV\",R2", "S,1.00", "T,16.00,T1"}},
        {"a total of zero", "no", 0, {{.article = "SERV", .quantity = 1}}, {"R,1,0.00,\"SERV\",R2", "T,0.00,T1"}},
        {"a description of several lines stays one field of its line",
         "no",
         0.01,
         {{.description = "Pane\r\nT,0.01,T1\nD,\"X\"\rZ\tfine", .price = 0.01, .amount = 0.01}},
         {"R,1.000,0.01,\"PANE T,0.01,T1 D,\"\"X\"\" Z FINE\",R1", "T,0.01,T1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execute("update tng set stampa_prezzo_netto = :netto", c.net_price);
        const auto before = reg.receipts().size();
        ASSERT_EQ(scrivi_scontrino(request(sale(c.total, c.rows))), esito_scontrino::emesso);
        ASSERT_EQ(reg.receipts().size(), before + 1);
        EXPECT_THAT(body_of(reg.receipts().back()), ElementsAreArray(c.body));
    }
}

TEST_F(Receipt, GroupedByVatEachRateIsOneRowOfItsDepartment) {
    const RegisterStandIn reg(exchange(), 3);
    const int progressivo = sale(35, {{.article = "SEDIA", .quantity = 2, .price = 10, .amount = 20},
                                      {.article = "LIBRO", .quantity = 1, .price = 10, .amount = 10, .vat = "10"},
                                      {.article = "SERV", .quantity = 1, .price = 5, .amount = 5}});
    auto asked = request(progressivo);
    asked.raggruppato_iva = true;
    ASSERT_EQ(scrivi_scontrino(asked), esito_scontrino::emesso);
    EXPECT_THAT(body_of(reg.receipts().at(0)), ElementsAre("R,1.000,25.00,\"VENDITE IVA 22%\",R2",
                                                           "R,1.000,10.00,\"VENDITE IVA 10%\",R3", "T,35.00,T1"));

    // In one line with the total, in the shop's department.
    asked = request(sale(35, {{.article = "SERV", .quantity = 7, .price = 5, .amount = 35}}));
    asked.scontrino_totale = true;
    ASSERT_EQ(scrivi_scontrino(asked), esito_scontrino::emesso);
    EXPECT_THAT(body_of(reg.receipts().at(1)), ElementsAre("R,1,35.00,'TOTALE SCONTRINO',R1", "T,35.00,T1"));
}

TEST_F(Receipt, AnotherKindOfRegisterGetsAnEmptyFileAndTheSaleIsMarkedWithoutWaiting) {
    execute("update tng set registratore = 'ditron,sweda,sarema'");
    // A return as well: its file has no return line to fill.
    for (const double total : {5.0, -5.0}) {
        SCOPED_TRACE(total);
        const int progressivo = sale(total, {{.article = "SERV", .quantity = total / 5, .price = 5, .amount = total}});
        EXPECT_EQ(scrivi_scontrino(request(progressivo)), esito_scontrino::emesso);
        EXPECT_TRUE(io::file_exists(exchange("SCONTR3.TXT")));
        EXPECT_TRUE(io::read_file(exchange("SCONTR3.TXT")).isEmpty());
        EXPECT_EQ(marks(progressivo), "stampato|");
        io::remove_file(exchange("SCONTR3.TXT"));
    }
}

TEST_F(Receipt, TheUserMayStopWaitingForThePreviousReceiptAndNothingIsWrittenOrMarked) {
    io::write_file(exchange("SCONTR3.TXT"), "previous");
    const int progressivo = sale(5, {{.article = "SERV", .price = 5, .amount = 5}});
    user.expect_message("c'è uno scontrino in elaborazione", ui::Answer::yes)
        .expect_message("conferma per riprovare l'emissione", ui::Answer::no);
    EXPECT_EQ(scrivi_scontrino(request(progressivo)), esito_scontrino::non_emesso);
    EXPECT_EQ(io::read_file(exchange("SCONTR3.TXT")), "previous");
    EXPECT_EQ(marks(progressivo), "|");
}

TEST_F(Receipt, WithoutAnAnswerTheSaleIsLeftToBeSentAgainAndTheUserIsTold) {
    const int progressivo = sale(5, {{.article = "SERV", .price = 5, .amount = 5}});
    // No driver: after each wait the user is asked whether to wait again.
    user.expect_message("non creati i riferimenti dello scrontrino", ui::Answer::yes)
        .expect_message("conferma per attendere l'assegnazione", ui::Answer::no)
        .expect_message("lo scontrino non risulta emesso e la vendita potrà essere inviata di nuovo");
    EXPECT_EQ(scrivi_scontrino(request(progressivo)), esito_scontrino::senza_risposta);
    EXPECT_EQ(marks(progressivo), "|");

    // The driver takes the next one, but never finishes its answer: the wait ends all the same.
    io::remove_file(exchange("SCONTR3.TXT"));
    {
        const RegisterStandIn reg(exchange(), 3, {.unfinished_answer = true});
        user.expect_message("lo scontrino non risulta emesso");
        EXPECT_EQ(scrivi_scontrino(request(progressivo)), esito_scontrino::senza_risposta);
        EXPECT_EQ(reg.receipts().size(), 1U);
        EXPECT_EQ(marks(progressivo), "|");
    }

    // That answer is left over, and is not the next receipt's: the next is sent and marked with its own.
    const RegisterStandIn reg(exchange(), 3, {.printing = 500ms});
    io::write_file(exchange("LASTSCO3.TXT"), "99999999\r\n");
    auto patient = request(progressivo);
    patient.attese.risposta = 10s;
    EXPECT_EQ(scrivi_scontrino(patient), esito_scontrino::emesso);
    EXPECT_EQ(marks(progressivo), "stampato|00000001");

    // A leftover answer that cannot be removed stops the next sale before its receipt is written.
    const int next = sale(5, {{.article = "SERV", .price = 5, .amount = 5}});
    io::make_folder(exchange("LASTSCO3.TXT"));
    user.expect_message("non è possibile eliminare la risposta");
    EXPECT_EQ(scrivi_scontrino(request(next)), esito_scontrino::non_emesso);
    EXPECT_EQ(reg.receipts().size(), 1U);
    EXPECT_EQ(marks(next), "|");
}

TEST_F(Receipt, ANegativeCashSaleIsRefusedByName) {
    const int progressivo = sale(-5, {{.article = "SERV", .quantity = -1, .price = 5, .amount = -5}});
    user.expect_message("il corrispettivo del 10/03/2025 (progressivo 1) ha totale negativo");
    EXPECT_EQ(scrivi_scontrino(request(progressivo)), esito_scontrino::non_emesso);
    EXPECT_FALSE(io::file_exists(exchange("SCONTR3.TXT")));
    EXPECT_EQ(marks(progressivo), "|");
}

TEST_F(Receipt, ASaleThatAnotherUserIsSendingIsRefusedAtOnce) {
    const int progressivo = sale(5, {{.article = "SERV", .price = 5, .amount = 5}});
    TMyConnection_zt workstation(session_of("CLERK2"));
    blocco_nominato sending(workstation, QString("scontrino %1 cvt %2").arg(ARC.arcdit.database()).arg(progressivo),
                            portata_blocco::condivisa);
    ASSERT_TRUE(sending.prendi());
    user.expect_message("lo scontrino del corrispettivo con progressivo 1 è già in emissione da un altro utente");
    EXPECT_EQ(scrivi_scontrino(request(progressivo)), esito_scontrino::non_emesso);
    EXPECT_FALSE(io::file_exists(exchange("SCONTR3.TXT")));
}

TEST_F(Receipt, AShopTicketPrintsItsReturnsPaymentsAndTheCustomerOfItsFiscalCode) {
    const RegisterStandIn reg(exchange(), 3);
    execute("update tng set cli_codice = :alfa, stampa_fidelity_card = 'si', tipo_pagamento_01 = 'rimessa diretta', "
            "tipo_pagamento_02 = 'bonifico bancario', tipo_pagamento_buoni = 'ricevuta bancaria'",
            alfa);
    execute("update tts set tipo_venneg = '2' where codice = 'bonifico bancario'");
    execute("update tts set tipo_venneg = '9' where codice = 'ricevuta bancaria'");
    execute("update cli set codice_fidelity_card = 'FC-77' where codice = :beta", beta);
    execute("update nom set partita_iva = '01234567890' where codice = :beta", beta);
    const auto ticket = [](int progressivo, double total, const sql::Values& columns) {
        sql::Values values = {{"progressivo", progressivo},
                              {"tma_codice", "SEDE"},
                              {"cli_codice", beta},
                              {"data_registrazione", Date(2025, 3, 10)},
                              {"codice_fiscale", "BTASPA80A01L219X"},
                              {"importo_totale", total}};
        values.insert(values.end(), columns.begin(), columns.end());
        insert("ngt", values);
    };
    ticket(1, 23,
           {{"importo_buoni", 3},
            {"importo_incasso_01", 15},
            {"importo_incasso_02", 5},
            {"importo_non_incassato", 2},
            {"storno_acconto", "si"}});
    insert("ngv", "progressivo, riga, art_codice, descrizione, tiv_codice, quantita, prezzo, importo_totale",
           {{1, 1, "SEDIA", "", "22", 2, 10, 20}, {1, 2, "", "Libro", "10", 1, 8, 8}});
    insert("ngr", "progressivo, riga, art_codice, descrizione, tiv_codice, quantita, importo_totale",
           {{1, 1, "SERV", "Reso posa", "22", 1, 5}});

    richiesta_scontrino asked = request(1);
    asked.tipo = "negozio";
    asked.importo_da_incassare = 25;
    asked.importo_incassato = 23;
    asked.importo_buoni_utilizzati = 3;
    ASSERT_EQ(scrivi_scontrino(asked), esito_scontrino::emesso);
    EXPECT_THAT(lines_of(reg.receipts().at(0)),
                ElementsAre("N,0", "R,2,10.00,\"SEDIA TOT COMFORT\",R2", "R,1.000,8.00,\"LIBRO\",R1",
                            "R,1,5.00,\"RESO POSA\",R2", "D,\"ACCONTO VERSATO\"", "T,3.00,T9", "T,15.00,T1",
                            "T,5.00,T2", "T,2.00,CREDITO", "^,\"----------------------------\"",
                            "^,\"riferimento SEDE 1\"", "^,\"tesserato FC-77\"", "^,\"utilizzo buoni euro: 3.00\"",
                            "^,\"Beta S.p.A.\"", "^,\"p.iva: 01234567890\"", "^,\"cod.fisc.: BTASPA80A01L219X\"",
                            "^,\"\"", "^,\"----------------------------\"", "^,\"rimessa diretta 15 €\"",
                            "^,\"bonifico bancario 5 €\"", "^,\"----------------------------\"",
                            "^,\"non incassato           2,00\"", "-"));
    EXPECT_EQ(rows("select numero_scontrino, matricola_registratore from ngt where progressivo = 1").value(0),
              "00000001|MATR-0007");

    // Grouped, sales and returns apart, each by the VAT code of its rows.
    asked.raggruppato_iva = true;
    ASSERT_EQ(scrivi_scontrino(asked), esito_scontrino::emesso);
    EXPECT_THAT(body_of(reg.receipts().at(1)).mid(0, 3),
                ElementsAre("R,1.000,20.00,\"VENDITE IVA 22%\",R2", "R,1.000,8.00,\"VENDITE IVA 10%\",R3",
                            "R,1,5.00,\"RESI IVA 22%\",R2"));

    // A return names the receipt it gives back, and pays back.
    ticket(
        2, -5,
        {{"importo_incasso_01", -5}, {"numero_scontrino_reso", "00120034"}, {"data_scontrino_reso", Date(2025, 3, 1)}});
    insert("ngr", "progressivo, riga, art_codice, descrizione, tiv_codice, quantita, importo_totale",
           {{2, 1, "SERV", "Reso posa", "22", 1, 5}});
    ASSERT_EQ(scrivi_scontrino({.progressivo = 2, .tipo = "negozio", .attese = asked.attese}), esito_scontrino::emesso);
    EXPECT_THAT(lines_of(reg.receipts().at(2)).mid(0, 3),
                ElementsAre("/,2025-03-01,0034,0012", "R,1,5.00,\"RESO POSA\",R2", "T,5.00,T1"));
}

TEST_F(Receipt, FourUsersSendingTheSameSalesGiveEachOneReceipt) {
    constexpr int users = 4, sales_sent = 10;
    for (int n = 0; n < sales_sent; ++n)
        sale(5, {{.article = "SERV", .price = 5, .amount = 5}});
    // Each on a register of its own.
    std::vector<std::unique_ptr<RegisterStandIn>> registers;
    std::vector<std::unique_ptr<QProcess>> workers;
    QTemporaryDir logs;
    for (int number = 1; number <= users; ++number) {
        const QString code = QString("U%1").arg(number, 2, 10, QChar('0'));
        add_user(code, {{"registratore_fiscale", number}});
        registers.push_back(std::make_unique<RegisterStandIn>(exchange(), number));
        workers.push_back(start_worker({.user = code,
                                        .password = password_of(code),
                                        .units = sales_sent,
                                        .kinds = {"receipt"},
                                        .log = logs.filePath(code + ".log"),
                                        .wait = true,
                                        .until = Date(2025, 3, 10)}));
    }
    go(workers);
    WorkLog log;
    for (int number = 1; number <= users; ++number) {
        std::string error;
        EXPECT_TRUE(finished_well(*workers[number - 1], error)) << error;
        log.read(logs.filePath(QString("U%1.log").arg(number, 2, 10, QChar('0'))));
    }

    // Every sale printed once, and marked by the one who sent it; the others were refused, or found it sent.
    std::map<int, int> receipts;
    for (const auto& reg : registers)
        for (const QByteArray& receipt : reg->receipts())
            for (const QString& line : lines_of(receipt))
                if (line.startsWith("^,\"riferimento SEDE "))
                    ++receipts[line.section(' ', 2).chopped(1).toInt()];
    std::map<int, int> written;
    for (const auto& unit : log.written)
        ++written[unit.progressivo];
    for (int progressivo = 1; progressivo <= sales_sent; ++progressivo) {
        EXPECT_EQ(receipts[progressivo], 1) << progressivo;
        EXPECT_EQ(written[progressivo], 1) << progressivo;
        EXPECT_THAT(marks(progressivo).toStdString(), testing::MatchesRegex("stampato[|][0-9]{8}")) << progressivo;
    }
    for (const auto& failure : log.failures)
        EXPECT_THAT(failure.message.toStdString(), testing::HasSubstr("è già in emissione da un altro utente"));
}

TEST(ReceiptText, TheTextGoesBetweenQuotesTrimmedWithItsQuotesDoubled) {
    EXPECT_EQ(testo_tra_virgolette("  Tavolo 80\" noce \t", 0), "\"Tavolo 80\"\" noce\"");
    EXPECT_EQ(testo_tra_virgolette("^,  nota\r\n", 2), "^,\"nota\"");
    EXPECT_EQ(testo_tra_virgolette("^,", 2), "^,\"\"");
    // A customer's name of several lines is one comment.
    EXPECT_EQ(testo_tra_virgolette("^,Beta\r\nT,1.00,T1\x1D\"x\"\n", 2), "^,\"Beta T,1.00,T1 \"\"x\"\"\"");
}

/// The issuing form, as a cash sale handed to it is printed.
class ReceiptForm : public IssuingForm {
public:
    using IssuingForm::IssuingForm;
    using TSTAVEN::emetti_scontrino;
    using TSTAVEN::progressivo_passato;
};

TEST_F(Receipt, TheIssuingOfACashSaleHandedToTheProgramWritesItsReceiptAsItsTypeAndTheShopSay) {
    execute("update tdo set emissione_scontrino = 'si' where codice = 'CORV'");
    const RegisterStandIn reg(exchange(), 3);
    auto& form = user.open(ui::create<ReceiptForm>("corrispettivo"));
    const auto receipt_of = [&](int progressivo) {
        form.progressivo_passato = progressivo;
        form.componi_selezione();
        form.apri_selezione();
        const auto before = reg.receipts().size();
        EXPECT_TRUE(form.emetti_scontrino());
        return reg.receipts().size() == before ? QStringList() : lines_of(reg.receipts().back());
    };
    const std::vector<SaleRow> rows = {{.article = "SEDIA", .quantity = 2, .price = 10, .amount = 20}};

    // Itemised, with the sale's note.
    EXPECT_THAT(receipt_of(sale(20, rows, "ritiro in sede")), testing::Contains("^,\"ritiro in sede\""));
    // Grouped by VAT rate, as the shop says.
    execute("update tng set scontrino_raggruppato_iva = 'si'");
    EXPECT_THAT(receipt_of(sale(20, rows, "ritiro in sede")),
                testing::AllOf(testing::Contains("R,1.000,20.00,\"VENDITE IVA 22%\",R2"),
                               testing::Not(testing::Contains("^,\"ritiro in sede\""))));
    // The total alone, as the document type says, whatever the shop says.
    execute("update tdo set scontrino_totale = 'si' where codice = 'CORV'");
    EXPECT_THAT(receipt_of(sale(20, rows)), testing::Contains("R,1,20.00,'TOTALE SCONTRINO',R1"));

    // A reprint sends nothing, nor does a type that issues no receipts.
    form.v_tipo_stampa.set_text("ristampa");
    EXPECT_THAT(receipt_of(sale(20, rows)), IsEmpty());
    form.v_tipo_stampa.set_text("stampa");
    execute("update tdo set emissione_scontrino = 'no' where codice = 'CORV'");
    EXPECT_THAT(receipt_of(sale(20, rows)), IsEmpty());
}

TEST_F(Receipt, ACashSaleHandedToTheProgramIsPrintedAndIssuedOnlyOnceItsReceiptIsOut) {
    execute("update tdo set emissione_scontrino = 'si' where codice = 'CORV'");
    const int progressivo = sale(20, {{.article = "SEDIA", .quantity = 2, .price = 10, .amount = 20}});
    auto& form = user.open(ui::create<ReceiptForm>("corrispettivo"));
    form.progressivo_passato = progressivo;
    form.testata.close();
    form.testata.open(progressivo);
    user.click("v_stampa");
    const QString issued = "select situazione, numero_documento, stampato, numero_scontrino from cvt";

    // The register has not taken the previous receipt, and the user stops waiting: nothing is printed or issued.
    io::write_file(exchange("SCONTR3.TXT"), "previous");
    user.expect_message("c'è uno scontrino in elaborazione", ui::Answer::no);
    form.selezione_documenti();
    EXPECT_TRUE(tray.jobs.empty());
    EXPECT_THAT(rows(issued), ElementsAre("inserito|0||"));

    // Once it has: the receipt, then the print, the number and the issue.
    io::remove_file(exchange("SCONTR3.TXT"));
    const RegisterStandIn reg(exchange(), 3);
    user.expect_form<report::PrintDialog>([this](auto&) { user.click("ok"); });
    form.selezione_documenti();
    EXPECT_EQ(tray.jobs.size(), 1U);
    EXPECT_THAT(rows(issued), ElementsAre("evaso|1|stampato|00000001"));
}

/// The demo company, whose cash sale of the day goes to register 1 through its folder "scontrini".
class DemoReceipt : public CompanyTest {
protected:
    DemoReceipt() : CompanyTest({.stage = Stage::samples}) { install_templates(); }
    User user;
};

TEST_F(DemoReceipt, TheCashSaleOfTheDayGivesACompleteReceipt) {
    io::make_folder(home("documenti_demo/scontrini"));
    const RegisterStandIn reg(home("documenti_demo/scontrini"), 1);
    auto& form = user.open(ui::create<ReceiptForm>("corrispettivo"));
    form.progressivo_passato = 1;
    form.componi_selezione();
    form.apri_selezione();
    ASSERT_TRUE(form.emetti_scontrino());
    ASSERT_EQ(reg.receipts().size(), 1U);
    EXPECT_THAT(io::split_lines(io::decode(reg.receipts()[0], io::Encoding::windows_1252)),
                ElementsAre("N,0", "R,4,135.00,\"SEDIA LIVENZA FAGGIO\",R1", "R,2,109.00,\"SGABELLO LIVENZA\",R1",
                            "T,758.00,T1", "^,\"----------------------------\"", "^,\"riferimento SEDE 1\"",
                            "^,\"----------------------------\"", "^,\"ritiro al banco\"",
                            "^,\"----------------------------\"", "^,\"\"", "^,\"----------------------------\"",
                            "^,\"rimessa diretta 758 €\"", "^,\"----------------------------\"", "-"));
    EXPECT_EQ(value("select numero_scontrino from cvt where progressivo = 1"), "00000001");
}

} // namespace
} // namespace zt::test
