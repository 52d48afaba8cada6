#include "core/transazioni.h"
#include "lookup/GGVISBASE.h"
#include "production/GGDDTLAVFAS.h"
#include "production/GGGESORDP.h"
#include "selection/GGSELFRN.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"
#include "tests/kit/users/users.h"
#include "tests/production/set_ups.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Legs (GAMBA) turned by F1 (its delivery address F1B is its default) and painted by F2 (no addresses). Orders of
/// type FASI follow their phases and order the work with the DDT; those of FASN follow them and have it ordered
/// beforehand. Subcontracting orders are of reason ORCL, whose DDTs are of reason DDCL, opened and closed by a text;
/// DDCL sends from SEDE to F1's warehouse TERZ by the kinds ICLV and ECLV.
class ExternalPhaseDdt : public CompanyTest {
protected:
    ExternalPhaseDdt() {
        add_article(ARC.arcdit, "GAMBA", {{"descrizione1", "Gamba tornita"}, {"descrizione2", "rovere 72 cm"}});
        add_article(ARC.arcdit, "ROVERE");
        add_name(ARC.arcdit, "F1", {{"descrizione1", "Tornerie Rossi"}, {"citta", "Parma"}});
        add_supplier(ARC.arcdit, "F1", {{"tma_codice_conto_terzi", "TERZ"}, {"inf_codice", "F1B"}});
        insert("inf", {{"frn_codice", "F1"}, {"indirizzo", "F1B"}, {"descrizione1", "Reparto torni"}});
        add_name(ARC.arcdit, "F2", {{"descrizione1", "Verniciature Bianchi"}, {"citta", "Lodi"}});
        add_supplier(ARC.arcdit, "F2", {{"tma_codice_conto_terzi", "TERZ"}});
        insert("tma", {{"codice", "TERZ"}, {"descrizione", "Presso terzisti"}});
        insert("tmo", {{"codice", "ECLV"}, {"descrizione", "Entrata terzista"}, {"esistenza", "incrementa"}});
        insert("tmo", {{"codice", "ICLV"},
                       {"descrizione", "Invio conto lavoro"},
                       {"esistenza", "decrementa"},
                       {"tma_codice", "SEDE"},
                       {"tmo_codice_collegato", "ECLV"},
                       {"tma_codice_collegato", "TERZ"}});
        insert("tdo", {{"codice", "DDCL"},
                       {"descrizione", "DDT conto lavoro"},
                       {"tipo_documento", "ddt fornitori"},
                       {"tmo_codice", "ICLV"},
                       {"tma_codice", "SEDE"}});
        insert("tcd", {{"codice", "CLAP"}, {"descrizione", "apertura"}, {"note", "merce in conto lavoro"}});
        insert("tcd", {{"codice", "CLCH"}, {"descrizione", "chiusura"}, {"note", "restituire lavorata"}});
        insert("tda", {{"codice", "ORCL"},
                       {"descrizione", "Ordine conto lavoro"},
                       {"tipo_documento", "ordine"},
                       {"tma_codice", "SEDE"},
                       {"tdo_codice_presso_terzi", "DDCL"},
                       {"tcd_codice_apertura_presso_ter", "CLAP"},
                       {"tcd_codice_chiusura_presso_ter", "CLCH"}});
        set_company("tda_codice_produzione_presso_te", "ORCL");
        insert("top", {{"codice", "FASI"}, {"descrizione", "a fasi"}, {"creazione_ddt_ordini", "si"}});
        insert("top", {{"codice", "FASN"}, {"descrizione", "a fasi ordinate"}, {"creazione_ddt_ordini", "no"}});
        insert("fas", {{"codice", "TORN"}, {"descrizione", "Tornitura"}});
        insert("fas", {{"codice", "VERN"}, {"descrizione", "Verniciatura"}});
        insert("fas", {{"codice", "TAGL"}, {"descrizione", "Taglio"}});
    }

