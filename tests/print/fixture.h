#pragma once

#include "forms/GGSTAMPA.h"
#include "forms/ppPrvDlg2.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "platform/report/print_dialog.h"
#include "tests/kit/company/company.h"
#include "tests/kit/paper/paper.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {

/// A list of the units of measure, as a print program would be written.
class TSTATUM : public TSTAMPA {
public:
    using TSTAMPA::controllo_interrompi;
    using TSTAMPA::e_mail_nmldoc;
    using TSTAMPA::interruzione_elaborazione;
    using TSTAMPA::lista_allegati;
    using TSTAMPA::usa_report;

    /// Stands for the loop that fills the work tables.
    std::function<void()> preparazione = [] {};

    trzedit_zt& v_nota = add<trzedit_zt>("v_nota", {.label = "nota", .width = 30});
    trzcombobox_zt& v_tipo_stampa =
        add<trzcombobox_zt>("v_tipo_stampa", {.label = "tipo di stampa", .items = {"di prova", "definitiva"}});
    ui::CheckBox& v_obsoleti = add<ui::CheckBox>("v_obsoleti", {.caption = "anche gli obsoleti"});
    trzedit_zt& v_nascosto = add<trzedit_zt>("v_nascosto", {.visible = false});

private:
    void FormCreate() override {
        programma = "STATUM";
        TSTAMPA::FormCreate();
        pannello_parametri.set_layout(Column{Row{v_nota, v_nascosto}, Row{v_tipo_stampa}, Row{v_obsoleti}});
        usa_report(ppReport, query_stampa);
    }
    void v_confermaClick() override {
        TSTAMPA::v_confermaClick();
        esegue_stampa();
    }
    void stampa() override {
        preparazione();
        prepara_query_stampa();
        ordina_query_stampa("codice");
        TSTAMPA::stampa();
    }
};

class PrintTest : public CompanyTest {
protected:
    explicit PrintTest(CompanyOptions options = {}) : CompanyTest(options) {
        install_templates();
        insert("arc.prg", {{"codice", "STATUM"},
                           {"descrizione", "Elenco u.m."},
                           {"testo_query", "select codice, descrizione from tum where 1 = 1 /*WHERE*/"}});
    }

    /// A row of the program's print settings, for every company.
    static qint64 settings_of(const QString& program, sql::Values columns) {
        columns.emplace_back("prg_codice", program);
        return insert("arc.prp", columns);
    }

    void write_template(const QString& name, const QString& json) const {
        io::make_folder(QFileInfo(home(name)).path());
        io::write_text(home(name), json, io::Encoding::utf8);
    }

    /// The print dialog will open, and be confirmed as it is.
    User& expect_print_dialog() {
        return user.expect_form<report::PrintDialog>([this](auto&) { user.click("ok"); });
    }

    /// Prints on paper and gives the texts of the pages.
    QStringList print_on_paper() {
        user.click("v_stampa");
        expect_print_dialog().click("v_conferma");
        return tray.jobs.empty() ? QStringList() : page_texts(tray.jobs.back().document);
    }

    PaperTray tray;
    User user;
};

MATCHER_P(Shows, text, "") {
    return arg.contains(text);
}

} // namespace zt::test
