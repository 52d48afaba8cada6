#include "tests/issuing/fixture.h"

namespace zt::test {
namespace {

class Header : public IssuingTest {
protected:
    Header() {
        set_user("codice_lingua", "");
        execute("delete from arc.lin where codice = 'LIN'");
        insert("arc.lin", {{"codice", "LIN"}, {"lingua_01", "inglese"}, {"lingua_02", "tedesco"}});
    }

    /// The customer's documents are in German, the second language.
    static void speaks_german(const QString& customer) {
        execute("update nom set lingua = 'tedesco' where codice = :c", customer);
    }

    /// Lays the header of that document of the form's kind, as the build does on its first row; gives the print row.
    static riga_stampa& header_of(IssuingForm& form, int progressivo) {
        choose(form);
        form.query.first();
        while (!form.query.eof() && form.query["progressivo"].integer() != progressivo)
            form.query.next();
        form.riga = std::make_unique<riga_stampa>(ARC.arcsor);
        form.archivi_testata();
        form.colonne_intestazione();
        return *form.riga;
    }
};

TEST_F(Header, TextsTakeTheCustomersLanguageWhereItHasThem) {
    speaks_german(alfa);
    execute("update tpa set descrizione_lingua_02 = '' where codice = 'RD'");
    execute("update tdo set descrizione_documento_lingua_02 = 'Lieferschein' where codice = 'DDTV'");
    insert("tcd", {{"codice", "N1"},
                   {"descrizione", "consegna"},
                   {"note", "Consegna al piano"},
                   {"note_lingua_02", "Lieferung im Stockwerk"}});
    insert("tcd", {{"codice", "AP"}, {"descrizione", "apertura"}, {"note", "Grazie per la preferenza"}});
    execute("update cli set tcd_codice_ddt = 'N1', tpa_codice = 'RD'");
    const int alfa_ddt = write_document("DDTV", alfa, Date(2025, 3, 10));
    const int beta_ddt = write_document("DDTV", beta, Date(2025, 3, 10));
    execute("update dvt set tcd_codice_apertura = 'AP', tpa_codice = 'RD'");
    const QString terms = value("select descrizione from tpa where codice = 'RD'").text();

    auto& form = open_issuing("ddt");
    const auto& german = header_of(form, alfa_ddt);
    EXPECT_EQ(german["tcd_cli_note"].text(), "Lieferung im Stockwerk");
    EXPECT_EQ(german["tdo_descrizione"].text(), "Lieferschein");
    EXPECT_EQ(german["tcd_ape_note"].text(), "Grazie per la preferenza");
    EXPECT_EQ(german["tpa_descrizione"].text(), terms);
    const auto& italian = header_of(form, beta_ddt);
    EXPECT_EQ(italian["tcd_cli_note"].text(), "Consegna al piano");
    EXPECT_EQ(italian["tdo_descrizione"].text(), "Documento di trasporto");
}

TEST_F(Header, AnAmericanNationSwapsTheSeparators) {
    insert("tna",
           {{"codice", "US"}, {"descrizione", "Stati Uniti"}, {"codice_iso", "US"}, {"notazione_americana", "si"}});
    execute("update nom set tna_codice = 'US' where codice = :c", beta);
    const int alfa_invoice = write_document("FAIV", alfa, Date(2025, 3, 10));
    const int beta_invoice = write_document("FAIV", beta, Date(2025, 3, 10));
    auto& form = open_issuing("fattura immediata");
    for (const auto& [invoice, decimals, thousands] :
         {std::tuple{alfa_invoice, ",", "."}, std::tuple{beta_invoice, ".", ","}}) {
        const auto& row = header_of(form, invoice);
        EXPECT_EQ(row["separatore_decimali"].text(), decimals);
        EXPECT_EQ(row["separatore_migliaia"].text(), thousands);
        EXPECT_EQ(row["simbolo_valuta"].text(), value("select simbolo_valuta from tva where codice = 'EURO'").text());
    }
}

TEST_F(Header, SuspendedVatClosesAnItalianCustomersCreditNoteWithTheCompanysNote) {
    set_company("note_iva_sospensione", "IVA a esigibilità differita");
    insert("tcd", {{"codice", "CH"}, {"descrizione", "chiusura"}, {"note", "Cordiali saluti"}});
    const int bare = write_document("NOCV", alfa, Date(2025, 3, 10));
    const int closed = write_document("NOCV", beta, Date(2025, 3, 10));
    execute("update fvt set iva_sospensione = 'si'");
    execute("update fvt set tcd_codice_chiusura = 'CH' where progressivo = :p", closed);
    auto& form = open_issuing("nota credito");
    EXPECT_EQ(header_of(form, bare)["tcd_chi_note"].text(), "IVA a esigibilità differita");
    EXPECT_EQ(header_of(form, closed)["tcd_chi_note"].text(), "Cordiali saluti\rIVA a esigibilità differita");
}

TEST_F(Header, AContractsInvoiceNamesNoAgentButKeepsTheAgentsMail) {
    insert("tag", {{"codice", "CA"}, {"descrizione", "Capo area Nord"}});
    insert("tag", {{"codice", "AG1"},
                   {"descrizione", "Mario Rossi"},
                   {"e_mail", "rossi@agenti.example"},
                   {"tag_codice_capo_area", "CA"}});
    const int plain = write_document("FAIV", alfa, Date(2025, 3, 10));
    const int contract = write_document("FAIV", beta, Date(2025, 3, 10));
    execute("update fvt set tag_codice = 'AG1', tag_codice_ca = ''");
    execute("update fvt set codice_contratto = 'C-2025-7' where progressivo = :p", contract);
    auto& form = open_issuing("fattura immediata");
    const QString columns[] = {"tag_codice", "tag_descrizione", "tag_codice_ca", "tag_descrizione_ca", "email_agente"};
    for (const auto& [invoice, expected] :
         {std::pair{plain, QStringList{"AG1", "Mario Rossi", "CA", "Capo area Nord", "rossi@agenti.example"}},
          std::pair{contract, QStringList{"", "", "", "", "rossi@agenti.example"}}}) {
        const auto& row = header_of(form, invoice);
        QStringList laid;
        for (const QString& column : columns)
            laid << row[column].text();
        EXPECT_EQ(laid, expected);
    }
}

class IssuedMail : public Header {
protected:
    IssuedMail() {
        set_up_link().execute(
            "update tdo set testo_mail = 'In allegato la fattura %numero% del %data%.', "
            "oggetto_mail = 'Fattura %numero%', testo_mail_lingua_02 = '', oggetto_mail_lingua_02 = 'Rechnung', "
            "user_host = 'smtp.ditta.example', user_e_mail = 'fatture@ditta.example', usa_tlsv1 = 'si', "
            "no_tls = 'si', user_host_pec = 'pec.ditta.example', user_e_mail_pec = 'ditta@pec.example' "
            "where codice = 'FAIV'");
        set_company("collegamento_tobit", "no");
        set_user("firma_email", "Ufficio vendite");
    }

