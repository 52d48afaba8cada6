#include "core/sessione.h"
#include "pricing/GGANAEQU.h"
#include "production/GGDATCONFAS.h"
#include "production/GGGESORDP.h"
#include "tests/kit/company/company.h"
#include "tests/kit/installed/rows.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

/// Two orders of 7 tables, each with 4 legs a table, on a company that loads the finished goods into SEDE and takes
/// the raw materials from the same warehouse, having none of its own: the first "inserito", with 6 tables made and
/// 2 of its 28 legs used; the second "evaso parziale". They are numbers 1 and 2 of this year.
class OrderFields : public CompanyTest {
protected:
    OrderFields() {
        insert("tum", {{"codice", "D2"}, {"descrizione", "due decimali"}, {"decimali", 2}});
        add_article(ARC.arcdit, "TAVOLO");
        add_article(ARC.arcdit, "GAMBA", {{"tum_codice", "D2"}});
        insert("dsb", {{"art_codice_padre", "TAVOLO"},
                       {"sequenza", 10},
                       {"art_codice_figlio", "GAMBA"},
                       {"quantita", 4},
                       {"data_fine", data_fine_illimitata}});
        execute("update tmo set lotti = 'no' where codice in ('CPRO', 'SPRO')");
        set_company("tmo_codice_finiti", "CPRO");
        set_company("tma_codice_finiti", "SEDE");
        set_company("tmo_codice_materie_prime", "SPRO");
        set_company("tma_codice_materie_prime", "");
        set_company("tipo_esplosione", "nessuno");
        for (const auto& [progressivo, situazione] : {std::pair{101, "inserito"}, std::pair{102, "evaso parziale"}}) {
            insert("opt", {{"progressivo", progressivo},
                           {"data_documento", today()},
                           {"numero_documento", progressivo - 100},
                           {"art_codice", "TAVOLO"},
                           {"quantita", 7},
                           {"quantita_evasa", 6},
                           {"tmo_codice_finiti", "CPRO"},
                           {"tma_codice_finiti", "SEDE"},
                           {"tmo_codice_materie_prime", "SPRO"},
                           {"tma_codice_materie_prime", "SEDE"},
                           {"tipo_esplosione", "nessuno"}});
            insert("opr", {{"progressivo", progressivo},
                           {"riga", 1},
                           {"art_codice", "GAMBA"},
                           {"quantita", 28},
                           {"quantita_evasa", 2},
                           {"tma_codice", "SEDE"}});
            execute("update opt set situazione = :situazione where progressivo = :progressivo", situazione,
                    progressivo);
        }
    }

    /// The order's header, entered from its key.
    TGESORDP& header(int progressivo) {
        auto& form = user.open<TGESORDP>();
        user.type(QString::number(progressivo)).press("Ctrl+Enter");
        return form;
    }

    bool enabled(const QString& name) const { return user.control<ui::Control>(name).enabled(); }

    User user;
};

TEST_F(OrderFields, HeaderFieldsRefuseWhatTheOrderCannotTake) {
    struct caso {
        const char* campo;
        const char* rifiutato;
        const char* messaggio;
        const char* accettato;
    };
    const caso casi[] = {
        {"v_data_documento", "", "data documento", nullptr},
        {"v_numero_documento", "0", "numero documento", nullptr},
        {"v_numero_documento", "2", "il numero [2] è già stato utilizzato nell'anno", nullptr},
        {"v_quantita_finiti", "0", "quantità", nullptr},
        {"v_quantita_finiti", "5", "la quantità non può essere inferiore alla quantità evasa", "8"},
    };
    header(101);
    for (const caso& c : casi) {
        const QString prima = user.text(c.campo);
        user.fill(c.campo, c.rifiutato).expect_message(c.messaggio).press("Tab");
        EXPECT_EQ(user.focus(), c.campo) << c.messaggio;
        user.fill(c.campo, c.accettato ? c.accettato : prima).press("Tab");
        EXPECT_NE(user.focus(), c.campo) << c.messaggio;
    }
    user.allow_messages(ui::Answer::no).press("Ctrl+Enter");
    EXPECT_EQ(value("select quantita from opt where progressivo = 101").number(), 8);
}

