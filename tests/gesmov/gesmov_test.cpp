#include "framework/GGIMPALF.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "pricing/GGULTPRZ.h"
#include "pricing/GGVISLSA.h"
#include "pricing/GGVISLSV.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/hands.h"
#include "tests/kit/user/random_user.h"
#include "tests/kit/user/user.h"
#include "warehouse/GGGESMOV.h"
#include "warehouse/GGLTTERLAS.h"
#include "warehouse/GGSPEMOV.h"

#include <QDir>
#include <QWidget>

namespace zt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

const QString righe_movimenti =
    "select m.tmo_codice, r.riga, r.art_codice, r.tma_codice, r.quantita_entrate, r.quantita_uscite "
    "from mmr r join mmt m on m.progressivo = r.progressivo order by r.progressivo, r.riga";

/// The clock stops when the company is made, so that a run across midnight of 31 December stays in its fiscal year.
class Gesmov : public CompanyTest {
protected:
    Gesmov() : CompanyTest({.stopped_clock = true}) {
        for (const char* code : {"A", "B", "C"})
            add_article(ARC.arcdit, code);
        add_supplier(ARC.arcdit, "F1", {{"tla_codice", "BASE"}});
        insert("tsm", {{"codice", "S10"}, {"percentuale_01", 10}, {"percentuale_totale", 90}});
    }

    /// A new movement of that causale and warehouse, with its header stored: the focus is on the rows grid.
    TGESMOV& new_movement(const QString& causale, const QString& deposito, const QString& fornitore = {}) {
        auto& form = user.open<TGESMOV>();
        user.press("Enter");
        EXPECT_EQ(user.focus(), "v_tmo_codice");
        user.enter(causale).enter(deposito);
        if (!fornitore.isEmpty())
            user.fill("v_cfg_tipo", "F").fill("v_cfg_codice", fornitore);
        user.press("Ctrl+Enter");
        EXPECT_EQ(user.focus(), "v_cms_codice");
        user.press("Ctrl+Enter");
        EXPECT_EQ(user.focus(), "v_griglia_righe");
        return form;
    }

    /// From the grid: a row of that article, quantity, price and discount, stored.
    void add_row(const QString& articolo, const QString& quantita, const QString& prezzo, const QString& sconto = {}) {
        user.press("Ins").enter(articolo);
        user.fill("v_quantita", quantita).fill("v_prezzo", prezzo);
        if (!sconto.isEmpty())
            user.fill("v_tsm_codice", sconto);
        user.press("Ctrl+Enter");
        EXPECT_EQ(user.focus(), "v_griglia_righe");
    }

    User user;
};

TEST_F(Gesmov, SupplierLoadSpreadsItsCostsAndPricesTheStock) {
    execute("update tmo set aggiorna_listini = 'listino fornitori', esegui_gestione_listini_acquisto = 'no', "
            "aggiorna_listini_vendita = 'si', usa_prezzo_lordo_listini_vendita = 'no' where codice = 'ACQ'");
    insert("trl", {{"codice", "R45"}, {"ricarico", 45}, {"limite_01", 10}, {"valore_01", 0.1}});
    insert("tlv", {{"codice", "NEG"}, {"tva_codice", "EURO"}, {"iva_inclusa", "si"}, {"trl_codice", "R45"}});
    new_movement("ACQ", "SEDE", "F1");
    add_row("A", "40", "6.20", "S10");
    add_row("B", "15", "11.90");
    add_row("C", "7", "3.33");
    EXPECT_THAT(rows("select riga, art_codice, importo, quantita_entrate from mmr order by riga"),
                ElementsAre("1|A|223,2|40", "2|B|178,5|15", "3|C|23,31|7"));
    EXPECT_EQ(value("select prezzo from fls where frn_codice = 'F1' and art_codice = 'A'").number(), 6.20);
    EXPECT_EQ(value("select prezzo from lsv where tlv_codice = 'NEG' and art_codice = 'A'").number(), 9.88);

    user.expect_form<TSPEMOV>([&](TSPEMOV&) { user.fill("v_importo_spese", "50").press("Ctrl+Enter"); });
    user.press("F8").screenshot("gesmov_supplier_load");
    EXPECT_EQ(user.focus(), "v_progressivo");
    EXPECT_THAT(rows("select importo_spese, importo_spese_euro from mmr order by riga"),
                ElementsAre("26,26|26,26", "21|21", "2,74|2,74"));
    EXPECT_EQ(value("select importo_totale_documento from mmt").number(), 475.01);
    EXPECT_EQ(user.text("v_importo_totale_documento"), "475,01");
    EXPECT_DOUBLE_EQ(value("select prezzo_carico from mag where art_codice = 'A' and tma_codice = 'SEDE'").number(),
                     6.2365);
}

