#include "core/arc.h"
#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"
#include "issuing/GGSTAVEN.h"
#include "tests/kit/company/company.h"
#include "tests/kit/installed/rows.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The issuing form, made but not shown, with its selection at hand.
class TSTASELEZIONE : public TSTAVEN {
public:
    explicit TSTASELEZIONE(const QString& tipo_documento, const QString& professionisti = "no") {
        this->tipo_documento = tipo_documento;
        fattura_professionisti = professionisti;
        tipo = &tipo_stampa(tipo_documento);
    }

    using TSTAVEN::apri_selezione;
    using TSTAVEN::avviso_documenti_incompleti;
    using TSTAVEN::cfg_codice_passato;
    using TSTAVEN::componi_selezione;
    using TSTAVEN::controllo_modello;
    using TSTAVEN::controllo_numerazione_data;
    using TSTAVEN::controllo_totale_zero;
    using TSTAVEN::nome_file_email_pdf_forzato;
    using TSTAVEN::nome_template;
    using TSTAVEN::progressivo_passato;
    using TSTAVEN::query;
    using TSTAVEN::selezione;
    using TSTAVEN::selezione_documenti;
    using TSTAVEN::testata;
    using TSTAVEN::v_al_numero_documento;
    using TSTAVEN::v_alla_data_documento;
    using TSTAVEN::v_alla_serie_documento;
    using TSTAVEN::v_autorizzazione_email;
    using TSTAVEN::v_dal_numero_documento;
    using TSTAVEN::v_dalla_data_documento;
    using TSTAVEN::v_dalla_serie_documento;
    using TSTAVEN::v_modello;
    using TSTAVEN::v_ordinamento_numerazione;
    using TSTAVEN::v_scheda_trasporto;
    using TSTAVEN::v_stampa_italiano;
    using TSTAVEN::v_tipo_stampa;
    using TSTAVEN::v_tiv_codice;

    /// The rows that each print was given.
    std::vector<int> stampe;
    void esegue_stampa() override { stampe.push_back(query.record_count()); }

    /// The document handed to the program, as the single-document mode opens it.
    void documento(int progressivo) {
        progressivo_passato = progressivo;
        testata.set_sql(tabelle_del_tipo("select * from x1x1 where progressivo = :progressivo"));
        testata.open(progressivo);
    }

    /// The ranges open: every number, series and date of 2025.
    void tutto() {
        v_dal_numero_documento.set_text("0");
        v_al_numero_documento.set_text("999999999");
        v_dalla_serie_documento.set_text("");
        v_alla_serie_documento.set_text("zzzzzzzz");
        v_dalla_data_documento.set_text("01/01/2025");
        v_alla_data_documento.set_text("31/12/2025");
    }
    /// The keys, row by row, of what the selection gives: "12/10", or "d1/10" where `nomi` names the document.
    QStringList scelti(const std::map<int, QString>& nomi = {}) {
        componi_selezione();
        apri_selezione();
        QStringList chiavi;
        for (query.first(); !query.eof(); query.next()) {
            const int progressivo = query["progressivo"].integer();
            const auto nome = nomi.find(progressivo);
            chiavi += QString("%1/%2")
                          .arg(nome == nomi.end() ? QString::number(progressivo) : nome->second)
                          .arg(query["riga"].integer());
        }
        return chiavi;
    }
};

/// 10 March 2025. Customers Beta (C1, entered first) and Alfa (C2), the name N that is no customer, supplier S;
/// the article A1, A10 at 10 % VAT and the non-fiscal article NF.
class Selection : public CompanyTest {
protected:
    Selection() {
        work_in_year(2025);
        add_name(ARC.arcdit, "C1", {{"descrizione1", "Beta"}});
        add_customer(ARC.arcdit, "C1");
        add_name(ARC.arcdit, "C2", {{"descrizione1", "Alfa"}});
        add_customer(ARC.arcdit, "C2");
        add_name(ARC.arcdit, "N", {{"descrizione1", "Nominativo"}});
        add_supplier(ARC.arcdit, "S");
        add_article(ARC.arcdit, "A1");
        add_article(ARC.arcdit, "A10", {{"tiv_codice_vendite", "10"}});
        add_article(ARC.arcdit, "NF", {{"tipo_articolo", "non fiscale"}});
        ARC.ricarica_impostazioni();
    }