TEST_F(OrderFields, ComponentQuantitiesAreCheckedAgainstWhatWasUsedAndPrepared) {
    header(101);
    user.press("Ctrl+Enter");
    ASSERT_EQ(user.focus(), "v_griglia_righe");
    user.press("Tab");
    user.fill("v_quantita_materie_prime", "1")
        .expect_message("la quantità non può essere inferiore alla quantità utilizzata")
        .press("Tab");
    EXPECT_EQ(user.focus(), "v_quantita_materie_prime");
    user.fill("v_quantita_materie_prime", "0").expect_message("la quantità della materia prima è zero", ui::Answer::no);
    user.press("Tab");
    EXPECT_EQ(user.focus(), "v_quantita_materie_prime");
    // 3 legs for 7 tables are 0,428571 a table, which the unit's two decimals cannot hold: said, not refused.
    user.fill("v_quantita_materie_prime", "3")
        .expect_message("la quantità inserita non è un multiplo della quantità dell'articolo da produrre")
        .press("Tab");
    EXPECT_NE(user.focus(), "v_quantita_materie_prime");
    user.fill("v_quantita_approntata", "1,01")
        .expect_message("quantità superiore al residuo da utilizzare per la produzione")
        .press("Tab");
    EXPECT_EQ(user.focus(), "v_quantita_approntata");
    user.fill("v_quantita_approntata", "1").press("Ctrl+Enter");
    EXPECT_THAT(rows("select quantita, quantita_approntata from opr where progressivo = 101"),
                testing::ElementsAre("3|1"));
}

TEST_F(OrderFields, ARowArticleBringsItsBillLineWarehouseAndStaysWhilePrepared) {
    add_article(ARC.arcdit, "PIANO");
    insert(
        "dsb", "art_codice_padre, sequenza, art_codice_figlio, quantita, tma_codice, data_fine",
        {{"TAVOLO", 20, "PIANO", 1, "DEP", data_fine_illimitata}, {"PIANO", 10, "GAMBA", 2, "", data_fine_illimitata}});
    execute("update opr set quantita_approntata = 1 where progressivo = 101");
    header(101);
    user.press("Ctrl+Enter");
    ASSERT_EQ(user.focus(), "v_griglia_righe");
    user.press("Tab");
    user.fill("v_art_codice_materie_prime", "PIANO")
        .expect_message("non è possibile variare il codice articolo perché è stato approntato")
        .press("Tab");
    EXPECT_EQ(user.text("v_art_codice_materie_prime"), "GAMBA");
    user.press("Esc");
    ASSERT_EQ(user.focus(), "v_griglia_righe");

    user.press("Ins");
    EXPECT_EQ(user.text("v_tma_codice"), "SEDE") << "a new row takes the order's raw-materials warehouse";
    user.fill("v_art_codice_materie_prime", "PIANO").press("Tab");
    EXPECT_EQ(user.text("v_tma_codice"), "DEP");
    user.fill("v_quantita_materie_prime", "7").press("Ctrl+Enter");
    EXPECT_THAT(rows("select art_codice, tma_codice, semilavorato from opr where progressivo = 101 order by riga"),
                testing::ElementsAre("GAMBA|SEDE|no", "PIANO|DEP|si"));

    // An equivalent picked for the stored row is checked as a typed article would be.
    user.press("Down Tab");
    user.expect_form<TANAEQU>([&](TANAEQU& equivalenti) {
        EXPECT_EQ(equivalenti.tma_codice, "DEP");
        equivalenti.art_codice_assegnato = "GAMBA";
        equivalenti.Close();
    });
    user.click("v_quantita_materie_prime").click("v_equivalenti");
    user.press("Ctrl+Enter");
    EXPECT_THAT(rows("select art_codice, semilavorato from opr where progressivo = 101 order by riga"),
                testing::ElementsAre("GAMBA|no", "GAMBA|no"));
}

TEST_F(OrderFields, ASubcontractedOrderTakesTheSuppliersWarehouseAndOnlyFiscalComponents) {
    add_supplier(ARC.arcdit, "F1", {{"tma_codice_conto_terzi", "DEP"}});
    execute("update art set frn_codice = 'F1' where codice = 'TAVOLO'");
    add_article(ARC.arcdit, "SEDIA");
    add_article(ARC.arcdit, "MONTAGGIO", {{"tipo_articolo", "servizio"}});
    insert("cnt", {{"tipo", "ORDINI PRODUZIONE"},
                   {"sottotipo", ""},
                   {"anno", today().year()},
                   {"data_aggiornamento", today()},
                   {"progressivo", 2}});
    user.open<TGESORDP>();
    user.press("Ins");
    user.fill("v_numero_documento", "3").fill("v_quantita_finiti", "2");
    user.fill("v_art_codice_finiti", "SEDIA")
        .expect_message("l'articolo è privo di distinta base oppure fuori validità")
        .press("Tab");
    EXPECT_EQ(user.text("v_frn_codice"), "");
    user.fill("v_art_codice_finiti", "TAVOLO").press("Tab");
    EXPECT_EQ(user.text("v_frn_codice"), "F1");
    EXPECT_EQ(user.text("v_tma_codice_materie_prime"), "DEP");
    user.press("Ctrl+Enter Ctrl+Enter");
    ASSERT_EQ(user.focus(), "v_griglia_righe");

    user.press("Ins").fill("v_art_codice_materie_prime", "MONTAGGIO");
    user.expect_message("il tipo articolo deve assere \"fiscale\" per ordini in conto lavorazione").press("Tab");
    EXPECT_EQ(user.focus(), "v_art_codice_materie_prime");
}

