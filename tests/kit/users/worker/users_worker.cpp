// One user of a shared installation, for the tests of many users and of faults. It logs in with its own account (the
// installation is the one of $ZT_HOME) and writes units of work through the suite's writers: each unit one movement
// or document in a transaction of its own. It appends to its log, as the unit ends, what it was told:
//
//     written <TAB> kind <TAB> header table <TAB> progressivo <TAB> rows <TAB> quantity
//     failed  <TAB> kind <TAB> header table <TAB> progressivo <TAB> committing (1) or not (0) <TAB> message
//
// A failed unit is written again, as a user would after the message, until `--units` units were written.
// "issue" is the pass after a print of immediate invoices, on a few of those still to issue, which the other users
// may be choosing too; it logs a unit for each invoice that it was the one to issue.
// "number" is the numbering before that print: one run over the unnumbered immediate invoices from the first of January
// to `--until`, which other users may be numbering too; it logs a unit for each invoice that the run left numbered.
// "print" is the whole issue as a user runs it with the program STAFAIV: its selection of the immediate invoices
// from the first of January to `--until`, the numbering, the print to a PDF file in a folder of its own, and the
// pass after it; it logs a unit for each invoice that it was the one to issue.
// "receipt" sends the cash sales 1 to `--units` in turn to the fiscal register of the user, which other users may be
// sending too; it logs a unit for each sale whose receipt it wrote and the register answered.
// "ftp" is one upload of the PDFs staged in the company's FTP folder, as it follows an issue to PDFs; it logs nothing
// but a failure, and any message other than the count of the files sent is one.
// "copy" is the issue of the first immediate invoice still to issue, handed to the form as a document program hands
// it, printed to a PDF file, with its copy into the linked company confirmed; it logs a unit when the copy was its.
// "explosion" saves a production order of one piece of the first article and explodes its bill of materials on the
// first level, each row taking the stock that it finds prepared for nobody.
// "prepare" prepares the lots of a component row of a production order, drawn among the rows whose article has lots,
// which other users may be preparing too; a lots form that opens is left as it stands. It logs nothing but a failure.
// "label" saves a production order without rows and gives it its label number of the day, in one transaction, as the
// label print does before printing.
// "transfer" moves one to five pieces of a component row of a production order, drawn among all, from SEDE into the
// order's production warehouse with the company's transfer kind; "reversal" takes back one of the year's transfers,
// drawn among all, which other users may be taking back too. Both log nothing but a failure, and a transfer that
// another user took back first is no failure.
// "fulfil" fulfils wholly ("saldo") one of the open production orders, which other users may be fulfilling too: it
// asks first, then writes the order in a transaction; a lots form that opens is left as it stands. It logs the load
// written, or the refusal.
// "phase_ddt" sends about half of the external phases that it finds still to send, drawn among those that the issue of
// their DDTs lists, in one transaction; other users may be sending the same phases, and extending the same DDTs and
// orders. It logs nothing but a failure.
// "requests" raises, in one transaction as the production-order form does, the purchase requests of all the rows of
// one production order, drawn among all, which other users may be raising too; it logs nothing but a failure.
// "phase" records one entry on an in-house phase, not completed, of an order that follows its phases, drawn among all,
// which other users may be recording on too: read without locks as a terminal shows it, then a start or stop of its
// timer, or one piece produced in a minute, which completes the phase when it reaches the order's quantity. An entry
// that the phase, changed meanwhile by another user, refuses is drawn again; when no phase is left it writes nothing.
// It logs nothing but a failure.
// "phase_unload" completes an internal phase of a production order, drawn among those not yet completed, which other
// users may be completing too, and the order's components are unloaded when it asks for it: the order and the phase
// locked, in one transaction. It logs the unload movement it wrote, or the refusal; a phase that another user
// completed first is no failure.
// "subcontract" orders one to five pieces of one of the production orders that a supplier makes whole, drawn among
// all, which other users may be ordering too, under the company's subcontracting reason; it logs the production
// order and the quantity ordered, or the refusal once the order is ordered in full.
// "number", "print" and "copy" work in the year of `--until`, the others in today's. "number" and "print" start after a
// moment drawn from `--seed`, and "label" draws its number a drawn moment after saving its order, as the other kinds
// draw their articles and quantities from it.
// With `--wait` it says "ready" on its output once logged in, and starts when a line comes on its input.
// Anything modal that opens fails the unit, since nobody is at the screen.

#include "core/arc.h"
#include "core/configurazione.h"
#include "core/contatori.h"
#include "core/finestre.h"
#include "documents/ZZCREA_DOCUMENTI_ACQUISTO.h"
#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"
#include "documents/postings/ZZLIBRERIE.h"
#include "issuing/GGSTAVEN.h"
#include "issuing/scontrino.h"
#include "platform/report/print_dialog.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fields.h"
#include "production/GGDDTLAVFAS.h"
#include "production/ZZCREA_ORDA_CL.h"
#include "production/avanzamento_fasi.h"
#include "production/esplosione_distinta.h"
#include "production/etichetta_ordine.h"
#include "production/evasione_ordine.h"
#include "production/fasi_ordine.h"
#include "production/lotti_ordine.h"
#include "production/richieste_acquisto.h"
#include "production/trasferimento_materie.h"
#include "tests/kit/users/users.h"
#include "warehouse/writer/ZZMOVMAG.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <random>
#include <unistd.h>

