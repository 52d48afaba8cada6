#include "core/numeri.h"
#include "core/transazioni.h"
#include "framework/GGIMPALF.h"
#include "lookup/GGVISBASE.h"
#include "production/GGGESORDP.h"
#include "production/GGORDLAVFAS.h"
#include "production/ZZCREA_ORDA_CL.h"
#include "selection/GGSELCMS.h"
#include "selection/GGSELFRN.h"
#include "tests/kit/company/company.h"
#include "tests/kit/installed/rows.h"
#include "tests/kit/user/user.h"
#include "tests/kit/users/users.h"
#include "tests/production/set_ups.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* gesorda_assente = "il programma GESORDA non fa parte di questa installazione";

/// Subcontractors F1 and F2 under the subcontracting reason ORCL. F1 turns LEGNO into GAMBA at 2,75 a piece, and its
/// turning phase TORN at 3,10; GAMBA's bill of materials has two processing services, SRV1 (2 at 1,50) and SRV2 (1 at
/// 0,25) on the purchase list.
class ContoLavoro : public CompanyTest {
protected:
    ContoLavoro() {
        add_supplier(ARC.arcdit, "F1");
        add_supplier(ARC.arcdit, "F2");
        for (const char* articolo : {"GAMBA", "LEGNO"})
            add_article(ARC.arcdit, articolo, {{"tiv_codice_acquisti", "22"}});
        for (const char* servizio : {"SRV1", "SRV2"})
            add_article(ARC.arcdit, servizio, {{"tipo_articolo", "non fiscale"}, {"descrizione2", "servizio"}});
        insert("dsb", "art_codice_padre, sequenza, art_codice_figlio, quantita, data_fine",
               {{"GAMBA", 10, "LEGNO", 0.2, data_fine_illimitata},
                {"GAMBA", 20, "SRV1", 2, data_fine_illimitata},
                {"GAMBA", 30, "SRV2", 1, data_fine_illimitata}});
        insert("lsa", "tla_codice, art_codice, prezzo, data_inizio, data_fine",
               {{"BASE", "SRV1", 1.5, Date(2020, 1, 1), data_fine_illimitata},
                {"BASE", "SRV2", 0.25, Date(2020, 1, 1), data_fine_illimitata}});
        insert("tda", {{"codice", "ORCL"}, {"descrizione", "Ordine di conto lavoro"}, {"tipo_documento", "ordine"}});
        set_company("tda_codice_produzione_presso_te", "ORCL");
        insert("fas", "codice, descrizione, tipo_operazione",
               {{"TORN", "Tornitura", "singola"}, {"LACC", "Laccatura", "singola"}});
        const qint64 condizione = insert("fls", {{"progressivo", 1},
                                                 {"frn_codice", "F1"},
                                                 {"art_codice", "GAMBA"},
                                                 {"prezzo", 2.75},
                                                 {"data_inizio", Date(2020, 1, 1)},
                                                 {"data_fine", data_fine_illimitata}});
        insert("flsfas", {{"id_fls", condizione}, {"fas_codice", "TORN"}, {"prezzo", 3.10}});
    }

    /// An order of `quantita` GAMBA that F1 makes whole, to deliver by 30 April.
    static void ordine_intero(int progressivo, double quantita) {
        add_production_order(progressivo, "GAMBA", quantita,
                             {{"frn_codice", "F1"},
                              {"art_codice_finito", "GAMBA"},
                              {"descrizione", "gambe tornite"},
                              {"data_consegna", Date(2026, 4, 30)}});
        insert("opr", "progressivo, riga, art_codice, tma_codice, quantita", {{progressivo, 1, "LEGNO", "SEDE", 13}});
    }

