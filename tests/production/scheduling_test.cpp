#include "core/sessione.h"
#include "production/GGDATCONFAS.h"
#include "production/GGGESORDP.h"
#include "production/pianificazione_fasi.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"
#include "tests/production/set_ups.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;

// Wednesday 5 March 2025.
const Date mercoledi{2025, 3, 5};

TEST(SchedulingArithmetic, TheWorkOfAPhaseFollowsItsKindAndBothUnits) {
    struct caso {
        dati_lavoro dati;
        unita_lavoro unita;
        qint64 lavoro;
    };
    const std::vector<caso> casi = {
        {{"globale", "minuti", 90, 10, 0}, unita_lavoro::secondi, 5400},
        {{"globale", "minuti", 90, 10, 8}, unita_lavoro::minuti, 90},
        // 90 seconds are a minute and a half: half rounds away from zero.
        {{"globale", "secondi", 90, 10, 0}, unita_lavoro::minuti, 2},
        {{"globale", "secondi", 90.4, 10, 0}, unita_lavoro::secondi, 90},
        // Scaled by the share still to produce: 6 of 10.
        {{"singola", "minuti", 100, 10, 4}, unita_lavoro::minuti, 60},
        {{"singola", "secondi", 100, 10, 4}, unita_lavoro::minuti, 1},
        {{"singola", "minuti", 100, 10, 4}, unita_lavoro::secondi, 3600},
        // A unit that is neither is the one that is not the work unit.
        {{"globale", "", 2, 10, 0}, unita_lavoro::secondi, 120},
        {{"globale", "pezzi", 120, 10, 0}, unita_lavoro::minuti, 2},
        // An order of quantity 0 leaves a scaled phase without work.
        {{"singola", "minuti", 100, 0, 0}, unita_lavoro::minuti, 0},
    };
    for (const caso& c : casi)
        EXPECT_EQ(lavoro_fase(c.dati, c.unita), c.lavoro)
            << c.dati.tipo_operazione.toStdString() << " " << c.dati.specifica_tum.toStdString() << " "
            << c.dati.quantita_fase;
    EXPECT_EQ(capacita_giornaliera(8, unita_da_impostazione("secondi")), 28800);
    EXPECT_EQ(capacita_giornaliera(8, unita_da_impostazione("minuti")), 480);
    EXPECT_EQ(capacita_giornaliera(8, unita_da_impostazione("")), 480);
}

TEST(SchedulingArithmetic, AWorkingDayIsNeverTodayAndSkipsOnlyTheWeekendDaysOfThePhase) {
    const Date sabato{2025, 3, 8}, domenica{2025, 3, 9}, lunedi{2025, 3, 10};
    struct caso {
        Date giorno;
        bool ignora_sabato, ignora_domenica;
        Date atteso;
    };
    const std::vector<caso> casi = {
        {{}, true, true, mercoledi},        {mercoledi, true, true, mercoledi + 1}, {sabato, true, true, lunedi},
        {sabato, true, false, domenica},    {sabato, false, true, sabato},          {domenica, true, true, lunedi},
        {domenica, false, false, domenica},
    };
    for (const caso& c : casi)
        EXPECT_EQ(giorno_lavorativo(c.giorno, mercoledi, c.ignora_sabato, c.ignora_domenica), c.atteso)
            << c.giorno.text().toStdString() << " " << c.ignora_sabato << c.ignora_domenica;
}

TEST(SchedulingArithmetic, SubOrdersArePlannedBeforeTheirParents) {
    const auto priorita =
        calcola_priorita({{.progressivo = 1, .priorita = 0},
                          {.progressivo = 2, .priorita = 1},
                          {.progressivo = 3, .documento_origine = "ordine produzione", .doc_progressivo_origine = 1},
                          {.progressivo = 4, .documento_origine = "ordine produzione", .doc_progressivo_origine = 3},
                          // Its parent is not recomputed: its stored value counts.
                          {.progressivo = 5, .documento_origine = "ordine produzione", .doc_progressivo_origine = 9}},
                         {{1, 999}, {9, 7}});
    EXPECT_EQ(priorita, (std::map<int, qint64>{{1, 20}, {2, 40}, {3, 400}, {4, 8000}, {5, 140}}));

    std::vector<fase_da_pianificare> fasi = {{.id_opc = 1, .progressivo = 1, .sequenza = "9", .priorita = 20},
                                             {.id_opc = 2, .progressivo = 1, .sequenza = "10", .priorita = 20},
                                             {.id_opc = 3, .progressivo = 2, .sequenza = "1", .priorita = 40}};
    ordina_fasi(fasi);
    // "10" comes before "9": the sequence is text.
    EXPECT_EQ(fasi[0].id_opc, 3);
    EXPECT_EQ(fasi[1].id_opc, 2);
    EXPECT_EQ(fasi[2].id_opc, 1);
}

