#include "forms/details/GGCARLTM01.h"
#include "forms/details/dettagli.h"
#include "forms/details/finestra_lettore.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

namespace zt::test {

/// Takes the place of the code reader, which a higher layer builds.
class TLTTERLASINH : public TBASE, public finestra_lettore {
    QStringList lotti_letti() const override { return {"S1", "", "S2", "S1"}; }
};
ZT_REGISTER_FORM(TLTTERLASINH);

namespace {

using ::testing::ElementsAre;

TEST(SerialRun, NeedsTwoCodesThatDifferOnlyInAFinalNumber) {
    const auto codes = [](const char* first, const char* last) -> QString {
        const auto run = serie_matricole::tra(first, last);
        QStringList all;
        if (run)
            run->per_ogni_codice([&](const QString& code) { all << code; });
        return run ? all.join(' ') : "refused";
    };
    EXPECT_EQ(codes("LOT0098", "LOT0101"), "LOT0098 LOT0099 LOT0100 LOT0101");
    EXPECT_EQ(codes("A5", "A3"), "");
    for (const auto& [first, last] : {std::pair{"100", "200"}, {"A10", "A1X"}, {"A1", "A1"}, {"A9", "A10"}, {"", ""}})
        EXPECT_EQ(codes(first, last), "refused") << first;
}

class Lots : public CompanyTest {
protected:
    Lots() {
        add_article(ARC.arcdit, "A", {{"lotti", "si"}, {"controllo_esistenza_lotto", "si"}});
        set_company("controllo_quadratura_lotti", "no");
    }

    /// A lot movement of another document.
    static void move(const QString& lot, double quantity, const QString& effect = "incrementa",
                     const QString& document = "ddt acq") {
        insert("ltm",
               "progressivo, art_codice, tma_codice, lotto, quantita, esistenza, data_registrazione, "
               "documento_origine, doc_progressivo_origine, doc_riga_origine",
               {{9000 + count("ltm"), "A", "SEDE", lot, quantity, effect, today(), document, 3, 1}});
    }
    void edit_lots(const std::function<void()>& script) {
        user.expect_form("TCARLTMINH", script);
        apri_lotti_riga(row, data);
    }
    bool enter_serials(const std::function<void()>& script) {
        user.expect_form("TCARLTM99INH", script);
        return apri_matricole_riga(row, data);
    }
    User& expect_run(const QString& first, const QString& last) {
        return user.expect_form("TCARLTM01", [=, this] { user.enter(first).enter(last).press("Enter"); });
    }
    static QStringList movements() {
        return rows("select lotto, quantita from ltm where doc_progressivo_origine = 7 order by id");
    }