    /// An unnumbered document of that type and party, with one row of each article given; its key.
    int document(const QString& tdo_codice, const QString& party, const QStringList& articles = {"A1"},
                 Date date = Date(2025, 3, 10), double price = 10) {
        writer.tdo_codice = tdo_codice;
        writer.cli_codice = party;
        writer.cfg_tipo = party == "S" ? "F" : "C";
        writer.data_documento = date;
        writer.salta_numerazione = "si";
        writer.crea_testata();
        for (const QString& article : articles) {
            writer.art_codice = article;
            writer.quantita = 1;
            writer.prezzo = price;
            writer.crea_riga();
        }
        writer.crea_piede();
        return static_cast<int>(writer.progressivo);
    }

    TSTASELEZIONE& form(const QString& tipo_documento, const QString& professionisti = "no") {
        auto& made = user.open(ui::create<TSTASELEZIONE>(tipo_documento, professionisti));
        made.tutto();
        return made;
    }

    FixedClock clock{Date(2025, 3, 10)};
    tdocven writer{ARC.arcdit};
    User user;
};

TEST_F(Selection, EveryKindOpensItsStatementOnItsOwnDocuments) {
    struct example {
        const char* tipo_documento;
        const char* tdo_codice;
        const char* party;
    };
    insert("tdo", {{"codice", "PRVN"}, {"descrizione", "Preventivo"}, {"tipo_documento", "preventivo nominativi"}});
    for (const example& e :
         {example{"preventivo", "PREV", "C1"}, example{"preventivo nominativi", "PRVN", "N"},
          example{"ordine", "ORDV", "C1"}, example{"bolla", "BOLV", "C1"}, example{"ddt", "DDTV", "C1"},
          example{"ddt fornitori", "DDTF", "S"}, example{"fattura accompagnatoria", "FAAV", "C1"},
          example{"fattura immediata", "FAIV", "C1"}, example{"fattura differita", "FADV", "C1"},
          example{"nota credito", "NOCV", "C1"}, example{"corrispettivo", "CORV", "C1"}}) {
        SCOPED_TRACE(e.tipo_documento);
        const int progressivo = document(e.tdo_codice, e.party);
        auto& selection = form(e.tipo_documento);
        EXPECT_THAT(selection.scelti(), ElementsAre(QString("%1/10").arg(progressivo)));
        // The output per recipient cuts the FROM and the WHERE out of the text.
        EXPECT_TRUE(
            selection.selezione.from.startsWith(QString("from %1 %1\n").arg(tipo_stampa(e.tipo_documento).righe())));
        EXPECT_TRUE(selection.selezione.where.startsWith("where "));
        EXPECT_EQ(selection.query["cli_codice"].text(), e.party);
        selection.Close();
    }
}

/// Delivery notes: d1 no. 5 with a row whose article is gone, d2 of the 11th with a non-fiscal row and one at 10 %,
/// d3 of non-fiscal rows only, d4 issued and d5 entered, both in the year before.
class DeliveryNotes : public Selection {
protected:
    DeliveryNotes() {
        add_article(ARC.arcdit, "GONE");
        names[document("DDTV", "C1", {"A1", "GONE"})] = "d1";
        names[document("DDTV", "C2", {"A1", "NF", "A10"}, Date(2025, 3, 11))] = "d2";
        names[document("DDTV", "C2", {"NF"})] = "d3";
        names[document("DDTV", "C1")] = "d4";
        names[document("DDTV", "C1")] = "d5";
        execute("delete from art where codice = 'GONE'");
        for (const auto& [progressivo, name] : names) {
            if (name == "d1")
                execute("update dvt set numero_documento = 5 where progressivo = :p", progressivo);
            if (name == "d4")
                execute("update dvt set situazione = 'evaso', ese_codice = '2024' where progressivo = :p", progressivo);
            if (name == "d5")
                execute("update dvt set ese_codice = '2024' where progressivo = :p", progressivo);
        }
    }
    std::map<int, QString> names;
};