TEST(SchedulingArithmetic, TheOrderEndsWithItsLastSequenceThatHasAnEnd) {
    const Date dieci{2025, 3, 10}, undici{2025, 3, 11};
    EXPECT_EQ(fine_lavorazione({{"10", undici}, {"9", dieci}}), dieci);
    EXPECT_EQ(fine_lavorazione({{"010", dieci}, {"020", {}}, {"010", undici}}), undici);
    EXPECT_TRUE(fine_lavorazione({{"010", {}}}).empty());

    EXPECT_EQ(confronta_consegna({}, dieci), esito_consegna::invariata);
    EXPECT_EQ(confronta_consegna(dieci, dieci), esito_consegna::aggiorna);
    EXPECT_EQ(confronta_consegna(dieci, undici), esito_consegna::aggiorna);
    EXPECT_EQ(confronta_consegna(undici, dieci), esito_consegna::chiedi);
    EXPECT_EQ(confronta_consegna(undici, {}), esito_consegna::chiedi);
}

/// The days of March 2025 from Wednesday the 5th on, and April.
std::vector<Date> marzo_aprile() {
    std::vector<Date> giorni;
    for (Date giorno{2025, 3, 1}; giorno <= Date{2025, 4, 30}; giorno = giorno + 1)
        giorni.push_back(giorno);
    return giorni;
}

/// "date:quantity" for each booking of the phase, in the order booked.
QStringList giorni_di(const piano_fasi& piano, int id_opc) {
    QStringList giorni;
    for (const prenotazione& riga : piano.prenotazioni())
        if (riga.id_opc == id_opc)
            giorni << QString("%1:%2").arg(riga.data.day()).arg(riga.quantita);
    return giorni;
}

fase_da_pianificare fase(int id_opc, int progressivo, const QString& codice, qint64 capacita, qint64 lavoro) {
    return {.id_opc = id_opc,
            .progressivo = progressivo,
            .sequenza = "010",
            .fas_codice = codice,
            .capacita = capacita,
            .ignora_sabato = true,
            .ignora_domenica = true,
            .lavoro = lavoro};
}

TEST(SchedulingPlan, WorkFillsWorkingDaysAndFixedDaysTakeWholeDays) {
    // From Thursday 6 March: Friday, Monday, Tuesday.
    piano_fasi piano(marzo_aprile(), Date{2025, 3, 6}, {});
    EXPECT_TRUE(piano.pianifica(fase(1, 1, "TOR", 28800, 70000)));
    EXPECT_THAT(giorni_di(piano, 1), ElementsAre("7:28800", "10:28800", "11:12400"));

    // Three whole days whatever the work or the load: from the first day without bookings, Saturday, made Monday.
    fase_da_pianificare fissa = fase(2, 2, "TOR", 28800, 10);
    fissa.giorni_fissi = 3;
    EXPECT_TRUE(piano.pianifica(fissa));
    EXPECT_THAT(giorni_di(piano, 2), ElementsAre("10:28800", "11:28800", "12:28800"));
    fissa.id_opc = 3;
    fissa.giorni_fissi = -1;
    EXPECT_TRUE(piano.pianifica(fissa));
    EXPECT_THAT(giorni_di(piano, 3), ElementsAre());
}

TEST(SchedulingPlan, APhaseWithoutCapacityIsLeftUnplanned) {
    piano_fasi piano(marzo_aprile(), mercoledi, {});
    EXPECT_FALSE(piano.pianifica(fase(1, 1, "ZERO", 0, 60)));
    EXPECT_FALSE(piano.pianifica(fase(2, 1, "NEG", -480, -60)));
    EXPECT_TRUE(piano.prenotazioni().empty());
    // Without work it ends at once all the same.
    EXPECT_TRUE(piano.pianifica(fase(3, 1, "ZERO", 0, 0)));
    EXPECT_THAT(giorni_di(piano, 3), ElementsAre("6:0"));
}

