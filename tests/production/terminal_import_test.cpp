#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "production/lotti_ordine.h"
#include "production/riferimenti_acquisto.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"
#include "tests/production/set_ups.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;

/// Order 1 with row 1 of A, which has a purchase request, and row 2 of B, bought on supplier order 30.
class TerminalImport : public CompanyTest {
protected:
    TerminalImport() {
        for (const char* article : {"A", "B"})
            add_article(ARC.arcdit, article);
        insert("opt", {{"progressivo", 1}, {"art_codice", "B"}, {"tma_codice_materie_prime", "SEDE"}});
        insert("opr", "progressivo, riga, art_codice, tma_codice, quantita",
               {{1, 1, "A", "SEDE", 1}, {1, 2, "B", "", 2}});
        insert("rda", {{"progressivo", 20},
                       {"art_codice_richiesta", "A"},
                       {"tipo_richiesta", "ordini produzione"},
                       {"ovr_progressivo", 1},
                       {"ovr_riga", 1}});
        add_supplier(ARC.arcdit, "F1");
        insert("oat", {{"progressivo", 30}, {"frn_codice", "F1"}, {"tva_codice", "EURO"}, {"cambio", 1}});
        insert("oar", {{"progressivo", 30},
                       {"riga", 10},
                       {"art_codice", "B"},
                       {"ovr_tipo", "produzione"},
                       {"ovr_progressivo", 1},
                       {"ovr_riga", 2}});
        file = add_order_terminal_mode(*this);
    }

    /// What the order form does for the import, by statements in place of its rows dataset.
    importazione_lettore into_order() {
        return {.progressivo = 1,
                .tma_codice_materie_prime = "SEDE",
                .cancella_righe =
                    [] {
                        for (const auto& opr : select("select riga from opr where progressivo = 1 order by riga")) {
                            aggiorna_riferimenti_acquisto(
                                ARC.arcdit,
                                {.progressivo = 1, .riga = opr["riga"].integer(), .azzeramento_lettore = true});
                            execute("delete from opr where progressivo = 1 and riga = :riga", opr["riga"]);
                        }
                    },
                .ultima_riga = [] { return value("select max(riga) from opr where progressivo = 1").integer(); },
                .aggiungi_riga =
                    [](int riga, const QString& tma_codice, const riga_lettore& letta) {
                        insert("opr", {{"progressivo", 1},
                                       {"riga", riga},
                                       {"art_codice", letta.art_codice},
                                       {"tma_codice", tma_codice},
                                       {"quantita", letta.quantita}});
                    }};
    }

    /// The reader reads them and is confirmed; it tells of the code that it cannot find, and hands it over as read.
    User& read(const QStringList& lines) {
        io::write_lines(file, lines);
        return user.expect_message("il codice X non è presente nell'anagrafica articoli")
            .expect_form("TLTTERLASINH", [&] { user.press("Enter"); });
    }

    static QStringList order_rows() {
        return rows("select riga, art_codice, tma_codice, quantita from opr where progressivo = 1 order by riga");
    }

    /// The file of the mode named after the order program.
    QString file;
    User user;
};

const QStringList terminal_lines = {"A;2,5", "X;1", "B;due", "B;3.5"};

TEST_F(TerminalImport, EveryLineIsJudgedBeforeTheRowsAreKeptOrReplaced) {
    read(terminal_lines)
        .expect_message("il codice  X  non è presente nell'anagrafica articoli\r"
                        "la riga della quantità di  1  non verrà generata ")
        .expect_message("la quantità  due  del codice  B  non è un numero")
        .expect_message("azzera il contenuto della tabella", ui::Answer::no);
    const esito_importazione kept = importa_righe_lettore(ARC.arcdit, into_order());
    EXPECT_TRUE(kept.letto && !kept.azzerate);
    EXPECT_EQ(kept.righe_aggiunte, 2);
    EXPECT_THAT(order_rows(), ElementsAre("1|A|SEDE|1", "2|B||2", "3|A|SEDE|2,5", "4|B|SEDE|3,5"));

    // Replacing them: the request goes, the supplier order keeps its link for the realignment, and the analysis of
    // the differences follows.
    execute("delete from opr where riga > 2");
    read(terminal_lines)
        .expect_message("il codice  X  non è")
        .expect_message("la quantità  due  del codice  B  non è un numero")
        .expect_message("azzera il contenuto della tabella", ui::Answer::ok)
        .expect_message("la richiesta d'acquisto verrà cancellata")
        .expect_message("con il progressivo: 30")
        .expect_form("TDIFFORDP", [this] { user.press("Esc"); });
    const esito_importazione replaced = importa_righe_lettore(ARC.arcdit, into_order());
    EXPECT_TRUE(replaced.azzerate);
    EXPECT_THAT(order_rows(), ElementsAre("1|A|SEDE|2,5", "2|B|SEDE|3,5"));
    EXPECT_EQ(count("rda"), 0);
    EXPECT_THAT(rows("select ovr_tipo, ovr_progressivo, ovr_riga, note_interne from oar"),
                ElementsAre("produzione|1|2|"));
}

TEST_F(TerminalImport, WithNoGoodLineTheRowsAreNotOfferedForReplacement) {
    read({"X;1", "B;due"})
        .expect_message("il codice  X  non è")
        .expect_message("la quantità  due  del codice  B  non è un numero");
    const esito_importazione esito = importa_righe_lettore(ARC.arcdit, into_order());
    EXPECT_TRUE(esito.letto && !esito.azzerate);
    EXPECT_EQ(esito.righe_aggiunte, 0);
    EXPECT_THAT(order_rows(), ElementsAre("1|A|SEDE|1", "2|B||2"));
}

TEST_F(TerminalImport, ACancelledReaderChangesNothing) {
    io::write_lines(file, terminal_lines);
    user.expect_message("il codice X non è presente nell'anagrafica articoli").expect_form("TLTTERLASINH", [&] {
        user.press("Esc");
    });
    EXPECT_FALSE(importa_righe_lettore(ARC.arcdit, into_order()).letto);
    EXPECT_EQ(order_rows().size(), 2);
}

} // namespace
} // namespace zt::test
