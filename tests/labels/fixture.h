#pragma once

#include "forms/GGSTAMPA.h"
#include "platform/report/print_dialog.h"
#include "tests/kit/company/company.h"
#include "tests/kit/paper/paper.h"
#include "tests/kit/user/user.h"
#include "warehouse/etichette.h"
#include "warehouse/report_etichette.h"

#include <gmock/gmock.h>

namespace zt::test {

/// A label print as the label program makes one: the labels of `articoli`, written with `parametri` from row
/// `riga` and column `colonna` of the sheet, then printed through the program's query and the standard template.
class TSTAETI : public TSTAMPA {
public:
    parametri_etichette parametri{.data_riferimento = today(), .formato_display = ",0.00;-,0.00;#"};
    std::vector<articolo_etichette> articoli;
    int riga = 1, colonna = 1;

private:
    report_etichette etichette{ppReport_etichette, query_stampa};

    void FormCreate() override {
        programma = "ETIART";
        TSTAMPA::FormCreate();
        usa_report(ppReport_etichette, query_stampa);
    }
    void v_confermaClick() override {
        TSTAMPA::v_confermaClick();
        esegue_stampa();
    }
    void stampa() override {
        foglio_etichette foglio(parametri);
        foglio.inizio(riga, colonna);
        for (const auto& articolo : articoli)
            foglio.scrivi(articolo);
        foglio.chiudi();
        etichette.formato_display = parametri.formato_display;
        prepara_query_stampa();
        TSTAMPA::stampa();
    }
};

class LabelTest : public CompanyTest {
protected:
    explicit LabelTest(CompanyOptions options = {}) : CompanyTest(options) {
        install_templates();
        insert("tlv", {{"codice", "NET"}, {"descrizione", "netto"}, {"iva_inclusa", "no"}});
        insert("tlv", {{"codice", "LORD"}, {"descrizione", "lordo"}, {"iva_inclusa", "si"}});
    }

    /// An article with a price on a list, valid from last year on.
    static void add_priced(const QString& code, double price, const sql::Values& columns = {},
                           const QString& list = "NET") {
        add_article(ARC.arcdit, code, columns);
        insert("lsv", {{"art_codice", code},
                       {"tlv_codice", list},
                       {"data_inizio", today() - 365},
                       {"data_fine", today() + 365},
                       {"prezzo", price}});
    }

    /// Writes the labels alone, as `TSTAETI` would before printing them.
    static void write(const parametri_etichette& parametri, const std::vector<articolo_etichette>& articoli,
                      int riga = 1, int colonna = 1) {
        foglio_etichette foglio(parametri);
        foglio.inizio(riga, colonna);
        for (const auto& articolo : articoli)
            foglio.scrivi(articolo);
        foglio.chiudi();
    }

    /// Those columns of the user's label rows, in order, joined by "|" as `rows` does.
    static QStringList labels(const QString& columns) {
        return rows("select " + columns + " from arc_ordinamento.etiart where utn_codice = :utente order by codice",
                    sessione.utente_corrente);
    }

    /// Prints the labels on paper and gives the page as laid out.
    report::Document print(TSTAETI& form) {
        user.expect_form<report::PrintDialog>([this](auto&) { user.click("ok"); });
        user.click("v_stampa").click("v_conferma");
        EXPECT_TRUE(form.is_open());
        return tray.jobs.empty() ? report::Document() : tray.jobs.back().document;
    }

    /// Prints them to a PDF file.
    QString print_pdf(const QString& name) {
        user.expect_form<report::PrintDialog>([&](auto&) {
            user.click("to_file").fill("file_type", "PDF File").fill("file_name", home(name)).click("ok");
        });
        user.click("v_stampa").click("v_conferma");
        return home(name);
    }

    PaperTray tray;
    User user;
};

} // namespace zt::test
