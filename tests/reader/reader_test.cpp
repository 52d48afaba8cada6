#include "forms/details/dettagli.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "platform/io/spreadsheet.h"
#include "tests/kit/company/company.h"
#include "tests/kit/python/python.h"
#include "tests/kit/user/user.h"
#include "warehouse/GGLTTERLAS.h"

#include <fcntl.h>
#include <unistd.h>

namespace zt {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Reader : public test::CompanyTest {
protected:
    Reader() {
        for (const char* article : {"A", "B"})
            test::add_article(ARC.arcdit, article);
        io::make_folder(folder);
    }

    /// Code, quantity, price, lot and expiry: columns 1 to 7, or 15, 6, 6, 5, 2, 2 and 4 characters.
    void add_mode(const QString& code, const sql::Values& changes = {}) const {
        sql::Values columns = {{"codice", code}, {"nome_file", file}, {"separatore", ";"}};
        const std::pair<QString, int> fields[] = {{"codice_articolo", 15}, {"quantita", 6},        {"prezzo", 6},
                                                  {"codice_lotto", 5},     {"giorno_scadenza", 2}, {"mese_scadenza", 2},
                                                  {"anno_scadenza", 4}};
        for (int start = 1, column = 0; const auto& [name, length] : fields) {
            columns.insert(columns.end(),
                           {{"inizio_" + name, start}, {"lunghezza_" + name, length}, {name + "_colonna", ++column}});
            start += length;
        }
        const qint64 id = insert("arc.las", columns);
        if (!changes.empty())
            system_database().update("las", id, changes);
    }

    TLTTERLAS& open(const std::function<void(TLTTERLAS&)>& prepare = [](TLTTERLAS&) {}) {
        auto form = ui::create<TLTTERLASINH>();
        prepare(*form);
        return user.open(std::move(form));
    }

    QStringList confirm(TLTTERLAS& form) {
        EXPECT_EQ(user.focus(), "v_conferma");
        user.press("Enter");
        EXPECT_TRUE(form.conferma && !form.is_open());
        QStringList entries;
        for (const voce_letta& v : form.voci)
            entries += QStringList{v.art_codice,           v.quantita,        v.prezzo, v.codice_lotto,
                                   v.data_scadenza.text(), v.codice_originale}
                           .join(' ')
                           .simplified();
        return entries;
    }

    QStringList read(
        const QStringList& lines, const std::function<void(TLTTERLAS&)>& prepare = [](TLTTERLAS&) {}) {
        io::write_lines(file, lines);
        return confirm(open(prepare));
    }

    void expect_refusal(const QString& message) {
        user.expect_message(message);
        TLTTERLAS& form = open();
        EXPECT_EQ(user.focus(), "v_annulla");
        EXPECT_FALSE(user.control("v_conferma").enabled());
        user.press("Enter");
        EXPECT_FALSE(form.conferma || form.is_open());
    }

    QStringList files() const { return QDir(folder).entryList(QDir::Files); }

