#include "tests/issuing/fixture.h"

#include "platform/io/paths.h"

namespace zt::test {
namespace {

using ::testing::ElementsAre;

class NamingForm : public IssuingForm {
public:
    using IssuingForm::IssuingForm;
    using TSTAVEN::componi_nome_file_email_pdf;
    /// The print base's own output of the chosen documents, as the dispatch runs it for each one.
    void output() {
        pdf_per_intestatario = true;
        TSTAMPA::esegue_stampa(); // NOLINT(bugprone-parent-virtual-call): one output, not the dispatch per party
    }
};

class PdfNames : public IssuingTest {
protected:
    PdfNames() {
        add_name(ARC.arcdit, "C-07", {{"descrizione1", "BETA & C. S.N.C."}});
        add_customer(ARC.arcdit, "C-07");
        invoice_42 = write_document("FAIV", "C-07", Date(2025, 3, 5));
        execute("update fvt set numero_documento = 42, serie_documento = 'A/1' where progressivo = :p", invoice_42);
    }

    /// The parts of the name, as the company settings hold them; the missing ones are "nessuno".
    static void name_parts(const QStringList& parts, bool labels) {
        for (int n = 0; n < 5; ++n)
            set_company(QString("stampa_pdf_parte_0%1").arg(n + 1), parts.value(n, "nessuno"));
        set_company("descrizione_campi_pdf", labels ? "si" : "no");
    }

    /// The invoice as the output per recipient reads it.
    static sql::Query invoice(int progressivo) {
        return select("select fvt.progressivo, fvt.cli_codice, concat(trim(nom.descrizione1), nom.descrizione2) "
                      "nom_descrizione, fvt.data_documento, fvt.numero_documento, fvt.serie_documento from fvt "
                      "inner join nom on nom.codice = fvt.cli_codice where fvt.progressivo = :progressivo",
                      progressivo);
    }

    NamingForm& form() {
        if (!form_)
            form_ = &user.open(ui::create<NamingForm>("fattura immediata"));
        return *form_;
    }

    QString name_of(int progressivo) {
        form().componi_nome_file_email_pdf(invoice(progressivo));
        return form().nome_file_email_pdf;
    }

