#include "core/arc.h"
#include "core/contatori.h"
#include "documents/GGIMPDOCVEN.h"
#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

#include <QWidget>

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;

/// 16 June 2025, unattended: the import's messages go to its log. Article B sells at 10 % VAT; orders are at number 6.
class SalesImport : public CompanyTest {
protected:
    SalesImport() {
        work_in_year(2025);
        sessione.schedulato = true;
        add_article(ARC.arcdit, "B", {{"tiv_codice_vendite", "10"}});
        set_company("tiv_codice_vendite_art", "22");
        execute("delete from tsm");
        insert("tsm", {{"codice", "S10"}, {"descrizione", "10"}, {"percentuale_01", 10}, {"percentuale_totale", 90}});
        const QString serie = value("select numerazione from tdo where codice = 'ORDV'").text();
        (void)assegna_numerazione(ARC.arcdit, {.tipo = "ORDINI CLIENTI", .serie = serie, .data = today()}, 6,
                                  {.avvisi = false});
        io::make_folder(sessione.cartella_documenti_ditta);
    }

    /// Imports these lines, and gives what the run added to the log, less its two opening lines.
    QStringList import(const QStringList& lines) {
        io::write_lines(io::join_path(sessione.cartella_documenti_ditta, "DOCVEN.TXT"), lines);
        const QString log = io::join_path(sessione.cartella_documenti_ditta, "log_importazione_documenti.txt");
        const int before = io::file_exists(log) ? static_cast<int>(io::read_lines(log).size()) : 0;
        importazione_docven importazione{ARC.arcsor, ARC.arcdit};
        importazione.importa();
        const QStringList written = io::read_lines(log).mid(before);
        EXPECT_EQ(written.value(0), "---");
        EXPECT_EQ(written.value(1), "trasferimento del: 16/06/2025 12.00.00");
        return written.mid(2);
    }

    /// The closing lines, each count with its noun in the singular for one.
    static QStringList summary(int customers, int articles, int documents, int rows) {
        const auto count = [](int n, const char* one, const char* many) {
            return QString::number(n) + ' ' + (n == 1 ? one : many);
        };
        return {"sono stati importati", count(customers, "cliente", "clienti"), count(articles, "articolo", "articoli"),
                count(documents, "documento", "documenti") + " con " + count(rows, "riga", "righe")};
    }

    const QStringList order{R"("C";"K1";"Delta-Nord S.p.A.";"";"Via Po 3";"20100";"Milano";"MI";"IT";"04512370984")",
                            R"("A";"V10";"Vite inox";"";"PZ")",
                            R"("T";"ORDV";"";"SEDE";"";"";"16/06/2025";"";"K1";"PO-881")",
                            R"("R";"V10";"Vite inox";"";"12";"7,35";"";"10")",
                            R"("R";"B";"";"";"3";"19,99")",
                            R"("R";"";"Consegna al piano")",
                            R"("P")"};
    FixedClock clock{Date(2025, 6, 16)};
};

TEST_F(SalesImport, AnOrderWithItsNewCustomerAndArticleIsImportedOnce) {
    EXPECT_THAT(import(order),
                ElementsAre("sono stati importati", "1 cliente", "1 articolo", "1 documento con 3 righe"));
    EXPECT_THAT(rows("select numero_documento, cli_codice, riferimento, importo_totale_imponibile, importo_totale_iva, "
                     "importo_totale from ovt"),
                ElementsAre("7|K1|PO-881|139,35|23,46|162,81"));
    EXPECT_THAT(rows("select riga, art_codice, descrizione1, importo, tiv_codice from ovr order by riga"),
                ElementsAre("10|V10|Vite inox|79,38|22", "20|B|B|59,97|10", "30||Consegna al piano|0|"));
    EXPECT_THAT(rows("select tiv_codice, importo_iva from ovi order by tiv_codice"), ElementsAre("10|6", "22|17,46"));
    EXPECT_THAT(rows("select partita_iva from nom where codice = 'K1'"), ElementsAre("04512370984"));

    const QString key = value("select progressivo from ovt").text();
    EXPECT_THAT(
        import(order),
        testing::ElementsAreArray(
            QStringList{"il documento [ordine riferimento: PO-881] esiste già con il progressivo [" + key + "]"} +
            summary(0, 0, 0, 0)));
    EXPECT_EQ(count("ovt"), 1);
}

