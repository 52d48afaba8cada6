#include "tests/issuing/fixture.h"

#include "core/controlli.h"
#include "platform/ui/registry.h"

#include <QRegularExpression>

namespace zt::test {
namespace {

/// The issuing programs as the menu opens them, seen through their panel.
class IssuingPanel : public IssuingTest {
protected:
    /// The program of that code, kept until the end of the test.
    ui::Form& open(const QString& program, const Variant& codice = {}) {
        auto form = ui::create_form_as<TSTAVEN>("T" + program);
        form->codice = codice;
        return user.open(std::move(form));
    }

    template <class T = ui::Control>
    T& field(const QString& name) const {
        return user.control<T>(name);
    }
    Date date(const QString& name) const { return field<trzdatetimeedit_zt>(name).date(); }
    bool ticked(const QString& name) const { return field<ui::CheckBox>(name).checked(); }
    bool editable(const QString& name) const { return abilita_controllo(field(name), true); }
};

TEST_F(IssuingPanel, TheOpenEndsOfTheRangesReachTheLastNumberAndSeries) {
    open("STAFAIV");
    user.fill("v_dal_numero_documento", "12").fill("v_dalla_serie_documento", "B").press("Tab");
    user.click("v_al_numero_documento");
    EXPECT_EQ(field<trznumericedit_zt>("v_al_numero_documento").number(), 12);
    user.click("v_alla_serie_documento");
    EXPECT_EQ(user.text("v_alla_serie_documento"), "B");

    user.fill("v_al_numero_documento", "0").fill("v_alla_serie_documento", "").press("Tab");
    EXPECT_EQ(field<trznumericedit_zt>("v_al_numero_documento").number(), 999'999'999);
    EXPECT_EQ(user.text("v_alla_serie_documento"), "zzzz");
}

TEST_F(IssuingPanel, TheProfessionalVariantComesWithItsProgramOrFromTheCaller) {
    EXPECT_EQ(dynamic_cast<TSTAVEN&>(open("STAFAIVP")).fattura_professionisti, "si");
    user.form().Close();
    EXPECT_EQ(dynamic_cast<TSTAVEN&>(open("STAFAIV")).fattura_professionisti, "no");
    user.form().Close();
    sessione.valori_passati[29] = "si";
    EXPECT_EQ(dynamic_cast<TSTAVEN&>(open("STAFAIV")).fattura_professionisti, "si");
    EXPECT_TRUE(sessione.valori_passati[29].is_null());
}

TEST_F(IssuingPanel, InvoiceDatesStayInTheFiscalYearWhileQuotesAndOrdersRunOpen) {
    const Date fuori = sessione.data_inizio - 400;
    struct Case {
        const char* program;
        Date from, to;
    };
    for (const Case& kind :
         {Case{"STAFAIV", sessione.data_inizio, sessione.data_bilancio},
          Case{"STADDTV", sessione.data_inizio, sessione.data_bilancio}, Case{"STAORDV", fuori, data_fine_illimitata},
          Case{"STAPREV", fuori, data_fine_illimitata}}) {
        SCOPED_TRACE(kind.program);
        open(kind.program);
        user.fill("v_dalla_data_documento", fuori.text()).press("Tab");
        user.fill("v_alla_data_documento", "").press("Tab");
        EXPECT_EQ(date("v_dalla_data_documento"), kind.from);
        EXPECT_EQ(date("v_alla_data_documento"), kind.to);
        user.form().Close();
    }
}

TEST_F(IssuingPanel, AReprintKeepsTheNumbersAndFreesTheSort) {
    open("STAFAIV");
    user.fill("v_dalla_data_documento", sessione.data_inizio.text()).press("Tab");
    user.fill("v_alla_data_documento", (sessione.data_inizio + 6).text()).press("Tab");
    EXPECT_FALSE(field("v_ordinamento").enabled());
    EXPECT_EQ(user.text("v_ordinamento"), "data documento");

    user.fill("v_tipo_stampa", "ristampa").press("Tab");
    EXPECT_FALSE(ticked("v_aggiorna_numerazione"));
    EXPECT_FALSE(field("v_aggiorna_numerazione").enabled());
    EXPECT_FALSE(editable("v_ordinamento_numerazione"));
    EXPECT_TRUE(field("v_ordinamento").enabled());

    // Back to the print: the user may number again, but has to say so.
    user.fill("v_tipo_stampa", "stampa").press("Tab");
    EXPECT_TRUE(field("v_aggiorna_numerazione").enabled());
    EXPECT_FALSE(ticked("v_aggiorna_numerazione"));
    EXPECT_FALSE(field("v_ordinamento").enabled());
    user.click("v_aggiorna_numerazione");
    EXPECT_TRUE(editable("v_ordinamento_numerazione"));
}

TEST_F(IssuingPanel, OnOneDayTheSortChosenGivesTheNumberingOrder) {
    open("STADDTV");
    user.fill("v_dalla_data_documento", sessione.data_inizio.text()).press("Tab");
    user.fill("v_alla_data_documento", sessione.data_inizio.text()).press("Tab");
    ASSERT_TRUE(field("v_ordinamento").enabled());
    for (const auto& [sort, numbering] : {std::pair{"cliente", "codice cliente"},
                                          {"data documento", "progressivo"},
                                          {"zona", "progressivo"},
                                          {"descrizione cliente", "descrizione cliente"}}) {
        user.fill("v_ordinamento", sort);
        EXPECT_EQ(user.text("v_ordinamento_numerazione"), numbering) << sort;
    }
}

TEST_F(IssuingPanel, EachKindOffersItsOwnFiltersAndOptions) {
    set_company("stampa_scheda_trasporto", "al termine del documento");
    struct Case {
        const char* program;
        QStringList filters;
        bool price, numbering;
    };
    for (const Case& kind :
         {Case{"STADDTV", {"v_selcli", "v_seltag"}, true, true}, Case{"STADDTF", {"v_selfrn"}, false, true},
          Case{"STAPREVNOM", {"v_selnom", "v_seltag"}, false, true},
          Case{"STAFADV", {"v_selcli", "v_seltag"}, false, false}}) {
        SCOPED_TRACE(kind.program);
        open(kind.program);
        for (const char* filter : {"v_selcli", "v_selfrn", "v_selnom", "v_seltag"})
            EXPECT_EQ(field(filter).enabled(), kind.filters.contains(filter)) << filter;
        EXPECT_EQ(field("v_prezzo_ddt").enabled(), kind.price);
        // The transport schedule is read for a document handed to the program: over ranges there is none.
        EXPECT_FALSE(field("v_scheda_trasporto").enabled());
        EXPECT_EQ(user.text("v_scheda_trasporto"), "non stampare");
        EXPECT_EQ(ticked("v_aggiorna_numerazione"), kind.numbering);
        user.form().Close();
    }
}

TEST_F(IssuingPanel, TheMailModesNeedTheUsersMailAccount) {
    open("STAFAIV");
    for (const char* mail : {"tool_email", "tool_email_interattivo"})
        EXPECT_FALSE(field(mail).enabled()) << mail;
    user.form().Close();
    set_user("user_host", "smtp.valbruna.example");
    set_user("user_e_mail", "vendite@valbruna.example");
    open("STAFAIV");
    for (const char* mail : {"tool_email", "tool_email_interattivo"})
        EXPECT_TRUE(field(mail).enabled()) << mail;
}

TEST_F(IssuingPanel, EachDispatchButtonLocksWhatItNeedsAndGivesItBack) {
    set_user("user_host", "smtp.valbruna.example");
    set_user("user_e_mail", "vendite@valbruna.example");
    open("STAFAIV");
    const auto enabled = [&](const char* name) { return field(name).enabled(); };
    for (const char* option : {"tool_email", "tool_email_interattivo", "tool_pdf", "tool_stampa_pdf"})
        EXPECT_TRUE(enabled(option) && field(option).visible()) << option;
    EXPECT_TRUE(enabled("v_stampa_allegati"));

    // A mail or PDF mode and the paper print with its PDF exclude each other.
    for (const char* mode : {"tool_email", "tool_pdf"}) {
        user.click(mode);
        EXPECT_FALSE(editable("v_tipo_stampa")) << mode;
        EXPECT_FALSE(enabled("v_visualizza")) << mode;
        EXPECT_FALSE(enabled("tool_stampa_pdf")) << mode;
        user.click(mode);
        EXPECT_TRUE(editable("v_tipo_stampa")) << mode;
        EXPECT_TRUE(enabled("v_visualizza")) << mode;
        EXPECT_TRUE(enabled("tool_stampa_pdf")) << mode;
    }
    user.click("tool_email");
    EXPECT_FALSE(enabled("tool_pdf"));
    user.click("tool_email");

    user.click("tool_stampa_pdf");
    EXPECT_TRUE(field<ui::ToolButton>("v_stampa").down());
    for (const char* other : {"tool_email", "tool_email_interattivo", "tool_pdf", "v_visualizza"})
        EXPECT_FALSE(enabled(other)) << other;
    user.click("tool_stampa_pdf");
    for (const char* other : {"tool_email", "tool_email_interattivo", "tool_pdf", "v_visualizza"})
        EXPECT_TRUE(enabled(other)) << other;
    user.form().Close();

    // A quote chooses by "stampa per cliente": a mail run keeps it on.
    open("STAPREV");
    user.click("tool_email");
    EXPECT_TRUE(ticked("v_stampa_cliente"));
    EXPECT_FALSE(editable("v_stampa_cliente"));
    user.click("tool_email");
    EXPECT_FALSE(ticked("v_stampa_cliente"));
    EXPECT_TRUE(editable("v_stampa_cliente"));
    user.form().Close();

    // Without an account of the user's the mail modes stay off, whatever other mode is taken and left.
    set_user("user_host", "");
    open("STAFAIV");
    for (const char* mode : {"tool_pdf", "tool_stampa_pdf"}) {
        user.click(mode).click(mode);
        EXPECT_FALSE(enabled("tool_email") || enabled("tool_email_interattivo")) << mode;
    }
}

TEST_F(IssuingPanel, ADirectPdfPrintKeepsTheKindOfPrint) {
    sessione.stampa_diretta_pdf = true;
    open("STAFAIV");
    EXPECT_TRUE(field<ui::ToolButton>("tool_pdf").down());
    EXPECT_FALSE(editable("v_tipo_stampa"));
    user.form().Close();
    open("STAFAIV");
    EXPECT_TRUE(editable("v_tipo_stampa"));
}

TEST_F(IssuingPanel, UnknownCodesAreRefusedAndKnownOnesNamed) {
    insert("tcdc", {{"codice", "UFF"}, {"descrizione", "copia ufficio"}});
    insert("tiv", {{"codice", "N99"}, {"descrizione", "esente prova"}});
    add_name(ARC.arcdit, "G001", {{"descrizione1", "Gruppo Alfa "}, {"citta", "Udine"}});
    open("STAFAIV");
    for (const auto& [code, known, description] : {std::tuple{"v_tcdc_codice", "UFF", "copia ufficio"},
                                                   {"v_tiv_codice", "N99", "esente prova"},
                                                   {"v_nom_codice_raggruppamento", "G001", "Gruppo Alfa Udine"}}) {
        SCOPED_TRACE(code);
        user.expect_message("codice inesistente").expect_form("TVISINH", [&] { user.press("Esc Esc"); });
        user.fill(code, "NOPE").press("Tab");
        EXPECT_EQ(user.focus(), code);

        user.fill(code, known).press("Tab");
        EXPECT_EQ(user.text(QString(code).replace(QRegularExpression("_codice.*"), "_descrizione")), description);
    }
}

TEST_F(IssuingPanel, AFilterRunByItsButtonIsNotAskedAgainAtThatConfirmation) {
    set_company("richiesta_filtri", "si");
    open("STADDTV");
    user.allow_messages();
    user.expect_form("TSELCLI", [&] { user.click("v_conferma"); }).click("v_selcli");
    user.expect_form("TSELTAG", [&] { user.click("v_conferma"); }).click("v_conferma");

    user.expect_form("TSELCLI", [&] { user.click("v_conferma"); })
        .expect_form("TSELTAG", [&] { user.click("v_conferma"); })
        .click("v_conferma");
}

TEST_F(IssuingPanel, EscInAFilterDialogEndsTheProgram) {
    auto& form = open("STAFAIV");
    user.expect_form("TSELCLI", [&] { user.press("Esc"); }).click("v_selcli");
    EXPECT_FALSE(form.is_open());
}

} // namespace
} // namespace zt::test
