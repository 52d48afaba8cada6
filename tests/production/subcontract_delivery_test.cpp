#include "core/programmi.h"
#include "production/GGDDTCLAV.h"
#include "production/GGEVAFAS.h"
#include "production/GGGESORDP.h"
#include "production/ZZCREA_DDT_CL.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"
#include "tests/production/set_ups.h"
#include "warehouse/writer/ZZMOVMAG.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto no_ddt_program = "il programma GESDDTF non fa parte di questa installazione";
constexpr auto ddt_written = "emesso il ddt di conto lavoro n. ";

/// Order 1 (number 7) makes 10 of TAVOLO at the subcontractor S1 from 130 of LEGNO (row 10) and 4 of VITE (row 20),
/// both in SEDE. SEDE holds 200 of LEGNO; VITE has no stock row. S1's subcontracting order 40, whose type OCL names
/// the delivery reason DDCL, is the order's; it works phase 101. The reason takes the goods out of SEDE by SCL and
/// into S1's warehouse CL1 by its linked kind CCL.
class SubcontractDelivery : public CompanyTest {
protected:
    SubcontractDelivery() {
        add_article(ARC.arcdit, "TAVOLO", {{"descrizione1", "Tavolo"}, {"descrizione2", "rovere"}});
        add_article(ARC.arcdit, "LEGNO", {{"descrizione1", "Legno"}});
        add_article(ARC.arcdit, "VITE", {{"descrizione1", "Vite"}});
        insert("tma", {{"codice", "CL1"}, {"descrizione", "Presso Rossi"}});
        insert("tmo", {{"codice", "CCL"}, {"descrizione", "Carico conto lavoro"}, {"esistenza", "incrementa"}});
        insert("tmo", {{"codice", "SCL"},
                       {"descrizione", "Invio conto lavoro"},
                       {"esistenza", "decrementa"},
                       {"tmo_codice_collegato", "CCL"},
                       {"tma_codice_collegato", "CL1"}});
        insert("tmo", {{"codice", "XLOA"}, {"descrizione", "Carico"}, {"esistenza", "incrementa"}});
        insert("tdo", {{"codice", "DDCL"},
                       {"descrizione", "DDT conto lavoro"},
                       {"tipo_documento", "ddt fornitori"},
                       {"tmo_codice", "SCL"},
                       {"tma_codice", "SEDE"}});
        insert("tcd", {{"codice", "APE"}, {"descrizione", "Apertura"}, {"note", "materiale per lavorazione"}});
        insert("tcd", {{"codice", "CHI"}, {"descrizione", "Chiusura"}, {"note", "restituire lavorato"}});
        insert("tda", {{"codice", "OCL"},
                       {"descrizione", "Ordine di lavorazione"},
                       {"tipo_documento", "ordine"},
                       {"tdo_codice_presso_terzi", "DDCL"},
                       {"tcd_codice_apertura_presso_ter", "APE"},
                       {"tcd_codice_chiusura_presso_ter", "CHI"}});
        for (const char* fornitore : {"S1", "S2"}) {
            add_name(ARC.arcdit, fornitore, {{"descrizione1", QString("Terzista ") + fornitore}});
            add_supplier(ARC.arcdit, fornitore);
        }
        add_production_order(1, "TAVOLO", 10, {{"numero_documento", 7}, {"frn_codice", "S1"}});
        insert("opr", "progressivo, riga, art_codice, tma_codice, quantita",
               {{1, 10, "LEGNO", "SEDE", 130}, {1, 20, "VITE", "SEDE", 4}});
        purchase_order(1, 40, "S1", 101);
        load("LEGNO", 200);
        execute("delete from mag where art_codice = 'VITE'");
    }

    /// Subcontracting order `numero` of `fornitore` for phase `id_opc` of order 1.
    static void purchase_order(int progressivo, int numero, const QString& fornitore, int id_opc) {
        add_supplier_order(progressivo, fornitore, "OCL", {{"numero_documento", numero}});
        insert("oar", {{"progressivo", progressivo},
                       {"riga", 10},
                       {"art_codice", "TAVOLO"},
                       {"descrizione1", "Tavolo"},
                       {"quantita", 10},
                       {"documento_origine", "produzione"},
                       {"doc_progressivo_origine", 1},
                       {"doc_riga_origine", id_opc}});
    }