TEST_F(OrderFields, AUserKeepsToTheDocumentTypesListedForThem) {
    set_company("usa_top_codice", "si");
    insert("top", "codice, descrizione, tma_codice_finiti", {{"INT", "interno", "DEP"}, {"EST", "esterno", ""}});
    insert("top", {{"codice", "ALT"}, {"descrizione", "altro"}});
    insert("utntop", "utn_codice, top_codice", {{"DEMO", "INT"}, {"DEMO", "EST"}});
    user.open<TGESORDP>();
    user.press("Ins");
    EXPECT_EQ(user.text("v_tma_codice_materie_prime"), "SEDE") << "no warehouse of its own: the finished goods' one";
    user.fill("v_top_codice", "ALT").expect_message("codice documento non utilizzabile dall'utente").press("Tab");
    EXPECT_EQ(user.focus(), "v_top_codice");
    user.fill("v_top_codice", "INT").press("Tab");
    EXPECT_EQ(user.text("v_tma_codice_finiti"), "DEP");
    EXPECT_EQ(user.text("v_tma_codice_materie_prime"), "SEDE");
}

TEST_F(OrderFields, ReadOnlyUsersCannotReachTheButtonsThatWrite) {
    struct limite {
        const char* nome;
        std::function<void()> imponi, togli;
    };
    const limite limiti[] = {
        {"nessuno", [] {}, [] {}},
        {"programma in sola lettura",
         [] {
             insert("arc.abr", {{"utn_codice", "DEMO"}, {"prg_codice", "GESORDP"}});
         },
         [] { execute("delete from arc.abr"); }},
        {"utente senza modifiche", [] { set_user("vietata_modifica", "si"); },
         [] { set_user("vietata_modifica", "no"); }},
        {"archivio storico", [] { sessione.storico = true; }, [] { sessione.storico = false; }},
    };
    for (const limite& l : limiti) {
        l.imponi();
        const bool scrive = std::string_view(l.nome) == "nessuno";
        header(102);
        user.press("Esc");
        ASSERT_EQ(user.focus(), "v_progressivo") << l.nome;
        EXPECT_EQ(enabled("v_evasione_saldo"), scrive) << l.nome;
        EXPECT_EQ(enabled("v_evasione"), scrive) << l.nome;
        EXPECT_EQ(enabled("v_cambia_deposito"), scrive) << l.nome;
        EXPECT_TRUE(enabled("v_date_lavoro")) << l.nome << ": it only reads";
        user.close_window();

        header(101);
        EXPECT_EQ(enabled("v_aggiorna_dsb"), scrive) << l.nome;
        EXPECT_EQ(enabled("v_cancella_collegati"), scrive) << l.nome;
        user.press("Esc").close_window();
        l.togli();
    }
}

TEST_F(OrderFields, WorkDatesAndTheSubOrderOfARowOpenByTheirNames) {
    header(101);
    user.press("Esc");
    user.expect_form<TDATCONFAS>([&](TDATCONFAS& pianificazione) {
            EXPECT_EQ(pianificazione.progressivo, 101);
            user.press("Esc");
        })
        .click("v_date_lavoro");
    EXPECT_EQ(user.focus(), "v_progressivo");

    user.press("Ctrl+Enter Ctrl+Enter");
    ASSERT_EQ(user.focus(), "v_griglia_righe");
    user.expect_message("l'articolo non è un semilavorato")
        .double_click_cell(user.control<ui::DataGrid>("v_griglia_righe"), 0);
    execute("update opr set semilavorato = 'si'");
    insert("opt", {{"progressivo", 103},
                   {"art_codice", "GAMBA"},
                   {"quantita", 28},
                   {"documento_origine", "ordine produzione"},
                   {"doc_progressivo_origine", 101},
                   {"doc_riga_origine", 1}});
    user.expect_form<TGESORDP>([&](TGESORDP&) {
        EXPECT_EQ(user.text("v_progressivo"), "103");
        user.close_window();
    });
    user.double_click_cell(user.control<ui::DataGrid>("v_griglia_righe"), 0);
}