    int invoice_42 = 0;
    NamingForm* form_ = nullptr;
};

TEST_F(PdfNames, AreMadeOfTheCompanysParts) {
    execute("update nom set descrizione1 = 'ROSSI MARIO', descrizione2 = 'S.R.L.' where codice = :c", beta);
    const int invoice_15 = write_document("FAIV", beta, Date(2025, 3, 5));
    execute("update fvt set numero_documento = 15, data_documento = '2024-03-03' where progressivo = :p", invoice_15);

    // Unnumbered, its rows taken from an order, its holder's name long and full of what a file name cannot hold.
    execute("update nom set descrizione1 = :d1, descrizione2 = :d2 where codice = :c",
            "Mobili \"Nord\" - F.lli Rossi/Bianchi *snc", QString(39, 'y') + "Z", alfa);
    const int order = write_document("ORDV", alfa, Date(2025, 3, 4));
    execute("update ovt set numero_documento = 7, serie_documento = 'B' where progressivo = :p", order);
    const int unnumbered = write_document("FAIV", alfa, Date(2025, 3, 5));
    execute("update fvr set documento_origine = 'ordine', doc_progressivo_origine = :o where progressivo = :p", order,
            unnumbered);
    const QString key = QString::number(unnumbered);

    const QStringList usual = {"tipo documento", "intestatario", "data documento", "numero documento"};
    const std::tuple<QStringList, bool, int, QString> cases[] = {
        {usual, false, invoice_15, "fatturaimmediata_C001_ROSSI_MARIOSRL_2024_03_03_000000015"},
        {{"tipo documento", "intestatario", "numero documento", "serie documento"},
         true,
         invoice_42,
         "documento_fatturaimmediata_intestatario_C07_BETA_&_C_SNC_numero_000000042_serie_A1"},
        {{}, true, invoice_42, ""},
        // A value outside the list adds only its separator, and nothing when it comes first.
        {{"codice fiscale", "numero documento", "codice fiscale", "serie documento", "codice fiscale"},
         false,
         invoice_42,
         "000000042__A1_"},
        // Without a number the key stands for it, never labelled.
        {{"numero documento", "progressivo", "data documento"},
         true,
         unnumbered,
         key.rightJustified(9, '0') + "_progressivo_" + key.rightJustified(10, '0') + "_data_2025_03_05"},
        {{"documento origine", "serie documento"}, true, unnumbered, "ordine_20250304_7_B_serie_"},
        {{"intestatario"}, false, unnumbered, "C002_Mobili_Nord__Flli_RossiBianchi_snc" + QString(39, 'y')},
    };
    for (const auto& [parts, labels, document, name] : cases) {
        name_parts(parts, labels);
        EXPECT_EQ(name_of(document), name) << parts.join(", ").toStdString();
    }
    EXPECT_EQ(form().cfg_tipo_pdf, "C");
    EXPECT_EQ(form().cfg_codice_pdf, alfa);

    // An origin that is neither a quote nor an order adds nothing after its separator.
    execute("update fvr set documento_origine = 'ddt' where progressivo = :p", unnumbered);
    name_parts({"progressivo", "documento origine"}, false);
    EXPECT_EQ(name_of(unnumbered), key.rightJustified(10, '0') + "_");
}

TEST_F(PdfNames, AnUnnumberedDocumentIsNamedByTheNumberItIsGiven) {
    const int document = write_document("FAIV", alfa, Date(2025, 3, 5));
    const auto record = invoice(document);
    name_parts({"numero documento"}, true);
    choose(form(), true);
    ASSERT_TRUE(form().numera_documenti());
    const double number = value("select numero_documento from fvt where progressivo = :p", document).number();
    ASSERT_NE(number, 0);
    form().componi_nome_file_email_pdf(record);
    EXPECT_EQ(form().nome_file_email_pdf, "numero_" + QString::number(number).rightJustified(9, '0'));
}

TEST_F(PdfNames, AreTheNamesOfTheFilesWritten) {
    set_company("cartella_pdf", "cliente");
    execute("update nom set descrizione2 = :d where codice = 'C-07'", "\tdue");
    name_parts({"tipo documento", "intestatario", "numero documento", "serie documento"}, true);
    choose(form());
    const auto record = invoice(invoice_42);
    form().componi_nome_file_email_pdf(record);
    EXPECT_EQ(form().nome_file_email_pdf,
              "documento_fatturaimmediata_intestatario_C07_BETA_&_C_SNC_due_numero_000000042_serie_A1");
    user.click("tool_pdf");
    form().output();
    const QString folder = sessione.cartella_documenti_ditta + "/clienti/C-07";
    EXPECT_THAT(io::list_files(folder), ElementsAre(folder + "/" + form().nome_file_email_pdf + ".pdf"));
}

TEST_F(PdfNames, ALongHolderGivesWayAndTheNameKeepsItsNumberWithinTheLongestFileName) {
    set_company("cartella_pdf", "cliente");
    execute("update nom set descrizione1 = :d, descrizione2 = :d where codice = 'C-07'", QString(40, QChar(0x20AC)));
    name_parts({"tipo documento", "intestatario", "numero documento", "serie documento"}, true);
    choose(form());
    form().componi_nome_file_email_pdf(invoice(invoice_42));
    const QString name =
        "documento_fatturaimmediata_intestatario_C07_" + QString(60, QChar(0x20AC)) + "_numero_000000042_serie_A1";
    EXPECT_EQ(form().nome_file_email_pdf, name);
    EXPECT_EQ(name.toUtf8().size(), 250);

    user.click("tool_pdf");
    form().output();
    const QString folder = sessione.cartella_documenti_ditta + "/clienti/C-07";
    EXPECT_THAT(io::list_files(folder), ElementsAre(folder + "/" + name + ".pdf"));
}

} // namespace
} // namespace zt::test
