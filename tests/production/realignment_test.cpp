#include "core/programmi.h"
#include "production/GGDIFFORDP.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"
#include "tests/production/set_ups.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Order 1 after its rows came again from the terminal: row 1 is 12 of A, row 2 is 5 of B. Supplier order 30 still
/// points at the old rows: row 10 bought 12 of A for old row 7, row 20 3 of B for old row 8, row 30 Z, no longer a
/// component, for old row 9. Row 40 belongs to another order.
class Riallineamento : public CompanyTest {
protected:
    Riallineamento() {
        for (const char* articolo : {"TAVOLO", "A", "B", "Z"})
            add_article(ARC.arcdit, articolo);
        add_production_order(1, "TAVOLO", 10);
        componente(1, "A", 12);
        componente(2, "B", 5);
        add_supplier(ARC.arcdit, "F1");
        insert("oat",
               {{"progressivo", 30}, {"frn_codice", "F1"}, {"tva_codice", "EURO"}, {"cambio", 1}, {"stampato", "si"}});
        insert("oar",
               "progressivo, riga, art_codice, descrizione1, descrizione2, quantita, situazione, ovr_tipo,"
               " ovr_progressivo, ovr_riga",
               {{30, 10, "A", "Asse ", "abete", 12, "inserito", "produzione", 1, 7},
                {30, 20, "B", "Bullone", "M8", 3, "inserito", "produzione", 1, 8},
                {30, 30, "Z", "Zoccolo", "", 1, "evaso", "produzione", 1, 9},
                {30, 40, "A", "Asse", "", 1, "inserito", "produzione", 2, 7}});
    }

    static void componente(int riga, const QString& articolo, double quantita) {
        insert("opr", {{"progressivo", 1},
                       {"riga", riga},
                       {"art_codice", articolo},
                       {"quantita", quantita},
                       {"tma_codice", "SEDE"}});
    }

    static QStringList collegamenti() {
        return rows("select riga, ovr_tipo, ovr_progressivo, ovr_riga from oar order by riga");
    }

    TDIFFORDP& mostra() {
        auto form = ui::create<TDIFFORDP>();
        form->progressivo = 1;
        return user.open(std::move(form));
    }

    User user;
};

TEST_F(Riallineamento, TheLinksFollowTheArticlesAndWhatStillDiffersIsListedWithBothQuantities) {
    TDIFFORDP& form = mostra();
    EXPECT_THAT(collegamenti(), ElementsAre("10|produzione|1|1", "20|produzione|1|2", "30||0|0", "40|produzione|2|7"));
    ASSERT_TRUE(form.is_open());
    EXPECT_EQ(form.caption(), "DIFFORDP  Analisi differenze articoli ordinati da ordine produzione");
    EXPECT_THAT(texts(*user.control<ui::DataGrid>("v_griglia").dataset()),
                ElementsAre("30|20|B|Bullone M8|3|inserito|si|5"));
    user.screenshot("diffordp");

    // The supplier order is no program of this installation: the list stays.
    user.expect_message("il programma GESORDA non fa parte di questa installazione").press("Enter");
    EXPECT_TRUE(form.is_open());
    user.press("Esc");
    EXPECT_FALSE(form.is_open());
}

TEST_F(Riallineamento, WithNothingLeftToCorrectItClosesAtOnce) {
    execute("update oar set quantita = 5 where riga = 20");
    execute("delete from oar where riga = 30");
    EXPECT_FALSE(mostra().is_open());
    EXPECT_THAT(collegamenti(), ElementsAre("10|produzione|1|1", "20|produzione|1|2", "40|produzione|2|7"));
}

TEST_F(Riallineamento, AnArticleOnTwoRowsMovesNoLinkButTheLinksAtRowZeroAreCleared) {
    componente(3, "A", 1);
    insert("oar", "progressivo, riga, art_codice, quantita, situazione, ovr_tipo, ovr_progressivo, ovr_riga",
           {{30, 50, "B", 1, "inserito", "produzione", 1, 0}});
    user.expect_message("aggiornamento automatico non possibile perché lo stesso componente\r\nè stato assegnato a più"
                        " righe ordini fornitori\r\n\r\neseguire l'operazione manualmente");
    TDIFFORDP& form = mostra();
    EXPECT_THAT(collegamenti(), ElementsAre("10|produzione|1|7", "20|produzione|1|8", "30|produzione|1|9",
                                            "40|produzione|2|7", "50||0|0"));
    // None of the old rows exists: every linked row is listed, without a requirement.
    EXPECT_THAT(texts(*user.control<ui::DataGrid>("v_griglia").dataset()),
                ElementsAre("30|10|A|Asse abete|12|inserito|si|", "30|20|B|Bullone M8|3|inserito|si|",
                            "30|30|Z|Zoccolo|1|evaso|si|"));
    ASSERT_TRUE(form.is_open());
}

TEST_F(Riallineamento, AnOrderWithoutRowsListsNothingAndTheImportOpensItByCode) {
    execute("delete from opr");
    EXPECT_TRUE(esegui_programma("DIFFORDP", 1, true));
    EXPECT_THAT(collegamenti(), ElementsAre("10||0|0", "20||0|0", "30||0|0", "40|produzione|2|7"));
}

} // namespace
} // namespace zt::test