TEST_F(OrderFields, TheCustomerOrderRowTakesTheDeliveryDateOnceConfirmed) {
    add_name(ARC.arcdit, "K");
    add_customer(ARC.arcdit, "K");
    insert("ovt", {{"progressivo", 5},
                   {"tipo_documento", "ordine"},
                   {"cli_codice", "K"},
                   {"numero_documento", 12},
                   {"data_documento", today()},
                   {"cambio", 1}});
    insert("ovr", {{"progressivo", 5},
                   {"riga", 1},
                   {"art_codice", "TAVOLO"},
                   {"quantita", 7},
                   {"data_consegna", Date(2027, 1, 15)}});
    execute("update opt set documento_origine = 'ordine ven', doc_progressivo_origine = 5, doc_riga_origine = 1,"
            " data_consegna = :data_consegna where progressivo = 101",
            Date(2027, 2, 1));
    header(101);
    user.press("Esc").click("tab_pannello_bottoni_nuovi_extra");
    user.expect_message("data consegna ordine cliente attuale 15/01/2027", ui::Answer::no)
        .click("v_aggiorna_data_consegna");
    EXPECT_EQ(value("select data_consegna from ovr where progressivo = 5").date(), Date(2027, 1, 15));
    user.expect_message("conferma aggiornamento data consegna", ui::Answer::yes).click("v_aggiorna_data_consegna");
    EXPECT_EQ(value("select data_consegna from ovr where progressivo = 5").date(), Date(2027, 2, 1));
}

TEST_F(OrderFields, TheJobOrderProposesItsWarehousesAtEachSave) {
    insert("cms", {{"codice", "CM1"}, {"descrizione1", "cantiere"}, {"tma_codice", "SEDE"}});
    insert("cmt", {{"cms_codice", "CM1"}, {"tipologia", "A"}, {"descrizione", "montaggio"}, {"tma_codice", "DEP"}});
    header(101);
    user.expect_message("aggiorna il deposito prodotti finiti per adeguarlo a quello della sottocommessa",
                        ui::Answer::yes)
        .expect_message("aggiorna il deposito materie prime per adeguarlo a quello della sottocommessa", ui::Answer::no)
        .click("tab_pagina_commessa")
        .fill("v_cms_codice", "CM1")
        .press("Tab");
    EXPECT_EQ(user.text("v_tipologia"), "A");
    user.expect_message("aggiorna il deposito materie prime per adeguarlo a quello della sottocommessa", ui::Answer::no)
        .allow_messages(ui::Answer::no)
        .press("Ctrl+Enter");
    EXPECT_THAT(rows("select tma_codice_finiti, tma_codice_materie_prime from opt where progressivo = 101"),
                testing::ElementsAre("DEP|SEDE"));
}

// The rows are rescaled in a transaction, which no question may hold open: the job order's warehouses are proposed
// before it.
TEST_F(OrderFields, ANewQuantityAsksForTheJobOrdersWarehousesBeforeRescaling) {
    insert("cms", {{"codice", "CM1"}, {"descrizione1", "cantiere"}, {"tma_codice", "DEP"}});
    insert("cmt", {{"cms_codice", "CM1"}, {"tipologia", "A"}, {"descrizione", "montaggio"}});
    execute("update opt set cms_codice = 'CM1', tipologia = 'A' where progressivo = 101");
    header(101);
    user.fill("v_quantita_finiti", "8")
        .press("Tab")
        .expect_message("conferma per modificare le quantità dei componenti", ui::Answer::yes)
        .expect_message("aggiorna il deposito prodotti finiti per adeguarlo a quello della commessa", ui::Answer::yes)
        .expect_message("aggiorna il deposito materie prime per adeguarlo a quello della commessa", ui::Answer::no)
        .press("Ctrl+Enter");
    EXPECT_THAT(rows("select quantita, tma_codice_finiti, tma_codice_materie_prime from opt where progressivo = 101"),
                testing::ElementsAre("8|DEP|SEDE"));
    EXPECT_THAT(rows("select quantita from opr where progressivo = 101"), testing::ElementsAre("32"));
}

} // namespace
} // namespace zt::test