TEST_F(DeliveryNotes, TheRangesTheStateTheYearAndTheFiltersChooseTheRows) {
    struct example {
        const char* name;
        const char* non_fiscal_printed;
        std::function<void(TSTASELEZIONE&)> set;
        QStringList rows;
    };
    const auto none = [](TSTASELEZIONE&) {};
    for (const example& e : {
             // A row whose article is gone is no non-fiscal article.
             example{"to print", "no", none, {"d1/10", "d1/20", "d2/10", "d2/30"}},
             example{"non-fiscal rows printed", "si", none, {"d3/10", "d1/10", "d1/20", "d2/10", "d2/20", "d2/30"}},
             // A reprint looks at every fiscal year.
             example{"reprint", "no", [](TSTASELEZIONE& f) { f.v_tipo_stampa.set_index(1); }, {"d4/10"}},
             example{"numbers 1 to 9",
                     "no",
                     [](TSTASELEZIONE& f) {
                         f.v_dal_numero_documento.set_text("1");
                         f.v_al_numero_documento.set_text("9");
                     },
                     {"d1/10", "d1/20"}},
             example{"until the 10th",
                     "no",
                     [](TSTASELEZIONE& f) { f.v_alla_data_documento.set_text("10/03/2025"); },
                     {"d1/10", "d1/20"}},
             // The document has a VAT line of the code, and all its rows come.
             example{"with VAT 10", "no", [](TSTASELEZIONE& f) { f.v_tiv_codice.set_text("10"); }, {"d2/10", "d2/30"}},
         }) {
        SCOPED_TRACE(e.name);
        set_company("stampa_ddt_articoli_non_fiscali", e.non_fiscal_printed);
        auto& selection = form("ddt");
        selection.v_ordinamento_numerazione.set_index(2);
        e.set(selection);
        EXPECT_THAT(selection.scelti(names), testing::ElementsAreArray(e.rows));
        selection.Close();
    }
}

TEST_F(Selection, TheNumberingOrderRunsByNameByCodeOrByDate) {
    std::map<int, QString> names;
    names[document("DDTV", "C1")] = "beta";
    names[document("DDTV", "C2")] = "alfa";
    names[document("DDTV", "C2", {"A1", "A10"}, Date(2025, 3, 9))] = "alfa9";
    auto& selection = form("ddt");
    selection.v_ordinamento_numerazione.set_text("descrizione cliente");
    EXPECT_THAT(selection.scelti(names), ElementsAre("alfa9/10", "alfa9/20", "alfa/10", "beta/10"));
    selection.v_ordinamento_numerazione.set_text("codice cliente");
    EXPECT_THAT(selection.scelti(names), ElementsAre("beta/10", "alfa9/10", "alfa9/20", "alfa/10"));
    selection.v_ordinamento_numerazione.set_text("progressivo");
    EXPECT_THAT(selection.scelti(names), ElementsAre("alfa9/10", "alfa9/20", "beta/10", "alfa/10"));
}

TEST_F(Selection, WithoutAFirstDateEveryEarlierDocumentIsChosenAndTheUndatedOnesToo) {
    std::map<int, QString> names;
    names[document("ORDV", "C1", {"A1"}, Date(2024, 11, 5))] = "old";
    names[document("ORDV", "C2")] = "dated";
    names[document("ORDV", "C1", {"A1"}, Date(2025, 4, 1))] = "later";
    const int undated = document("ORDV", "C2");
    execute("update ovt set data_documento = null where progressivo = :p", undated);
    names[undated] = "undated";
    auto& selection = form("ordine");
    selection.v_ordinamento_numerazione.set_text("progressivo");
    selection.v_dalla_data_documento.set_text("");
    selection.v_alla_data_documento.set_text("31/03/2025");
    EXPECT_THAT(selection.scelti(names), ElementsAre("undated/10", "old/10", "dated/10"));
}

TEST_F(Selection, AQuoteToANameThatIsNoCustomerCountsAsNotAuthorisedToMail) {
    insert("tdo", {{"codice", "PRVN"}, {"descrizione", "Preventivo"}, {"tipo_documento", "preventivo nominativi"}});
    execute("update cli set autorizzazione_email = 'si' where codice = 'C2'");
    std::map<int, QString> names;
    names[document("PRVN", "N")] = "name";
    names[document("PRVN", "C1")] = "customer";
    names[document("PRVN", "C2")] = "mailed";
    auto& selection = form("preventivo nominativi");
    selection.v_autorizzazione_email.set_checked(false);
    EXPECT_THAT(selection.scelti(names), ElementsAre("customer/10", "name/10"));
    selection.v_autorizzazione_email.set_checked(true);
    EXPECT_THAT(selection.scelti(names), ElementsAre("mailed/10", "customer/10", "name/10"));
}