TEST(SchedulingPlan, AStoredSaturdayIsNotFilledByAPhaseThatSkipsSaturdays) {
    piano_fasi piano(marzo_aprile(), mercoledi, {});
    // A running phase of the same code keeps 100 minutes on Saturday the 8th.
    piano.aggiungi_carico_fisso({.fas_codice = "TOR",
                                 .data = Date{2025, 3, 8},
                                 .quantita_lavoro = 480,
                                 .quantita = 100,
                                 .progressivo = 9,
                                 .sequenza = "010",
                                 .id_opc = 90});
    // Its free time is ignored, and new days come after the last day the code uses: the gap before it stays empty.
    EXPECT_TRUE(piano.pianifica(fase(1, 1, "TOR", 480, 1440)));
    EXPECT_THAT(giorni_di(piano, 1), ElementsAre("10:480", "11:480", "12:480"));
}

TEST(SchedulingPlan, AParentStartsAfterTheLatestDayOfAllItsSubOrders) {
    piano_fasi piano(marzo_aprile(), mercoledi, {{1, {2, 3}}});
    EXPECT_TRUE(piano.pianifica(fase(20, 2, "TOR", 480, 480)));
    EXPECT_TRUE(piano.pianifica(fase(30, 3, "FRE", 480, 960)));
    // The parent's own code is free from the 6th, but its second sub-order ends on Friday the 7th.
    EXPECT_TRUE(piano.pianifica(fase(10, 1, "ASS", 240, 60)));
    EXPECT_THAT(giorni_di(piano, 20), ElementsAre("6:480"));
    EXPECT_THAT(giorni_di(piano, 30), ElementsAre("6:480", "7:480"));
    EXPECT_THAT(giorni_di(piano, 10), ElementsAre("10:60"));
}

/// Phase codes TOR (8 hours a day) and VER (4 hours), "globale" in minutes, skipping weekends, on a company that
/// schedules in minutes with March and April 2025 in its calendar, on Wednesday 5 March 2025. Order 1 (X, priority
/// 1, due 10 March): TOR 600, then VER 300; order 2 (Y, priority 0, due 31 March): TOR 500.
class Scheduling : public CompanyTest {
protected:
    Scheduling() {
        add_article(ARC.arcdit, "X", {{"descrizione1", "Tavolo"}, {"descrizione2", "rovere"}});
        add_article(ARC.arcdit, "Y");
        set_company("um_datconfas", "minuti");
        execute("delete from gio");
        std::vector<Variant::List> giorni;
        for (const Date giorno : marzo_aprile())
            giorni.push_back({giorno, giorno.day_of_week() % 7 + 1});
        insert("gio", "giorno, giorno_settimana", giorni);
        insert("fas",
               "codice, descrizione, ore_giornaliere, tipo_operazione, specifica_tum, ignora_sabato, ignora_domenica",
               {{"TOR", "Tornitura", 8, "globale", "minuti", "si", "si"},
                {"VER", "Verniciatura", 4, "globale", "minuti", "si", "si"}});
        add_production_order(1, "X", 10,
                             {{"avanzamento_fasi", "si"}, {"priorita", 1}, {"data_consegna", Date{2025, 3, 10}}});
        add_production_order(2, "Y", 5,
                             {{"avanzamento_fasi", "si"}, {"priorita", 0}, {"data_consegna", Date{2025, 3, 31}}});
        insert("opc", "progressivo, sequenza, fas_codice, quantita, situazione",
               {{1, "010", "TOR", 600, "inserita"},
                {1, "020", "VER", 300, "inserita"},
                {2, "010", "TOR", 500, "inserita"}});
    }

    static int fase_di(int progressivo, const QString& sequenza) {
        return value("select id from opc where progressivo = :progressivo and sequenza = :sequenza", progressivo,
                     sequenza)
            .integer();
    }

    /// "order|sequence|code|day|time|previous time" of the user's rows.
    static QStringList work_rows() {
        return rows("select progressivo, sequenza, fas_codice, date_format(data, '%d'), quantita, quantita_precedente"
                    " from arc_ordinamento.datconfas where utn_codice = :utente order by progressivo, sequenza, data",
                    sessione.utente_corrente);
    }

    /// "order|sequence|day|time" of the stored plan.
    static QStringList stored_plan() {
        return rows("select opc.progressivo, opc.sequenza, date_format(d.data, '%d'), d.secondi from opcdatfas d"
                    " join opc on opc.id = d.id_opc order by opc.progressivo, opc.sequenza, d.data");
    }