    static void load(const QString& articolo, double quantita) {
        TMOVMAG movmag(ARC.arcdit);
        movmag.tmo_codice = "XLOA";
        movmag.tma_codice = "SEDE";
        movmag.data_registrazione = movmag.data_documento = today();
        movmag.ese_codice = sessione.esercizio_corrente;
        movmag.cambio = 1;
        movmag.crea_mmt();
        movmag.art_codice = articolo;
        movmag.tma_codice_mmr = "SEDE";
        movmag.quantita = quantita;
        movmag.tipo_movimento = "normale";
        movmag.crea_mmr();
    }

    /// Runs the note of order 1 from the order form, or from phase `id_opc`; `script` works in the selection, where
    /// the messages `inside` open. When a note is `written`, the supplier-note program is refused after it.
    int deliver(const std::function<void()>& script, bool written = true, int id_opc = 0,
                const QStringList& inside = {}) {
        user.expect_form<TDDTCLAV>([&](TDDTCLAV&) { script(); });
        for (const QString& message : inside)
            user.expect_message(message);
        if (written)
            user.expect_message(ddt_written).expect_message(no_ddt_program);
        return TCREA_DDT_CL(ARC.arcdit).crea_ddt(1, id_opc != 0, id_opc);
    }

    /// The chosen quantities, as the grid shows them.
    QStringList chosen() const {
        return rows("select riga, ddtclav_quantita from opr where progressivo = 1 order by riga");
    }
    static Variant shipped() { return value("select quantita_spedita from opr where progressivo = 1 and riga = 10"); }
    static QStringList notes() { return rows("select progressivo, cli_codice from dvt order by progressivo"); }
    static QStringList note_rows(int progressivo) {
        return rows("select art_codice, quantita, doc_riga_origine, riga_ddt from dvr where progressivo = :p"
                    " order by riga",
                    progressivo);
    }
    QString grid_cell(int row, const QString& field) const {
        auto& grid = user.control<ui::DataGrid>("v_griglia");
        return grid.cell_text(row, grid.column_index(field));
    }
    /// Gives the current row `quantita` by typing it, and comes back to the grid.
    void type_quantity(const QString& quantita) {
        user.press("Tab");
        ASSERT_EQ(user.focus(), "v_ddtclav_quantita");
        user.type(quantita).press("Enter");
        EXPECT_EQ(user.focus(), "v_griglia");
    }

    FixedClock clock{Date(today().year(), 6, 16)};
    User user;
};

/// Of 130 send 50, then 30: the component has shipped 80 and is next proposed 50, whether the note's rows add to one
/// another or not. Both runs of the day end in one note, whose texts are written once.
TEST_F(SubcontractDelivery, TheShippedQuantityGrowsByEachNoteOnce) {
    for (const char* accorpa : {"no", "si"}) {
        SCOPED_TRACE(accorpa);
        for (const char* tabella : {"dvr", "dvi", "dvt"})
            execute(QString("delete from ") + tabella);
        execute("update opr set quantita_spedita = 0, ddtclav_quantita = 0");
        set_company("accorpa_ddt_conto_lavoro", accorpa);

        const int ddt = deliver([&] {
            user.press("Enter");
            EXPECT_EQ(grid_cell(0, "ddtclav_quantita"), "130,0000");
            type_quantity("50");
            EXPECT_EQ(grid_cell(0, "ddtclav_quantita"), "50,0000");
            user.screenshot("ddtclav").press("F2");
        });
        EXPECT_EQ(shipped(), 50);
        EXPECT_THAT(chosen(), ElementsAre("10|0", "20|0"));

        user.expect_message("è già stato emesso un ddt di conto lavorazione\rprogressivo: " + QString::number(ddt));
        EXPECT_EQ(deliver([&] {
                      user.press("Enter");
                      EXPECT_EQ(grid_cell(0, "ddtclav_quantita"), "80,0000");
                      type_quantity("30");
                      user.press("F2");
                  }),
                  ddt);
        EXPECT_EQ(shipped(), 80);
        if (QString(accorpa) == "si")
            EXPECT_THAT(note_rows(ddt), ElementsAre("|0|0|no", "|0|0|si", "LEGNO|80|0|no", "|0|0|no", "|0|0|si"));
        else
            EXPECT_THAT(note_rows(ddt),
                        ElementsAre("|0|0|no", "|0|0|si", "LEGNO|50|10|no", "|0|0|no", "|0|0|si", "LEGNO|30|10|no"));

        // A row added to loses its origin, so a merged note is no longer seen as the order's.
        if (QString(accorpa) == "no")
            user.expect_message("è già stato emesso");
        deliver(
            [&] {
                user.press("Enter");
                EXPECT_EQ(grid_cell(0, "ddtclav_quantita"), "50,0000");
                user.expect_message("sono presenti righe selezionate").press("Esc");
            },
            false);
    }
    EXPECT_EQ(value("select riferimento from dvt"), "Nostro ordine: 40");
    EXPECT_EQ(value("select note from dvt"), QString("ordine fornitore n. 40  del %1\rordine produzione n. 7  del %1\r"
                                                     "codice articolo: TAVOLO\rTavolo\rrovere")
                                                 .arg(today().text()));
}