    const origine_riga row{"movimenti magazzino", 7, 10};
    dati_lotti data{.art_codice = "A",
                    .tma_codice = "SEDE",
                    .tmo_codice = "ACQ",
                    .esistenza = "incrementa",
                    .data_registrazione = today(),
                    .quantita = 3};
    User user;
};

TEST_F(Lots, ALoadTakesTheAutomaticCodeAndItsExpiryDate) {
    set_company("codice_lotto_automatico", "si");
    set_company("tipo_codice_lotto_automatico", "anno.prg");
    set_company("controllo_quadratura_lotti", "si");
    const QString year = today().text("yyyy.");
    edit_lots([&] {
        user.press("Ins Enter").enter("1").type("31/12/2099").screenshot("lots").press("Enter");
        user.expect_message("inserita per i lotti: 1,0", ui::Answer::no).press("Esc");
        user.press("Ins").expect_message("il lotto esiste già", ui::Answer::no).enter(year + "001").press("Esc");
        user.expect_form("TCARLTM01", [&] { user.screenshot("serial_run").press("Ctrl+Enter"); }).press("F9");
        user.expect_message("si vuole proseguire ugualmente?").press("Esc");
    });
    EXPECT_THAT(rows("select lotto, esistenza, data_scadenza from lot order by 1"),
                ElementsAre(year + "001|1|31/12/2099", year + "002|1|", year + "003|1|", year + "004|1|"));
}

TEST_F(Lots, AnUnloadIsHeldToWhatTheLotWouldHaveWithoutIt) {
    set_company("avviso_disponibilita_lotto", "si");
    set_company("blocco_mancanza_lotto", "si");
    execute("update tma set avviso_disponibilita_lotti = 'si'");
    move("L1", 10);
    data.esistenza = "decrementa";
    data.quantita = 12;
    edit_lots([&] {
        user.press("Ins").expect_message("lotto").press("Enter").expect_message("lotto inesistente").enter("L0");
        user.enter("L1");
        EXPECT_EQ(user.text("v_quantita"), "10");
        user.press("Enter");
        execute("update lot set chiuso = 'no'"); // emptying the lot has closed it
        user.press("Tab Enter").expect_message("manca disponibilità per il lotto").enter("11");
        EXPECT_EQ(user.focus(), "v_lotto");
        user.press("Enter").enter("8").press("Esc");
    });
    EXPECT_THAT(movements(), ElementsAre("L1|8"));

    execute("delete from ltm where doc_progressivo_origine = 7");
    data.esistenza = "approntato";
    edit_lots([&] { user.press("Ins").enter("L1").enter("7").press("Tab Enter Enter Esc"); });
    EXPECT_THAT(movements(), ElementsAre("L1|7"));
}

TEST_F(Lots, AnUnloadRefusesWhatAnotherUserTookBetweenTheCheckAndTheStore) {
    set_company("avviso_disponibilita_lotto", "si");
    execute("update tma set avviso_disponibilita_lotti = 'si'");
    move("L1", 5);
    move("L2", 5);
    data.esistenza = "decrementa";
    data.quantita = 4;
    // The form has found 5 in L1 when another user unloads 3 of them, just as the posting is being stored.
    TMyConnection_zt other(settings());
    other.set_session("innodb_lock_wait_timeout", 1);
    bool taken = false;
    const auto meanwhile = ARC.arcdit.sending.subscribe([&](const QString& statement) {
        const bool storing = statement.contains("for update") || statement.startsWith("insert into `ltm`");
        if (!storing || std::exchange(taken, true))
            return;
        other.insert("ltm", {{"progressivo", 950},
                             {"art_codice", "A"},
                             {"lotto", "L1"},
                             {"tma_codice", "SEDE"},
                             {"esistenza", "decrementa"},
                             {"quantita", 3}});
    });
    edit_lots([&] {
        user.press("Ins").enter("L1").fill("v_quantita", "4");
        user.expect_message("manca disponibilità per il lotto [L1]: nel frattempo è stato movimentato da un altro "
                            "utente e ora ne ha disponibili 2")
            .press("Ctrl+Enter");
        EXPECT_EQ(user.focus(), "v_lotto");
        EXPECT_FALSE(ARC.arcdit.in_transaction());
        user.enter("L2").fill("v_quantita", "4").press("Ctrl+Enter Esc");
    });
    EXPECT_TRUE(taken);
    EXPECT_THAT(movements(), ElementsAre("L2|4"));
    EXPECT_THAT(rows("select lot_codice, esistenza from ltp order by 1"), ElementsAre("L1|2", "L2|1"));
}

TEST_F(Lots, ClosedExpiredRepeatedAndLaterLotsOnlyWarn) {
    set_company("controllo_scadenza_evasione", "si");
    move("VECCHIO", 5);
    move("NUOVO", 5);
    execute("update lot set chiuso = 'si', data_scadenza = :oggi where lotto = 'VECCHIO'", today());
    execute("update lot set data_scadenza = '2099-01-01' where lotto = 'NUOVO'");
    data.esistenza = "decrementa";
    edit_lots([&] {
        user.press("Ins").expect_message("il lotto [VECCHIO] ha data scadenza").enter("NUOVO").enter("1");
        user.press("Ins").expect_message("[VECCHIO]").expect_message("già stato inserito").enter("NUOVO").enter("1");
        user.press("Ins").expect_message("è chiuso").expect_message("inferiore o uguale").enter("VECCHIO");
        user.press("Enter Esc");
    });
    EXPECT_THAT(movements(), ElementsAre("NUOVO|1", "NUOVO|1", "VECCHIO|1"));
}

TEST_F(Lots, ComingBackAreChosenAmongThoseOfTheDeliveryNote) {
    for (const char* lot : {"L1", "L2"}) {
        move(lot, 5);
        move(lot, 1, "decrementa", "ddt ven");
    }
    execute("update art set controllo_esistenza_lotto = 'no'");
    data.progressivo_ddt = 3;
    data.riga_ddt = 1;
    const auto choose_second = [&] {
        user.expect_form("TVISLTMDDT", [&] { user.screenshot("delivery_lots").press("Down Enter"); }).press("F4");
    };
    EXPECT_TRUE(enter_serials([&] {
        user.press("Enter").expect_message("non esiste nel documento di riferimento", ui::Answer::no).enter("L9");
        choose_second();
        user.press("Enter").click("v_manuale");
    }));
    edit_lots([&] {
        user.press("Ins");
        EXPECT_EQ(user.text("v_lotto"), "L1");
        choose_second();
        user.expect_message("già stato inserito").press("Enter Enter Esc");
    });
    EXPECT_THAT(movements(), ElementsAre("L1|1", "L2|1", "L2|1"));
}

TEST_F(Lots, SerialsAreTypedOnceEachUntilTheRowIsComplete) {
    set_company("chiusura_automatica_lotti", "si");
    set_company("case_lotti", "minuscolo");
    execute("update art set controllo_esistenza_lotto = 'no'");
    EXPECT_FALSE(
        enter_serials([&] { user.enter("S1").enter("S1").enter("").enter("S2").screenshot("serials").enter("S3"); }));
    EXPECT_THAT(movements(), ElementsAre("s1|1", "s2|1", "s3|1"));
    EXPECT_EQ(value("select descrizione from ltm"), value("select descrizione from tmo where codice = 'ACQ'"));
}

TEST_F(Lots, ARunCountsOnlyTheSerialsThatItWrote) {
    set_company("controllo_quadratura_lotti", "si");
    move("A099", 1);
    EXPECT_FALSE(enter_serials([&] {
        expect_run("A098", "A100").expect_message("il lotto [A099] esiste già", ui::Answer::no).press("F9");
        expect_run("B5", "B1").press("F9");
        user.expect_message("la quantità inserita è diversa", ui::Answer::no).click("v_manuale");
        user.fill("v_valore_base", "A101").press("Enter").click("v_annulla");
    }));
    EXPECT_THAT(movements(), ElementsAre("A098|1", "A100|1", "A101|1"));
}

TEST_F(Lots, TheReaderAddsOneToARepeatedSerial) {
    set_company("controllo_quadratura_lotti", "si");
    EXPECT_FALSE(enter_serials([&] {
        user.expect_form<TLTTERLASINH>([&](TLTTERLASINH& reader) {
            EXPECT_EQ(reader.codice_terlas, "CARLTM99");
            reader.conferma = true;
            user.close_window();
        });
        user.expect_message("senza codice lotto").click("v_lettore").press("Esc");
    }));
    EXPECT_THAT(rows("select lotto, esistenza from lot order by 1"), ElementsAre("S1|2", "S2|1"));
}

} // namespace
} // namespace zt::test
