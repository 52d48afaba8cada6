#include "tests/issuing/fixture.h"

#include "core/controlli.h"
#include "issuing/GGSTASCHTRS.h"
#include "tests/kit/installed/rows.h"

namespace zt::test {
namespace {

/// An issuing program opened on one document, by its key on the command line.
class SingleDocument : public IssuingTest {
protected:
    ui::Form& open(const QString& program, int key) {
        sessione.progressivo_gesven = QString::number(key);
        return user.open(ui::create_form_as<TSTAVEN>("T" + program));
    }

    template <class T = ui::Control>
    T& field(const QString& name) const {
        return user.control<T>(name);
    }
    bool ticked(const QString& name) const { return field<ui::CheckBox>(name).checked(); }
    bool down(const QString& name) const { return field<ui::ToolButton>(name).down(); }
    bool editable(const QString& name) const { return abilita_controllo(field(name), true); }
};

TEST_F(SingleDocument, TheDocumentShowsAsItsStateTypeAndPartySay) {
    set_company("stampa_scheda_trasporto", "al termine del documento");
    set_user("user_host", "smtp.valbruna.example");
    set_user("user_e_mail", "vendite@valbruna.example");
    add_supplier(ARC.arcdit, "S001");
    struct Case {
        const char* name;
        const char* program;
        std::function<int()> document;
        std::function<void()> expect;
    };
    const Case cases[] = {
        {"a DDT to a supplier can print its schedule", "STADDTF",
         [&] {
             writer.cfg_tipo = "F";
             const int ddt = write_document("DDTF", "S001", Date(2025, 3, 10));
             writer.cfg_tipo = "C";
             insert("tsp", {{"codice", "V1"}, {"descrizione1", "Trasporti Rapidi"}, {"tipo", "vettore"}});
             execute("update dvt set tsp_codice = 'V1' where progressivo = :progressivo", ddt);
             insert("dvs", {{"progressivo", ddt}});
             return ddt;
         },
         [&] {
             auto& form = dynamic_cast<TSTAVEN&>(user.form());
             EXPECT_EQ(form.cfg_tipo_passato, "F");
             EXPECT_EQ(user.text("v_scheda_trasporto"), "al termine del documento");
             user.fill("v_scheda_trasporto", "solo scheda trasporto");
             user.expect_form<TSTASCHTRS>([&](TSTASCHTRS& schedule) {
                     EXPECT_EQ(schedule.progressivo_passato, form.progressivo_passato);
                     user.press("Esc");
                 })
                 .click("v_conferma");
             // The schedule alone: the DDT is not issued.
             EXPECT_EQ(value("select situazione from dvt").text(), "inserito");
         }},
        {"a DDT whose shipper is no carrier has no schedule to offer", "STADDTV",
         [&] {
             const int ddt = write_document("DDTV", alfa, Date(2025, 3, 10));
             insert("tsp", {{"codice", "M1"}, {"descrizione1", "Spedizioni Nord"}, {"tipo", "mittente"}});
             execute("update dvt set tsp_codice = 'M1' where progressivo = :progressivo", ddt);
             insert("dvs", {{"progressivo", ddt}});
             return ddt;
         },
         [&] {
             EXPECT_FALSE(field("v_scheda_trasporto").enabled());
             EXPECT_EQ(user.text("v_scheda_trasporto"), "non stampare");
         }},
        {"an issued invoice comes out again as it was", "STAFAIV",
         [&] {
             const int invoice = write_document("FAIV", alfa, Date(2025, 3, 7));
             execute("update fvt set numero_documento = 42, serie_documento = 'A', situazione = 'evaso' "
                     "where progressivo = :progressivo",
                     invoice);
             insert("clitcdc", {{"cli_codice", alfa}, {"tcdc_codice", "UFF"}, {"descrizione", "copia ufficio"}});
             return invoice;
         },
         [&] {
             EXPECT_EQ(user.text("v_tipo_stampa"), "ristampa");
             EXPECT_EQ(field<trznumericedit_zt>("v_al_numero_documento").number(), 42);
             EXPECT_EQ(user.text("v_dalla_serie_documento"), "A");
             EXPECT_EQ(field<trzdatetimeedit_zt>("v_alla_data_documento").date(), Date(2025, 3, 7));
             for (const char* locked :
                  {"v_tipo_stampa", "v_dal_numero_documento", "v_alla_data_documento", "v_aggiorna_numerazione",
                   "v_nom_codice_raggruppamento", "v_tiv_codice", "v_scheda_trasporto"})
                 EXPECT_FALSE(editable(locked)) << locked;
             EXPECT_FALSE(ticked("v_aggiorna_numerazione"));
             // Its customer has print codes of its own: only those are offered.
             user.click("v_tcdc_codice");
             EXPECT_EQ(field<trzedit_zt>("v_tcdc_codice").lookcoll.visname, "CLITCDC");
         }},
        {"a customer who wants mail gets the mail mode", "STAFAIV",
         [&] {
             execute("update cli set modalita_invio_fvtimm = 'mail diretta', stampa_prezzo_netto = 'si' "
                     "where codice = :codice",
                     alfa);
             return write_document("FAIV", alfa, Date(2025, 3, 10));
         },
         [&] {
             EXPECT_TRUE(down("tool_email"));
             EXPECT_FALSE(field("tool_email_interattivo").enabled());
             EXPECT_TRUE(down("v_stampa"));
             EXPECT_EQ(user.text("v_tipo_stampa"), "stampa");
             EXPECT_TRUE(ticked("v_stampa_prezzo_netto"));
             EXPECT_FALSE(ticked("v_stampa_allegati"));
         }},
        {"a type with a file and a model of its own", "STAFAIV",
         [&] {
             set_up_link().execute("update tdo set documento_allegato = '/srv/documenti/condizioni_di_vendita.pdf', "
                                   "template = 'speciale' where codice = 'FAIV'");
             return write_document("FAIV", alfa, Date(2025, 3, 10));
         },
         [&] {
             EXPECT_TRUE(ticked("v_stampa_allegati"));
             EXPECT_EQ(user.text("v_modello"), "SPECIALE.RTM");
         }},
        {"a quote sent to its customer stays so", "STAPREV",
         [&] {
             const int quote = write_document("PREV", alfa, Date(2025, 3, 10));
             execute("update pvt set stampato = 'stampato' where progressivo = :progressivo", quote);
             return quote;
         },
         [&] {
             EXPECT_TRUE(ticked("v_stampa_cliente"));
             EXPECT_FALSE(field("v_stampa_cliente").enabled());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int key = c.document();
        const ui::Form& form = open(c.program, key);
        EXPECT_EQ(dynamic_cast<const TSTAVEN&>(form).progressivo_passato, key);
        EXPECT_EQ(user.focus(), "v_conferma");
        c.expect();
        user.form().Close();
        execute("update cli set modalita_invio_fvtimm = '', stampa_prezzo_netto = 'no'");
        set_up_link().execute("update tdo set documento_allegato = '', template = ''");
    }
}

TEST_F(SingleDocument, OnAFixedPrinterOrADirectPdfItPrintsAtOnceAndCloses) {
    // A stored sort would be offered by a confirmation: printing at once, nobody is asked.
    insert("arc.torder", {{"prg_codice", "STAFAIV"}, {"descrizione", "per agente"}, {"testo", "tag_codice"}});
    set_counter("FATTURE DI VENDITA", 6);
    const int invoice = write_document("FAIV", alfa, Date(2025, 3, 10));
    const int other = write_document("FAIV", beta, Date(2025, 3, 10));

    // Without either the form waits for the user.
    ui::Form& waiting = open("STAFAIV", invoice);
    EXPECT_EQ(user.focus(), "v_conferma");
    waiting.Close();

    // The PDF, which the print base leaves open for further runs, and then the printer, which closes it.
    sessione.stampa_diretta_pdf = true;
    const ui::Form& pdf = open("STAFAIV", invoice);
    user.wait_until([&] { return !pdf.is_open(); });
    EXPECT_TRUE(tray.jobs.empty());
    EXPECT_THAT(rows("select progressivo, numero_documento, situazione from fvt order by progressivo"),
                testing::ElementsAre(QString("%1|7|evaso").arg(invoice), QString("%1|0|inserito").arg(other)));

    insert("arc.prt", {{"codice", "LASER"}, {"stampante", "Laser uffici"}});
    insert("arc.utp", {{"utn_codice", "DEMO"}, {"prg_codice", "STAFAIV"}, {"prt_codice", "LASER"}});
    const ui::Form& printer = open("STAFAIV", other);
    user.wait_until([&] { return !printer.is_open(); });
    ASSERT_EQ(tray.jobs.size(), 1U);
    EXPECT_EQ(tray.jobs[0].printer.name, "Laser uffici");
    EXPECT_EQ(value("select numero_documento from fvt where progressivo = :progressivo", other), 8);
}

TEST_F(SingleDocument, AKeyWithoutADocumentOfTheKindIsToldAndChoosesNothing) {
    // A credit note shares the invoices' table, but not their program.
    const int note = write_document("NOCV", alfa, Date(2025, 3, 10));
    user.expect_message("il documento selezionato per la stampa è di tipo nota credito\r\r"
                        "si stampa con il programma dei documenti del suo tipo");
    EXPECT_FALSE(open("STAFAIV", note).is_open());

    write_document("FAIV", alfa, Date(2025, 3, 10));
    user.expect_message("il documento selezionato per la stampa non esiste\r\r"
                        "uscire dal programma senza eseguire la stampa");
    const ui::Form& form = open("STAFAIV", 999);
    ASSERT_TRUE(form.is_open());
    EXPECT_TRUE(editable("v_dal_numero_documento"));
    EXPECT_FALSE(editable("v_tiv_codice"));

    user.click("v_visualizza");
    user.expect_message("non ci sono documenti da stampare con i parametri indicati").click("v_conferma");
    EXPECT_EQ(value("select max(numero_documento) from fvt").number(), 0);
}

} // namespace
} // namespace zt::test