/// Each phase's materials go to the supplier of that phase's order, from the order's raw-materials warehouse, and
/// name that order; phase recording asks no question about the notes sent before.
TEST_F(SubcontractDelivery, EachPhaseSendsToItsOwnSubcontractor) {
    purchase_order(2, 41, "S2", 102);
    insert("tma", {{"codice", "PROD"}, {"descrizione", "Produzione"}});
    execute("update opt set tma_codice_materie_prime = 'PROD'");
    const int second = deliver([&] { user.press("F4"); }, true, 102);
    execute("update opr set quantita_spedita = 0");
    const int first = deliver([&] { user.press("F4"); }, true, 101);
    EXPECT_THAT(rows("select cli_codice, tma_codice from dvt order by progressivo"), ElementsAre("S2|PROD", "S1|PROD"));
    for (const auto& [ddt, numero] : {std::pair{second, 41}, std::pair{first, 40}}) {
        EXPECT_EQ(value("select note from dvr where progressivo = :p and riga_ddt = 'si'", ddt),
                  QString("ordine n. %1  del %2\rcodice articolo: TAVOLO\rTavolo").arg(numero).arg(today().text()));
        EXPECT_THAT(note_rows(ddt), ElementsAre("|0|0|no", "|0|0|si", "LEGNO|130|10|no", "VITE|4|20|no", "|0|0|no"));
    }
}

/// A reason whose kind has no linked kind still writes the note, and the user is told once it is committed.
TEST_F(SubcontractDelivery, ANoteWithoutALinkedKindIsWrittenAndTheUserToldAfterwards) {
    execute("update tmo set tmo_codice_collegato = '' where codice = 'SCL'");
    user.expect_form<TDDTCLAV>([&](TDDTCLAV&) { user.press("F4"); })
        .expect_message(ddt_written)
        .expect_message("verificare le causali di magazzino ed i codici deposito\r"
                        "prima di stampare il documento di trasporto\r\rvalori assegnati\r"
                        "codice movimento principale: [SCL]  codice deposito principale: [SEDE]\r"
                        "codice movimento collegato: []  codice deposito collegato: [CL1]")
        .expect_message(no_ddt_program);
    EXPECT_NE(TCREA_DDT_CL(ARC.arcdit).crea_ddt(1, false), 0);
}

TEST_F(SubcontractDelivery, RefusalsComeBeforeAnythingIsChosenOrWritten) {
    {
        FixedClock next_year{Date(today().year() + 1, 1, 2)};
        user.expect_message("la data odierna non fa parte dell'esercizio attivo\ril ddt non può essere generato");
        EXPECT_EQ(TCREA_DDT_CL(ARC.arcdit).crea_ddt(1, false), 0);
    }
    user.expect_message("non è stato ancora emesso nessun ordine di lavorazione");
    EXPECT_EQ(TCREA_DDT_CL(ARC.arcdit).crea_ddt(1, true, 999), 0);
    execute("update tda set tdo_codice_presso_terzi = ''");
    user.expect_message("nel codice documento ordine a fornitore o in anagrafica ditta non è stato indicato il "
                        "codice del ddt di conto/lavoro");
    EXPECT_EQ(TCREA_DDT_CL(ARC.arcdit).crea_ddt(1, false), 0);
    EXPECT_THAT(notes(), IsEmpty());
}