TEST_F(SalesImport, AFailedCheckWritesNothing) {
    add_customer(ARC.arcdit, "K");
    struct example {
        QStringList lines;
        const char* message;
    };
    const example examples[] = {
        {{R"("T";"NONE";"";"";"";"";"16/06/2025";"";"K")", R"("P")"}, "codice documento [NONE] inesistente"},
        {{R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K")", R"("R";"V20";"Vite")", R"("A";"V20";"Vite")", R"("P")"},
         "articolo [V20] inesistente"},
        {{R"("T";"FAIV";"";"";"";"";"31/12/2024";"";"K")"},
         "data  [31/12/2024] fuori dai limiti dell'esercizio fiscale"},
        {{R"("T";"ORDV";"";"";"";"";"31/02/2025";"";"K")"}, "linea 1 del file: data documento [31/02/2025] non valida"},
        {{R"("A";"";"Senza codice")"}, "record dell'articolo [Senza codice] senza codice"},
        {{R"("C";"";"Senza codice")"}, "record del cliente [Senza codice] senza codice"},
        {{R"("C";"K9";"Nuovo")" + QString(R"(;"")").repeated(23) + R"(;"31/02/2025")"},
         "linea 1 del file: data esenzione iva [31/02/2025] non valida"},
        {{R"("T";"ORDV";"";"NOWH";"";"";"16/06/2025";"";"K")"}, "codice deposito [NOWH] inesistente"},
        {{R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K")", R"("R";"B";"";"";"1";"1";"";"";"";"";"";"regalo")"},
         "tipo movimento [regalo] non consentito"},
        // A document is a header, its rows and a footer.
        {{R"("R";"B";"";"";"1";"1")", R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K")", R"("P")"},
         "la riga della linea 1 non segue una testata"},
        {{R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K")", R"("R";"B";"";"";"1";"1")",
          R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K")", R"("P")"},
         "il documento della linea 1 non ha il record di piede"},
        {{R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K")", R"("P")", R"("P")"},
         "il piede della linea 3 non segue una testata"},
        {{R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K")", R"("R";"B";"";"";"1";"1")"},
         "il documento della linea 1 non ha il record di piede"},
        // Numbers that no column holds.
        {{R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K")", R"("R";"B";"";"";"1000000000000";"1")", R"("P")"},
         "linea 2 del file: quantità [1000000000000] fuori dai limiti"},
        {{R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K")", R"("R";"B";"";"";"2000000";"500000")", R"("P")"},
         "importo della riga [1000000000000] fuori dai limiti"},
        // A number that does not convert, and a line cut inside a field, are not read as 0 or as the field's start.
        {{R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K")", R"("R";"B";"";"";"1x";"1")", R"("P")"},
         "linea 2 del file: quantità [1x] non è un numero"},
        {{R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K")", R"("R";"B";"";"";"3";"19,9)", R"("P")"},
         "linea 2 del file: prezzo senza le virgolette di chiusura: la linea è interrotta"},
        // A new customer lets its own code pass, not another one.
        {{R"("C";"K9";"Nuovo")", R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K9")", R"("P")",
          R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"GHOST")", R"("P")"},
         "cliente [GHOST] inesistente"},
    };
    for (const example& e : examples) {
        SCOPED_TRACE(e.message);
        EXPECT_EQ(import(e.lines), QStringList{e.message} + summary(0, 0, 0, 0));
    }
    EXPECT_EQ(count("ovt"), 0);
    EXPECT_EQ(count("cli where codice = 'K9'"), 0);
}

TEST_F(SalesImport, OnlyTheSameTypeNumberAndReferenceMakeADuplicate) {
    add_customer(ARC.arcdit, "K");
    // Without reference, and with a number that another type of the family has.
    const QStringList first{R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K";"")", R"("R";"B";"";"";"1";"2")", R"("P")"};
    EXPECT_EQ(import(first), summary(0, 0, 1, 1));
    EXPECT_EQ(import(first), summary(0, 0, 1, 1));
    EXPECT_THAT(rows("select numero_documento from ovt order by numero_documento"), ElementsAre("7", "8"));

    insert("tdo",
           {{"codice", "ORD2"}, {"descrizione", "Ordine web"}, {"tipo_documento", "ordine"}, {"numerazione", "W"}});
    const QStringList two{R"("T";"ORDV";"";"";"";"";"16/06/2025";"7";"K";"")", R"("R";"B";"";"";"1";"2")", R"("P")",
                          R"("T";"ORD2";"";"";"";"";"16/06/2025";"7";"K";"")", R"("R";"B";"";"";"1";"3")", R"("P")"};
    const QString key = value("select progressivo from ovt where numero_documento = 7").text();
    EXPECT_EQ(import(two), QStringList{"il documento [ordine n. 7] esiste già con il progressivo [" + key + "]"} +
                               summary(0, 0, 1, 1));
    EXPECT_THAT(
        rows("select tdo_codice, numero_documento, importo_totale_imponibile from ovt where tdo_codice = 'ORD2'"),
        ElementsAre("ORD2|7|3"));
}

