#include "lookup/GGVISBASE.h"
#include "tests/document_forms/document_form.h"
#include "warehouse/GGGESMOV01.h"
#include "warehouse/GGGESMOV02.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;

/// The least movement form that opens the two dialogs of extra data, as the real one does.
class TGESMOVIMENTI : public TGESCARICHI {
    void dati_extra_testata() override { apri_dati_extra_testata_movimento(*this); }
    void dati_extra_riga() override { apri_dati_extra_riga_movimento(*this); }
};

class ExtraData : public DocumentTest {
protected:
    ExtraData() {
        progressivo = add_document({10});
        add_customer(ARC.arcdit, "K");
        add_customer(ARC.arcdit, "Z");
        insert("cms", "codice, descrizione1, descrizione2, chiusa",
               {{"C1", "Cucina", "Rossi", "no"}, {"C2", "Bagno", "", "si"}});
        insert("cmt", "cms_codice, tipologia, descrizione",
               {{"C1", "T2", "posa"}, {"C1", "T1", "progetto"}, {"C2", "U1", "fine"}});
        insert("pvvt", "progressivo, cli_codice", {{1, "K"}, {2, "Z"}});
        insert("pvvr", "progressivo, riga, punto_vendita, ind_codice", {{1, 1, "P1", ""}, {2, 1, "P2", ""}});
    }

    /// The header of the movement, in the fields panel, with its dialog open for `script`.
    TGESMOVIMENTI& header(const std::function<void()>& script) {
        auto& form = user.open<TGESMOVIMENTI>();
        user.type(QString::number(progressivo)).press("Ctrl+Enter");
        user.expect_form("TGESMOV01", script).press("F12");
        return form;
    }

    /// The movement's row, in the row panel, with its dialog open for `script`.
    TGESMOVIMENTI& row(const std::function<void()>& script) {
        auto& form = user.open<TGESMOVIMENTI>();
        user.type(QString::number(progressivo)).press("Ctrl+Enter Ctrl+Enter Tab");
        user.expect_form("TGESMOV02", script).press("F12");
        return form;
    }

    int progressivo = 0;
};

TEST_F(ExtraData, TheHeaderShowsItsOriginAndEditsOnlyTheDescriptionWithTheMovement) {
    execute("update mmt set documento_origine = 'ddt acq', doc_progressivo_origine = 71, doc_riga_origine = 3,"
            " importo_totale_documento_euro = 1234.5 where progressivo = :p",
            progressivo);
    auto& form = header([&] {
        EXPECT_TRUE(user.control("v_gestione_collegato").enabled());
        EXPECT_FALSE(user.control("v_produzione").enabled());
        EXPECT_FALSE(user.control("v_importo_totale_documento_euro").enabled());
        EXPECT_EQ(user.text("v_importo_totale_documento_euro"), "1.234,50");
        EXPECT_EQ(user.text("v_doc_riga_origine"), "3");
        EXPECT_TRUE(user.control<ui::Field>("v_doc_progressivo_origine").read_only());
        user.expect_message("GESDDTA").click("v_gestione_collegato");
        user.click("v_descrizione").type("consegna parziale").screenshot("gesmov01").press("Ctrl+Enter Enter");
    });
    user.click("tool_f8");
    EXPECT_EQ(value("select descrizione from mmt where progressivo = :p", progressivo), "consegna parziale");

    user.press("Ctrl+Enter").fill("v_numero", "77");
    user.expect_form("TGESMOV01", [&] { user.type(" e resa").press("Esc"); }).press("F12");
    EXPECT_EQ(form.tabella["numero_documento"], 0) << "Esc drops what was typed before the dialog too";
    EXPECT_EQ(form.tabella["descrizione"], "consegna parziale");
}

TEST_F(ExtraData, AMovementOfAMovementNamesItsSourceAndHiddenAmountsAreNotShown) {
    execute("update mmt set documento_origine = 'movimenti magazzino', doc_progressivo_origine = 1234"
            " where progressivo = :p",
            progressivo);
    set_user("importi_magazzino", "nascondi");
    header([&] {
        EXPECT_FALSE(user.control("v_importo_totale_spese_euro").visible());
        user.expect_message("annotare il numero progressivo: 1234\re moficare il documento")
            .click("v_gestione_collegato");
        user.click("v_conferma");
    });
}

TEST_F(ExtraData, TheRowTakesACheckedJobOrderAndPlantAndShowsWhatItCannotChange) {
    execute("update mmt set cfg_tipo = 'C', cfg_codice = 'K' where progressivo = :p", progressivo);
    execute("update mmr set importo_euro = 12.5 where progressivo = :p", progressivo);
    insert("tag", {{"codice", "AG"}, {"descrizione", "Agente"}, {"tma_codice", "DEP"}});
    set_user("tag_codice", "AG");
    row([&] {
        EXPECT_TRUE(user.control<ui::Field>("v_tma_codice").read_only()) << "the agent's warehouse is fixed";
        EXPECT_FALSE(user.control("pannello_valori").enabled());
        EXPECT_EQ(user.text("v_importo_euro"), "12,50");
        EXPECT_EQ(user.text("v_tma_descrizione"), "Magazzino di sede");
        EXPECT_TRUE(user.control<ui::Field>("v_contrassegno_doc").read_only()) << "ACQ keeps no bottling register";
        user.fill("v_cms_codice", "C2").expect_message("la commessa è chiusa").press("Tab");
        EXPECT_EQ(user.text("v_tipologia"), "U1");
        user.fill("v_cms_codice", "C1").press("Tab");
        EXPECT_EQ(user.text("v_tipologia"), "T1") << "the first sub-order in code order";
        EXPECT_EQ(user.text("v_cms_descrizione"), "Cucina Rossi");
        user.fill("v_punto_vendita", "P2")
            .expect_message("il cliente dell'impianto non corrisponde a quello del movimento")
            .press("Tab");
        EXPECT_EQ(user.focus(), "v_punto_vendita");
        user.fill("v_punto_vendita", "P1").press("Tab").screenshot("gesmov02");
        user.click("v_conferma");
    });
    user.press("Ctrl+Enter");
    EXPECT_THAT(rows("select cms_codice, tipologia, punto_vendita from mmr where progressivo = :p", progressivo),
                ElementsAre("C1|T1|P1"));
}

TEST_F(ExtraData, TheRowRefusesAnEmptyWarehouseAndASubOrderWithoutItsOrderAndEscDropsItsChanges) {
    auto& form = row([&] {
        EXPECT_TRUE(user.control<ui::Field>("v_punto_vendita").read_only()) << "no customer";
        user.fill("v_tma_codice", "");
        user.expect_message("").expect_form<TVISBASE>([&](TVISBASE&) { user.press("Esc"); }).press("Tab");
        EXPECT_EQ(user.focus(), "v_tma_codice");
        user.fill("v_tma_codice", "DEP").press("Tab");
        user.fill("v_cms_codice", "C1").press("Tab").fill("v_tipologia", "");
        user.expect_message("").expect_form<TVISBASE>([&](TVISBASE&) { user.press("Esc"); }).press("Tab");
        EXPECT_EQ(user.focus(), "v_tipologia");
        user.press("Esc");
    });
    EXPECT_EQ(form.tabella_righe["tma_codice"], "SEDE");
    EXPECT_EQ(form.tabella_righe["cms_codice"], "");
}

} // namespace
} // namespace zt::test
