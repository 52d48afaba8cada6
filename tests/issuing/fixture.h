#pragma once

#include "core/arc.h"
#include "core/programmi.h"
#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"
#include "issuing/GGSTAVEN.h"
#include "platform/base/date.h"
#include "platform/report/print_dialog.h"
#include "tests/kit/company/company.h"
#include "tests/kit/paper/paper.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {

/// The issuing form of one kind, opened by a test: it reaches what the form keeps to itself.
class IssuingForm : public TSTAVEN {
public:
    explicit IssuingForm(const QString& kind, bool professionals = false) {
        tipo_documento = kind;
        fattura_professionisti = professionals ? "si" : "no";
        tipo = &tipo_stampa(kind);
        for (const auto& program : programmi_stampa_vendita)
            if (program.tipo_documento == kind && program.professionisti == professionals) {
                programma = QString(program.classe).mid(1);
                break;
            }
    }

    using TSTAMPA::esegue_stampa;
    using TSTAMPA::no_tls;
    using TSTAMPA::pec;
    using TSTAMPA::soggetto_mail_tdo;
    using TSTAMPA::stampa_abortita;
    using TSTAMPA::stampa_fallita;
    using TSTAMPA::testo_mail_tdo;
    using TSTAMPA::usa_tlsv1;
    using TSTAMPA::user_host;
    using TSTAMPA::user_mail;
    using TSTAVEN::apri_selezione;
    using TSTAVEN::arcdit_collegata;
    using TSTAVEN::archivi_testata;
    using TSTAVEN::colonne_intestazione;
    using TSTAVEN::componi_selezione;
    using TSTAVEN::intestazione_documento;
    using TSTAVEN::numera_documenti;
    using TSTAVEN::numero_documento;
    using TSTAVEN::posta_documento;
    using TSTAVEN::query;
    using TSTAVEN::riga;
    using TSTAVEN::selezione_documenti;
    using TSTAVEN::stampa;
    using TSTAVEN::testata;
    using TSTAVEN::v_aggiorna_numerazione;
    using TSTAVEN::v_al_numero_documento;
    using TSTAVEN::v_alla_data_documento;
    using TSTAVEN::v_alla_serie_documento;
    using TSTAVEN::v_dal_numero_documento;
    using TSTAVEN::v_dalla_data_documento;
    using TSTAVEN::v_dalla_serie_documento;
    using TSTAVEN::v_ordinamento;
    using TSTAVEN::v_ordinamento_numerazione;
    using TSTAVEN::v_stampa_italiano;
    using TSTAVEN::v_tcdc_codice;
    using TSTAVEN::v_tipo_stampa;
};

/// A row of a document written by `write_document`: an article and its quantity; the price is the list's unless one
/// is given.
struct DocumentRow {
    QString article;
    double quantity = 1;
    double price = 0;
};

/// A company in 2025, on 10 March, with the demo document types, all numbered at print, and:
/// - customers Alfa S.r.l. (code C002, Milano) and Beta S.p.A. (code C001, Torino): their codes sort the other way
///   round from their names;
/// - articles ART (goods), LOT (goods kept by lots) and SERV (a service), priced on list BASE
///   at 10.00, 20.00 and 5.00.
/// Documents are written by the sales writer, unnumbered, as entered during the day.
class IssuingTest : public CompanyTest {
protected:
    explicit IssuingTest(CompanyOptions options = {}) : CompanyTest(options) {
        work_in_year(2025);
        install_templates();
        execute("update tdo set numerazione_fiscale = 'si'");
        add_name(ARC.arcdit, "C002", {{"descrizione1", "Alfa S.r.l."}, {"citta", "Milano"}});
        add_customer(ARC.arcdit, "C002");
        add_name(ARC.arcdit, "C001", {{"descrizione1", "Beta S.p.A."}, {"citta", "Torino"}});
        add_customer(ARC.arcdit, "C001");
        add_article(ARC.arcdit, "ART");
        add_article(ARC.arcdit, "LOT", {{"lotti", "si"}});
        add_article(ARC.arcdit, "SERV", {{"tipo_articolo", "servizio"}});
        for (const auto& [article, price] : {std::pair{"ART", 10.0}, std::pair{"LOT", 20.0}, std::pair{"SERV", 5.0}})
            insert("lsv", {{"art_codice", article},
                           {"tlv_codice", "BASE"},
                           {"data_inizio", Date(2025, 1, 1)},
                           {"data_fine", data_fine_illimitata},
                           {"prezzo", price}});
        ARC.ricarica_impostazioni();
    }