    /// Order `progressivo` of 40 legs of that type, tracked by phases, of job order CM1 / T1.
    static void order(int progressivo, const QString& tipo = "FASI", const sql::Values& altro = {}) {
        sql::Values colonne{
            {"avanzamento_fasi", "si"}, {"top_codice", tipo}, {"cms_codice", "CM1"}, {"tipologia", "T1"}};
        colonne.insert(colonne.end(), altro.begin(), altro.end());
        add_production_order(progressivo, "GAMBA", 40, colonne);
    }

    /// A phase of the order; its id.
    static int phase(int progressivo, const QString& sequenza, const QString& fase, const QString& fornitore,
                     double quantita = 40, double costo = 110, const sql::Values& altro = {}) {
        sql::Values colonne{{"progressivo", progressivo},   {"sequenza", sequenza}, {"fas_codice", fase},
                            {"frn_codice", fornitore},      {"quantita", quantita}, {"costo_totale", costo},
                            {"data_consegna", today() + 10}};
        colonne.insert(colonne.end(), altro.begin(), altro.end());
        return static_cast<int>(insert("opc", colonne));
    }

    /// The supplier's subcontracting order `numero` (progressivo too), "inserito", with a row for the phase.
    static void supplier_order(int numero, const QString& fornitore, int progressivo, int id_fase) {
        add_supplier_order(numero, fornitore, "ORCL", {{"data_documento", today() - 5}});
        insert("oar", {{"progressivo", numero},
                       {"riga", 10},
                       {"art_codice", "GAMBA"},
                       {"quantita", 40},
                       {"prezzo", 2},
                       {"importo", 80},
                       {"importo_euro", 80},
                       {"tiv_codice", "22"},
                       {"documento_origine", "produzione"},
                       {"doc_progressivo_origine", progressivo},
                       {"doc_riga_origine", id_fase}});
    }

    /// The form as phase recording opens it, on supplier `fornitore` (no dialog).
    TDDTLAVFAS& open_on(const QString& fornitore, int progressivo = 0) {
        auto form = ui::create<TDDTLAVFAS>();
        form->cfg_tipo_passato = "F";
        form->cfg_codice_passato = fornitore;
        form->progressivo = progressivo;
        return user.open(std::move(form));
    }

    /// Opened from the menu: the supplier selection is confirmed as it stands.
    TDDTLAVFAS& open_all() {
        user.expect_form<TSELFRN>([&](TSELFRN&) { user.click("v_conferma"); });
        return user.open<TDDTLAVFAS>();
    }

    static QStringList listed(const TDDTLAVFAS& form) { return texts(form.fasi()); }

    static QStringList ddt_rows() {
        return rows("select dvr.progressivo, dvt.cli_codice, dvr.art_codice, dvr.quantita, dvr.doc_riga_origine,"
                    " dvr.riga_ddt, replace(dvr.note, '\\r', '/') from dvr join dvt on dvt.progressivo ="
                    " dvr.progressivo order by dvr.progressivo, dvr.riga");
    }

    static QStringList order_rows() {
        return rows("select oar.progressivo, oat.frn_codice, oar.quantita, oar.prezzo, oar.doc_riga_origine,"
                    " oar.note from oar join oat on oat.progressivo = oar.progressivo order by oar.progressivo,"
                    " oar.riga");
    }

    /// The orders of days before and the year's end moved before today stay in the year.
    const WorkingDay day{6, 15};
    User user;
};