using namespace zt;

namespace {

struct Request {
    QString user, password;
    int units = 0;
    QStringList articles, kinds;
    unsigned seed = 1;
    QString log;
    bool wait = false;
    Date until;
};

Date read_date(const QString& text) {
    const auto date = Date::parse(text);
    if (!date)
        throw Error("not a date: " + text);
    return *date;
}

Request read_request(const QApplication& application) {
    QCommandLineParser parser;
    const QCommandLineOption user("user", "", "code"), password("password", "", "text"), units("units", "", "n"),
        articles("articles", "", "codes"), kinds("kinds", "", "kinds"), seed("seed", "", "n"), log("log", "", "file"),
        wait("wait"), until("until", "", "date");
    parser.addOptions({user, password, units, articles, kinds, seed, log, wait, until});
    parser.process(application);
    return {.user = parser.value(user),
            .password = parser.value(password),
            .units = parser.value(units).toInt(),
            .articles = parser.value(articles).split(','),
            .kinds = parser.value(kinds).split(','),
            .seed = parser.value(seed).toUInt(),
            .log = parser.value(log),
            .wait = parser.isSet(wait),
            .until = parser.isSet(until) ? read_date(parser.value(until)) : today()};
}

/// Articles whose code starts with "L" have lots, and the lots are shared: LOTTO1, LOTTO2 and LOTTO3 of each.
bool has_lots(const QString& article) {
    return article.startsWith('L');
}

using Unit = test::WorkLog::Unit;

/// The issuing form of immediate invoices: its numbering before the print, and what follows the print.
class Issuer : public TSTAVEN {
public:
    Issuer() {
        tipo_documento = "fattura immediata";
        tipo = &tipo_stampa(tipo_documento);
    }
    using TSTAVEN::aggiornamenti_dopo_stampa;
    using TSTAVEN::numeri_assegnati;

    /// Chooses the unnumbered invoices of those days, as a confirmation with those ranges does, and numbers them.
    void numera(Date dalla_data, Date alla_data) {
        v_dal_numero_documento.set_text("0");
        v_al_numero_documento.set_text("0");
        v_dalla_serie_documento.set_text("");
        v_alla_serie_documento.set_text("zzzzzzzz");
        v_dalla_data_documento.set_text(dalla_data.text());
        v_alla_data_documento.set_text(alla_data.text());
        componi_selezione();
        apri_selezione();
        documenti_esclusi.clear();
        numeri_assegnati.clear();
        if (!numera_documenti())
            throw Error("the numbering stopped");
    }
};

/// The upload of the PDFs staged for the FTP servers, which the issuing of immediate invoices runs after its output.
class Uploader : public TSTAVEN {
public:
    Uploader() {
        tipo_documento = "fattura immediata";
        tipo = &tipo_stampa(tipo_documento);
    }
    using TSTAVEN::invia_file_ftp;
};

/// The same form with one invoice handed to it, as a document program hands it, printed on the printer output.
class SingleIssuer : public TSTAVEN {
public:
    SingleIssuer() {
        tipo_documento = "fattura immediata";
        tipo = &tipo_stampa(tipo_documento);
        programma = "STAFAIV";
    }

