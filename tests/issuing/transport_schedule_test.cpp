#include "tests/issuing/fixture.h"

#include "issuing/GGSTASCHTRS.h"
#include "lookup/GGVISBASE.h"

namespace zt::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

/// A DDT form that reaches its transport schedule.
class ScheduleForm : public TSTAVEN {
public:
    ScheduleForm() { tipo_documento = "ddt"; }
    using TSTAVEN::apri_scheda_trasporto;
    using TSTAVEN::schtrs;
};

/// The DDT of 5 March 2024 to Alfa S.r.l., from the warehouse of Udine, carried by Trasporti Rapidi, with a schedule
/// that names nobody.
class TransportSchedule : public IssuingTest {
protected:
    TransportSchedule() {
        insert("tsp", {{"codice", "V1"},
                       {"descrizione1", "Trasporti Rapidi "},
                       {"descrizione2", "S.n.c."},
                       {"tipo", "vettore"},
                       {"via", "Via del Porto 3"},
                       {"cap", "34100"},
                       {"citta", "Trieste"},
                       {"provincia", "TS"},
                       {"telefono", "040 111222"},
                       {"partita_iva", "01234567890"},
                       {"iscrizione_albo", "TS/998877/B"}});
        execute("update nom set via = 'Via Roma 1', cap = '20121', citta = 'Milano', provincia = 'MI', "
                "telefono = '02 555000', partita_iva = '11122233344' where codice = :codice",
                alfa);
        ddt = write_document("DDTV", alfa, Date(2025, 3, 5));
        execute("update dvt set tsp_codice = 'V1', tma_codice = 'DEP', data_documento = '2024-03-05', "
                "numero_documento = 17, serie_documento = 'B', via = '', cap = '', citta = '', provincia = '' "
                "where progressivo = :progressivo",
                ddt);
        insert("dvs", {{"progressivo", ddt}});
        set_user("descrizione", "Giulia Bressan");
    }

    /// The DDT form with its schedule's statement open on this DDT, as for the one document handed to it.
    ScheduleForm& schedule_form() {
        auto& form = user.open<ScheduleForm>();
        form.progressivo_passato = ddt;
        form.schtrs.open(ddt);
        return form;
    }

    /// The memo of this DDT's schedule, one text.
    QString memo() {
        auto& form = schedule_form();
        QString text = righe_scheda_trasporto(form.schtrs, ARC.dit, ARC.utn["descrizione"].text()).join('\n');
        form.Close();
        return text;
    }

    static void set_schedule(const sql::Values& columns) {
        for (const auto& [column, value] : columns)
            execute("update dvs set " + column + " = :valore", value);
    }

    int ddt = 0;
};

/// The company at its fiscal address, as five lines.
constexpr auto company_fiscal = "Ragione sociale: Arredi Valbruna S.r.l. tavoli, sedie e librerie in legno\n"
                                "Indirizzo: Via dei Falegnami 12\n"
                                "Località: 33044 Manzano UD\n"
                                "Telefono: 0432 000100\n"
                                "Partita IVA: 09054329991";

TEST_F(TransportSchedule, AScheduleThatNamesNobodyTakesTheCompanyTheCustomerTheWarehouseAndTheUser) {
    const QString text = memo();
    EXPECT_THAT(text.toStdString(), StartsWith("\nDATI DEL VETTORE\n"
                                               "Ragione Sociale: Trasporti Rapidi S.n.c.\n"
                                               "Indirizzo: Via del Porto 3\n"
                                               "Località: 34100 Trieste TS\n"
                                               "Telefono: 040 111222\n"
                                               "Partita IVA: 01234567890\n"
                                               "Numero Iscrizione Albo Autotrasportatori: TS/998877/B\n"
                                               "\nDATI DEL COMMITTENTE\n"));
    EXPECT_THAT(
        text.toStdString(),
        AllOf(HasSubstr(
                  QString("DATI DEL COMMITTENTE\n%1\n\nDATI DEL CARICATORE\n%1\n").arg(company_fiscal).toStdString()),
              HasSubstr("DATI DEL PROPRIETARIO DELLA MERCE\n"
                        "Ragione sociale: Alfa S.r.l.\n"
                        "Indirizzo: Via Roma 1\n"
                        "Località: 20121 Milano MI\n"
                        "Telefono: 02 555000\n"
                        "Partita IVA: 11122233344\n"
                        "\nEVENTUALI DICHIARAZIONI\n"
                        "\nDATI MERCE TRASPORTATA\n"
                        "Tipologia: vedere dettaglio documento\n"
                        "Quantità/Peso: vedere dettaglio documento\n"
                        "Luogo carico merce: Viale dei Depositi 40 33100 Udine UD\n"
                        "Luogo scarico merce: Via Roma 1 20121 Milano MI\n"
                        "\nOSSERVAZIONI VARIE\n"
                        "\nEVENTUALI ISTRUZIONI\n"
                        "\nLUOGO E DATA COMPILAZIONE\n"
                        "Luogo e data: 33100 Udine UD 05/03/2024\n"
                        "Dati compilatore: Giulia Bressan\n"
                        "\n\nFirma ___________________________________________")));
}