    static void store(int progressivo, const QString& sequenza, const std::vector<std::pair<int, int>>& giorni) {
        for (const auto& [giorno, tempo] : giorni)
            insert("opcdatfas",
                   {{"id_opc", fase_di(progressivo, sequenza)}, {"data", Date{2025, 3, giorno}}, {"secondi", tempo}});
    }

    TDATCONFAS& open_for(int progressivo) {
        auto form = ui::create<TDATCONFAS>();
        form->progressivo = progressivo;
        return user.open(std::move(form));
    }

    FixedClock clock{mercoledi};
    User user;
};

TEST_F(Scheduling, PlanningByPriorityThenUpdatingAsksOnlyForAPostponedDelivery) {
    auto& form = user.open<TDATCONFAS>();
    EXPECT_EQ(user.text("v_tipo_elaborazione"), TDATCONFAS::elabora_tutti);
    user.screenshot("datconfas_parametri").click("v_conferma");
    EXPECT_THAT(work_rows(), ElementsAre("1|010|TOR|06|480|0", "1|010|TOR|07|120|0", "1|020|VER|10|240|0",
                                         "1|020|VER|11|60|0", "2|010|TOR|07|360|0", "2|010|TOR|10|140|0"));
    // A preview: nothing stored changed.
    EXPECT_THAT(stored_plan(), ElementsAre());
    EXPECT_EQ(value("select sum(priorita_datconfas) from opt").integer(), 0);
    ASSERT_EQ(form.dettaglio.record_count(), 6);
    EXPECT_EQ(form.dettaglio["art_descrizione"].text(), "Tavolo rovere");
    user.screenshot("datconfas_dettaglio");

    // Sorted by day, the title lime.
    auto& griglia = user.control<ui::DataGrid>("v_griglia");
    user.click_title(griglia, 4);
    EXPECT_EQ(griglia.column(4).title_color, QColor("lime"));
    EXPECT_EQ(griglia.column(0).title_color, QColor("aqua"));
    form.dettaglio.first();
    EXPECT_EQ(form.dettaglio["data"].date(), Date(2025, 3, 6));

    // The weekend shows between the days, with nothing booked; but the Saturday that another user booked does not,
    // though this user reads nothing of that user's plan.
    as_administrator("insert into arc_ordinamento.datconfas (utn_codice, data) values ('ALTRO', '2025-03-08')");
    user.click("pagina_riepilogo");
    EXPECT_THAT(texts(form.riepilogo),
                ElementsAre("06/03/2025|giovedì|5|TOR|Tornitura|480|480|0",
                            "07/03/2025|venerdì|6|TOR|Tornitura|480|480|0", "09/03/2025|domenica|1|||||",
                            "10/03/2025|lunedì|2|TOR|Tornitura|480|140|340",
                            "10/03/2025|lunedì|2|VER|Verniciatura|240|240|0",
                            "11/03/2025|martedì|3|VER|Verniciatura|240|60|180"));
    user.screenshot("datconfas_riepilogo");

    user.expect_message("la data di fine lavorazione [11/03/2025]  è superiore alla data di consegna prevista per "
                        "l'ordine [10/03/2025]\r\n\r\nordine: 1  del 05/03/2025\r\narticolo: X Tavolo rovere",
                        ui::Answer::yes)
        .expect_message("aggiornata la pianificazione di 3 fasi")
        .click("v_aggiorna");
    EXPECT_THAT(stored_plan(), ElementsAre("1|010|06|480", "1|010|07|120", "1|020|10|240", "1|020|11|60",
                                           "2|010|07|360", "2|010|10|140"));
    EXPECT_THAT(rows("select sequenza, date_format(data_ora_inizio, '%d'), date_format(data_ora_fine, '%d'),"
                     " date_format(data_consegna, '%d') from opc order by progressivo, sequenza"),
                ElementsAre("010|06|07|07", "020|10|11|11", "010|07|10|10"));
    EXPECT_THAT(rows("select progressivo, date_format(data_consegna, '%d/%m'), priorita_datconfas from opt"
                     " order by progressivo"),
                ElementsAre("1|11/03|40", "2|10/03|20"));
}