/// A component without a stock row is listed at 0 and sent. "escludi righe" with nothing chosen sends every row.
TEST_F(SubcontractDelivery, ExcludingNothingSendsEveryRowAlsoOneWithoutStock) {
    const int ddt = deliver([&] {
        EXPECT_EQ(grid_cell(1, "esistenza"), "");
        EXPECT_EQ(grid_cell(0, "esistenza"), "200,0000");
        user.press("F3");
    });
    EXPECT_THAT(note_rows(ddt), ElementsAre("|0|0|no", "|0|0|si", "LEGNO|130|10|no", "VITE|4|20|no", "|0|0|no"));
}

/// "escludi righe" leaves out the rows given a quantity. A button pressed while a quantity is being typed stores it
/// first.
TEST_F(SubcontractDelivery, ExcludingLeavesOutTheChosenRowsAndAButtonTakesTheQuantityTyped) {
    int ddt = deliver([&] { user.press("Enter F3"); });
    EXPECT_THAT(note_rows(ddt), ElementsAre("|0|0|no", "|0|0|si", "VITE|4|20|no", "|0|0|no"));
    execute("update opr set quantita_spedita = 0");
    user.expect_message("è già stato emesso");
    ddt = deliver([&] { user.press("Enter Tab").type("12").click("v_evasione_riga"); });
    EXPECT_THAT(note_rows(ddt),
                ElementsAre("|0|0|no", "|0|0|si", "VITE|4|20|no", "|0|0|no", "|0|0|si", "LEGNO|12|10|no"));
}

/// Opened by itself on an order that another user is choosing for, the selection says so and does not show.
TEST_F(SubcontractDelivery, TheSelectionAloneIsRefusedWhileAnotherUserChooses) {
    TMyConnection_zt other(session_of("CLERK2"));
    riserva_materiali_conto_lavoro others(other, 1);
    ASSERT_TRUE(others.prendi());
    user.expect_message("un altro utente sta scegliendo i materiali da spedire per l'ordine di produzione 1");
    esegui_programma("DDTCLAV", 1, true);
    EXPECT_EQ(ui::active_form(), nullptr);
}

/// With a block on missing stock a row takes what the stock allows, and never less than nothing.
TEST_F(SubcontractDelivery, ABlockOnMissingStockSendsNoMoreThanTheStockAndNeverLessThanNothing) {
    execute("update tdo set blocco_mancanza_esistenza = 'si' where codice = 'DDCL'");
    execute("update mag set esistenza = -5 where art_codice = 'LEGNO'");
    insert("mag", {{"art_codice", "VITE"}, {"tma_codice", "SEDE"}, {"esistenza", 3}});
    const int ddt = deliver(
        [&] {
            user.press("Enter");
            EXPECT_EQ(grid_cell(0, "ddtclav_quantita"), "");
            user.press("Down Enter");
            EXPECT_EQ(grid_cell(1, "ddtclav_quantita"), "3,0000");
            user.press("F2");
        },
        true, 0,
        {"l'esistenza dell'articolo [-5,0000] nel deposito [SEDE] è inferiore alla quantità dell'articolo nel "
         "documento [130,0000]",
         "l'esistenza dell'articolo [3,0000] nel deposito [SEDE] è inferiore alla quantità dell'articolo nel "
         "documento [4,0000]"});
    EXPECT_THAT(note_rows(ddt), ElementsAre("|0|0|no", "|0|0|si", "VITE|3|20|no", "|0|0|no"));
}

/// A quantity not in whole packs is raised to the next pack when the user agrees.
TEST_F(SubcontractDelivery, AQuantityIsAlignedToWholePacksOnRequest) {
    execute("update art set quantita_collo = 12 where codice = 'LEGNO'");
    deliver(
        [&] {
            user.expect_message("la quantità non corrisponde ad un numero di colli intero").press("Enter");
            EXPECT_EQ(grid_cell(0, "ddtclav_quantita"), "132,0000");
            user.expect_message("la quantità non corrisponde ad un numero di colli intero", ui::Answer::no);
            type_quantity("25");
            EXPECT_EQ(grid_cell(0, "ddtclav_quantita"), "25,0000");
            user.expect_message("sono presenti righe selezionate").press("Esc");
        },
        false);
    EXPECT_THAT(chosen(), ElementsAre("10|0", "20|0"));
}

/// Esc after choosing asks; No keeps the form, Yes sends nothing and clears the choice.
TEST_F(SubcontractDelivery, LeavingWithRowsChosenAsksAndClearsThem) {
    deliver(
        [&] {
            user.expect_message("sono presenti righe selezionate\rconfermi la fine dell'operazione", ui::Answer::no)
                .press("Enter Esc");
            EXPECT_EQ(grid_cell(0, "ddtclav_quantita"), "130,0000");
            user.expect_message("sono presenti righe selezionate").press("Esc");
        },
        false);
    EXPECT_THAT(chosen(), ElementsAre("10|0", "20|0"));
    EXPECT_THAT(notes(), IsEmpty());
}