TEST_F(ExternalPhaseDdt, ListsTheOpenExternalPhasesThatCanBeSentAndNoOthers) {
    order(1);         // orders with the DDT
    order(2, "FASN"); // has the work ordered first
    order(3, "FASI", {{"avanzamento_fasi", "no"}});
    const int con_ddt = phase(1, "0010", "TORN", "F1");
    phase(1, "0020", "TAGL", "");
    phase(1, "0030", "VERN", "F2", 40, 110, {{"situazione", "completata"}});
    const int materiali = phase(1, "0040", "VERN", "F1");
    phase(2, "0010", "TORN", "F1");
    const int ordinata = phase(2, "0020", "VERN", "F2");
    supplier_order(70, "F2", 2, ordinata);
    phase(3, "0010", "TORN", "F1");
    insert("dvt", {{"progressivo", 800}, {"tdo_codice", "DDCL"}, {"cli_codice", "F1"}, {"cambio", 1}});
    // The phase's legs went out already; the raw-material row of order 1 holds a material row's number that happens
    // to be the other phase's id, and does not hide it.
    insert("dvr",
           "progressivo, riga, art_codice, quantita, documento_origine, doc_progressivo_origine, doc_riga_origine",
           {{800, 10, "GAMBA", 40, "produzione", 1, con_ddt}, {800, 20, "ROVERE", 5, "produzione", 1, materiali}});

    auto& form = open_all();
    EXPECT_THAT(listed(form),
                ElementsAre(QString("%1|F1|Tornerie Rossi Parma|GAMBA|Gamba tornita rovere 72 cm|40|").arg(materiali) +
                                today().text() + "|1|CM1|T1|||" + (today() + 10).text() + "|1||VERN",
                            QString("%1|F2|Verniciature Bianchi Lodi|GAMBA|Gamba tornita rovere 72 cm|"
                                    "40|")
                                    .arg(ordinata) +
                                today().text() + "|2|CM1|T1|||" + (today() + 10).text() + "|2||VERN"));
    user.screenshot("ddtlavfas");

    // Phase recording lists its own order's phases of its own supplier only.
    auto& della_fase = open_on("F2", 2);
    ASSERT_EQ(della_fase.fasi().record_count(), 1);
    EXPECT_EQ(della_fase.fasi()["id"], ordinata);
}

TEST_F(ExternalPhaseDdt, EscInTheSupplierSelectionClosesTheForm) {
    user.expect_form<TSELFRN>([&](TSELFRN&) { user.press("Esc"); });
    EXPECT_FALSE(user.open<TDDTLAVFAS>().is_open());
}

/// Enter selects a row and takes it back; confirming with none selected then writes nothing and closes the form.
TEST_F(ExternalPhaseDdt, EnterTogglesARowAndShowsItSelected) {
    order(1);
    phase(1, "0010", "TORN", "F1");
    phase(1, "0020", "VERN", "F1");
    auto& form = open_on("F1");
    EXPECT_EQ(user.focus(), "v_griglia");
    user.expect_form<TGESORDP>([&](TGESORDP& ordine) {
            EXPECT_EQ(ordine.tabella["progressivo"], 1);
            user.press("Esc");
        })
        .double_click_cell(*form.find<trzdbgrid_zt>("v_griglia"), 0);
    user.press("Enter");
    EXPECT_EQ(form.fasi()["situazione"], "selezionata");
    user.press("Down").screenshot("ddtlavfas_selezionata").press("Up Enter");
    EXPECT_EQ(form.fasi()["situazione"], "");
    user.click("v_conferma");
    EXPECT_FALSE(form.is_open());
    EXPECT_EQ(count("dvt") + count("oat"), 0);
}

