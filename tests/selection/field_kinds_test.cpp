#include "core/sessione.h"
#include "tests/selection/selection_test.h"

namespace zt::test {
namespace {

/// A dialog with the kinds of field that the customer dialogs lack: a key of four parts, a date range, a fixed combo.
const dialogo_selezione& kinds() {
    static const dialogo_selezione table{
        .campi = {{.stem = "gen_tpc_codice",
                   .etichetta = "codice struttura",
                   .tipo = tipo_campo_selezione::struttura,
                   .soggetto = "codice struttura",
                   .archivio = archivio_ditta("TPC", "TPC")},
                  {.stem = "cms_data",
                   .etichetta = "data assegnazione commessa",
                   .tipo = tipo_campo_selezione::data,
                   .soggetto = "data assegnazione"}},
        .scelte = {{.nome = "cms_chiusa", .etichetta = "situazione", .voci = {"aperte", "chiuse", "tutte"}}}};
    return table;
}

class TSELPROVA : public TSELEZIONE {
public:
    TSELPROVA() : TSELEZIONE(kinds()) {}
};

class FieldKinds : public SelectionTest {
protected:
    FieldKinds() {
        set_company("nuovo_vis", "no");
        set_user("filtro_visarc_iniziale", "no");
        execute("delete from tpc");
        insert("tpc", "codice_01, codice_02, codice_03, codice_04, descrizione",
               {{"01", "10", "100", "1000", "cassa"}, {"02", "20", "200", "2000", "banca"}});
    }
    QString part(const QString& side, int level) const {
        return user.text(QString("v_%1_gen_tpc_codice_0%2").arg(side).arg(level));
    }
};

TEST_F(FieldKinds, AKeyOfFourPartsCopiesFillsAndLooksUpItsParts) {
    user.open<TSELPROVA>();
    EXPECT_EQ(user.control("v_da_gen_tpc_codice_03").hint(),
              "codice struttura di inizio selezione (sottogruppo) [F4 F5 F6]");
    user.click("v_da_gen_tpc_codice_01").type("A").press("Tab").type("B").press("Tab").type("C").press("Tab").type("D");
    user.press("Tab");
    EXPECT_EQ(user.focus(), "v_a_gen_tpc_codice_01");
    EXPECT_EQ(part("a", 1) + part("a", 2) + part("a", 3) + part("a", 4), "ABCD");

    // An empty part fills itself and every later one, whatever they hold.
    user.press("Tab").press("Del Tab");
    EXPECT_EQ(part("a", 1), "A");
    EXPECT_EQ(part("a", 2) + part("a", 3) + part("a", 4), "zzzzzzzzzzzz");

    user.click("v_da_gen_tpc_codice_03");
    user.expect_form<TVIS>([&](TVIS& vis) { user.click_cell(vis.v_griglia, 1).press("Enter"); });
    user.press("F4");
    EXPECT_EQ(part("da", 1) + part("da", 2) + part("da", 3) + part("da", 4), "02202002000");
    EXPECT_EQ(part("a", 1), "A");

    user.fill("v_selezione_gen_tpc_codice", "contiene");
    EXPECT_FALSE(enabled("v_a_gen_tpc_codice_04"));
    EXPECT_TRUE(enabled("v_da_gen_tpc_codice_04"));
    user.press("Tab");
    EXPECT_EQ(part("a", 1) + part("a", 4), "");
}

TEST_F(FieldKinds, ADateRangeEndsOnTheOpenDateAndBothEditsStayEnabled) {
    auto& dialog = user.open<TSELPROVA>();
    user.fill("v_selezione_cms_data", "esclusa da");
    EXPECT_TRUE(enabled("v_a_cms_data"));
    user.click("v_da_cms_data").type("01/03/2026").press("Tab");
    EXPECT_EQ(user.text("v_a_cms_data"), "01/03/2026");
    user.press("Del Tab");
    EXPECT_EQ(user.text("v_a_cms_data"), data_fine_illimitata.text());

    user.fill("v_cms_chiusa", "tutte");
    user.click("v_conferma");
    selezione_archivio read = read_back(dialog);
    EXPECT_EQ(read.campo("cms_data"), (criteri_selezione{"esclusa da", "01/03/2026", "31/12/2999", {}}));
    EXPECT_EQ(read.scelte["cms_chiusa"], "tutte");
    EXPECT_EQ(read.campo("gen_tpc_codice_04").a, "zzzz");

    // What was read back comes back in a new dialog.
    read["gen_tpc_codice_02"].da = "X";
    auto& again = user.open<TSELPROVA>();
    again.imposta(read);
    EXPECT_EQ(part("da", 2), "X");
    EXPECT_EQ(user.text("v_cms_chiusa"), "tutte");
    EXPECT_EQ(user.text("v_selezione_cms_data"), "esclusa da");
}

} // namespace
} // namespace zt::test