// Each record is read on its own, in both passes: a short one leaves its other fields empty, and the discard list
// of the first pass holds what the second pass reads.
TEST_F(SalesImport, AShortHeaderTakesNothingFromTheOnesBefore) {
    add_customer(ARC.arcdit, "K");
    const QString line = R"("R";"B";"";"";"1";"2")";
    EXPECT_EQ(import({R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K";"PO-1")", line, R"("P")"}), summary(0, 0, 1, 1));
    const QString key = value("select progressivo from ovt").text();
    const QStringList file{R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K";"PO-2")",
                           line,
                           R"("P")",
                           R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K";"PO-3")" + QString(R"(;"")").repeated(22) +
                               R"(;"nota lunga")",
                           line,
                           R"("P")",
                           R"("T";"ORDV";"";"";"";"";"16/06/2025";"7";"K")",
                           line,
                           R"("P")",
                           R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K")",
                           line,
                           R"("P")"};
    EXPECT_EQ(import(file), QStringList{"il documento [ordine n. 7] esiste già con il progressivo [" + key + "]"} +
                                summary(0, 0, 3, 3));
    EXPECT_THAT(rows("select numero_documento, riferimento, note from ovt order by numero_documento"),
                ElementsAre("7|PO-1|", "8|PO-2|", "9|PO-3|nota lunga", "10||"));
}

TEST_F(SalesImport, ADocumentThatCannotBeWrittenStopsTheImportAndIsNotStored) {
    add_customer(ARC.arcdit, "K");
    // Each number passes the first pass, but the second document cannot store its rows.
    const QStringList lines{R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K";"A-1")",
                            R"("R";"B";"";"";"1";"2")",
                            R"("P")",
                            R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K";"A-2")",
                            R"("R";"B";"";"";"999999";"999999")",
                            R"("R";"B";"";"";"999999";"999999")",
                            R"("P")"};
    const QStringList logged = import(lines);
    EXPECT_THAT(logged.value(0).toStdString(),
                testing::StartsWith("importazione interrotta alla linea 6 del file, il documento in corso non è "
                                    "stato scritto: "));
    EXPECT_EQ(logged.mid(1), summary(0, 0, 1, 1));
    EXPECT_THAT(rows("select riferimento from ovt"), ElementsAre("A-1"));
    EXPECT_THAT(rows("select progressivo from ovr"), ElementsAre(value("select progressivo from ovt").text()));
}

class ImportProgram : public SalesImport {
protected:
    User user;
};

TEST_F(ImportProgram, ImportsTheSampleFileAndShowsWhatTheImportSaid) {
    sessione.schedulato = false;
    auto& form = user.open<TIMPDOCVEN>();
    const QString file = io::join_path(sessione.cartella_documenti_ditta, "DOCVEN.TXT");
    EXPECT_EQ(form.v_file.text(), file);
    const QSize on_the_file = form.window().size();
    EXPECT_LT(on_the_file.height(), 200);
    user.screenshot("impdocven_file");
    user.expect_message("non esiste").click(form.v_conferma);

    io::write_lines(file, {R"("T";"NONE";"";"";"";"";"16/06/2025";"";"K")", R"("P")"});
    user.click(form.v_conferma);
    EXPECT_EQ(form.v_risultato.caption(), "il file " + file + " non è stato importato: correggere gli errori elencati");
    EXPECT_EQ(form.v_esito.lines(), QStringList{"codice documento [NONE] inesistente"} + summary(0, 0, 0, 0));
    const auto& bar = user.control<ui::ProgressBar>("ProgressBar");
    EXPECT_EQ(bar.position(), bar.maximum()) << "the run is over";

    // The window fits the page shown: the file alone, then the messages, then the file again.
    EXPECT_FALSE(form.maximized());
    EXPECT_GT(form.window().height(), on_the_file.height());
    user.screenshot("impdocven_errore").press("Esc");
    EXPECT_EQ(form.window().size(), on_the_file);
    io::copy_file(QString(ZT_DEMO_FOLDER) + "/documenti/DOCVEN.TXT", file);
    user.click(form.v_conferma);
    EXPECT_EQ(form.v_risultato.caption(), "importato il file " + file);
    EXPECT_EQ(form.v_esito.lines(), summary(1, 1, 1, 2));
    user.screenshot("impdocven");
    EXPECT_THAT(rows("select cli_codice, riferimento, importo_totale from ovt"), ElementsAre("K1|PO-881|96,84"));

    user.press("Esc").click(form.v_conferma);
    EXPECT_EQ(form.v_risultato.caption(), "nessun documento importato dal file " + file);

    // The second document cannot be stored.
    io::write_lines(file, {R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K1";"A-1")", R"("R";"B";"";"";"1";"2")", R"("P")",
                           R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K1";"A-2")", R"("R";"B";"";"";"999999";"999999")",
                           R"("P")"});
    user.press("Esc").click(form.v_conferma);
    EXPECT_EQ(form.v_risultato.caption(),
              "il file " + file + " è stato importato solo in parte: correggere gli errori elencati");
    EXPECT_EQ(form.v_esito.lines().mid(1), summary(0, 0, 1, 1));
}

} // namespace
} // namespace zt::test