    void emetti(int progressivo) {
        progressivo_passato = progressivo;
        componi_selezione();
        apri_selezione();
        find<ui::ToolButton>("v_stampa")->set_down(true);
        esegue_stampa();
    }
};

/// The messages by which the issuing tells a user that another one got there first: the pass after the print, of a
/// document issued meanwhile, and a selection that finds nothing left. Whoever reads them closes them and goes on.
bool another_was_first(const QString& message) {
    return (message.contains("perché è stato stampato da un altro utente") && !message.contains("escluso")) ||
           message == "non ci sono documenti da stampare con i parametri indicati";
}

/// A user at the screen while the issuing runs: `answer` may deal with a window that opens; of the others, he closes
/// the messages that another user was first, and anything else fails the unit.
class Screen {
public:
    explicit Screen(std::function<bool(ui::Form&)> answer = {})
        : answer_(std::move(answer)), outside_(ui::set_modal_driver({.run_form = [this](ui::Form& form) {
              const auto* message = dynamic_cast<const ui::MessageForm*>(&form);
              if (answer_ && answer_(form))
                  return;
              if (message && another_was_first(message->message().text)) {
                  ui::force_close(form);
                  return;
              }
              if (message)
                  throw Error(message->message().text.simplified());
              outside_.run_form(form);
          }})) {}
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    ~Screen() { ui::set_modal_driver(outside_); }

private:
    std::function<bool(ui::Form&)> answer_;
    ui::ModalDriver outside_;
};

/// The print dialog answered with a PDF file of that name.
bool print_to_pdf(ui::Form& form, const QString& file) {
    if (!dynamic_cast<report::PrintDialog*>(&form))
        return false;
    form.find<ui::CheckBox>("to_file")->set_checked(true);
    auto& type = *form.find<ui::ComboBox>("file_type");
    const auto pdf = type.items().indexOf("PDF File");
    if (pdf < 0)
        throw Error("the print dialog offers no PDF file");
    type.set_index(static_cast<int>(pdf));
    form.find<ui::Edit>("file_name")->set_text(file);
    form.find<ui::Button>("ok")->click();
    return true;
}

class Worker {
public:
    explicit Worker(const Request& request) : request_(request), random_(request.seed) {
        log_ = open(qUtf8Printable(request.log), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (log_ < 0)
            throw Error("cannot write " + request.log);
    }

    void run() {
        for (int written = 0; written < request_.units; ++written) {
            const QString kind = request_.kinds[pick(request_.kinds.size())];
            if (kind == "issue") {
                while (!issue()) {
                }
                continue;
            }
            if (kind == "number") {
                while (!number()) {
                }
                continue;
            }
            if (kind == "print") {
                while (!print()) {
                }
                continue;
            }
            if (kind == "copy") {
                while (!copy()) {
                }
                continue;
            }
            if (kind == "receipt") {
                receipt(written + 1);
                continue;
            }
            if (kind == "ftp") {
                upload();
                continue;
            }
            if (kind == "prepare") {
                prepare();
                continue;
            }
            if (kind == "transfer") {
                transfer();
                continue;
            }
            if (kind == "reversal") {
                reverse_transfer();
                continue;
            }
            if (kind == "fulfil") {
                fulfil();
                continue;
            }
            if (kind == "phase_ddt") {
                send_phases();
                continue;
            }
            if (kind == "requests") {
                request_purchases();
                continue;
            }
            if (kind == "phase") {
                while (!phase()) {
                }
                continue;
            }
            if (kind == "phase_unload") {
                complete_phase();
                continue;
            }
            if (kind == "subcontract") {
                subcontract();
                continue;
            }
            for (Unit unit{.kind = kind}; !write(unit);)
                unit = {.kind = kind};
        }
    }

private:
    int pick(qsizetype count) { return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(random_); }

    /// Two different articles of the request, or its only one.
    QStringList pick_articles() {
        const QString first = request_.articles[pick(request_.articles.size())];
        QString second = request_.articles[pick(request_.articles.size())];
        return second == first ? QStringList{first} : QStringList{first, second};
    }

    double pick_quantity() { return 1 + pick(5); }

    /// A drawn moment of up to 20 ms before a work that draws nothing else, so that each seed meets the other users
    /// at other steps of theirs.
    void pause() { QThread::usleep(pick(20'000)); }

    bool write(Unit& unit) {
        bool committing = false;
        try {
            sql::Transaction transaction(ARC.arcdit);
            write_rows(unit);
            committing = true;
            transaction.commit();
        } catch (const Error& error) {
            log({"failed", unit.kind, unit.table, QString::number(unit.progressivo), committing ? "1" : "0",
                 error.message().simplified()});
            // A user reads the message before trying again; meanwhile a restarted server can come back.
            QThread::msleep(20);
            return false;
        }
        log({"written", unit.kind, unit.table, QString::number(unit.progressivo), QString::number(unit.rows),
             QString::number(unit.quantity)});
        return true;
    }

    void write_rows(Unit& unit) {
        if (unit.kind == "load" || unit.kind == "unload")
            write_movement(unit);
        else if (unit.kind == "order" || unit.kind == "delivery" || unit.kind == "invoice")
            write_sale(unit);
        else if (unit.kind == "purchase")
            write_purchase(unit);
        else if (unit.kind == "accrual")
            close_forecast(unit);
        else if (unit.kind == "explosion")
            explode(unit);
        else if (unit.kind == "label")
            label(unit);
        else
            throw Error("unknown kind of work " + unit.kind);
    }

    void explode(Unit& unit) {
        unit.table = "opt";
        unit.progressivo = setta_valore_generatore(ARC.arcdit, "OPT_PROGRESSIVO");
        const richiesta_esplosione ordine{.progressivo = unit.progressivo,
                                          .art_codice = request_.articles.front(),
                                          .quantita = 1,
                                          .data_documento = today(),
                                          .tipo_esplosione = "solo primo livello",
                                          .tma_codice_materie_prime = "SEDE",
                                          .impostazioni = {.assegnazione_produzione = true}};
        ARC.arcdit.insert("opt", {{"progressivo", ordine.progressivo},
                                  {"art_codice", ordine.art_codice},
                                  {"quantita", ordine.quantita},
                                  {"data_documento", ordine.data_documento},
                                  {"tipo_esplosione", ordine.tipo_esplosione},
                                  {"tma_codice_finiti", "SEDE"},
                                  {"tma_codice_materie_prime", ordine.tma_codice_materie_prime}});
        unit.rows = esplodi_distinta(ARC.arcdit, ordine).righe;
        unit.quantity =
            ARC.arcdit.value("select coalesce(sum(quantita), 0) from opr where progressivo = :p", unit.progressivo)
                .number();
    }

    void label(Unit& unit) {
        unit.table = "opt";
        unit.progressivo = setta_valore_generatore(ARC.arcdit, "OPT_PROGRESSIVO");
        ARC.arcdit.insert("opt", {{"progressivo", unit.progressivo},
                                  {"art_codice", request_.articles.front()},
                                  {"quantita", 1},
                                  {"data_documento", today()},
                                  {"tma_codice_finiti", "SEDE"},
                                  {"tma_codice_materie_prime", "SEDE"}});
        // Between the two the other users move on by a drawn step.
        QThread::usleep(pick(3'000));
        assegna_etichetta_ordine(ARC.arcdit, unit.progressivo, today());
    }

    void write_movement(Unit& unit) {
        const bool load = unit.kind == "load";
        TMOVMAG movmag(ARC.arcdit);
        unit.table = "mmt";
        movmag.tmo_codice = load ? "ACQ" : "VEN";
        movmag.tma_codice = movmag.tma_codice_mmr = "SEDE";
        movmag.data_registrazione = movmag.data_documento = today();
        movmag.ese_codice = sessione.esercizio_corrente;
        movmag.tva_codice = "EURO";
        movmag.cambio = 1;
        movmag.crea_mmt();
        unit.progressivo = movmag.progressivo_mmt;
        for (const QString& article : pick_articles()) {
            movmag.art_codice = article;
            movmag.tipo_movimento = "normale";
            movmag.quantita = pick_quantity();
            movmag.prezzo = 2;
            movmag.importo = movmag.importo_euro = 2 * movmag.quantita;
            movmag.crea_mmr();
            count(unit, movmag.quantita);
            if (has_lots(article))
                write_lots(movmag, load);
        }
    }

    /// As the movement form does: a load into one of the shared lots, an unload from what the lots hold.
    void write_lots(const TMOVMAG& movmag, bool load) {
        const origine_riga origine{"movimenti magazzino", movmag.progressivo_mmt, movmag.riga_mmr};
        const dati_lotti dati{.art_codice = movmag.art_codice,
                              .tma_codice = movmag.tma_codice_mmr,
                              .tmo_codice = movmag.tmo_codice,
                              .esistenza = load ? "incrementa" : "decrementa",
                              .data_registrazione = movmag.data_registrazione,
                              .data_documento = movmag.data_documento,
                              .quantita = movmag.quantita};
        if (load)
            scrivi_movimento_lotto(origine, dati, QString("LOTTO%1").arg(1 + pick(3)));
        else
            crea_movimenti_lotti(origine, dati, {.forza_automatico = true, .accetta_parziale = true});
    }

    void write_sale(Unit& unit) {
        struct sale {
            QString table, tdo_codice, situazione;
        };
        static const std::map<QString, sale> sales{{"order", {"ovt", "ORDV", ""}},
                                                   {"delivery", {"dvt", "DDTV", "evaso"}},
                                                   {"invoice", {"fvt", "FAIV", "evaso"}}};
        const sale& kind = sales.at(unit.kind);
        tdocven writer(ARC.arcdit);
        unit.table = kind.table;
        writer.tdo_codice = kind.tdo_codice;
        writer.cli_codice = "KU";
        writer.data_documento = today();
        writer.situazione = kind.situazione;
        // The key is known once the header is stored, and a later step that fails must still name it.
        const auto keep = qScopeGuard([&] { unit.progressivo = writer.progressivo; });
        writer.crea_testata();
        for (const QString& article : pick_articles()) {
            writer.art_codice = article;
            writer.quantita = pick_quantity();
            count(unit, writer.quantita);
            writer.crea_riga();
        }
        writer.crea_piede();
    }

    void write_purchase(Unit& unit) {
        tdocacq writer(ARC.arcdit);
        unit.table = "oat";
        writer.tda_codice = "ORDA";
        writer.frn_codice = "SU";
        writer.data_documento = writer.data_registrazione = today();
        const auto keep = qScopeGuard([&] { unit.progressivo = writer.progressivo; });
        writer.crea_testata({}, {});
        if (writer.errore_generazione())
            throw Error("the purchase order was refused");
        for (const QString& article : pick_articles()) {
            writer.art_codice = article;
            writer.quantita = pick_quantity();
            writer.prezzo = 3;
            count(unit, writer.quantita);
            writer.crea_riga({}, {});
        }
        writer.crea_piede();
    }

    /// As a clerk picks a forecast among those the grid showed, which another user may have closed by now; a refusal
    /// is written again on another.
    void close_forecast(Unit& unit) {
        unit.table = "pnt";
        auto shown = ARC.arcdit.select("select progressivo from rtr where pnr_progressivo = 0 order by 1");
        if (shown.empty())
            throw Error("no forecast left to close");
        shown.move_to(pick(shown.record_count()));
        const int forecast = shown["progressivo"].integer();
        const rateo_chiuso closed = chiudi_rateo_previsionale({.progressivo = forecast,
                                                               .pnr_progressivo = 1,
                                                               .pnr_riga = 1,
                                                               .data_registrazione = today(),
                                                               .importo_dare = 100,
                                                               .sostituisci = pick(2) == 0});
        unit.progressivo = closed.pnt_progressivo;
        unit.rows = 2;
    }

    /// The invoices to issue from a point of the list on, as a selection by number takes them.
    QList<int> choose_invoices() {
        constexpr int chosen = 6;
        auto pending = ARC.arcdit.select(
            "select progressivo from fvt where situazione = 'inserito' and tdo_codice = 'FAIV' order by progressivo");
        QList<int> invoices;
        for (int index = pick(std::max(1, pending.record_count() - chosen / 2));
             index < pending.record_count() && invoices.size() < chosen; ++index) {
            pending.move_to(index);
            invoices << pending["progressivo"].integer();
        }
        return invoices;
    }

    /// One print's lines for each row of the invoices, as the build lays them.
    static void lay(const QList<int>& invoices) {
        ARC.arcsor.execute("delete from staven where utn_codice = :u", sessione.utente_corrente);
        riga_stampa line(ARC.arcsor);
        for (const int invoice : invoices)
            for (const auto& row : ARC.arcdit.select(
                     "select t.progressivo, t.numero_documento, t.serie_documento, t.data_documento, t.cli_codice,"
                     " t.tdo_codice, r.riga, art.tipo_articolo from fvt t join fvr r on r.progressivo = t.progressivo"
                     " join art on art.codice = r.art_codice where t.progressivo = :p order by r.riga",
                     invoice)) {
                for (const char* column : {"progressivo", "numero_documento", "serie_documento", "data_documento",
                                           "cli_codice", "tdo_codice", "tipo_articolo"})
                    line[column] = row[column].value();
                line["codice"] = invoice;
                line["riga"] = QString("%1").arg(row["riga"].integer(), 6, 10, QChar('0'));
                line.inserisci();
            }
    }

    /// True once the pass has ended; false after an error, which it showed. Only another user's issue of one of the
    /// invoices meanwhile is told as the pass goes on.
    bool issue() {
        const QList<int> invoices = choose_invoices();
        const auto told = qScopeGuard([&] { log_issued(invoices); });
        const Screen screen;
        try {
            lay(invoices);
            const auto form = ui::create<Issuer>();
            form->aggiornamenti_dopo_stampa();
            return true;
        } catch (const Error& error) {
            log({"failed", "issue", "fvt", "0", "0", error.message().simplified()});
            QThread::msleep(20);
            return false;
        }
    }

    /// True once the run has ended; false after an error, which it logged.
    bool print() {
        pause();
        const QTemporaryDir folder;
        const QString pdf = folder.filePath("fatture.pdf");
        const Screen screen([&](ui::Form& form) { return print_to_pdf(form, pdf); });
        const auto told = qScopeGuard([this] { log_issued(printed_invoices()); });
        try {
            const auto form = crea_form_programma("STAFAIV");
            if (!form)
                throw Error("no program STAFAIV");
            form->Show();
            const std::pair<const char*, QString> ranges[] = {
                {"v_dal_numero_documento", "0"},
                {"v_al_numero_documento", "999999999"},
                {"v_dalla_serie_documento", ""},
                {"v_alla_serie_documento", "zzzzzzzz"},
                {"v_dalla_data_documento", Date(request_.until.year(), 1, 1).text()},
                {"v_alla_data_documento", request_.until.text()}};
            for (const auto& [name, text] : ranges)
                form->find<ui::Field>(name)->set_text(text);
            form->find<ui::ToolButton>("v_stampa")->set_down(true);
            form->find<ui::Button>("v_conferma")->click();
            if (!printed_invoices().isEmpty() && QFileInfo(pdf).size() == 0)
                throw Error("the print wrote no " + pdf);
            return true;
        } catch (const Error& error) {
            log({"failed", "print", "fvt", "0", "0", error.message().simplified()});
            QThread::msleep(20);
            return false;
        }
    }

    /// True once the run has ended; false after an error, which it logged.
    bool copy() {
        const int invoice =
            ARC.arcdit.value("select coalesce(min(progressivo), 0) from fvt where situazione = 'inserito'").integer();
        if (invoice == 0)
            return true;
        const QTemporaryDir folder;
        const QString pdf = folder.filePath("fattura.pdf");
        bool copied = true;
        const Screen screen([&](ui::Form& form) {
            if (print_to_pdf(form, pdf))
                return true;
            const auto* message = dynamic_cast<const ui::MessageForm*>(&form);
            if (!message)
                return false;
            const QString text = message->message().text;
            if (text.startsWith("importazione documento nella ditta: ")) {
                form.find<ui::Button>(ui::MessageForm::button_name(ui::Answer::yes))->click();
                return true;
            }
            if (text.startsWith("il documento è stato importato")) {
                ui::force_close(form);
                return true;
            }
            if (!text.startsWith("il documento è già stato importato"))
                return false;
            copied = false;
            ui::force_close(form);
            return true;
        });
        try {
            const auto form = ui::create<SingleIssuer>();
            form->Show();
            form->emetti(invoice);
        } catch (const Error& error) {
            log({"failed", "copy", "fvt", QString::number(invoice), "0", error.message().simplified()});
            QThread::msleep(20);
            return false;
        }
        if (copied && !printed_invoices().isEmpty())
            log({"written", "copy", "fvt", QString::number(invoice), "0", "0"});
        return true;
    }

    /// The receipt of one cash sale; another user may have sent it already, or be sending it, which it is told.
    void receipt(int progressivo) {
        const Screen screen;
        try {
            if (scrivi_scontrino({.progressivo = progressivo}) == esito_scontrino::emesso)
                log({"written", "receipt", "cvt", QString::number(progressivo), "0", "0"});
        } catch (const Error& error) {
            log({"failed", "receipt", "cvt", QString::number(progressivo), "0", error.message().simplified()});
        }
    }

    /// Not again after an error, which it logged: the files that it did not send are still staged.
    void upload() {
        const Screen screen([](ui::Form& form) {
            const auto* message = dynamic_cast<const ui::MessageForm*>(&form);
            if (!message || !message->message().text.contains("file inviati al server ftp"))
                return false;
            ui::force_close(form);
            return true;
        });
        try {
            ui::create<Uploader>()->invia_file_ftp();
        } catch (const Error& error) {
            log({"failed", "ftp", "file_ftp", "0", "0", error.message().simplified()});
        }
    }

    void prepare() {
        auto righe = ARC.arcdit.select(
            "select opr.progressivo, opr.riga, opr.art_codice, opr.tma_codice, opt.numero_documento,"
            " opt.data_documento from opr join opt on opt.progressivo = opr.progressivo"
            " join art on art.codice = opr.art_codice where art.lotti = 'si' order by opr.progressivo, opr.riga");
        if (righe.empty())
            throw Error("no component row with lots to prepare");
        righe.move_to(pick(righe.record_count()));
        const Screen screen([](ui::Form& form) {
            if (!form.class_name().startsWith("TCARLTM"))
                return false;
            ui::force_close(form);
            return true;
        });
        try {
            approntamento_lotti(ARC.arcdit, {.progressivo = righe["progressivo"].integer(),
                                             .riga = righe["riga"].integer(),
                                             .art_codice = righe["art_codice"].text(),
                                             .tma_codice = righe["tma_codice"].text(),
                                             .numero_documento = righe["numero_documento"].number(),
                                             .data_documento = righe["data_documento"].date()});
        } catch (const Error& error) {
            log({"failed", "prepare", "opt", "0", "0", error.message().simplified()});
            QThread::msleep(20);
        }
    }

    void request_purchases() {
        auto ordini = ARC.arcdit.select("select progressivo from opt order by progressivo");
        if (ordini.empty())
            throw Error("no production order to request purchases for");
        ordini.move_to(pick(ordini.record_count()));
        const int progressivo = ordini["progressivo"].integer();
        try {
            sql::Transaction transaction(ARC.arcdit);
            crea_rda_ordine(ARC.arcdit, progressivo);
            transaction.commit();
        } catch (const Error& error) {
            log({"failed", "requests", "opt", QString::number(progressivo), "0", error.message().simplified()});
            QThread::msleep(20);
        }
    }

    void transfer() {
        auto righe = ARC.arcdit.select("select progressivo, riga, art_codice from opr order by progressivo, riga");
        if (righe.empty())
            throw Error("no component row to transfer");
        righe.move_to(pick(righe.record_count()));
        dati_trasferimento dati{.progressivo = righe["progressivo"].integer(),
                                .tmo_codice = ARC.dit["tmo_codice_movordp"].text(),
                                .tma_codice = "SEDE",
                                .righe = {{.riga = righe["riga"].integer(),
                                           .art_codice = righe["art_codice"].text(),
                                           .quantita = pick_quantity()}}};
        bool committing = false;
        try {
            prezzi_trasferimento(ARC.arcdit, leggi_causali_trasferimento(ARC.arcdit, dati.tmo_codice), dati);
            sql::Transaction transaction(ARC.arcdit);
            scrivi_trasferimento(ARC.arcdit, dati);
            committing = true;
            transaction.commit();
        } catch (const Error& error) {
            log({"failed", "transfer", "mmt", "0", committing ? "1" : "0", error.message().simplified()});
            QThread::msleep(20);
        }
    }

    void send_phases() {
        TMyQuery_zt fasi(ARC.arcdit);
        apri_fasi_esterne(fasi, 0, 0);
        richiesta_ddt_fasi richiesta;
        for (; !fasi.eof(); fasi.next()) {
            if (pick(2) == 0)
                continue;
            richiesta.fasi.push_back(leggi_fase_esterna(fasi));
            richiesta.causali.emplace(richiesta.fasi.back().frn_codice, richiesta.fasi.back().tdo_codice_presso_terzi);
        }
        if (richiesta.fasi.empty())
            return;
        bool committing = false;
        try {
            sql::Transaction transaction(ARC.arcdit);
            scrivi_ddt_fasi(richiesta);
            committing = true;
            transaction.commit();
        } catch (const Error& error) {
            log({"failed", "phase_ddt", "dvt", "0", committing ? "1" : "0", error.message().simplified()});
            QThread::msleep(20);
        }
    }

    void reverse_transfer() {
        auto trasferimenti = ARC.arcdit.select("select progressivo from mmt where documento_origine = :origine"
                                               " and ese_codice = :ese order by progressivo",
                                               origine_trasferimento, sessione.esercizio_corrente);
        if (trasferimenti.empty())
            return;
        trasferimenti.move_to(pick(trasferimenti.record_count()));
        const int progressivo = trasferimenti["progressivo"].integer();
        bool committing = false;
        try {
            sql::Transaction transaction(ARC.arcdit);
            storna_trasferimento(ARC.arcdit, progressivo);
            committing = true;
            transaction.commit();
        } catch (const Error& error) {
            if (!error.message().contains("è stato stornato da un altro utente"))
                log({"failed", "reversal", "mmt", "0", committing ? "1" : "0", error.message().simplified()});
            QThread::msleep(20);
        }
    }

    /// False when the entry is to be drawn again.
    bool phase() {
        auto fasi = ARC.arcdit.select(
            "select opc.id, opc.situazione, opc.data_ora_inizio_lavorazione, opc.quantita_prodotti,"
            " opc.quantita_scarti, opt.quantita, coalesce(fas.specifica_tum, '') specifica_tum from opc"
            " join opt on opt.progressivo = opc.progressivo left join fas on fas.codice = opc.fas_codice"
            " where opt.avanzamento_fasi = 'si' and opc.frn_codice = '' and opc.situazione <> 'completata'"
            " order by opc.id");
        if (fasi.empty())
            return true;
        fasi.move_to(pick(fasi.record_count()));
        const stato_letto letto{.situazione = fasi["situazione"].text(),
                                .inizio_lavorazione = fasi["data_ora_inizio_lavorazione"].date_time()};
        movimento_fase movimento{.id_opc = fasi["id"].integer(), .letto = letto};
        if (!letto.inizio_lavorazione.empty() && pick(2) == 0) {
            movimento.tipo = tipo_movimento_fase::fine_rilevazione;
            movimento.tipo_operazione = operazione_fase::fine_rilevazione;
            movimento.data_ora_fine = now();
            movimento.quantita_consuntivo =
                tempo_rilevato(letto.inizio_lavorazione, movimento.data_ora_fine, fasi["specifica_tum"].text());
        } else if (letto.inizio_lavorazione.empty() && letto.situazione == "iniziata" && pick(3) == 0) {
            movimento.tipo = tipo_movimento_fase::inizio_rilevazione;
            movimento.tipo_operazione = operazione_fase::inizio_rilevazione;
            movimento.data_ora_inizio = now();
        } else {
            movimento.completa =
                fasi["quantita_prodotti"].number() + fasi["quantita_scarti"].number() + 1 >= fasi["quantita"].number();
            movimento.tipo_operazione = movimento.completa ? operazione_fase::completata : operazione_fase::consegnata;
            movimento.quantita_prodotti = 1;
            movimento.quantita_consuntivo = 1;
        }
        try {
            registra_movimento_fase(movimento);
            return true;
        } catch (const Error& error) {
            if (!error.message().contains("da un altro utente"))
                log({"failed", "phase", "opc", "0", "0", error.message().simplified()});
            QThread::msleep(20);
            return false;
        }
    }

    void fulfil() {
        auto aperti = ARC.arcdit.select("select progressivo, quantita from opt where situazione <> 'evaso'"
                                        " and quantita > quantita_evasa order by progressivo");
        if (aperti.empty()) {
            log({"failed", "fulfil", "mmt", "0", "0", "nessun ordine da evadere"});
            return;
        }
        aperti.move_to(pick(aperti.record_count()));
        const int progressivo = aperti["progressivo"].integer();
        const double quantita = aperti["quantita"].number();
        const Screen screen([](ui::Form& form) {
            if (!form.class_name().startsWith("TCARLTM"))
                return false;
            ui::force_close(form);
            return true;
        });
        bool committing = false;
        try {
            richiesta_evasione richiesta{
                .modo = modo_evasione::batch, .progressivo = progressivo, .quantita = 1, .data_registrazione = today()};
            // What is left as the questions found it: another user may fulfil the order meanwhile, which the
            // fulfilment refuses under the order's lock.
            prepara_evasione(richiesta);
            richiesta.quantita = richiesta.quantita_offerta = quantita - richiesta.quantita_evasa_letta;
            sql::Transaction transaction(ARC.arcdit);
            const esito_evasione esito = evadi_ordine(richiesta);
            committing = true;
            transaction.commit();
            log({"written", "fulfil", "mmt", QString::number(esito.mmt_carico), "1",
                 QString::number(richiesta.quantita)});
        } catch (const Error& error) {
            log({"failed", "fulfil", "mmt", "0", committing ? "1" : "0", error.message().simplified()});
            QThread::msleep(20);
        }
        // What waited for the end of the transaction.
        QCoreApplication::processEvents();
    }

    void complete_phase() {
        auto fasi = ARC.arcdit.select("select id, progressivo from opc where frn_codice = ''"
                                      " and situazione <> 'completata' order by id");
        if (fasi.empty())
            return;
        fasi.move_to(pick(fasi.record_count()));
        const int id = fasi["id"].integer();
        const int progressivo = fasi["progressivo"].integer();
        bool committing = false;
        try {
            sql::Transaction transaction(ARC.arcdit);
            ARC.arcdit.exists("select id from opt where progressivo = :p for update", progressivo);
            // Completed by another user meanwhile: nothing left to do.
            if (ARC.arcdit.value("select situazione from opc where id = :id for update", id) == "completata")
                return;
            ARC.arcdit.execute("update opc set situazione = 'completata' where id = :id", id);
            const int movimento = scarico_componenti_fase(progressivo);
            const auto righe = ARC.arcdit.select("select count(*) righe, coalesce(sum(quantita), 0) quantita from mmr"
                                                 " where progressivo = :p",
                                                 movimento);
            committing = true;
            transaction.commit();
            if (movimento != 0)
                log({"written", "phase_unload", "mmt", QString::number(movimento),
                     QString::number(righe["righe"].integer()), QString::number(righe["quantita"].number())});
        } catch (const Error& error) {
            log({"failed", "phase_unload", "mmt", "0", committing ? "1" : "0", error.message().simplified()});
        }
        QCoreApplication::processEvents();
    }

    void subcontract() {
        auto ordini = ARC.arcdit.select("select * from opt where frn_codice <> '' order by progressivo");
        if (ordini.empty()) {
            log({"failed", "subcontract", "opt", "0", "0", "nessun ordine di conto lavoro"});
            return;
        }
        ordini.move_to(pick(ordini.record_count()));
        const lavorazione_ordinata lavorazione{.frn_codice = ordini["frn_codice"].text(),
                                               .tda_codice = ARC.dit["tda_codice_produzione_presso_te"].text(),
                                               .art_codice = ordini["art_codice"].text(),
                                               .art_codice_finito = ordini["art_codice_finito"].text(),
                                               .numero_documento = ordini["numero_documento"].number(),
                                               .data_documento = ordini["data_documento"].date(),
                                               .quantita_finito = pick_quantity(),
                                               .progressivo = ordini["progressivo"].integer()};
        bool committing = false;
        try {
            TCREA_ORDA_CL crea;
            sql::Transaction transaction(ARC.arcdit);
            const QString rifiuto = crea.crea_ordine_entro(lavorazione, ordini["quantita"].number());
            committing = true;
            transaction.commit();
            if (rifiuto.isEmpty())
                log({"written", "subcontract", "opt", QString::number(lavorazione.progressivo), "1",
                     QString::number(lavorazione.quantita_finito)});
            else
                log({"failed", "subcontract", "opt", "0", "0", rifiuto.simplified()});
        } catch (const Error& error) {
            log({"failed", "subcontract", "opt", "0", committing ? "1" : "0", error.message().simplified()});
            QThread::msleep(20);
        }
        QCoreApplication::processEvents();
    }

    /// True once the run has numbered what it chose; false after an error, which it logged.
    bool number() {
        pause();
        try {
            const auto form = ui::create<Issuer>();
            form->numera(Date(request_.until.year(), 1, 1), request_.until);
            for (const auto& [invoice, numero] : form->numeri_assegnati)
                log_invoice("number", invoice);
            return true;
        } catch (const Error& error) {
            log({"failed", "number", "fvt", "0", "0", error.message().simplified()});
            QThread::msleep(20);
            return false;
        }
    }

    /// The invoices of the user's last run, as its rows left in the print table name them.
    static QList<int> printed_invoices() {
        QList<int> invoices;
        for (const auto& row :
             ARC.arcsor.select("select distinct progressivo from staven where utn_codice = :u and progressivo <> 0",
                               sessione.utente_corrente))
            invoices << row["progressivo"].integer();
        return invoices;
    }

    /// A unit for each of them whose contact this user recorded: the one who issued it.
    void log_issued(const QList<int>& invoices) {
        for (const int invoice : invoices) {
            if (logged_.contains(invoice) ||
                !ARC.arcdit.exists("select 1 from ccf where documento_collegato = 'fattura immediata' and"
                                   " doc_progressivo_collegato = :p and utn_codice = :u",
                                   invoice, sessione.utente_corrente))
                continue;
            logged_ << invoice;
            log_invoice("issue", invoice);
        }
    }

    void log_invoice(const QString& kind, int invoice) const {
        const auto rows = ARC.arcdit.select(
            "select count(*) rows_, coalesce(sum(quantita), 0) quantity from fvr where progressivo = :p", invoice);
        log({"written", kind, "fvt", QString::number(invoice), QString::number(rows["rows_"].integer()),
             QString::number(rows["quantity"].number())});
    }

    static void count(Unit& unit, double quantity) {
        ++unit.rows;
        unit.quantity += quantity;
    }

    /// One write, so that what the user was told is on disk at once, even if the process dies next.
    void log(const QStringList& fields) const {
        const QByteArray line = fields.join('\t').toUtf8() + '\n';
        if (::write(log_, line.constData(), line.size()) != line.size())
            throw Error("cannot write the log");
    }

    const Request& request_;
    std::mt19937 random_;
    int log_ = -1;
    /// The invoices issued by this user.
    QSet<int> logged_;
};

void log_in(const Request& request) {
    leggi_configurazione();
    ARC.connetti(request.user, request.password);
    if (!ARC.carica_utente(request.user) || !ARC.carica_ditta_esercizio("DEMO", QString::number(request.until.year())))
        throw Error("cannot log in as " + request.user);
    sessione.schedulato = true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir runtime_folder;
    qputenv("XDG_RUNTIME_DIR", runtime_folder.path().toUtf8());
    const QApplication application(argc, argv);
    ui::set_modal_driver({.run_form = [](ui::Form& form) {
        const auto* message = dynamic_cast<const ui::MessageForm*>(&form);
        throw Error("a window opened: " + (message ? message->message().text : form.class_name()));
    }});
    try {
        const Request request = read_request(application);
        log_in(request);
        Worker worker(request);
        if (request.wait) {
            std::puts("ready");
            std::fflush(stdout);
            std::getchar();
        }
        worker.run();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