TEST_F(Gesmov, ARowIsEnteredByKeysAloneInTheOrderOfTheDeliveryNote) {
    user.open<TGESMOV>();
    user.press("Enter").enter("ACQ").enter("SEDE").press("Ctrl+Enter Ctrl+Enter");
    ASSERT_EQ(user.focus(), "v_griglia_righe");
    user.press("Ins").enter("B");
    EXPECT_EQ(user.focus(), "v_tma_codice_righe");
    user.press("Enter").enter("4");
    EXPECT_EQ(user.focus(), "v_prezzo");
    user.enter("2,5");
    EXPECT_EQ(user.focus(), "v_tsm_codice");
    user.press("Ctrl+Enter");
    EXPECT_EQ(user.focus(), "v_griglia_righe");
    EXPECT_THAT(rows("select riga, art_codice, quantita, importo from mmr"), ElementsAre("1|B|4|10"));
}

TEST_F(Gesmov, ThePriceListsOpenFromTheGridAndFromThePrice) {
    new_movement("ACQ", "SEDE", "F1");
    add_row("A", "2", "1.50");
    user.expect_form<TVISLSV>([&](TVISLSV& listini) {
        EXPECT_TRUE(listini.aggiorna);
        EXPECT_FALSE(listini.modificabile);
        EXPECT_EQ(listini.prezzo, 1.5);
        listini.Close();
    });
    user.press("F5");
    EXPECT_EQ(user.focus(), "v_griglia_righe");

    user.press("Tab").click("v_prezzo");
    insert("lsa", {{"art_codice", "A"},
                   {"tla_codice", "BASE"},
                   {"data_inizio", Date(2000, 1, 1)},
                   {"data_fine", today()},
                   {"prezzo", 1.2},
                   {"tsm_codice", "S10"}});
    user.expect_form<TVISLSA>([&](TVISLSA& listini) {
        EXPECT_TRUE(listini.modificabile);
        user.press("Enter");
    });
    user.press("Ctrl+F9");
    EXPECT_EQ(user.text("v_prezzo"), "1,2");
    EXPECT_EQ(user.text("v_tsm_codice"), "S10");
    user.expect_form<TVISLSV>([&](TVISLSV& listini) {
        EXPECT_FALSE(listini.aggiorna);
        EXPECT_TRUE(listini.modificabile);
        EXPECT_EQ(listini.cifre_decimali_prezzo, value("select decimali_prezzo_acq from tva where codice = 'EURO'"));
        listini.Close();
    });
    user.press("Ctrl+F10");
    EXPECT_EQ(user.focus(), "v_prezzo");
}

TEST_F(Gesmov, TheLastPricesOpenALoadOnItsRow) {
    insert("mmt", {{"progressivo", 7},
                   {"tmo_codice", "ACQ"},
                   {"tipo_movimento", value("select tipo_movimento from tmo where codice = 'ACQ'")},
                   {"tma_codice", "SEDE"},
                   {"data_registrazione", today()},
                   {"ese_codice", sessione.esercizio_corrente},
                   {"tva_codice", "EURO"},
                   {"cambio", 1}});
    for (const auto& [row, article] : {std::pair{1, "B"}, std::pair{2, "A"}})
        insert("mmr", {{"progressivo", 7},
                       {"riga", row},
                       {"art_codice", article},
                       {"tma_codice", "SEDE"},
                       {"quantita", 2},
                       {"quantita_entrate", 2},
                       {"prezzo", 3},
                       {"importo", 6},
                       {"importo_euro", 6}});
    auto prices = ui::create<TULTPRZ>();
    prices->tipo_modulo = "articoli";
    prices->art_codice = "A";
    user.open(std::move(prices));
    user.fill("v_tipo_documento", "magazzino");
    user.expect_form<TGESMOV>([&](TGESMOV& movement) {
        EXPECT_EQ(movement.tabella["progressivo"].integer(), 7);
        EXPECT_EQ(movement.tabella_righe["riga"].integer(), 2);
        movement.Close();
    });
    user.double_click_cell(user.control<trzdbgrid_zt>("v_griglia"), 0);
}