    /// A phase-tracked order of 40 GAMBA, 10 produced, with phases TORN at F1 and LACC at F2, the latter's supplier
    /// modifiable; the phases' ids.
    static std::pair<int, int> ordine_a_fasi(int progressivo) {
        add_production_order(progressivo, "GAMBA", 40,
                             {{"avanzamento_fasi", "si"}, {"art_codice_finito", "GAMBA"}, {"quantita_evasa", 10}});
        const int torn = static_cast<int>(insert("opc", {{"progressivo", progressivo},
                                                         {"sequenza", "0010"},
                                                         {"fas_codice", "TORN"},
                                                         {"frn_codice", "F1"},
                                                         {"note", "diametro 40"},
                                                         {"data_consegna", Date(2026, 4, 10)}}));
        const int lacc = static_cast<int>(insert("opc", {{"progressivo", progressivo},
                                                         {"sequenza", "0020"},
                                                         {"fas_codice", "LACC"},
                                                         {"frn_codice", "F2"},
                                                         {"fornitore_modificabile", "si"},
                                                         {"data_consegna", Date(2026, 4, 20)}}));
        return {torn, lacc};
    }

    /// A row for a whole order `progressivo` of F1, in the caller's transaction.
    static lavorazione_ordinata intero(int progressivo, double quantita) {
        return {.frn_codice = "F1",
                .tda_codice = "ORCL",
                .art_codice = "GAMBA",
                .art_codice_finito = "GAMBA",
                .note = "gambe tornite",
                .numero_documento = static_cast<double>(progressivo),
                .data_documento = today(),
                .quantita_finito = quantita,
                .progressivo = progressivo};
    }

    void scrivi(TCREA_ORDA_CL& crea, const lavorazione_ordinata& lavorazione) {
        ASSERT_TRUE(esegui_in_transazione([&] { crea.crea_ordine(lavorazione); }));
    }

    static QStringList righe_ordinate() {
        return rows("select oar.progressivo, oar.riga, oat.frn_codice, oar.quantita, oar.prezzo, oar.doc_riga_origine"
                    " from oar join oat on oat.progressivo = oar.progressivo order by oar.progressivo, oar.riga");
    }

    FixedClock clock{Date(2026, 3, 10)};
    User user;
};

/// The order form, on an order that F1 makes whole.
class OrdineIntero : public ContoLavoro {
protected:
    TGESORDP& apri(int progressivo) {
        auto& form = user.open<TGESORDP>();
        user.fill("v_progressivo", QString::number(progressivo))
            .press("Ctrl+Enter")
            .press("Esc")
            .click("tab_pannello_bottoni_nuovi_extra");
        return form;
    }

    /// The button, the reason proposed, then `digitato` in the quantity prompt, which proposes `proposta`.
    void ordina(const QString& digitato, const QString& proposta) {
        user.expect_form<TVISBASE>([&](TVISBASE& lookup) {
                EXPECT_EQ(lookup.nomelookup, "TDZ");
                EXPECT_EQ(lookup.filtro_01.text(), "ordine");
                user.press("Enter");
            })
            .expect_form<TIMPALF>([&, digitato, proposta](TIMPALF& prompt) {
                EXPECT_EQ(prompt.v_form_caption, "Quantità da ordinare");
                EXPECT_EQ(user.text("v_campo"), proposta);
                user.type(digitato).press("Enter");
            });
    }
};

TEST_F(OrdineIntero, TwoOrdersFillTheSameSupplierOrderUpToTheOrdersQuantityAndAThirdIsRefused) {
    ordine_intero(7, 65);
    apri(7);

    ordina("40", "65");
    user.expect_message(gesorda_assente).click("tool_lavorazione_presso_terzi");
    EXPECT_THAT(rows("select riga, quantita, prezzo, importo, importo_iva, tiv_codice from oar"),
                ElementsAre("10|40|2,75|110|24,2|22"));

    user.expect_message("sono già stati emessi ordini al fornitore\rper la quantità di 40");
    ordina("30", "25");
    user.expect_message(gesorda_assente).click("tool_lavorazione_presso_terzi");
    const int ordine = value("select progressivo from oat").integer();
    EXPECT_THAT(rows("select progressivo, riga, quantita, importo from oar order by riga"),
                ElementsAre(QString("%1|10|40|110").arg(ordine), QString("%1|20|25|68,75").arg(ordine)));
    EXPECT_EQ(value("select importo_totale_imponibile from oat"), 178.75);

    user.expect_message("sono già stati emessi ordini al fornitore per tutta la quantità dell'ordine di produzione")
        .click("tool_lavorazione_presso_terzi");
    EXPECT_EQ(count("oar"), 2);
}