    static constexpr const char* alfa = "C002";
    static constexpr const char* beta = "C001";

    /// Writes an unnumbered document of that type, "inserito", and gives its key.
    int write_document(const QString& tdo_codice, const QString& customer, Date date,
                       const std::vector<DocumentRow>& rows = {{"ART", 1}}) {
        writer.tdo_codice = tdo_codice;
        writer.cli_codice = customer;
        writer.data_documento = date;
        writer.salta_numerazione = "si";
        writer.crea_testata();
        for (const DocumentRow& row : rows) {
            writer.art_codice = row.article;
            writer.quantita = row.quantity;
            writer.prezzo = row.price;
            writer.crea_riga();
        }
        writer.crea_piede();
        return writer.progressivo;
    }

    /// Sets the counter of documents of that type (`cnt.tipo`) for the series and year of `date`.
    static void set_counter(const QString& type, double value, Date date = Date(2025, 1, 1),
                            const QString& series = {}) {
        execute("delete from cnt where tipo = :tipo and sottotipo = :serie and anno = :anno", type, series,
                date.year());
        insert("cnt", {{"tipo", type}, {"sottotipo", series}, {"anno", date.year()}, {"progressivo", value}});
    }
    static double counter(const QString& type, int year = 2025, const QString& series = {}) {
        return value("select progressivo from cnt where tipo = :tipo and sottotipo = :serie and anno = :anno", type,
                     series, year)
            .number();
    }

    /// The issuing form of that kind, shown.
    IssuingForm& open_issuing(const QString& kind, bool professionals = false) {
        return user.open(ui::create<IssuingForm>(kind, professionals));
    }
    /// Opens a program of the issuing by its code, as the menu does, without waiting for it.
    ui::Form& open_program(const QString& code) {
        esegui_programma(code, {}, false);
        return user.form();
    }

    /// Confirms the shown form on paper, with the print dialog confirmed as it is, and gives the texts of the pages
    /// printed.
    QStringList confirm_on_paper() {
        const auto jobs = tray.jobs.size();
        user.click("v_stampa");
        user.expect_form<report::PrintDialog>([this](auto&) { user.click("ok"); }).click("v_conferma");
        return tray.jobs.size() == jobs ? QStringList() : page_texts(tray.jobs.back().document);
    }

    /// Opens the form's selection on every document of its kind in 2025, or on the unnumbered ones only, as a
    /// confirmation with those ranges does.
    static void choose(IssuingForm& form, bool unnumbered_only = false) {
        form.v_dal_numero_documento.set_text("0");
        form.v_al_numero_documento.set_text(unnumbered_only ? "0" : "999999999");
        form.v_dalla_serie_documento.set_text("");
        form.v_alla_serie_documento.set_text("zzzzzzzz");
        form.v_dalla_data_documento.set_text("01/01/2025");
        form.v_alla_data_documento.set_text("31/12/2025");
        form.componi_selezione();
        form.apri_selezione();
    }

    /// Prints the chosen documents on paper, the print dialog confirmed as it is, as the form's output does; gives the
    /// texts of the pages printed. `then` expects what opens after the print dialog.
    QStringList issue(IssuingForm& form, const std::function<void()>& then = {}) {
        const auto jobs = tray.jobs.size();
        user.click("v_stampa");
        user.expect_form<report::PrintDialog>([this](auto&) { user.click("ok"); });
        if (then)
            then();
        form.esegue_stampa();
        return tray.jobs.size() == jobs ? QStringList() : page_texts(tray.jobs.back().document);
    }

    /// The rows that the current user's run left in the print table: key, number, and the print order's key.
    static QStringList print_rows(const QString& columns = "codice, numero_documento") {
        return rows("select " + columns + " from arc_ordinamento.staven where utn_codice = :utente order by id",
                    sessione.utente_corrente);
    }

protected:
    FixedClock clock{Date(2025, 3, 10)};
    tdocven writer{ARC.arcdit};
    PaperTray tray;
    User user;
};

} // namespace zt::test