TEST_F(Gesmov, TerminalFileBecomesRows) {
    const QString folder = home("terminale");
    io::make_folder(folder);
    const QString file = folder + "/letture.txt";
    sql::Values modo = {{"codice", "TERM"}, {"nome_file", file}, {"separatore", ";"}, {"mantieni_file", "si"}};
    const std::pair<QString, int> campi[] = {{"codice_articolo", 15}, {"quantita", 6}, {"prezzo", 6}};
    for (int inizio = 1, colonna = 0; const auto& [nome, lunghezza] : campi) {
        modo.insert(modo.end(),
                    {{"inizio_" + nome, inizio}, {"lunghezza_" + nome, lunghezza}, {nome + "_colonna", ++colonna}});
        inizio += lunghezza;
    }
    insert("arc.las", modo);
    set_company("ignora_articolo_mancante", "si");
    insert("bar", {{"codice_barre", "8001"}, {"art_codice", "A"}, {"quantita", 6}});
    io::write_lines(file, {"8001;3;1.25", "NOPE;2;", "B;;4"});

    new_movement("ACQ", "SEDE");
    user.expect_form<TLTTERLAS>([&](TLTTERLAS&) { user.press("Enter"); });
    user.expect_message("il codice  NOPE  non è presente nell'anagrafica articoli");
    user.press("F4");
    EXPECT_THAT(rows("select riga, art_codice, quantita, prezzo, importo from mmr order by riga"),
                ElementsAre("1|A|18|1,25|22,5", "2|B|1|4|4"));
    EXPECT_EQ(user.focus(), "v_griglia_righe");
    const QStringList rimasti = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(rimasti.size(), 1);
    EXPECT_TRUE(rimasti[0].contains("_letto_"));
}

TEST_F(Gesmov, TransferWritesItsLinkedMovementOnceOnLeavingOrClosing) {
    for (const bool chiudendo : {false, true}) {
        SCOPED_TRACE(chiudendo ? "closing" : "back to the code panel");
        execute("delete from mmr");
        execute("delete from mmt");
        auto& form = new_movement("TRAS", "SEDE");
        add_row("A", "4", "2");
        user.expect_message("creazione movimento collegato");
        if (chiudendo) {
            form.uscita_forzata_esc = true;
            user.close_window();
            EXPECT_FALSE(form.is_open());
        } else {
            user.press("Esc");
            EXPECT_EQ(user.focus(), "v_progressivo");
            EXPECT_EQ(user.text("v_progressivo"), value("select max(progressivo) from mmt").text());
            EXPECT_EQ(user.text("v_tmo_codice"), "TRAE");
            user.press("Esc");
        }
        EXPECT_THAT(rows(righe_movimenti), ElementsAre("TRAS|1|A|SEDE|0|4", "TRAE|1|A|DEP|4|0"));
    }
}

TEST_F(Gesmov, WhileATransferIsTypedTheRowAndTheStockShowWhatTheyWillBe) {
    add_article(ARC.arcdit, "D", {{"descrizione1", "Staffa"}});
    new_movement("TRAS", "SEDE");
    add_row("D", "4", "2");
    EXPECT_EQ(user.text("v_esistenza_deposito"), "-4,0000");
    EXPECT_EQ(user.text("v_esistenza_totale"), "");
    user.press("Ins").enter("D");
    EXPECT_EQ(user.control<trzdbgrid_zt>("v_griglia_righe").cell_text(1, 2), "Staffa");
    EXPECT_EQ(user.text("v_esistenza_totale"), "");
    user.press("Esc").expect_message("creazione movimento collegato").press("Esc");
    EXPECT_EQ(value("select sum(esistenza) from mag where art_codice = 'D'").number(), 0);
}