    const QString folder = home("dati.txt.d");
    const QString file = folder + "/terminale.txt";
    test::User user;
};

TEST_F(Reader, ReadsSeparatedLinesAndReportsTheMalformed) {
    add_mode("CSV");
    io::write_lines(file, {"A;2.5;1,20;L1;5;3;24", "", "B;0;;LOTTO-LUNGO;31;02;24", "A;due", " B ;0,000", "X"});
    user.expect_message("il codice X non è presente nell'anagrafica articoli");
    TLTTERLAS& form = open();
    user.screenshot("reader");
    EXPECT_EQ(user.text("v_anomalie"), "righe con quantità o prezzo non numerici: 4");
    EXPECT_THAT(files(), IsEmpty());
    EXPECT_THAT(confirm(form), ElementsAre("A 2,5 1,20 L1 05/03/2024", "B 1 0 LOTTO", "A due 0", "B 0,000 0", "X 1 0"));
}

TEST_F(Reader, ReadsFixedPositionsAndKeepsEveryFile) {
    const FixedClock clock(DateTime(Date(2024, 3, 5), 14, 7, 9));
    add_mode("FISSO", {{"separatore", ""}, {"mantieni_file", "si"}});
    const QStringList lines = {"A                   2   1.5", "A                   3   1.5", "B"};
    EXPECT_THAT(read(lines, [](TLTTERLAS& form) { form.quantita_zero = true; }),
                ElementsAre("A 2 1,5", "A 3 1,5", "B 0"));
    EXPECT_THAT(read(lines, [](TLTTERLAS& form) { form.somma_voci_uguali = true; }), ElementsAre("A 5 1,5", "B 1 0"));
    EXPECT_THAT(files(), ElementsAre("terminale_letto_DEMO_2024_03_05_14_07_09.txt",
                                     "terminale_letto_DEMO_2024_03_05_14_07_09_2.txt"));
}

TEST_F(Reader, AFileKeptUnderTooLongANameLosesTheEndOfItsOwnNameAndOneThatCannotBeMovedIsReported) {
    const FixedClock clock(DateTime(Date(2024, 3, 5), 14, 7, 9));
    const QString longest = folder + "/" + QString(250, 'n') + ".txt";
    const QString read_as = "_letto_DEMO_2024_03_05_14_07_09";
    add_mode("CSV", {{"mantieni_file", "si"}});
    io::write_lines(longest, {"A;2"});
    user.expect_file_dialog(longest);
    EXPECT_THAT(confirm(open()), ElementsAre("A 2 0"));
    EXPECT_THAT(files(), ElementsAre(QString(220, 'n') + read_as + ".txt"));

    // The next name is taken by a folder: the file stays, and is read all the same.
    io::make_folder(folder + "/" + QString(218, 'n') + read_as + "_2.txt");
    io::write_lines(longest, {"A;3"});
    user.expect_file_dialog(longest).expect_message("prossima lettura");
    EXPECT_THAT(confirm(open()), ElementsAre("A 3 0"));
    EXPECT_TRUE(io::file_exists(longest));
}

TEST_F(Reader, SpreadsheetCellsStayInTheirColumns) {
    const QString workbook = folder + "/terminale.xlsx";
    add_mode("EXCEL", {{"nome_file", workbook}, {"file_excel", "si"}, {"foglio_excel", 1}, {"mantieni_file", "si"}});
    io::write_text(file, "estraneo");
    test::python("import openpyxl, sys\nw = openpyxl.Workbook(); s = w.create_sheet()\n"
                 "s.append(['A', None, 9.5, 'L;1']); s.append(['B', 3]); w.save(sys.argv[1])",
                 {workbook});
    EXPECT_THAT(confirm(open()), ElementsAre("A 1 9,5 L;1", "B 3 0"));
    EXPECT_EQ(io::read_text(file), "estraneo");
    EXPECT_EQ(files().size(), 3);

    io::write_text(workbook, "non è un foglio");
    expect_refusal("terminale.xlsx");
}

TEST_F(Reader, FindsTheArticleByEveryKey) {
    add_mode("CSV");
    test::add_supplier(ARC.arcdit, "F1");
    test::add_article(ARC.arcdit, "PESO",
                      {{"codice_barre_peso", "singolo"},
                       {"codice_barre_inizio_codice", 1},
                       {"codice_barre_caratteri_codice", 4},
                       {"codice_barre_inizio_peso", 5},
                       {"codice_barre_caratteri_peso", 5},
                       {"codice_barre_divisore", 1000},
                       {"codice_alternativo", "ALT"}});
    insert("bar", "art_codice, codice_barre, quantita", {{"A", "PACCO", 12}, {"B", "800", 0}, {"PESO", "2001", 0}});
    insert("arf", {{"frn_codice", "F1"}, {"art_codice", "B"}, {"codice_articolo_fornitore", "FORN"}});
    insert("lot", {{"art_codice", "A"}, {"lotto", "MAT"}});
    for (const char* setting : {"codice_barre_peso", "ricerca_articolo_codice_fornito", "ricerca_articolo_numero_serie",
                                "ricerca_articolo_codice_altern"})
        set_company(setting, "si");
    set_company("case_barcode", "maiuscolo");
    set_company("art_codice_mancante", "B");

    EXPECT_THAT(read({"pacco;2", "pacco", "800;5", "200101250", "forn", "mat", "alt", "l'altro"}),
                ElementsAre("A 24 0", "A 12 0", "B 5 0", "PESO 1,25 0", "B 1 0", "A 1 0", "PESO 1 0", "B 1 0 L'ALTRO"));
    EXPECT_THAT(read({"pacco"}, [](TLTTERLAS& form) { form.codice_sscc = true; }), ElementsAre("pacco 1 0"));
}

TEST_F(Reader, AnUnknownCodeMayBecomeTheSuppliers) {
    add_mode("CSV");
    test::add_supplier(ARC.arcdit, "F1");
    set_company("ricerca_articolo_codice_fornito", "si");
    const auto look_up = [&](const char* code, const char* keys) {
        user.expect_message(QString("considera il codice mancante ") + code, ui::Answer::yes);
        user.expect_form("TVISINH", [this, keys] { user.press(keys); });
    };
    look_up("N1", "Enter");
    look_up("N2", "Esc");
    look_up("N3", "Enter");
    user.expect_message("l'articolo ha già un codice");
    EXPECT_THAT(read({"N1", "N2", "N3", "N1"}, [](TLTTERLAS& form) { form.frn_codice = "F1"; }),
                ElementsAre("A 1 0", "N2 1 0", "A 1 0", "A 1 0"));
    EXPECT_THAT(rows("select frn_codice, art_codice, codice_articolo_fornitore from arf"), ElementsAre("F1|A|N1"));
}

TEST_F(Reader, TheModeIsNamedOrChosen) {
    expect_refusal("non sono state indicate le modalità di lettura dati");
    add_mode("ALTRO", {{"nome_file", ""}});
    user.expect_file_dialog("");
    expect_refusal("non esiste il file dati");

    add_mode("F1");
    EXPECT_THAT(read({"A"}, [](TLTTERLAS& form) { form.frn_codice = "F1"; }), ElementsAre("A 1 0"));
    user.expect_form("TSCELAS", [&] { user.screenshot("reader_modes").press("Enter"); });
    EXPECT_THAT(read({"B"},
                     [](TLTTERLAS& form) {
                         form.codice_terlas = "NESSUNO";
                         form.frn_codice = "F1";
                     }),
                ElementsAre("B 1 0"));

    user.expect_form("TSCELAS", [&] { user.press("Esc"); });
    TLTTERLAS& form = open();
    EXPECT_FALSE(user.control("v_conferma").enabled());
    user.press("Esc");
    EXPECT_FALSE(form.conferma || form.is_open());
}

TEST_F(Reader, TypedCodesGoThroughTheModesFile) {
    add_mode("TASTIERA", {{"periferica_lettura", "file da lettore"}});
    for (const char* separator : {";", ""}) {
        execute("update arc.las set separatore = :separatore", separator);
        user.expect_form("TLETFILE", [&] {
            user.type("A").press("Enter Enter").type("B ").screenshot("reader_typed").press("Ctrl+Enter");
        });
        EXPECT_THAT(confirm(open([](TLTTERLAS& form) { form.quantita_zero = true; })), ElementsAre("A 1 0", "B 1 0"));
    }
    user.expect_form("TLETFILE", [&] { user.type("A").press("Esc"); });
    expect_refusal("non esiste il file dati");
}

TEST_F(Reader, AndroidRowsAreTakenOnlyOnceTheyAreInTheFile) {
    add_mode("ANDROID", {{"periferica_lettura", "android"},
                         {"nome_file", folder + "/manca/android.txt"},
                         {"prezzo_colonna", 0},
                         {"codice_lotto_colonna", 3}});
    test::add_article(ARC.arcdit, "C");
    insert("pickart", "programma, utn_codice, art_codice, quantita, lot_codice",
           {{"pickart", "U1", "A", 2.5, "L1"},
            {"pickart", "U1", "B", 1, ""},
            {"pickart", "U1", "C", 1, "L\r\n2"},
            {"pickart", "U2", "A", 7, ""},
            {"altro", "U1", "A", 9, ""}});
    const auto choose_first_user = [&] { user.expect_form("TVISINH", [&] { user.press("Enter"); }); };
    choose_first_user();
    expect_refusal("android.txt");

    io::make_folder(folder + "/manca");
    choose_first_user();
    // A lot of two lines stays in the line of its row.
    EXPECT_THAT(confirm(open()), ElementsAre("A 2,5 0 L1", "B 1 0", "C 1 0 L 2"));
    EXPECT_THAT(rows("select quantita from pickart order by id"), ElementsAre("7", "9"));
}

TEST_F(Reader, CodesSentInPiecesDownASerialPortArriveWhole) {
    add_mode("SERIALE", {{"periferica_lettura", "porta seriale"}});
    expect_refusal("non sono state settate le porte seriali");

    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    const auto hang_up = qScopeGuard([&] { close(terminal); });
    ASSERT_EQ(unlockpt(terminal), 0);
    insert("arc.ser", {{"codice", "S"},
                       {"porta_01", "/dev/nessuna"},
                       {"porta_03", ptsname(terminal)},
                       {"baudrate_03", "19200"},
                       {"databits_03", "8"},
                       {"parity_03", "None"}});
    expect_refusal("porta seriale non aperta");

    set_user("porta_seriale", ptsname(terminal));
    TLTTERLAS& form = open([](TLTTERLAS& reader) { reader.codice_sscc = true; });
    for (const QByteArray piece : {"\0028001", "234\r", "\n80\xE8", "99\r\nZ"}) {
        const QString before = user.text("Memo1");
        ASSERT_EQ(write(terminal, piece.data(), piece.size()), piece.size());
        user.wait_until([&] { return user.text("Memo1") != before; });
    }
    user.screenshot("reader_serial");
    EXPECT_THAT(confirm(form), ElementsAre("8001234 1 0", "8099 1 0", "Z 1 0"));
}

TEST_F(Reader, FillsTheSerialNumbersOfARow) {
    add_mode("CARLTM99");
    add_mode("ALTRO");
    io::write_lines(file, {"A;;;M1", "A;;;M2"});
    user.expect_form("TCARLTM99INH", [&] {
        user.expect_form("TLTTERLASINH", [&] { user.press("Enter"); }).allow_messages().click("v_lettore");
        user.click("v_annulla");
    });
    EXPECT_FALSE(apri_matricole_riga({"ddt acq", 1, 1}, {.art_codice = "A",
                                                         .tma_codice = "SEDE",
                                                         .tmo_codice = "ACQ",
                                                         .esistenza = "incrementa",
                                                         .data_registrazione = today(),
                                                         .quantita = 3}));
    EXPECT_THAT(rows("select lotto from ltm order by id"), ElementsAre("M1", "M2"));
}

TEST(DemoReader, ReadsAnOldFormatWorkbookInTheInstallationFolder) {
    const test::Company company({.stage = test::Stage::samples});
    test::User user;
    const Variant article = test::Company::value("select min(codice) from art");
    io::write_xls(company.home("terminale.xlsx"), {.rows = {{article, 2.5, Variant(), "L1"}}});
    // The modes are listed by code: the terminal's file of production, then the workbook.
    user.expect_form("TSCELAS", [&] { user.screenshot("reader_demo").press("Down Enter"); });
    const auto& form = user.open<TLTTERLASINH>();
    ASSERT_EQ(form.voci.size(), 1);
    EXPECT_EQ(form.voci[0].quantita_numerica(), 2.5);
    EXPECT_THAT(form.lotti_letti(), ElementsAre("L1"));
}

} // namespace
} // namespace zt