TEST_F(Selection, DocumentsWhoseTypePartyOrAccountIsGoneAreLeftOutAndNamed) {
    add_customer(ARC.arcdit, "C3");
    add_customer(ARC.arcdit, "C4");
    const int kept = document("DDTV", "C1");
    document("DDTV", "C2", {"A1"}, Date(2025, 3, 11));
    const int no_type = document("DDTV", "C1");
    execute("update dvt set numero_documento = 7, tdo_codice = 'XX' where progressivo = :p", no_type);
    execute("delete from cfg where cfg_tipo = 'C' and cfg_codice = 'C2'");
    document("DDTV", "C3", {"A1"}, Date(2025, 3, 12));
    execute("delete from cli where codice = 'C3'");
    document("DDTV", "C4", {"A1"}, Date(2025, 3, 13));
    execute("update nom set tna_codice = 'QQ' where codice = 'C4'");
    // One that the selection leaves out anyway is not named.
    const int consignment = document("DDTV", "C2", {"A1"}, Date(2025, 3, 14));
    execute("update dvt set fattura_conto_vendita = 'si' where progressivo = :p", consignment);
    auto& selection = form("ddt");
    EXPECT_THAT(selection.scelti(), ElementsAre(QString("%1/10").arg(kept)));
    user.expect_message("documento n. 7 del 10/03/2025: tipo documento XX inesistente\n"
                        "documento non numerato del 11/03/2025: conto contabile del cliente C2 inesistente\n"
                        "documento non numerato del 12/03/2025: cliente C3 inesistente\n"
                        "documento non numerato del 13/03/2025: nazione del nominativo C4 inesistente");
    selection.avviso_documenti_incompleti();
    EXPECT_FALSE(user.messages().back().contains("14/03/2025"));
}

TEST_F(Selection, ARunSetsTheLanguageNamesWhatItLeavesOutAndThenPrints) {
    const int kept = document("FAIV", "C1");
    document("FAIV", "C2");
    execute("delete from cfg where cfg_tipo = 'C' and cfg_codice = 'C2'");
    auto& selection = form("fattura immediata");
    selection.v_stampa_italiano.set_checked(true);
    // The transport schedule alone chooses and prints no document, and without a document it has nothing to show.
    selection.v_scheda_trasporto.set_index(2);
    selection.selezione_documenti();
    EXPECT_THAT(selection.stampe, IsEmpty());

    selection.v_scheda_trasporto.set_index(0);
    user.expect_message("documento non numerato del 10/03/2025: conto contabile del cliente C2 inesistente");
    selection.selezione_documenti();

    EXPECT_THAT(selection.stampe, ElementsAre(1));
    EXPECT_EQ(selection.query["progressivo"].integer(), kept);
    EXPECT_EQ(value("select codice_lingua from arc.utn where codice = 'DEMO'"), "00");
    EXPECT_EQ(selection.query["codice_lingua"].text(), "00");
    EXPECT_EQ(selection.lingua_03, "italiano");
    // The balance counts the invoice that is not yet posted.
    EXPECT_DOUBLE_EQ(selection.query["importo_saldo_cliente"].number(), selection.query["importo_totale"].number());
}

TEST_F(Selection, APartyHandedToTheProgramIsTheOnlyOneChosen) {
    document("FAIV", "C1");
    const int own = document("FAIV", "C2", {"A1", "A10"});
    auto& selection = form("fattura immediata");
    selection.cfg_codice_passato = "C2";
    selection.selezione_documenti();
    EXPECT_THAT(selection.stampe, ElementsAre(2));
    EXPECT_EQ(selection.query["progressivo"].integer(), own);
    // Its filter's values are bound, and the output per recipient finds them with the clauses.
    EXPECT_TRUE(
        std::ranges::any_of(selection.selezione.valori, [](const auto& valore) { return valore.second == "C2"; }));
}