TEST_F(Gesmov, ChangingARowCarriesOverToTheLinkedMovementBySplittingItsOwnWay) {
    new_movement("TRAS", "SEDE");
    add_row("A", "4", "2");
    user.expect_message("creazione movimento collegato").press("Esc");
    const int progressivo = value("select min(progressivo) from mmt").integer();
    user.type(QString::number(progressivo)).press("Ctrl+Enter Ctrl+Enter");
    ASSERT_EQ(user.focus(), "v_griglia_righe");
    user.expect_message("verrà aggiornato automaticamente");
    user.press("Tab").fill("v_quantita", "5").press("Ctrl+Enter");
    EXPECT_THAT(rows(righe_movimenti), ElementsAre("TRAS|1|A|SEDE|0|5", "TRAE|1|A|DEP|5|0"));
    EXPECT_EQ(value("select esistenza from mag where art_codice = 'A' and tma_codice = 'DEP'").number(), 5);

    execute("update mmr set quantita = 9, quantita_entrate = 9 where progressivo <> :p", progressivo);
    user.press("Tab")
        .expect_message("riga: 1")
        .expect_message("verrà aggiornato automaticamente")
        .expect_message("il movimento di magazzino collegato non è stato cancellato");
    user.press("Ctrl+Del");
    EXPECT_THAT(rows(righe_movimenti), ElementsAre("TRAE|1|A|DEP|9|0"));
}

TEST_F(Gesmov, ComponentUnloadGivesEveryComponentRowItsLocation) {
    set_company("ubicazione_multipla", "si");
    insert("tub", {{"codice", "U1"}, {"descrizione", "scaffale 1"}});
    for (const char* code : {"K1", "K2"})
        add_article(ARC.arcdit, code, {{"tub_codice", "U1"}});
    execute("update art set tub_codice = 'U1'");
    insert(
        "dsb", "art_codice_padre, art_codice_figlio, quantita, sequenza, data_fine",
        {{"A", "K1", 2, 1, Date(2999, 12, 31)}, {"A", "K2", 0.5, 2, Date(2999, 12, 31)}, {"B", "K1", 1, 1, Variant{}}});
    insert("tmo", {{"codice", "SCOM"}, {"descrizione", "Scarico componenti"}, {"esistenza", "decrementa"}});
    execute("update tmo set tmo_codice_dsb = 'SCOM' where codice = 'CPRO'");

    new_movement("CPRO", "SEDE");
    add_row("A", "2", "0");
    add_row("B", "3", "0");
    user.expect_message("creazione movimento collegato distinta base").press("Esc");
    EXPECT_THAT(rows(righe_movimenti),
                ElementsAre("CPRO|1|A|SEDE|2|0", "CPRO|2|B|SEDE|3|0", "SCOM|1|K1|SEDE|0|4", "SCOM|2|K2|SEDE|0|1"));
    EXPECT_THAT(
        rows("select m.tmo_codice, u.doc_riga_origine, u.art_codice, u.quantita from ubm u "
             "join mmt m on m.progressivo = u.doc_progressivo_origine order by m.progressivo, u.doc_riga_origine"),
        ElementsAre("CPRO|1|A|2", "CPRO|2|B|3", "SCOM|1|K1|4", "SCOM|2|K2|1"));
}