TEST_F(OrdineIntero, TheHeaderNamesTheOrderAndItsDeliveryAndTheRowLinksIt) {
    ordine_intero(7, 65);
    execute("update opt set cms_codice = 'J1', tipologia = 'T1' where progressivo = 7");
    add_name(ARC.arcdit, "F3");
    add_supplier(ARC.arcdit, "F3", {{"inf_codice", "MAG"}, {"tsp_codice", "MITT"}});
    insert("inf", "frn_codice, indirizzo, descrizione1, via, citta, tsp_codice",
           {{"F3", "MAG", "Magazzino di Paluzza", "Via Roma 54", "Paluzza", "VETT"},
            {"F3", "F3", "Sede", "Via Verdi 1", "Tolmezzo", "DEST"}});
    set_company("tiv_codice_omaggi_acquisto", "22");
    TCREA_ORDA_CL crea;
    auto lavorazione = intero(7, 65);
    lavorazione.frn_codice = "F3";
    lavorazione.cms_codice = "J1";
    lavorazione.tipologia = "T1";
    lavorazione.data_documento = Date(2026, 3, 2);
    scrivi(crea, lavorazione);

    EXPECT_THAT(rows("select numero_documento, riferimento, data_riferimento, data_consegna, cms_codice, tipologia,"
                     " indirizzo, via, tsp_codice, tma_codice, tiv_codice_omaggi, situazione from oat"),
                ElementsAre("1|Ordine produzione: 7|02/03/2026|30/04/2026|J1|T1|MAG|Via Roma 54|VETT||22|inserito"));
    EXPECT_THAT(rows("select documento_origine, doc_progressivo_origine, doc_riga_origine, data_consegna, cms_codice,"
                     " tum_codice, tum_coefficiente, situazione from oar"),
                ElementsAre("produzione|7|0|30/04/2026|J1|PZ|1|inserito"));
    EXPECT_EQ(crea.progressivo_passato, value("select progressivo from oat").integer());
}

TEST_F(OrdineIntero, AQuantityOfZeroOrLessOrAnEscWritesNothing) {
    ordine_intero(7, 65);
    TCREA_ORDA_CL crea;
    for (const char* digitato : {"0", "-5"}) {
        user.expect_form<TVISBASE>([&](TVISBASE&) { user.press("Enter"); })
            .expect_form<TIMPALF>([&](TIMPALF&) { user.type(digitato).press("Enter"); })
            .expect_message("la quantità da ordinare deve essere maggiore di zero");
        crea.crea_ordine(7, 65);
    }
    user.expect_form<TVISBASE>([&](TVISBASE&) { user.press("Enter"); }).expect_form<TIMPALF>([&](TIMPALF&) {
        user.press("Esc");
    });
    crea.crea_ordine(7, 65);
    EXPECT_EQ(count("oat"), 0);
    EXPECT_EQ(count("oar"), 0);
}

TEST_F(OrdineIntero, WhatAnotherUserOrderedWhileTheQuantityWasAskedIsCountedUnderTheOrdersLock) {
    ordine_intero(7, 65);
    TCREA_ORDA_CL crea;
    user.expect_form<TVISBASE>([&](TVISBASE&) { user.press("Enter"); })
        .expect_form<TIMPALF>([&](TIMPALF&) {
            // Another user orders 50 of the 65 meanwhile.
            insert("oat", {{"progressivo", 900}, {"frn_codice", "F1"}, {"tva_codice", "EURO"}, {"cambio", 1}});
            insert("oar", {{"progressivo", 900},
                           {"riga", 10},
                           {"art_codice", "GAMBA"},
                           {"quantita", 50},
                           {"documento_origine", "produzione"},
                           {"doc_progressivo_origine", 7}});
            user.press("Enter");
        })
        .expect_message("nel frattempo sono stati emessi ordini al fornitore per la quantità di 50");
    crea.crea_ordine(7, 65);
    EXPECT_EQ(count("oat"), 1);
    EXPECT_EQ(count("oar"), 1);
}