/// While one user chooses for an order, another user's choice for it is refused, and his rows are left alone.
TEST_F(SubcontractDelivery, ASecondUserCannotChooseForTheSameOrder) {
    TMyConnection_zt other(session_of("CLERK2"));
    blocco_nominato others(other, "ddtclav " + ARC.arcdit.database() + " 1", portata_blocco::condivisa);
    deliver([&] {
        EXPECT_FALSE(others.prendi());
        user.press("F4");
    });
    ASSERT_TRUE(others.prendi());
    execute("update opr set ddtclav_quantita = 2 where riga = 20");
    user.expect_message("un altro utente sta scegliendo i materiali da spedire per l'ordine di produzione 1");
    EXPECT_EQ(TCREA_DDT_CL(ARC.arcdit).crea_ddt(1, true, 101), 0);
    EXPECT_THAT(chosen(), ElementsAre("10|0", "20|2"));
}

/// A failure on the last row takes back the note, its rows and the shipped quantities; the choice stays for a retry.
TEST_F(SubcontractDelivery, AFailureHalfwayWritesNothing) {
    int updates = 0;
    const auto fail = ARC.arcdit.sending.subscribe([&](const QString& statement) {
        if (statement.startsWith("update opr set ddtclav_quantita = 0") && ++updates == 2)
            throw Error("disco pieno");
    });
    user.expect_form<TDDTCLAV>([&](TDDTCLAV&) { user.press("F4"); })
        .expect_message("disco pieno")
        .expect_message("la transazione non è stata completata");
    EXPECT_EQ(TCREA_DDT_CL(ARC.arcdit).crea_ddt(1, false), 0);
    EXPECT_THAT(notes(), IsEmpty());
    EXPECT_EQ(shipped(), 0);
    EXPECT_THAT(chosen(), ElementsAre("10|130", "20|4"));
}

/// "ddt materiali" in the recording of phases sends the materials of the phase chosen there to its own supplier,
/// under that phase's order.
TEST_F(SubcontractDelivery, PhaseRecordingSendsThePhasesMaterialsToItsSupplier) {
    insert("opc", "progressivo, sequenza, fas_codice, quantita, frn_codice",
           {{1, "10", "TOR", 10, "S1"}, {1, "20", "VER", 10, "S2"}});
    execute("update oar set doc_riga_origine = (select id from opc where fas_codice = 'TOR')");
    purchase_order(2, 41, "S2", value("select id from opc where fas_codice = 'VER'").integer());
    auto form = ui::create<TEVAFAS>();
    form->codice = 1;
    user.open(std::move(form));
    user.click_cell(user.control<ui::DataGrid>("v_griglia"), 1);
    user.expect_form<TDDTCLAV>([&](TDDTCLAV& selezione) {
            EXPECT_EQ(selezione.progressivo, 1);
            user.press("F4");
        })
        .expect_message(ddt_written)
        .expect_message(no_ddt_program)
        .click("v_ddt_materiali");
    EXPECT_THAT(notes(), ElementsAre("1|S2"));
    EXPECT_EQ(value("select note from dvr where progressivo = 1 and riga_ddt = 'si'"),
              QString("ordine n. 41  del %1\rcodice articolo: TAVOLO\rTavolo").arg(today().text()));
    EXPECT_EQ(shipped(), 130);
}

/// The order form's button writes the note for the order.
TEST_F(SubcontractDelivery, TheOrderFormsButtonSendsTheOrdersMaterials) {
    user.open<TGESORDP>();
    user.type("1").press("Ctrl+Enter");
    user.expect_form<TDDTCLAV>([&](TDDTCLAV& form) {
            EXPECT_EQ(form.progressivo, 1);
            user.press("F4");
        })
        .expect_message(ddt_written)
        .expect_message(no_ddt_program)
        .click("tab_pannello_bottoni_nuovi_extra")
        .click("tool_ddt_lavorazione_presso_terzi");
    EXPECT_THAT(notes(), ElementsAre("1|S1"));
    EXPECT_EQ(shipped(), 130);
}

} // namespace
} // namespace zt::test