// A fault halfway through a derived movement (a refused row, as a full disk would refuse it, or a lost link) leaves
// nothing of it and the source as it was stored; a lock conflict, as a deadlock with another user gives, is run again.
TEST_F(Gesmov, ADerivedMovementIsWrittenWholeOrNotAtAll) {
    for (const char* code : {"K1", "K2"})
        add_article(ARC.arcdit, code);
    insert("dsb", "art_codice_padre, art_codice_figlio, quantita, sequenza, data_fine",
           {{"A", "K1", 2, 1, Date(2999, 12, 31)}, {"A", "K2", 0.5, 2, Date(2999, 12, 31)}});
    insert("tmo", {{"codice", "SCOM"}, {"descrizione", "Scarico componenti"}, {"esistenza", "decrementa"}});
    execute("update tmo set tmo_codice_dsb = 'SCOM' where codice = 'CPRO'");
    const QString rifiuto = "signal sqlstate '45000' set message_text = 'riga rifiutata'";
    const QString conflitto = "if @conflitti is null then set @conflitti = 1; signal sqlstate '40001' set mysql_errno ="
                              " 1213, message_text = 'Deadlock found when trying to get lock'; end if";
    const struct {
        const char* nome;
        QString causale, guasto;
        /// What the user is told failed, and why; nothing when all is written.
        QString avviso, causa;
        QStringList movimenti;
    } casi[] = {
        {"the linked movement's second row is refused",
         "TRAS",
         "if new.tma_codice = 'DEP' and new.riga = 2 then " + rifiuto + "; end if",
         "il movimento collegato",
         "riga rifiutata",
         {"TRAS|1|A|SEDE|0|4", "TRAS|2|B|SEDE|0|3"}},
        {"the link is lost at the linked movement's second row",
         "TRAS",
         "if new.tma_codice = 'DEP' and new.riga = 2 then kill connection_id(); end if",
         "il movimento collegato",
         "la connessione al database si è interrotta",
         {"TRAS|1|A|SEDE|0|4", "TRAS|2|B|SEDE|0|3"}},
        {"the linked movement's first row meets a deadlock once",
         "TRAS",
         "if new.tma_codice = 'DEP' then " + conflitto + "; end if",
         {},
         {},
         {"TRAS|1|A|SEDE|0|4", "TRAS|2|B|SEDE|0|3", "TRAE|1|A|DEP|4|0", "TRAE|2|B|DEP|3|0"}},
        {"the unload's second component is refused",
         "CPRO",
         "if new.art_codice = 'K2' then " + rifiuto + "; end if",
         "lo scarico dei componenti",
         "riga rifiutata",
         {"CPRO|1|A|SEDE|4|0", "CPRO|2|B|SEDE|3|0"}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        execute("delete from mmr");
        execute("delete from mmt");
        TMyConnection_zt(settings())
            .send("create trigger guasto_mmr before insert on mmr for each row begin " + caso.guasto + "; end");
        auto& form = new_movement(caso.causale, "SEDE");
        add_row("A", "4", "2");
        add_row("B", "3", "2");
        const QString sorgente = value("select progressivo from mmt").text();
        user.expect_message(caso.causale == "TRAS" ? "creazione movimento collegato"
                                                   : "creazione movimento collegato distinta base");
        if (!caso.avviso.isEmpty())
            user.expect_message(caso.avviso + " del movimento " + sorgente + " non è stato scritto");
        user.press("Esc");
        EXPECT_EQ(user.focus(), "v_progressivo");
        if (!caso.avviso.isEmpty()) {
            EXPECT_TRUE(user.messages().last().contains(caso.causa)) << user.messages().last().toStdString();
        }
        EXPECT_THAT(rows(righe_movimenti), ElementsAreArray(caso.movimenti));
        // No header is left without its rows, and the source keeps no link to an unload that is not there.
        EXPECT_EQ(count("mmt where progressivo_collegato_dsb <> 0 or"
                        " not exists (select 1 from mmr where mmr.progressivo = mmt.progressivo)"),
                  0);
        form.uscita_forzata_esc = true;
        user.close_window();
        TMyConnection_zt(settings()).send("drop trigger guasto_mmr");
    }
}

TEST_F(Gesmov, JobOrderOfMaterialsIsPostedInTheCompanyCurrency) {
    set_company("solo_materiale_mov_commesse", "si");
    insert("tva", {{"codice", "USD"}, {"descrizione", "dollaro"}, {"decimali_importo", 2}});
    insert("cms", {{"codice", "C1"}, {"descrizione1", "commessa"}});
    insert("cmt", {{"cms_codice", "C1"}, {"tipologia", "T1"}, {"descrizione", "sotto"}});
    execute("update tmo set commesse = 'si' where codice = 'ACQ'");
    insert("mmt", {{"progressivo", 1},
                   {"tmo_codice", "ACQ"},
                   {"tma_codice", "SEDE"},
                   {"tva_codice", "USD"},
                   {"cambio", 2},
                   {"cms_codice", "C1"},
                   {"tipologia", "T1"},
                   {"data_registrazione", today()},
                   {"ese_codice", sessione.esercizio_corrente}});
    user.open<TGESMOV>();
    user.type("1").press("Ctrl+Enter Ctrl+Enter");
    ASSERT_EQ(user.focus(), "v_griglia_righe");
    add_row("A", "10", "3");
    EXPECT_THAT(rows("select importo, importo_euro from mmr"), ElementsAre("30|15"));
    EXPECT_THAT(rows("select cms_codice, tipologia, importo from cmm"), ElementsAre("C1|T1|15"));
}

TEST_F(Gesmov, ABarcodeTypedOnTheGridStartsARowOfItsArticle) {
    insert("bar", {{"codice_barre", "8001"}, {"art_codice", "B"}, {"quantita", 1}});
    execute("update tmo set controllo_articoli_doppi = 'si' where codice = 'ACQ'");
    new_movement("ACQ", "SEDE");
    user.expect_form<TIMPALF>([&](TIMPALF&) { user.type("001").press("Enter"); });
    user.type("8");
    EXPECT_EQ(user.text("v_art_codice"), "B");
    user.fill("v_quantita", "2").fill("v_prezzo", "1.5").press("Ctrl+Enter");
    EXPECT_THAT(rows("select riga, art_codice, importo from mmr"), ElementsAre("1|B|3"));

    user.expect_form<TIMPALF>([&](TIMPALF&) { user.type("001").press("Enter"); })
        .expect_message("l'articolo è già stato inserito alla riga 1");
    user.type("8");
    EXPECT_THAT(rows("select riga, art_codice, quantita from mmr order by riga"), ElementsAre("1|B|2", "2|B|1"));

    user.expect_form<TIMPALF>([&](TIMPALF&) { user.press("Enter"); })
        .expect_form("TVISINH", [&] { user.press("Esc Esc"); })
        .expect_message("codice articolo non trovato");
    user.type("Z");
    EXPECT_EQ(user.focus(), "v_griglia_righe");
    EXPECT_EQ(count("mmr"), 2);
}

TEST_F(Gesmov, ABarcodeWithItsQuantityCompletesTheRow) {
    set_company("barcode_quantita_unitaria", "si");
    insert("bar", {{"codice_barre", "8006"}, {"art_codice", "B"}, {"quantita", 6}});
    new_movement("ACQ", "SEDE");
    user.press("Ins").enter("8006");
    EXPECT_EQ(user.focus(), "v_griglia_righe");
    EXPECT_THAT(rows("select riga, art_codice, quantita, quantita_entrate from mmr"), ElementsAre("1|B|6|6"));
}

TEST_F(Gesmov, AWeightBarcodeGivesItsWeightToANewRowAndToTheQuantityOfAStoredOne) {
    set_company("codice_barre_peso", "si");
    execute("update art set codice_barre_peso = 'singolo', frn_codice = '', codice_barre_inizio_codice = 1, "
            "codice_barre_caratteri_codice = 7, codice_barre_inizio_peso = 8, codice_barre_caratteri_peso = 5, "
            "codice_barre_divisore = 1000 where codice = 'B'");
    insert("bar", {{"art_codice", "B"}, {"codice_barre", "2012345"}});
    new_movement("ACQ", "SEDE");
    user.press("Ins").enter("2012345012507");
    EXPECT_EQ(user.focus(), "v_griglia_righe");
    EXPECT_THAT(rows("select art_codice, quantita from mmr"), ElementsAre("B|1,25"));

    user.press("Tab").fill("v_art_codice", "2012345030007").click("v_quantita");
    EXPECT_EQ(user.text("v_quantita"), "3");
    user.fill("v_prezzo", "2").press("Ctrl+Enter");
    EXPECT_THAT(rows("select art_codice, quantita, importo from mmr"), ElementsAre("B|3|6"));
}

TEST_F(Gesmov, AMovementLeftWithoutRowsDerivesNothing) {
    new_movement("TRAS", "SEDE");
    user.expect_message("lo si vuole cancellare", ui::Answer::no).press("Esc");
    EXPECT_THAT(rows("select tmo_codice from mmt"), ElementsAre("TRAS"));
}

TEST_F(Gesmov, ANewJobOrderOfTheHeaderGoesToTheRowsThatHadTheOld) {
    insert("cms", "codice, descrizione1", {{"C1", "prima"}, {"C2", "seconda"}});
    insert("cmt", "cms_codice, tipologia, descrizione", {{"C1", "T1", "uno"}, {"C2", "T2", "due"}});
    insert("mmt", {{"progressivo", 1},
                   {"tmo_codice", "ACQ"},
                   {"tma_codice", "SEDE"},
                   {"tva_codice", "EURO"},
                   {"cambio", 1},
                   {"cms_codice", "C1"},
                   {"tipologia", "T1"},
                   {"data_registrazione", today()},
                   {"ese_codice", sessione.esercizio_corrente}});
    insert("mmr", "progressivo, riga, art_codice, tma_codice, quantita, quantita_entrate, cms_codice, tipologia",
           {{1, 1, "A", "SEDE", 1, 1, "C1", "T1"}, {1, 2, "B", "SEDE", 1, 1, "", ""}});
    user.open<TGESMOV>();
    user.type("1").press("Ctrl+Enter");
    user.click("tab_pagina_commessa").fill("v_cms_codice", "C2").press("Enter");
    EXPECT_EQ(user.text("v_tipologia"), "T2");
    user.expect_message("riassegnata\rla commessa").expect_message("riassegnata\rla sottocommessa");
    user.press("Ctrl+Enter");
    EXPECT_THAT(rows("select riga, cms_codice, tipologia from mmr order by riga"), ElementsAre("1|C2|T2", "2||"));
}

TEST_F(Gesmov, TheRegistrationDateKeepsToTheYearUpToItsBalanceDate) {
    user.open<TGESMOV>();
    user.press("Enter").enter("ACQ").enter("SEDE");
    ASSERT_EQ(user.focus(), "v_data_registrazione");
    user.expect_message("data fuori dai limiti dell'esercizio fiscale");
    user.enter(Variant(sessione.data_bilancio + 1).text());
    EXPECT_EQ(user.focus(), "v_data_registrazione");
    if (sessione.data_bilancio > today())
        user.expect_message("data superiore a quella attuale");
    user.enter(Variant(sessione.data_bilancio).text());
    EXPECT_EQ(user.focus(), "v_data_documento");

    user.fill("v_tmo_codice_collegato", "").fill("v_tma_codice_collegato", "DEP").press("Tab");
    EXPECT_EQ(user.text("v_tma_codice_collegato"), "");
}

TEST_F(Gesmov, ALockedMovementAsksOrRefusesBeforeItChanges) {
    const struct {
        const char* stato;
        std::vector<std::pair<QString, ui::Answer>> messaggi;
        bool modificabile;
    } casi[] = {
        {"ese_codice = '1999'", {{"l'esercizio è diverso da quello attivo", ui::Answer::ok}}, false},
        {"stampa_giornale = 'si'", {{"stampato il registro di magazzino", ui::Answer::ok}}, false},
        {"documento_origine = 'ddt acq', opt_progressivo = 7",
         {{"deriva da un documento \rddt acq", ui::Answer::yes}, {"ordine di produzione  7", ui::Answer::yes}},
         true},
        {"documento_origine = 'ddt acq', opt_progressivo = 7",
         {{"deriva da un documento", ui::Answer::no}, {"ordine di produzione  7", ui::Answer::yes}},
         false},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.stato);
        execute("delete from mmr");
        execute("delete from mmt");
        insert("mmt", {{"progressivo", 1},
                       {"tmo_codice", "ACQ"},
                       {"tma_codice", "SEDE"},
                       {"tva_codice", "EURO"},
                       {"cambio", 1},
                       {"data_registrazione", today()},
                       {"numero_documento", 5},
                       {"ese_codice", sessione.esercizio_corrente}});
        execute(QString("update mmt set ") + caso.stato);
        insert("mmr", {{"progressivo", 1}, {"riga", 1}, {"art_codice", "A"}, {"tma_codice", "SEDE"}});
        auto& form = user.open<TGESMOV>();
        user.type("1").press("Ctrl+Enter");
        for (const auto& [testo, risposta] : caso.messaggi)
            user.expect_message(testo, risposta);
        user.fill("v_numero_documento", "6").press("Ctrl+Enter");
        EXPECT_EQ(value("select numero_documento from mmt").integer(), caso.modificabile ? 6 : 5);
        form.uscita_forzata_esc = true;
        user.close_window();
    }
}