TEST_F(ContoLavoro, AnOpenOrderIsExtendedUntilItIsPrintedOrNoLongerInserted) {
    ordine_intero(7, 100);
    TCREA_ORDA_CL crea;
    scrivi(crea, intero(7, 10));
    const int primo = crea.progressivo_passato;
    scrivi(crea, intero(7, 10));
    EXPECT_EQ(crea.progressivo_passato, primo);

    const struct {
        const char* modifica;
        const char* caso;
    } chiusi[] = {{"stampato = 'si'", "printed"}, {"situazione = 'evaso parziale'", "no longer inserted"}};
    int ultimo = primo;
    for (const auto& chiuso : chiusi) {
        execute(QString("update oat set ") + chiuso.modifica + " where progressivo = :p", ultimo);
        scrivi(crea, intero(7, 10));
        EXPECT_NE(crea.progressivo_passato, ultimo) << chiuso.caso;
        ultimo = crea.progressivo_passato;
    }
    EXPECT_THAT(rows("select numero_documento, (select group_concat(riga order by riga) from oar"
                     " where oar.progressivo = oat.progressivo) from oat order by progressivo"),
                ElementsAre("1|10,20", "2|10", "3|10"));
}

TEST_F(ContoLavoro, ARunOfRowsReadsTheSupplierTheArticleAndThePhasePriceOnceAndTheNextTransactionAfresh) {
    const auto [torn, lacc] = ordine_a_fasi(8);
    static_cast<void>(lacc);
    execute("update tda set note_art = 'si' where codice = 'ORCL'");
    execute("update art set note = 'prima' where codice = 'GAMBA'");
    auto lavorazione = intero(8, 5);
    lavorazione.fas_codice = "TORN";
    lavorazione.id = torn;
    TCREA_ORDA_CL crea;
    QStringList letture;
    const auto watching = ARC.arcdit.sending.subscribe([&](const QString& statement) {
        for (const char* lettura :
             {"from frn join nom", "note_lingua_05 from art", "from fls left join flsfas", "from frn left join oat"})
            if (statement.contains(lettura))
                letture << lettura;
    });
    ASSERT_TRUE(esegui_in_transazione([&] {
        for (int riga = 0; riga < 3; ++riga)
            crea.crea_ordine(lavorazione);
    }));
    // The open order is sought under lock until there is one; then it stays the transaction's.
    EXPECT_THAT(letture, ElementsAre("from frn left join oat", "from frn join nom", "note_lingua_05 from art",
                                     "from fls left join flsfas", "from frn left join oat"));

    // Another transaction reads what was committed meanwhile.
    execute("update art set note = 'dopo' where codice = 'GAMBA'");
    execute("update flsfas set prezzo = 3.20");
    execute("update oat set stampato = 'si'");
    scrivi(crea, lavorazione);
    EXPECT_THAT(rows("select oat.numero_documento, oar.riga, oar.prezzo, substring_index(oar.note, '\\n', -1) from oar"
                     " join oat on oat.progressivo = oar.progressivo order by oar.progressivo, oar.riga"),
                ElementsAre("1|10|3,1|prima", "1|20|3,1|prima", "1|30|3,1|prima", "2|10|3,2|dopo"));
}

TEST_F(ContoLavoro, ARowOnANewOrderHoldsItsSupplierUntilCommittedSoThatNobodyElseOpensAnotherOrder) {
    ordine_intero(7, 100);
    TCREA_ORDA_CL crea;
    sql::Connection altro(settings());
    ASSERT_TRUE(esegui_in_transazione([&] {
        crea.crea_ordine(intero(7, 10));
        const sql::Transaction attesa(altro);
        EXPECT_ANY_THROW(static_cast<void>(altro.exists("select id from frn where codice = 'F1' for update nowait")));
        EXPECT_TRUE(altro.exists("select id from frn where codice = 'F2' for update nowait"));
    }));
}

TEST_F(ContoLavoro, ANumberThatAnotherSupplierOrderHasIsToldAndTheNextOneTaken) {
    ordine_intero(7, 100);
    insert("oat", {{"progressivo", 900},
                   {"numero_documento", 1},
                   {"tda_codice", "ORDA"},
                   {"frn_codice", "F2"},
                   {"tva_codice", "EURO"},
                   {"cambio", 1},
                   {"data_documento", Date(2026, 1, 5)}});
    TCREA_ORDA_CL crea;
    user.expect_message("il numero [1] è già stato utilizzato nell'anno");
    scrivi(crea, intero(7, 10));
    user.wait_until([&] { return !user.messages().isEmpty(); });
    EXPECT_EQ(value("select numero_documento from oat where progressivo = :p", crea.progressivo_passato), 2);
}