TEST_F(ExternalPhaseDdt, TwoSuppliersGetADdtEachWithTheirPhasesTextsAndOrdersAndNoProgramOpens) {
    order(1);
    const int tornitura = phase(1, "0010", "TORN", "F1", 40, 110);
    const int seconda = phase(1, "0020", "TORN", "F1", 40, 50);
    const int vuota = phase(1, "0030", "VERN", "F2", 0, 30);

    auto& form = open_all();
    ASSERT_EQ(form.fasi().record_count(), 3);
    user.press("Enter Down Enter Down Enter");
    // Each supplier's DDT and order are told, since no program opens on them.
    const QString oggi = today().text();
    user.expect_message("emessi i ddt di conto lavoro:\rfornitore F1: ddt n. 1 del " + oggi + ", ordine n. 1  del " +
                        oggi + "\rfornitore F2: ddt n. 2 del " + oggi + ", ordine n. 2  del " + oggi);
    user.click("v_conferma");
    EXPECT_FALSE(form.is_open());

    EXPECT_EQ(count("dvt"), 2);
    EXPECT_THAT(rows("select cli_codice, tdo_codice, data_documento = :oggi, indirizzo, tmo_codice, tma_codice,"
                     " tmo_codice_collegato, tma_codice_collegato from dvt order by progressivo",
                     today()),
                ElementsAre("F1|DDCL|1|F1B|ICLV|TERZ|ECLV|TERZ", "F2|DDCL|1||ICLV|TERZ|ECLV|TERZ"));
    const int ddt_f1 = value("select progressivo from dvt where cli_codice = 'F1'").integer();
    const int ddt_f2 = value("select progressivo from dvt where cli_codice = 'F2'").integer();
    const int ordine_f1 = value("select progressivo from oat where frn_codice = 'F1'").integer();
    const int ordine_f2 = value("select progressivo from oat where frn_codice = 'F2'").integer();
    const auto numero = [](int ordine) {
        return "ordine n. " + value("select numero_documento from oat where progressivo = :p", ordine).text() +
               "  del " + today().text() + "/codice articolo: GAMBA/Gamba tornita/rovere 72 cm";
    };
    const auto riga = [](int ddt, const QString& frn, const QString& art, const QString& qta, int id,
                         const QString& riga_ddt, const QString& note) {
        return QString("%1|%2|%3|%4|%5|%6|%7").arg(ddt).arg(frn, art, qta).arg(id).arg(riga_ddt, note);
    };
    EXPECT_THAT(ddt_rows(), ElementsAre(riga(ddt_f1, "F1", "", "0", 0, "no", "merce in conto lavoro"),
                                        riga(ddt_f1, "F1", "", "0", 0, "si", numero(ordine_f1)),
                                        riga(ddt_f1, "F1", "GAMBA", "40", tornitura, "no", ""),
                                        riga(ddt_f1, "F1", "GAMBA", "40", seconda, "no", ""),
                                        riga(ddt_f1, "F1", "", "0", 0, "no", "restituire lavorata"),
                                        riga(ddt_f2, "F2", "", "0", 0, "no", "merce in conto lavoro"),
                                        riga(ddt_f2, "F2", "", "0", 0, "si", numero(ordine_f2)),
                                        riga(ddt_f2, "F2", "GAMBA", "0", vuota, "no", ""),
                                        riga(ddt_f2, "F2", "", "0", 0, "no", "restituire lavorata")));
    // The price is the phase's cost for a piece; a phase of no pieces costs nothing, and is not priced by the
    // supplier's last purchase.
    EXPECT_THAT(order_rows(),
                ElementsAre(QString("%1|F1|40|2,75|%2|tipo lavorazione: TORN Tornitura").arg(ordine_f1).arg(tornitura),
                            QString("%1|F1|40|1,25|%2|tipo lavorazione: TORN Tornitura").arg(ordine_f1).arg(seconda),
                            QString("%1|F2|0|0|%2|tipo lavorazione: VERN Verniciatura").arg(ordine_f2).arg(vuota)));
    EXPECT_THAT(rows("select tda_codice, importo_totale_imponibile from oat order by progressivo"),
                ElementsAre("ORCL|160", "ORCL|0"));
    // The goods sent start the phases, by the pieces sent.
    EXPECT_THAT(rows("select id, situazione, quantita_iniziata from opc order by id"),
                ElementsAre(QString("%1|iniziata|40").arg(tornitura), QString("%1|iniziata|40").arg(seconda),
                            QString("%1|iniziata|0").arg(vuota)));
}