TEST_F(Gesmov, AgentSeesOnlyTheMovementsOfItsWarehouse) {
    insert("tag", {{"codice", "AG1"}, {"descrizione", "agente"}, {"tma_codice", "DE'P"}});
    insert("tma", {{"codice", "DE'P"}, {"descrizione", "deposito dell'agente"}});
    set_user("tag_codice", "AG1");
    set_user("tag_filtro", "si");
    auto& form = user.open<TGESMOV>();
    EXPECT_EQ(form.filtro_base, "tma_codice = 'DE''P'");
    user.press("Enter").enter("ACQ");
    EXPECT_EQ(user.text("v_tma_codice"), "DE'P");
}

} // namespace
} // namespace zt::test

namespace zt::test {
namespace {

class DemoMovements : public CompanyTest {
protected:
    DemoMovements() : CompanyTest({.stage = Stage::samples}) {}
    User user;
};

TEST_F(DemoMovements, ShowTheirStockAndNumberTheNextOneAfterThem) {
    EXPECT_THAT(rows("select tma_codice, esistenza from mag where art_codice = 'STAFFA' order by tma_codice"),
                ElementsAre("DEP|100", "SEDE|300"));
    user.open<TGESMOV>();
    user.type("3").press("Ctrl+Enter");
    EXPECT_EQ(user.text("v_tmo_descrizione"), "Trasferimento tra depositi");
    EXPECT_EQ(user.text("v_tma_descrizione_collegato"), "Deposito di Udine");
    user.screenshot("gesmov_demo").press("Esc Enter");
    EXPECT_EQ(user.text("v_progressivo"), "7");
}

TEST_F(DemoMovements, ANewMovementAfterAStoredOneStartsOnAnOpenCausale) {
    user.open<TGESMOV>();
    for (const char* nuovo : {"Enter", "Ins"}) {
        SCOPED_TRACE(nuovo);
        user.type("3").press("Ctrl+Enter");
        ASSERT_EQ(user.text("v_tmo_codice"), "TRAS");
        user.press("Esc").press(nuovo);
        EXPECT_EQ(user.focus(), "v_tmo_codice");
        user.enter("ACQ");
        EXPECT_EQ(user.focus(), "v_tma_codice");
        user.enter("SEDE");
        EXPECT_EQ(user.focus(), "v_data_registrazione");
        user.press("Ctrl+Enter Ctrl+Enter");
        EXPECT_EQ(user.focus(), "v_griglia_righe");
        user.expect_message("il documento è senza righe", ui::Answer::yes).press("Esc");
        ASSERT_EQ(user.focus(), "v_progressivo");
    }
}

TEST_F(DemoMovements, TheHeaderShowsItsDescriptionsWholeOnAScreenOf1024By768) {
    auto& form = user.open<TGESMOV>();
    // The window, less the frame and title bar of the window manager.
    form.window().resize(1024 - 16, 768 - 48);
    user.type("6").press("Ctrl+Enter");
    EXPECT_EQ(user.text("v_tmo_descrizione"), "Carico mercatino in conto vendita");
    for (const char* description : {"v_tmo_descrizione", "v_tma_descrizione", "v_cfg_descrizione"})
        EXPECT_TRUE(hands::shows_whole_text(user.control(description))) << description;
    user.screenshot("gesmov_1024");
}

} // namespace
} // namespace zt::test