TEST_F(Scheduling, APhaseWithoutDailyHoursIsNamedOnceAndTheRestIsPlanned) {
    insert("fas", {{"codice", "ZERO"},
                   {"descrizione", "Senza ore"},
                   {"tipo_operazione", "globale"},
                   {"specifica_tum", "minuti"},
                   {"ore_giornaliere", 0}});
    insert("opc", "progressivo, sequenza, fas_codice, quantita, situazione", {{2, "020", "ZERO", 60, "inserita"}});
    user.open<TDATCONFAS>();
    user.expect_message("fasi non pianificate perché la loro fase non ha ore giornaliere:\r\n"
                        "ordine 2, sequenza 020, fase ZERO")
        .click("v_conferma");
    EXPECT_EQ(work_rows().size(), 6);
}

TEST_F(Scheduling, TheComparisonShowsDroppedDaysWhichTheUpdateDoesNotStore) {
    // Y was stored on the 6th and the 12th; a completed phase that ends in the future ends now once stored.
    store(2, "010", {{6, 200}, {12, 300}});
    insert("opc", {{"progressivo", 2},
                   {"sequenza", "005"},
                   {"fas_codice", "VER"},
                   {"situazione", "completata"},
                   {"data_ora_fine", DateTime(Date{2025, 3, 20}, 10)}});
    auto& form = user.open<TDATCONFAS>();
    user.click("v_conferma");
    EXPECT_EQ(value("select date_format(data_ora_fine, '%d') from opc where sequenza = '005'").text(), "20");
    user.click("v_precedente");
    EXPECT_THAT(work_rows(),
                ElementsAre("1|010|TOR|06|480|0", "1|010|TOR|07|120|0", "1|020|VER|10|240|0", "1|020|VER|11|60|0",
                            "2|010|TOR|06|0|200", "2|010|TOR|07|360|0", "2|010|TOR|10|140|0", "2|010|TOR|12|0|300"));
    auto& griglia = user.control<ui::DataGrid>("v_griglia");
    ASSERT_TRUE(form.dettaglio.locate("quantita_precedente", 300));
    EXPECT_EQ(griglia.cell_text(form.dettaglio.position(), 6), "300");

    user.expect_message("la data di fine lavorazione [11/03/2025]", ui::Answer::no)
        .expect_message("aggiornata la pianificazione di 3 fasi")
        .click("v_aggiorna");
    EXPECT_THAT(stored_plan(), ElementsAre("1|010|06|480", "1|010|07|120", "1|020|10|240", "1|020|11|60",
                                           "2|010|07|360", "2|010|10|140"));
    EXPECT_THAT(rows("select date_format(data_ora_inizio, '%d'), date_format(data_ora_fine, '%d %H') from opc"
                     " where progressivo = 2 order by sequenza"),
                ElementsAre("|05 12", "07|10 00"));
    EXPECT_THAT(rows("select date_format(data_consegna, '%d/%m') from opt order by progressivo"),
                ElementsAre("10/03", "10/03"));
}

TEST_F(Scheduling, OneNewOrderIsPlannedAgainstTheStoredDaysOfTheOthers) {
    store(1, "010", {{6, 480}, {7, 120}});
    store(1, "020", {{10, 240}, {11, 60}});
    execute("update opc set data_ora_fine = :fine where progressivo = 1 and sequenza = '020'", Date{2025, 3, 11});
    auto& form = open_for(2);
    // Y has neither a priority nor a plan: it may be planned alone.
    EXPECT_EQ(user.text("v_tipo_elaborazione"), TDATCONFAS::elabora_ordine);
    EXPECT_FALSE(user.control<ui::ComboBox>("v_tipo_elaborazione").read_only());
    user.click("v_conferma");
    EXPECT_FALSE(user.control<ui::Button>("v_precedente").enabled());
    EXPECT_EQ(form.dettaglio["progressivo"].integer(), 2);
    // X's stored days end after its delivery date: it is asked about too, and No keeps its date.
    user.expect_message("la data di fine lavorazione [11/03/2025]", ui::Answer::no)
        .expect_message("aggiornata la pianificazione di 1 fase")
        .click("v_aggiorna");
    EXPECT_THAT(stored_plan(), ElementsAre("1|010|06|480", "1|010|07|120", "1|020|10|240", "1|020|11|60",
                                           "2|010|07|360", "2|010|10|140"));
    // Y's earlier end replaced its delivery date unasked.
    EXPECT_THAT(rows("select date_format(data_consegna, '%d/%m'), priorita_datconfas from opt order by progressivo"),
                ElementsAre("10/03|0", "10/03|20"));
}