    /// The mail of that invoice, numbered 12.
    static void mail_of(IssuingForm& form, int invoice) {
        header_of(form, invoice);
        form.numero_documento = 12;
        form.posta_documento();
    }
};

TEST_F(IssuedMail, TheTextsNameTheDocumentInItsLanguage) {
    const int alfa_invoice = write_document("FAIV", alfa, Date(2025, 3, 10));
    const int beta_invoice = write_document("FAIV", beta, Date(2025, 3, 10));
    execute("update fvt set serie_documento = 'A' where progressivo = :p", alfa_invoice);
    speaks_german(beta);
    auto& form = open_issuing("fattura immediata");

    mail_of(form, alfa_invoice);
    EXPECT_EQ(form.testo_mail_tdo, "In allegato la fattura 12/A del 10/03/2025.");
    EXPECT_EQ(form.soggetto_mail_tdo, "Fattura 12/A");
    // The language's own body is empty, so the user's signature takes its place.
    mail_of(form, beta_invoice);
    EXPECT_EQ(form.testo_mail_tdo, "Ufficio vendite");
    EXPECT_EQ(form.soggetto_mail_tdo, "Rechnung");
}

TEST_F(IssuedMail, CertifiedMailTakesItsOwnAccountOverTls) {
    const int invoice = write_document("FAIV", alfa, Date(2025, 3, 10));
    auto& form = open_issuing("fattura immediata");
    mail_of(form, invoice);
    EXPECT_EQ(QStringList({form.user_host, form.user_mail, form.usa_tlsv1, form.no_tls}),
              QStringList({"smtp.ditta.example", "fatture@ditta.example", "si", "si"}));
    form.pec = true;
    mail_of(form, invoice);
    EXPECT_EQ(QStringList({form.user_host, form.user_mail, form.usa_tlsv1, form.no_tls}),
              QStringList({"pec.ditta.example", "ditta@pec.example", "no", "no"}));
}

} // namespace
} // namespace zt::test