TEST_F(ExternalPhaseDdt, OneSupplierOpensItsDdtAndItsNewOrderWhichThisInstallationRefusesCleanly) {
    execute("update tdo set tmo_codice = '' where codice = 'DDCL'");
    order(1);
    phase(1, "0010", "TORN", "F1");
    open_on("F1");
    // After the commit, what was written, and that the reason moves no goods, which the DDT is written without.
    user.press("Enter")
        .expect_message("emessi i ddt di conto lavoro:\rfornitore F1: ddt n. ")
        .expect_message("verificare le causali di magazzino ed i codici deposito\rprima di stampare il documento di "
                        "trasporto\r\rvalori assegnati\rcodice movimento principale: []  codice deposito principale: "
                        "[TERZ]\rcodice movimento collegato: []  codice deposito collegato: [SEDE]")
        .expect_message("il programma GESDDTF non fa parte di questa installazione")
        .expect_message("il programma GESORDA non fa parte di questa installazione")
        .click("v_conferma");
    EXPECT_EQ(count("dvr where art_codice = 'GAMBA'"), 1);
}

TEST_F(ExternalPhaseDdt, TodaysOpenDdtAndTheOpenOrderAreExtendedAndTheReferenceNamesThatOrder) {
    order(1);
    order(2, "FASN");
    const int nuova = phase(1, "0010", "TORN", "F1", 40, 120);
    const int vecchia = phase(2, "0010", "VERN", "F1");
    supplier_order(70, "F1", 2, vecchia);
    supplier_order(71, "F1", 9, 999); // F1's latest open order, for another production order
    // Yesterday's open DDT is the later one.
    for (const auto& [progressivo, giorno] : {std::pair{800, today()}, std::pair{801, today() - 1}})
        insert("dvt", {{"progressivo", progressivo},
                       {"tdo_codice", "DDCL"},
                       {"tipo_documento", "ddt fornitori"},
                       {"cli_codice", "F1"},
                       {"ese_codice", sessione.esercizio_corrente},
                       {"data_documento", giorno},
                       {"cambio", 1}});
    insert("dvr", {{"progressivo", 800}, {"riga", 10}, {"note", "spedizione del mattino"}});

    open_on("F1");
    user.press("Enter Down Enter")
        .expect_message("fornitore F1: ddt del " + today().text() + ", ordine n. 71  del " + (today() - 5).text())
        .expect_message("GESDDTF")
        .click("v_conferma");

    EXPECT_EQ(count("dvt"), 2);
    EXPECT_EQ(count("oat"), 2);
    EXPECT_THAT(ddt_rows(),
                ElementsAre("800|F1||0|0|no|spedizione del mattino", "800|F1||0|0|no|merce in conto lavoro",
                            "800|F1||0|0|si|ordine n. 71  del " + (today() - 5).text() +
                                "/codice articolo: GAMBA/Gamba tornita/rovere 72 cm",
                            QString("800|F1|GAMBA|40|%1|no|").arg(nuova),
                            QString("800|F1|GAMBA|40|%1|no|").arg(vecchia), "800|F1||0|0|no|restituire lavorata"));
    // The order extended is totalled again with its new row.
    EXPECT_THAT(order_rows(), ElementsAre(QString("70|F1|40|2|%1|").arg(vecchia), "71|F1|40|2|999|",
                                          QString("71|F1|40|3|%1|tipo lavorazione: TORN Tornitura").arg(nuova)));
    EXPECT_EQ(value("select importo_totale_imponibile from oat where progressivo = 71"), 200);
}

TEST_F(ExternalPhaseDdt, ALaterPhaseThatNeedsAnOrderGetsItsSuppliersOwnAndOneThatHasItsRowGetsNoSecond) {
    order(1, "FASN");
    order(2);
    order(3);
    const int ordinata = phase(1, "0010", "TORN", "F1");
    // Neither its own order, fulfilled, nor the printed one is extended.
    supplier_order(70, "F1", 1, ordinata);
    execute("update oat set situazione = 'evaso' where progressivo = 70");
    const int senza = phase(2, "0010", "TORN", "F1");
    const int con_riga = phase(3, "0010", "TORN", "F1");
    supplier_order(71, "F1", 3, con_riga);
    execute("update oat set stampato = 'stampato' where progressivo = 71");

    open_on("F1");
    user.press("Enter Down Enter Down Enter")
        .expect_message("emessi i ddt di conto lavoro")
        .expect_message("GESDDTF")
        .expect_message("GESORDA")
        .click("v_conferma");

    const int nuovo = value("select progressivo from oat where progressivo not in (70, 71)").integer();
    ASSERT_NE(nuovo, 0);
    EXPECT_THAT(order_rows(),
                ElementsAre(QString("%1|F1|40|2,75|%2|tipo lavorazione: TORN Tornitura").arg(nuovo).arg(senza),
                            QString("70|F1|40|2|%1|").arg(ordinata), QString("71|F1|40|2|%1|").arg(con_riga)));
    EXPECT_EQ(count("dvr where art_codice = 'GAMBA'"), 3);
    // The reference of the first phase names its own order, which the type had placed beforehand.
    EXPECT_EQ(count("dvr where riga_ddt = 'si' and note like 'ordine n. 70 %'"), 1);
}