TEST_F(Scheduling, APlannedOrderIsPlannedAgainAgainstTheOthersAndOnlyItIsStored) {
    store(2, "010", {{6, 480}});
    store(1, "010", {{12, 600}});
    open_for(1);
    // X has a priority: planning it changes all the others' plan, so only "all orders" is offered.
    EXPECT_EQ(user.text("v_tipo_elaborazione"), TDATCONFAS::elabora_tutti);
    EXPECT_TRUE(user.control<ui::ComboBox>("v_tipo_elaborazione").read_only());
    user.click("v_conferma");
    user.expect_message("la data di fine lavorazione [12/03/2025]", ui::Answer::no)
        .expect_message("aggiornata la pianificazione di 2 fasi")
        .click("v_aggiorna");
    EXPECT_THAT(stored_plan(),
                ElementsAre("1|010|07|480", "1|010|10|120", "1|020|11|240", "1|020|12|60", "2|010|06|480"));
    // Y's stored day has no end in its cycle: without a computed end its delivery date stays.
    EXPECT_THAT(rows("select date_format(data_consegna, '%d/%m') from opt order by progressivo"),
                ElementsAre("10/03", "31/03"));
}

TEST_F(Scheduling, ThePreviousPlanIsOnlyShownAndEnterOpensTheOrder) {
    store(2, "010", {{6, 200}});
    user.open<TDATCONFAS>();
    user.fill("v_tipo_elaborazione", TDATCONFAS::elaborazione_precedente).click("v_conferma");
    EXPECT_THAT(work_rows(), ElementsAre("2|010|TOR|06|200|0"));
    EXPECT_FALSE(user.control<ui::Button>("v_aggiorna").enabled());
    EXPECT_FALSE(user.control<ui::Button>("v_precedente").enabled());
    ASSERT_EQ(user.focus(), "v_griglia");
    user.expect_form<TGESORDP>([&](TGESORDP& ordine) {
            EXPECT_EQ(ordine.tabella["progressivo"].integer(), 2);
            ordine.Close();
        })
        .press("Enter");
}

TEST_F(Scheduling, TheOrderFormPlansItsOrder) {
    insert("opr", {{"progressivo", 2}, {"riga", 1}, {"art_codice", "X"}, {"tma_codice", "SEDE"}, {"quantita", 5}});
    auto& ordine = user.open<TGESORDP>();
    user.type("2").press("Ctrl+Enter");
    user.press("Esc");
    user.expect_form<TDATCONFAS>([&](TDATCONFAS& form) {
            EXPECT_EQ(form.progressivo, 2);
            user.click("v_conferma").expect_message("aggiornata la pianificazione di 1 fase").click("v_aggiorna");
        })
        .click("v_date_lavoro");
    EXPECT_THAT(stored_plan(), ElementsAre("2|010|06|480", "2|010|07|20"));
    EXPECT_EQ(ordine.tabella["data_consegna"].date(), Date(2025, 3, 7));
}

/// The demo company's order of four Carnia tables, planned on the last working days of the year.
class DemoScheduling : public CompanyTest {
protected:
    DemoScheduling() : CompanyTest({.stage = Stage::samples}) {}

    FixedClock clock{Date(today().year(), 12, 29)};
    User user;
};

TEST_F(DemoScheduling, TheCalendarCarriesThePlanPastTheYearsEnd) {
    execute("update opt set data_consegna = :consegna where progressivo = 90", Date(today().year() + 1, 6, 30));
    // The subcontracted orders of the demo are planned apart.
    execute("update opt set avanzamento_fasi = 'no' where progressivo <> 90");
    user.open<TDATCONFAS>();
    user.click("v_conferma").expect_message("aggiornata la pianificazione di 3 fasi").click("v_aggiorna");
    const auto fasi = select("select sequenza, data_ora_inizio, data_ora_fine from opc where progressivo = 90"
                             " order by sequenza");
    ASSERT_EQ(fasi.record_count(), 3);
    Date fine;
    for (const auto& fase : fasi) {
        EXPECT_GT(fase["data_ora_inizio"].date(), today()) << fase["sequenza"].text().toStdString();
        EXPECT_GT(fase["data_ora_inizio"].date(), fine) << fase["sequenza"].text().toStdString();
        fine = fase["data_ora_fine"].date();
    }
    EXPECT_EQ(fine.year(), today().year() + 1);
    EXPECT_EQ(value("select data_consegna from opt where progressivo = 90").date(), fine);
}

} // namespace
} // namespace zt::test