TEST_F(ContoLavoro, ThePriceComesFromThePhaseElseTheListElseTheServicesOfTheBill) {
    ordine_intero(7, 100);
    ordine_a_fasi(8);
    insert("lsa", {{"tla_codice", "BASE"},
                   {"art_codice", "GAMBA"},
                   {"prezzo", 4},
                   {"data_inizio", Date(2020, 1, 1)},
                   {"data_fine", data_fine_illimitata}});
    const struct {
        const char* caso;
        const char* fas_codice;
        int progressivo;
        bool condizioni;
        /// The supplier's row for the article, with its subcontract article; none when null.
        const char* articolo_conto_lavoro;
        bool listino;
        double prezzo;
    } casi[] = {
        {"the phase price wins over all", "TORN", 8, true, "GAMBA-CL", true, 3.10},
        {"the supplier's conditions for the article", "", 7, true, nullptr, true, 2.75},
        {"no conditions: the purchase list", "", 7, false, nullptr, true, 4},
        {"the supplier's own code alone names no subcontract article: the list", "", 7, false, "", true, 4},
        {"a subcontract article skips the list: the services", "", 7, false, "GAMBA-CL", true, 3.25},
        {"nothing listed: the services", "", 7, false, nullptr, false, 3.25},
        {"a phase-tracked order without prices stays at 0", "LACC", 8, false, "GAMBA-CL", true, 0},
    };
    for (const auto& caso : casi) {
        for (const char* tabella : {"oar", "oai", "oat"})
            execute(QString("delete from ") + tabella);
        execute("delete from arf");
        execute(QString("update fls set frn_codice = '") + (caso.condizioni ? "F1" : "--") + "'");
        execute(QString("update lsa set tla_codice = '") + (caso.listino ? "BASE" : "--") +
                "' where art_codice = 'GAMBA'");
        if (caso.articolo_conto_lavoro != nullptr)
            insert("arf", {{"frn_codice", "F1"},
                           {"art_codice", "GAMBA"},
                           {"codice_articolo_fornitore", "G-40"},
                           {"art_codice_conto_lavoro", caso.articolo_conto_lavoro}});
        TCREA_ORDA_CL crea;
        auto lavorazione = intero(caso.progressivo, 2);
        lavorazione.fas_codice = caso.fas_codice;
        scrivi(crea, lavorazione);
        EXPECT_EQ(value("select prezzo from oar"), caso.prezzo) << caso.caso;
        EXPECT_EQ(value("select importo from oar"), arrotonda_importo(2 * caso.prezzo)) << caso.caso;
    }
}

TEST_F(ContoLavoro, TheServicesAndTheCycleAreListedInTheNoteOfAnOrderWithoutPhaseProgress) {
    ordine_intero(7, 100);
    insert("opc", "progressivo, sequenza, fas_codice, note", {{7, "0010", "TORN", "a mano"}, {7, "0020", "LACC", ""}});
    execute("update fls set frn_codice = '--'");
    set_company("genera_descrizione_cicli", "si");
    TCREA_ORDA_CL crea;
    scrivi(crea, intero(7, 2));
    EXPECT_EQ(value("select note from oar").text(), "gambe tornite\r\rLAVORAZIONI\rSRV1 servizio\rSRV2 servizio\r"
                                                    "\rtipo lavorazione: Tornitura\rnote\ra mano\r"
                                                    "\rtipo lavorazione: Laccatura\r");
}

TEST_F(ContoLavoro, APhaseTrackedRowNamesItsPhaseAndTakesThePhasesDelivery) {
    const auto [torn, lacc] = ordine_a_fasi(8);
    static_cast<void>(lacc);
    TCREA_ORDA_CL crea;
    auto lavorazione = intero(8, 30);
    lavorazione.fas_codice = "TORN";
    lavorazione.fas_descrizione = "Tornitura";
    lavorazione.note = "diametro 40";
    lavorazione.id = torn;
    scrivi(crea, lavorazione);
    EXPECT_THAT(rows("select note, doc_riga_origine, data_consegna from oar"),
                ElementsAre(QString("tipo lavorazione: TORN Tornitura\r\ndiametro 40\r\n|%1|10/04/2026").arg(torn)));
    EXPECT_EQ(value("select data_consegna from oat"), Date(2026, 4, 10));
}