TEST_F(Selection, ADocumentNotNumberedBelowALaterDatedOneIsRefusedUnlessAnOrder) {
    struct example {
        const char* tipo_documento;
        const char* tdo_codice;
        int number;
        bool warned;
        bool goes_on;
    };
    // A document of the 12th holds number 5; the one handed to the program is of the 10th.
    for (const example& e :
         {example{"fattura immediata", "FAIV", 0, true, false}, example{"fattura immediata", "FAIV", 4, false, true},
          example{"fattura immediata", "FAIV", 7, true, false}, example{"ordine", "ORDV", 0, true, true}}) {
        SCOPED_TRACE(QString("%1 %2").arg(e.tipo_documento).arg(e.number));
        execute("update tdo set numerazione_fiscale = 'si' where codice = :c", e.tdo_codice);
        const QString table = tipo_stampa(e.tipo_documento).testata();
        const int later = document(e.tdo_codice, "C1", {"A1"}, Date(2025, 3, 12));
        execute("update " + table + " set numero_documento = 5 where progressivo = :p", later);
        const int single = document(e.tdo_codice, "C2");
        execute("update " + table + " set numero_documento = :n where progressivo = :p", e.number, single);
        auto& selection = form(e.tipo_documento);
        selection.documento(single);
        if (e.warned)
            user.expect_message(QString("il primo è il progressivo: %1").arg(later));
        EXPECT_EQ(selection.controllo_numerazione_data(), e.goes_on);
        // Out of the way of the next case: the check looks at one series.
        execute("update " + table + " set serie_documento = 'altra'");
        selection.Close();
    }
}

TEST_F(Selection, OneModelNamedByTheTypeAndByAnArticleIsOneModel) {
    set_company("template_documento_vendite", "si");
    execute("update tdo set template = 'DDT_A' where codice = 'DDTV'");
    document("DDTV", "C1", {"NF"});
    document("DDTV", "C2", {"A1"});
    execute("update art set template_ddt = 'DDT_A' where codice = 'A1'");
    auto& selection = form("ddt");
    user.expect_message("per la stampa verrà utilizzato il modello presente nel codice documento\nDDT_A");
    EXPECT_TRUE(selection.controllo_modello());
    EXPECT_EQ(selection.nome_template, "DDT_A");

    execute("update art set template_ddt = 'DDT_B' where codice = 'A1'");
    user.expect_message("sono presenti documenti con template di stampa diversi\n"
                        "non è possibile eseguire l'operazione\nDDT_A\nDDT_B");
    EXPECT_FALSE(selection.controllo_modello());
}

TEST_F(Selection, TheModelsOfDocumentsThatTheRunLeavesOutAreNoConflict) {
    set_company("template_documento_vendite", "si");
    insert("tdo", {{"codice", "FAIP"},
                   {"descrizione", "Fattura professionisti"},
                   {"tipo_documento", "fattura immediata"},
                   {"fattura_professionisti", "si"},
                   {"template", "FAT_P"}});
    execute("update tdo set template = 'FAT_A' where codice = 'FAIV'");
    document("FAIV", "C1");
    document("FAIP", "C2");
    // An invoice of consigned goods, whose article names its own model.
    const int consignment = document("FAIV", "C2", {"A10"});
    execute("update fvt set fattura_conto_vendita = 'si' where progressivo = :p", consignment);
    execute("update art set template_fattura_immediata = 'FAT_C' where codice = 'A10'");
    auto& selection = form("fattura immediata");
    user.expect_message("per la stampa verrà utilizzato il modello presente nel codice documento\nFAT_A");
    EXPECT_TRUE(selection.controllo_modello());
    EXPECT_EQ(selection.nome_template, "FAT_A");
}

TEST_F(Selection, InvoicesOfTotalZeroArePrintedOnlyWhenTheUserSaysSo) {
    document("FAIV", "C1");
    const int zero = document("FAIV", "C2", {"A1"}, Date(2025, 3, 10), 0);
    auto& selection = form("fattura immediata");
    const QString question = QString("totale uguale a zero\n\n%1\n\nproseguire").arg(zero);
    user.expect_message(question, ui::Answer::no);
    EXPECT_FALSE(selection.controllo_totale_zero());
    user.expect_message(question, ui::Answer::yes);
    EXPECT_TRUE(selection.controllo_totale_zero());
    // An unattended run to a given file asks nothing.
    selection.nome_file_email_pdf_forzato = "fattura.pdf";
    EXPECT_TRUE(selection.controllo_totale_zero());
}

} // namespace
} // namespace zt::test
