#include "tests/issuing/rows_fixture.h"

namespace zt::test {
namespace {

using testing::ElementsAre;

/// An invoice of K with an ordinary row and the CONAI rows that it generated: 2 of C, 4 of D and 3 more of C, half a
/// unit each. The company's CONAI list prices C at 0.03.
class ConaiTest : public RowsTest {
protected:
    ConaiTest() {
        add_article(ARC.arcdit, "C", {{"descrizione1", "Conai acciaio"}});
        add_article(ARC.arcdit, "D", {{"descrizione1", "Conai carta"}});
        insert("tlv", {{"codice", "CON"}, {"descrizione", "Conai"}});
        insert("lsv", {{"art_codice", "C"},
                       {"tlv_codice", "CON"},
                       {"data_inizio", Date(2025, 1, 1)},
                       {"data_fine", data_fine_illimitata},
                       {"prezzo", 0.03}});
        ARC.arcdit.execute("update tr0 set tlv_codice = 'CON', quantita_variabile = 'no' where codice = :codice",
                           sessione.ditta_corrente);
        execute("update cli set riepilogo_conai = 'si' where codice = 'K'");
    }

    qint64 invoice(const QString& tdo_codice) {
        const qint64 progressivo = header(tdo_codice);
        row("A", 10, 5);
        for (const auto& [article, quantity] : {std::pair{"C", 2}, std::pair{"D", 4}, std::pair{"C", 3}})
            row(article, quantity, 0.03);
        writer.crea_piede();
        execute("update fvr set riga_origine_conai = 10, quantita_conai = quantita, quantita_unitaria_conai = 0.5 "
                "where progressivo = :p and riga > 10",
                progressivo);
        return progressivo;
    }

    void lay(const QString& kind) {
        TSTAVEN_RIGHE form(kind);
        form.tr0.open(sessione.ditta_corrente);
        select_rows(form);
        form.lay_rows();
    }
};

TEST_F(ConaiTest, TheRowsOfOneArticleAddUpOnItsSummaryLine) {
    invoice("FAIV");
    lay("fattura immediata");
    // Each article's total is its own line's, however much of the other came between.
    EXPECT_THAT(lines("sequenza, riga, riga_dettaglio, art_codice, art_descrizione1, quantita, quantita_conai, "
                      "prezzo, importo, note"),
                ElementsAre("10|000010|10|A|Vite|10|0|5|50|",
                            "999999990|999999990|0||----------RIEPILOGO CONAI----------|0|0|0|0|",
                            "999999999|999999999|20|C|Conai acciaio|5|5|0,03|0,15|"
                            "quantità unitaria: PZ 0,500000   totale: PZ 5,0000",
                            "999999999|999999999|30|D|Conai carta|4|4|0|0,12|"
                            "quantità unitaria: PZ 0,500000   totale: PZ 4,0000"));
}

TEST_F(ConaiTest, ACreditNotePrintsEachConaiRowWithItsOwnNote) {
    invoice("NOCV");
    lay("nota credito");
    EXPECT_THAT(lines("riga, art_codice, quantita_conai, prezzo, note"),
                ElementsAre("000010|A|0|5|", "000020|C|2|0,03|conai - quantità unitaria: PZ 0,500000",
                            "000030|D|4|0|conai - quantità unitaria: PZ 0,500000",
                            "000040|C|3|0,03|conai - quantità unitaria: PZ 0,500000"));
}

} // namespace
} // namespace zt::test
