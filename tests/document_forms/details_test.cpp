#include "forms/details/dettagli.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

namespace zt::test {
namespace {

using ::testing::ElementsAre;

class RowDetails : public CompanyTest {
protected:
    RowDetails() { add_article(ARC.arcdit, "A"); }

    const origine_riga row{"movimenti magazzino", 7, 10};
    User user;
};

class CostCentres : public RowDetails {
protected:
    CostCentres() {
        insert("gen", {{"codice", "MERCI"}, {"descrizione1", "merci c/acquisti"}});
        insert("cen", "codice, descrizione1", {{"A", "officina"}, {"B", "uffici"}, {"C", "negozio"}});
        insert("cgc", "gen_codice, cen_codice, percentuale",
               {{"MERCI", "A", 50}, {"MERCI", "B", 30}, {"MERCI", "C", 20}});
    }
    void open(const std::function<void()>& script) {
        user.expect_form("TCARCEMINH", script);
        apri_centri_riga(row, data);
    }
    static QStringList entries() {
        return rows("select cen_codice, importo_dare_euro, importo_dare from cem order by 1");
    }

    dati_centri data{.data_registrazione = today(), .gen_codice = "MERCI", .art_codice = "A", .importo_dare = 200.05};
};

TEST_F(CostCentres, AreSharedOutAndMustThenBeBalanced) {
    set_company("analitica_obbligatoria", "si");
    open([&] {
        EXPECT_THAT(entries(), ElementsAre("A|100,03|100,03", "B|60,02|60,02", "C|40,01|40,01"));
        EXPECT_EQ(user.text("v_totale_dare"), "200,06");
        user.screenshot("cost_centres").expect_message("è diverso da quello sulla riga documento").press("Esc");
        user.press("Down Down").click("v_importo_dare_euro").press("F11 Esc");
    });
    EXPECT_THAT(entries(), ElementsAre("A|100,03|100,03", "B|60,02|60,02", "C|40|40"));
}

TEST_F(CostCentres, BalanceIgnoresATypedAmountAndEmptyEntriesGoAtClosing) {
    data = {.data_registrazione = today(), .importo_dare = 100, .importo_dare_valuta = 150.01, .cambio = 1.5};
    open([&] {
        user.press("Ins").enter("A").press("Ctrl+Enter Ins").enter("B").press("Enter").enter("45");
        EXPECT_EQ(user.text("v_importo_dare_euro"), "30");
        user.fill("v_importo_dare", "60").press("F11 Esc");
    });
    EXPECT_THAT(entries(), ElementsAre("B|100|150,01"));
}

TEST_F(CostCentres, FollowTheArticleFirstAndJoinTheCallersTransaction) {
    insert("cac", "art_codice, cen_codice, percentuale", {{"A", "B", 100}});
    const sql::Transaction callers(ARC.arcdit);
    open([&] { user.press("Esc"); });
    EXPECT_THAT(entries(), ElementsAre("B|200,05|200,05"));
    ARC.arcdit.rollback();
    EXPECT_EQ(count("cem"), 0);
}

TEST_F(CostCentres, OfAnotherYearCannotBeChanged) {
    open([&] {
        user.expect_message("conferma per proseguire", ui::Answer::no).press("Esc");
        user.expect_message("conferma per proseguire").press("Esc");
    });
    work_in_year(today().year() + 1);
    open([&] {
        user.click("v_importo_dare_euro").expect_message("l'esercizio è diverso da quello attivo").press("F11");
        user.press("Tab").expect_message("[1]").expect_message("l'esercizio è diverso").press("Ctrl+Del");
        user.expect_message("conferma per proseguire").press("Esc");
    });
    EXPECT_THAT(entries(), ElementsAre("A|100,03|100,03", "B|60,02|60,02", "C|40,01|40,01"));
}

TEST_F(RowDetails, JobOrdersShareTheAmountByQuantity) {
    set_company("controllo_commesse_ordini", "si");
    insert("cms", "codice, descrizione1, chiusa", {{"C1", "capannone", "no"}, {"C2", "villa", "si"}});
    execute("delete from cmt");
    insert("cmt", "cms_codice, tipologia", {{"C1", "T1"}, {"C2", "T9"}, {"C2", "T2"}});
    user.expect_form("TCARCMMINH", [&] {
        user.press("Ins").expect_message("l'articolo [A] non è previsto").press("Enter Enter Enter").enter("3,5");
        EXPECT_EQ(user.text("v_importo"), "100");
        user.press("Enter F7").screenshot("job_orders").press("Ctrl+Enter");
        user.expect_message("inserito per le commesse: 100,00", ui::Answer::no).press("Esc");

        user.press("Ins").expect_message("[C2]").expect_message("la commessa è chiusa").enter("C2");
        user.fill("v_quantita", "2").press("Enter F11 Esc");
    });
    apri_commesse_riga(row, {.data_registrazione = today(),
                             .art_codice = "A",
                             .descrizione = "carico",
                             .descrizione_passata = "dal documento",
                             .costo_ricavo = "costo",
                             .cms_codice = "C1",
                             .tipologia = "T1",
                             .quantita = 10,
                             .importo = 250});
    EXPECT_THAT(rows("select cms_codice, tipologia, quantita, importo, descrizione from cmm order by id"),
                ElementsAre("C1|T1|4|100|dal documento", "C2|T2|6|150|carico"));
}

class Locations : public RowDetails {
protected:
    Locations() { insert("tub", "codice, descrizione", {{"S1", "scaffale 1"}, {"S2", "scaffale 2"}}); }
    void open(const std::function<void()>& script) {
        user.expect_form("TCARUBMINH", script);
        apri_ubicazioni_riga(row, {"ACQ", "A", "S1", today(), "carico", 10});
    }
};

TEST_F(Locations, MustAddUpToTheRow) {
    open([&] {
        user.press("Ins Enter").enter("6").press("Ctrl+Enter Ins").enter("S2");
        EXPECT_EQ(user.text("v_quantita"), "4");
        user.enter("3").press("Ctrl+Enter").screenshot("locations");
        EXPECT_EQ(user.text("v_esistenza"), "3");
        user.expect_message("inserita nelle ubicazioni 9,0").press("Esc");
        user.press("Tab Tab F11 Esc");
    });
    EXPECT_THAT(rows("select tub_codice, esistenza from ubi where esistenza <> 0 order by 1"),
                ElementsAre("S1|6", "S2|4"));
}

TEST_F(Locations, KeepAnArticlesSingleLocationAndNeverTrapAUserWhoCannotStore) {
    set_user("vietata_modifica", "si");
    open([&] { user.expect_message("è diversa da quella sulla riga documento").press("Esc"); });

    set_user("vietata_modifica", "no");
    execute("update tub set ubicazione_unica = 'si'");
    open([&] {
        user.press("Ins");
        EXPECT_EQ(user.focus(), "v_quantita");
        user.press("Ctrl+Enter Esc");
    });
    EXPECT_THAT(rows("select tub_codice, quantita from ubm"), ElementsAre("S1|10"));
}

TEST_F(RowDetails, LocationsAndTheTollJobJoinTheCallersTransaction) {
    add_customer(ARC.arcdit, "K1");
    insert("tub", {{"codice", "S1"}, {"descrizione", "scaffale 1"}});
    const sql::Transaction callers(ARC.arcdit);
    user.expect_form("TCRELCTINH", [&] { user.press("Esc"); });
    apri_lavorazione_riga(row, {.cli_codice = "K1", .data_registrazione = today(), .art_codice = "A", .quantita = 4});
    user.expect_form("TCARUBMINH", [&] { user.press("Ins Enter").enter("4").press("Ctrl+Enter Esc"); });
    apri_ubicazioni_riga(row, {"ACQ", "A", "S1", today(), "carico", 4});
    EXPECT_EQ(count("lct") + count("ubm"), 2);
    ARC.arcdit.rollback();
    EXPECT_EQ(count("lct") + count("ubm"), 0);
}

TEST_F(RowDetails, TollJobIsStoredAtOncePricedAndKeptOnceProcessed) {
    add_customer(ARC.arcdit, "K1");
    add_article(ARC.arcdit, "ZINCATURA");
    insert("lsv", {{"art_codice", "ZINCATURA"},
                   {"tlv_codice", "BASE"},
                   {"data_inizio", today()},
                   {"data_fine", data_fine_illimitata},
                   {"prezzo", 2.5}});
    insert("tlt", {{"codice", "DEMO"}, {"art_codice", "ZINCATURA"}});
    dati_lavorazione data{.cli_codice = "K1", .data_registrazione = today(), .art_codice = "A", .quantita = 10};
    const auto open = [&](const std::function<void()>& script) {
        user.expect_form("TCRELCTINH", script);
        apri_lavorazione_riga(row, data);
    };
    const QString job =
        "select progressivo, doc_riga_origine, art_codice_lavorazione, quantita, prezzo, riferimento from lct";
    open([&] { user.press("Esc"); });
    EXPECT_THAT(rows(job), ElementsAre("1|10|ZINCATURA|10|0|"));

    data.creazione_modifica = false;
    data.lct_progressivo = 1;
    open([&] {
        user.press("Enter").enter("R-1").fill("v_quantita", "10,4").press("Enter").fill("v_quantita", "12");
        user.expect_message("diversa dalla quantità di origine").click("v_art_codice_lavorazione").press("Enter");
        user.screenshot("toll_job").press("Ctrl+Enter Enter").type("scartato");
        user.expect_form("TVISINH", [&] { user.press("Enter"); }).press("F4");
        EXPECT_EQ(user.text("v_riferimento"), "R-1");
        user.type("scartato").press("Esc");
    });
    EXPECT_THAT(rows(job), ElementsAre("1|10|ZINCATURA|12|2,5|R-1"));

    execute("update lct set quantita_evasa = 1");
    open([&] { user.press("Enter").expect_message("[1]").expect_message("già stato evaso").press("Ctrl+Del Esc"); });
    execute("update lct set quantita_evasa = 0");
    open([&] { user.press("Enter").expect_message("[1]").press("Ctrl+Del"); });
    EXPECT_EQ(count("lct"), 0);
}

} // namespace
} // namespace zt::test