TEST_F(ExternalPhaseDdt, AReasonThatNobodyGivesStopsTheRunBeforeAnythingIsWritten) {
    execute("update tda set tdo_codice_presso_terzi = ''");
    order(1);
    phase(1, "0010", "TORN", "F1");
    auto& form = open_on("F1");
    user.press("Enter");
    user.expect_form<TVISBASE>([&](TVISBASE& lookup) {
            EXPECT_EQ(lookup.nomelookup, "TDV");
            user.close_window();
        })
        .expect_message("non è stato indicato il codice del ddt di conto/lavoro")
        .click("v_conferma");
    EXPECT_TRUE(form.is_open());
    EXPECT_EQ(count("dvt") + count("oat"), 0);

    // The reason chosen in the lookup is taken: the first of the supplier DDT reasons.
    user.expect_form<TVISBASE>([&](TVISBASE&) { user.press("Enter"); })
        .expect_message("emessi i ddt di conto lavoro")
        .expect_message("GESDDTF")
        .expect_message("GESORDA")
        .click("v_conferma");
    EXPECT_THAT(rows("select tdo_codice from dvt"), ElementsAre("DDCL"));
}

TEST_F(ExternalPhaseDdt, TodayOutsideTheFiscalYearWritesNothing) {
    order(1);
    phase(1, "0010", "TORN", "F1");
    set_year("data_fine", today() - 1);
    auto& form = open_on("F1");
    user.press("Enter").expect_message("data odierna non compresa nell'esercizio fiscale").click("v_conferma");
    EXPECT_TRUE(form.is_open());
    EXPECT_EQ(count("dvt"), 0);
}

TEST_F(ExternalPhaseDdt, AFailureHalfwayRollsBackEveryDocumentAndThePhasesStayAsTheyWere) {
    order(1);
    phase(1, "0010", "TORN", "F1");
    phase(1, "0020", "VERN", "F2");
    // The second supplier's order row finds the disk full.
    TMyConnection_zt(settings())
        .send("create trigger guasto_oar before insert on oar for each row begin if (select count(*) from oar) > 0"
              " then signal sqlstate '45000' set message_text = 'disco pieno'; end if; end");
    auto& form = open_all();
    user.press("Enter Down Enter")
        .expect_message("disco pieno")
        .expect_message("rieseguire l'elaborazione interrotta")
        .click("v_conferma");
    EXPECT_FALSE(form.is_open());
    EXPECT_EQ(count("dvt") + count("dvr") + count("oat") + count("oar"), 0);
    EXPECT_THAT(rows("select situazione, quantita_iniziata from opc"), ElementsAre("inserita|0", "inserita|0"));
}