TEST_F(ContoLavoro, UsersOrderingTheSameOrdersAtOnceNeverOrderMoreThanTheOrderAndKeepTheTotalsWhole) {
    for (int progressivo = 1; progressivo <= 3; ++progressivo)
        ordine_intero(progressivo, 12);
    constexpr int users = 4, units = 6;
    Crowd crowd(*this, users, {.units = units, .kinds = {"subcontract"}, .seed = Crowd::seed_of_each});
    const WorkLog log = crowd.finish();
    // Each user writes until it has its units; some meet orders ordered in full.
    EXPECT_EQ(std::ssize(log.written) + log.failures_saying("nel frattempo"), users * units);
    EXPECT_GT(log.failures_saying("nel frattempo"), 0);

    sql::Connection company(settings());
    std::map<int, double> ordinate;
    for (const WorkLog::Unit& unit : log.written)
        ordinate[unit.progressivo] += unit.quantity;
    for (const WorkLog::Failure& failure : log.failures)
        EXPECT_TRUE(failure.message.startsWith("nel frattempo sono stati emessi ordini") ||
                    failure.message.contains("riesegu"))
            << failure.message.toStdString();
    for (const auto& ordine : company.select("select opt.progressivo, opt.quantita, coalesce(sum(oar.quantita), 0)"
                                             " ordinata from opt left join oar on oar.documento_origine ="
                                             " 'produzione' and oar.doc_progressivo_origine = opt.progressivo"
                                             " group by opt.progressivo")) {
        EXPECT_LE(ordine["ordinata"].number(), ordine["quantita"].number()) << ordine["progressivo"].integer();
        EXPECT_EQ(ordine["ordinata"].number(), ordinate[ordine["progressivo"].integer()])
            << ordine["progressivo"].integer();
    }
    // One open order of F1 gathers every row, and its totals hold all of them.
    EXPECT_THAT(texts(company.select("select count(*), sum(importo_totale_imponibile = (select sum(importo) from oar"
                                     " where oar.progressivo = oat.progressivo)) from oat")),
                ElementsAre("1|1"));
}

/// The phase program, on the phases of order 8.
class FasiEsterne : public ContoLavoro {
protected:
    FasiEsterne() { std::tie(torn, lacc) = ordine_a_fasi(8); }

    /// Opens the program with the job-order selection confirmed as it comes; `fornitore` presets the supplier.
    TORDLAVFAS& apri(const QString& fornitore = {}) {
        if (fornitore.isEmpty())
            user.expect_form<TSELFRN>([&](TSELFRN&) { user.click("v_conferma"); });
        user.expect_form<TSELCMS>([&](TSELCMS&) { user.click("v_conferma"); });
        auto form = ui::create<TORDLAVFAS>();
        form->cfg_codice_passato = fornitore;
        return user.open(std::move(form));
    }

    QStringList griglia() {
        QStringList elenco;
        for (const auto& riga : vt())
            elenco << riga["frn_codice"].text() + "|" + riga["fas_codice"].text() + "|" + riga["situazione"].text();
        return elenco;
    }
    sql::Dataset& vt() { return *user.control<trzdbgrid_zt>("v_griglia").dataset(); }

    /// "conferma" reached from the grid; `dopo` expects what follows the reason, which is taken as proposed.
    void conferma(const std::function<void()>& dopo) {
        user.press("Ctrl+Enter");
        EXPECT_EQ(user.focus(), "v_conferma");
        user.expect_form<TVISBASE>([&](TVISBASE& lookup) {
            EXPECT_EQ(lookup.nomelookup, "TDZ");
            user.press("Enter");
        });
        dopo();
        user.click("v_conferma");
    }

    int torn = 0, lacc = 0;
};