TEST_F(TransportSchedule, WhatTheScheduleOrTheDocumentNamesComesFirst) {
    struct Case {
        const char* what;
        sql::Values schedule;
        const char* expected;
        /// The company owns the goods.
        bool company_goods = false;
        /// The document's own destination.
        bool destination = false;
    };
    const std::vector<Case> cases = {
        {"the roles named",
         {{"descrizione_committente", "Mobili Sud S.p.A."},
          {"via_committente", "Via Napoli 2"},
          {"cap_citta_pr_committente", "80100 Napoli NA"},
          {"telefono_committente", "081 1"},
          {"partita_iva_committente", "222"},
          {"descrizione_caricatore", "Logistica Est"},
          {"descrizione_proprietario", "Fiduciaria Nord"}},
         "DATI DEL COMMITTENTE\nRagione sociale: Mobili Sud S.p.A.\nIndirizzo: Via Napoli 2\n"
         "Località: 80100 Napoli NA\nTelefono: 081 1\nPartita IVA: 222\n\nDATI DEL CARICATORE\n"
         "Ragione sociale: Logistica Est\nIndirizzo: \nLocalità: \nTelefono: \nPartita IVA: \n\n"
         "DATI DEL PROPRIETARIO DELLA MERCE\nRagione sociale: Fiduciaria Nord\n"},
        {"goods of the company, at its operating address",
         {},
         "DATI DEL PROPRIETARIO DELLA MERCE\nRagione sociale: Arredi Valbruna S.r.l. tavoli, sedie e librerie in "
         "legno\nIndirizzo: Via Operativa 9\nLocalità: 33100 Udine UD\n",
         true},
        {"the places named",
         {{"via_carico", "Via Carico 1 "},
          {"cap_citta_pr_carico", "30100 Venezia VE"},
          {"via_scarico", "Via Scarico 2"},
          {"cap_citta_pr_scarico", "10100 Torino TO"}},
         "Luogo carico merce: Via Carico 1 30100 Venezia VE\nLuogo scarico merce: Via Scarico 2 10100 Torino TO\n"},
        {"unloading at the document's destination",
         {},
         "Luogo scarico merce: Via Cantiere 5 20099 Sesto MI\n",
         false,
         true},
        {"declarations", {{"dichiarazioni", "merce fragile"}}, "EVENTUALI DICHIARAZIONI\nmerce fragile\n\nDATI MERCE"},
        {"remarks of several lines and instructions",
         {{"osservazioni", "prima riga\r\nseconda riga"}, {"istruzioni", "chiamare prima"}},
         "OSSERVAZIONI VARIE\nprima riga\nseconda riga\n\nEVENTUALI ISTRUZIONI\nchiamare prima\n\nLUOGO"},
        {"place, date and compiler named",
         {{"luogo_data_compilazione", "Trieste, 4 marzo 2024"}, {"compilatore", "M. Rossi"}},
         "Luogo e data: Trieste, 4 marzo 2024\nDati compilatore: M. Rossi\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        execute("delete from dvs");
        insert("dvs", {{"progressivo", ddt}});
        set_schedule(c.schedule);
        set_company("merce_proprieta_ditta", c.company_goods ? "si" : "no");
        set_company("via", c.company_goods ? "Via Operativa 9" : "Via dei Falegnami 12");
        set_company("cap", c.company_goods ? "33100" : "33044");
        set_company("citta", c.company_goods ? "Udine" : "Manzano");
        execute(c.destination
                    ? "update dvt set via = 'Via Cantiere 5', cap = '20099', citta = 'Sesto', provincia = 'MI'"
                    : "update dvt set via = '', cap = '', citta = '', provincia = ''");
        EXPECT_THAT(memo().toStdString(), HasSubstr(c.expected));
    }
}

TEST_F(TransportSchedule, OnlyACarriersDocumentOpensItsPrint) {
    auto& form = schedule_form();
    execute("update tsp set tipo = 'corriere'");
    EXPECT_FALSE(form.schtrs.open(ddt));
    // Nothing opens, and nothing is said.
    form.apri_scheda_trasporto();

    execute("update tsp set tipo = 'vettore'");
    ASSERT_TRUE(form.schtrs.open(ddt));
    user.expect_form<TSTASCHTRS>([&](TSTASCHTRS& schedule) {
        EXPECT_EQ(schedule.progressivo_passato, ddt);
        EXPECT_EQ(user.text("v_tipo_documento"), value("select descrizione_documento from tdo where codice = 'DDTV'"));
        EXPECT_EQ(user.text("v_numero_documento"), "17");
        EXPECT_EQ(user.text("v_serie_documento"), "B");
        EXPECT_EQ(user.text("v_data_documento"), "05/03/2024");
        EXPECT_EQ(user.focus(), "v_conferma");
        user.press("Esc");
    });
    form.apri_scheda_trasporto();
}

TEST_F(TransportSchedule, ByItsCodeAloneItSaysWhereItIsPrintedFrom) {
    user.expect_message("la scheda di trasporto si stampa dall'emissione del documento");
    esegui_programma("STASCHTRS", {}, true);
}

TEST_F(TransportSchedule, ThePrintedScheduleCarriesItsHeadingAndSections) {
    auto& form = schedule_form();
    user.expect_form<TSTASCHTRS>(
        [&](TSTASCHTRS&) { user.screenshot("staschtrs").click("tool_pdf").click("v_conferma"); });
    form.apri_scheda_trasporto();

    ASSERT_EQ(opened_documents().size(), 1);
    EXPECT_THAT(pdf_text(opened_documents().front()).simplified().toStdString(),
                AllOf(HasSubstr("SCHEDA DI TRASPORTO"), HasSubstr("DOCUMENTO DI RIFERIMENTO"),
                      HasSubstr("Da compilare a cura del committente"),
                      HasSubstr("e conservare a cura del vettore a bordo del veicolo"), HasSubstr("17 / B"),
                      HasSubstr("05/03/2024"), HasSubstr("DATI DEL VETTORE Ragione Sociale: Trasporti Rapidi S.n.c."),
                      HasSubstr("Luogo e data: 33100 Udine UD 05/03/2024"),
                      HasSubstr("Firma ___________________________________________")));
}

/// The demo company's second DDT of the day, to Casa & Stile, goes by its carrier with a schedule.
class DemoSchedule : public CompanyTest {
protected:
    DemoSchedule() : CompanyTest({.stage = Stage::samples}) {}
    User user;
};

TEST_F(DemoSchedule, NamesTheLoaderAndLeavesTheRestToTheCompanyTheCustomerAndTheWarehouse) {
    auto& form = user.open<ScheduleForm>();
    ASSERT_TRUE(form.schtrs.open(2));
    const QString text = righe_scheda_trasporto(form.schtrs, ARC.dit, "DEMO").join('\n');
    EXPECT_THAT(text.toStdString(),
                AllOf(HasSubstr("Ragione Sociale: Friul Trasporti S.n.c. di Zanin G. & C.\n"),
                      HasSubstr("DATI DEL COMMITTENTE\nRagione sociale: Arredi Valbruna S.r.l."),
                      HasSubstr("DATI DEL CARICATORE\nRagione sociale: Logistica Manzanese S.r.l."),
                      HasSubstr("DATI DEL PROPRIETARIO DELLA MERCE\nRagione sociale: Casa & Stile S.r.l."),
                      HasSubstr("Luogo carico merce: Via dei Falegnami 12 33044 Manzano UD\n"),
                      HasSubstr("12.30.\nAvvisare il negozio")));
}

/// The credit notes 3/A of 3 February and 4/A of 10 March, and invoice 5/A of 20 February.
class DocumentLookup : public IssuingTest {
protected:
    DocumentLookup() {
        for (const auto& [type, number, date] :
             {std::tuple{"NOCV", 3, Date(2025, 2, 3)}, std::tuple{"NOCV", 4, Date(2025, 3, 10)},
              std::tuple{"FAIV", 5, Date(2025, 2, 20)}}) {
            const int key = write_document(type, alfa, date);
            execute("update fvt set numero_documento = :numero, serie_documento = 'A' where progressivo = :p", number,
                    key);
            keys[type] << key;
        }
    }

    TSTAVEN& open(const QString& program) { return user.open(ui::create_form_as<TSTAVEN>("T" + program)); }

    QString range(const char* number, const char* series, const char* date) const {
        return user.text(number) + "|" + user.text(series) + "|" + user.text(date);
    }

    std::map<QString, QList<int>> keys;
};

TEST_F(DocumentLookup, TheStartOfACreditNoteRangeListsCreditNotesAndTakesTheOneChosen) {
    open("STANOCV");
    user.click("v_dal_numero_documento");
    user.expect_form<TVISBASE>([&](TVISBASE& lookup) {
        EXPECT_EQ(lookup.nomelookup, "FVTNOC");
        EXPECT_EQ(lookup.filtro_01.text(), "nota credito");
        EXPECT_TRUE(lookup.chiave_fissa.isEmpty());
        QList<int> listed;
        for (const auto& row : lookup.query)
            listed << row.field(0).integer();
        EXPECT_THAT(listed, ElementsAre(keys["NOCV"][1], keys["NOCV"][0]));
        user.press("Enter");
    });
    user.press("F4");
    EXPECT_EQ(range("v_dal_numero_documento", "v_dalla_serie_documento", "v_dalla_data_documento"), "4|A|10/03/2025");
}

TEST_F(DocumentLookup, TheEndOfTheRangeFromTheToolbarKeepsItsSortAndNothingChosenLeavesIt) {
    open("STANOCV");
    user.fill("v_al_numero_documento", "9").fill("v_alla_serie_documento", "C");
    user.fill("v_alla_data_documento", "31/03/2025").press("Tab");
    const QString before = range("v_al_numero_documento", "v_alla_serie_documento", "v_alla_data_documento");
    user.click("v_al_numero_documento");
    user.expect_form<TVISBASE>([&](TVISBASE& lookup) {
        EXPECT_EQ(lookup.chiave_fissa, "DOCUMENTO");
        user.press("Esc Esc");
    });
    user.click("tool_f4");
    EXPECT_EQ(range("v_al_numero_documento", "v_alla_serie_documento", "v_alla_data_documento"), before);
}

TEST_F(DocumentLookup, OtherFieldsKeepTheirOwnLookup) {
    open("STANOCV");
    user.fill("v_dalla_serie_documento", "A").fill("v_dalla_data_documento", "01/02/2025").press("Tab");
    const QString before = range("v_dal_numero_documento", "v_dalla_serie_documento", "v_dalla_data_documento");
    // A date or a series has none.
    user.click("v_dalla_data_documento").press("F4");
    user.click("v_dalla_serie_documento").press("F4");
    EXPECT_EQ(range("v_dal_numero_documento", "v_dalla_serie_documento", "v_dalla_data_documento"), before);

    user.click("v_tcdc_codice");
    user.expect_form<TVISBASE>([&](TVISBASE& lookup) {
        EXPECT_EQ(lookup.nomelookup, "TCDC");
        user.press("Esc Esc");
    });
    user.press("F4");
}

} // namespace
} // namespace zt::test