namespace zt::test {
namespace {

bool refused_input(const std::exception& error) {
    constexpr int out_of_range = 1264;
    const auto* refusal = dynamic_cast<const sql::ServerError*>(&error);
    return refusal ? refusal->number() == out_of_range : dynamic_cast<const ui::InvalidInput*>(&error) != nullptr;
}

TEST_F(DemoMovements, RandomWorkKeepsEveryBalanceEqualToItsMovements) {
    const auto open = [&] { user.open<TGESMOV>(); };
    user.allow_messages();
    user.allow_forms([](ui::Form& form) { form.Close(); });
    open();
    act_at_random(user, {.seed = 14,
                         .steps = 3000,
                         .texts = {"ACQ", "TRAS", "VEN", "SEDE", "DEP", "F001", "STAFFA", "ROVERE30", "VITE5X50", "1",
                                   "3", "12,5"},
                         .keys = {"Ins", "Ctrl+Enter", "F4", "F8", "Ctrl+Del"},
                         .avoid = {"v_lettore"},
                         .reopen = open,
                         .tolerates = refused_input});
    EXPECT_THAT(rows("select mag.art_codice, mag.tma_codice, mag.esistenza, coalesce(sum(mmr.quantita_entrate - "
                     "mmr.quantita_uscite), 0) from mag left join mmr on mmr.art_codice = mag.art_codice and "
                     "mmr.tma_codice = mag.tma_codice group by mag.id having mag.esistenza <> coalesce(sum("
                     "mmr.quantita_entrate - mmr.quantita_uscite), 0)"),
                IsEmpty());
    EXPECT_THAT(
        rows("select lot.art_codice, lot.lotto from lot left join ltm on ltm.art_codice = lot.art_codice and "
             "ltm.lotto = lot.lotto group by lot.id having max(lot.esistenza) <> coalesce(sum(case ltm.esistenza "
             "when 'incrementa' then ltm.quantita when 'decrementa' then -ltm.quantita else 0 end), 0)"),
        IsEmpty());
}

} // namespace
} // namespace zt::test