TEST_F(FasiEsterne, PhasesOfTwoSuppliersGoToTheirOwnOrdersWhichOpenAfterTheRun) {
    apri();
    EXPECT_THAT(griglia(), ElementsAre("F1|TORN|", "F2|LACC|"));
    user.expect_message("fase con fornitore modificabile")
        .expect_form<TVISBASE>([&](TVISBASE& lookup) {
            EXPECT_EQ(lookup.nomelookup, "FRN");
            user.press("Esc Esc");
        })
        .press("Enter Down Enter");
    EXPECT_THAT(griglia(), ElementsAre("F1|TORN|selezionata", "F2|LACC|selezionata"));
    user.screenshot("ordlavfas");

    conferma([&] { user.expect_message(gesorda_assente).expect_message(gesorda_assente); });
    // 30 still to produce; the phase price for F1, none for F2.
    EXPECT_THAT(
        righe_ordinate(),
        ElementsAre(QString("%1|10|F1|30|3,1|%2").arg(value("select min(progressivo) from oat").text()).arg(torn),
                    QString("%1|10|F2|30|0|%2").arg(value("select max(progressivo) from oat").text()).arg(lacc)));

    EXPECT_THAT(rows("select frn_codice, importo_totale_imponibile from oat order by frn_codice"),
                ElementsAre("F1|93", "F2|0"));

    // A second run lists nothing.
    apri();
    EXPECT_THAT(griglia(), IsEmpty());
}

TEST_F(FasiEsterne, AModifiablePhaseTakesTheSupplierChosenForItsOrderAndKeepsIt) {
    add_supplier(ARC.arcdit, "F3");
    apri();
    user.press("Down");
    user.expect_message("fase con fornitore modificabile")
        .expect_form<TVISBASE>([&](TVISBASE&) { user.press("Down Enter"); })
        .press("Enter");
    EXPECT_THAT(griglia(), ElementsAre("F1|TORN|", "F3|LACC|selezionata"));
    conferma([&] { user.expect_message(gesorda_assente); });
    EXPECT_THAT(rows("select oat.frn_codice, oar.doc_riga_origine from oar join oat on oat.progressivo ="
                     " oar.progressivo"),
                ElementsAre(QString("F3|%1").arg(lacc)));
    EXPECT_EQ(value("select frn_codice from opc where id = :id", lacc), "F3");
}

TEST_F(FasiEsterne, APhaseOrderedByAnotherUserMeanwhileIsLeftOutAndNamed) {
    apri("F1");
    EXPECT_THAT(griglia(), ElementsAre("F1|TORN|"));
    user.press("Enter");
    insert("oat", {{"progressivo", 900}, {"frn_codice", "F1"}, {"tva_codice", "EURO"}, {"cambio", 1}});
    insert("oar", {{"progressivo", 900},
                   {"riga", 10},
                   {"art_codice", "GAMBA"},
                   {"documento_origine", "produzione"},
                   {"doc_progressivo_origine", 8},
                   {"doc_riga_origine", torn}});
    conferma([&] { user.expect_message("nel frattempo un altro utente ha ordinato le fasi:\rordine 8 fase TORN"); });
    EXPECT_EQ(count("oat"), 1);
    EXPECT_EQ(count("oar"), 1);
}

TEST_F(FasiEsterne, AnErrorOnTheLastPhaseRollsTheWholeRunBack) {
    add_supplier(ARC.arcdit, "F3");
    apri();
    user.press("Enter Down");
    user.expect_message("fase con fornitore modificabile")
        .expect_form<TVISBASE>([&](TVISBASE&) { user.press("Down Enter"); })
        .press("Enter");
    TMyConnection_zt(settings())
        .send(QString("create trigger rifiuta_fase before insert on oar for each row begin"
                      " if new.doc_riga_origine = %1 then signal sqlstate '45000' set message_text = 'riga rifiutata';"
                      " end if; end")
                  .arg(lacc));
    conferma([&] {
        user.expect_message("riga rifiutata").expect_message("la transazione non è stata completata correttamente");
    });
    as_administrator("drop trigger rifiuta_fase");
    EXPECT_EQ(count("oat"), 0);
    EXPECT_EQ(count("oar"), 0);
    EXPECT_EQ(value("select frn_codice from opc where id = :id", lacc), "F2");
}

} // namespace
} // namespace zt::test