TEST_F(ExternalPhaseDdt, APhaseSentByAnotherUserMeanwhileIsSkippedAndTold) {
    order(1);
    const int prima = phase(1, "0010", "TORN", "F1");
    const int seconda = phase(1, "0020", "VERN", "F1");
    // Listed and chosen by this user: another user's DDT row for the first phase is stored before the lock is taken.
    auto& form = open_on("F1");
    user.press("Enter Down Enter");
    richiesta_ddt_fasi richiesta;
    for (int indice = 0; indice < form.fasi().record_count(); ++indice) {
        const auto& riga = form.fasi().row(indice);
        richiesta.fasi.push_back({.id = riga["id"].integer(),
                                  .progressivo = 1,
                                  .frn_codice = "F1",
                                  .art_codice = "GAMBA",
                                  .quantita = 40,
                                  .creazione_ddt_ordini = "no"});
    }
    richiesta.causali["F1"] = "DDCL";
    insert("dvt", {{"progressivo", 800}, {"tdo_codice", "DDCL"}, {"cli_codice", "F1"}, {"cambio", 1}});
    insert("dvr", {{"progressivo", 800},
                   {"riga", 10},
                   {"art_codice", "GAMBA"},
                   {"quantita", 40},
                   {"documento_origine", "produzione"},
                   {"doc_progressivo_origine", 1},
                   {"doc_riga_origine", prima}});
    esito_ddt_fasi esito;
    ASSERT_TRUE(esegui_in_transazione([&] { esito = scrivi_ddt_fasi(richiesta); }));
    ASSERT_EQ(esito.saltate.size(), 1U);
    EXPECT_EQ(esito.saltate[0].id, prima);
    EXPECT_EQ(esito.fornitori, 1);
    EXPECT_THAT(rows("select doc_riga_origine from dvr where art_codice = 'GAMBA' order by id"),
                ElementsAre(QString::number(prima), QString::number(seconda)));

    // On the form the phases gone from the list are told, nothing is written and the form closes.
    user.expect_message("spedite o completate da un altro utente e non verranno inserite nel ddt:\r"
                        "fase TORN dell'ordine di produzione n. 1, fornitore F1\r"
                        "fase VERN dell'ordine di produzione n. 1, fornitore F1");
    user.click("v_conferma");
    EXPECT_EQ(count("dvt"), 2);
    EXPECT_FALSE(form.is_open());
}

/// Users who send, at once and in processes of their own, about half of the phases still to send at each try: orders 1
/// to 10, each turned by F1 and painted by F2, whose types order the work with the DDT.
class ManyUsersSendingPhases : public ExternalPhaseDdt {
protected:
    ManyUsersSendingPhases() {
        for (int progressivo = 1; progressivo <= 10; ++progressivo) {
            order(progressivo);
            phase(progressivo, "0010", "TORN", "F1");
            phase(progressivo, "0020", "VERN", "F2");
        }
    }
};

TEST_F(ManyUsersSendingPhases, EachPhaseGoesOutAtMostOnceWithOneOrderRow) {
    Crowd crowd(*this, 4, {.units = 6, .kinds = {"phase_ddt"}, .seed = Crowd::seed_of_each});
    const WorkLog log = crowd.finish();

    sql::Connection company(settings());
    EXPECT_EQ(faults_after_work(company, log), "");
    EXPECT_THAT(texts(company.select(R"(
        select opc.id, opc.situazione, opc.quantita_iniziata,
            (select count(*) from dvr where dvr.documento_origine = 'produzione'
                and dvr.doc_progressivo_origine = opc.progressivo and dvr.doc_riga_origine = opc.id) ddt,
            (select count(*) from oar where oar.documento_origine = 'produzione'
                and oar.doc_progressivo_origine = opc.progressivo and oar.doc_riga_origine = opc.id) ordini
        from opc having ddt > 1 or ordini <> ddt or situazione <> if(ddt = 1, 'iniziata', 'inserita')
            or quantita_iniziata <> 40 * ddt)")),
                IsEmpty());
    // Each supplier's reference opens the first DDT that it got, and each order names its supplier.
    EXPECT_THAT(texts(company.select("select dvt.progressivo from dvt where not exists (select 1 from dvr where"
                                     " dvr.progressivo = dvt.progressivo and dvr.riga_ddt = 'si')")),
                IsEmpty());
    EXPECT_EQ(company.value("select count(*) from oar join oat on oat.progressivo = oar.progressivo join opc on"
                            " opc.id = oar.doc_riga_origine where opc.frn_codice <> oat.frn_codice"),
              0);
}

} // namespace
} // namespace zt::test
