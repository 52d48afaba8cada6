// The names of the files, the printer and PDF set-up, and what follows a print to a file.

#include "forms/GGSTAMPA.h"

#include "platform/base/scoped.h"
#include "platform/io/paths.h"
#include "platform/report/devices.h"
#include "platform/report/print_dialog.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zt {

namespace {

using report::Device;

QString data_e_ora() {
    return now().text("yyyy MM dd-hh mm ss");
}

/// A file in a folder. Its name is made of outside texts, which must not lead anywhere else nor grow past the longest
/// name: then they lose their end, and the extension stays.
QString file_in(const QString& cartella, const QStringList& parti, const QString& estensione = {}) {
    return io::join_path(cartella, io::safe_file_name(parti.join('_'), estensione));
}

QString cartella_stampe() {
    const QString della_ditta = ARC.dit["cartella_stampe"].text().trimmed();
    return della_ditta.isEmpty() ? installazione.cartella_stampe : della_ditta;
}

/// The file chosen in the print dialog, as it will be written.
QString nome_file_imposto(QString percorso, const QString& nome_file_di_testo) {
    if (percorso.endsWith(".bmp", Qt::CaseInsensitive))
        percorso = percorso.chopped(4) + ".tif";
    if (percorso.isEmpty() || nome_file_di_testo.isEmpty())
        return percorso;
    const QFileInfo file(io::resolve_path(percorso));
    return file_in(file.path(), {nome_file_di_testo}, file.fileName().mid(file.baseName().size()));
}

} // namespace

void TSTAMPA::nome_file_archivio() {
    const QString& utente = sessione.utente_corrente;
    const QString cartella = io::join_path(installazione.cartella_base, "stampe");
    io::make_folder(cartella);
    const QString proposto = file_in(cartella, {utente, descrizione_programma, data_e_ora()}, ".RAF");
    file_di_stampa = ui::choose_file_to_save(
        {.title = "Archivia la stampa", .path = proposto, .filter = "File di stampa (" + utente + "*.RAF)"});
    if (file_di_stampa.isEmpty())
        file_di_stampa = proposto;

    const QString nome = QFileInfo(file_di_stampa).fileName();
    if (!nome.contains(utente))
        messaggio(
            msg::avviso,
            "non avendo indicato il codice utente come valore iniziale del nome\rnon sarà più possibile recuperare il file per la ristampa");
    if (!nome.contains(".RAF", Qt::CaseInsensitive))
        file_di_stampa += ".RAF";
}

QString TSTAMPA::nome_file_dispositivi() const {
    // The print dialog adds the extension of the type chosen: the name leaves room for the longest. What a long
    // description must lose is its own end, never the date and model that keep two prints apart.
    qsizetype estensione = 0;
    for (const report::FileType& tipo : report::file_types())
        estensione = std::max<qsizetype>(estensione, qstrlen(tipo.extension) + 1);
    QStringList parti{sessione.utente_corrente, QString(descrizione_programma).replace('.', '_'), data_e_ora(),
                      nome_modello()};
    const qsizetype eccesso = parti.join('_').toUtf8().size() + estensione - io::longest_name_bytes;
    if (eccesso > 0)
        parti[1] = io::cut_to_bytes(parti[1], std::max<qsizetype>(parti[1].toUtf8().size() - eccesso, 0));
    return file_in(cartella_stampe(), parti);
}

void TSTAMPA::imposta_stampante() {
    if (invio_per_posta() || tool_pdf.down()) {
        pp_report->device = Device::pdf;
        pp_report->printer = {.name = "Default"};
        pp_report->file_name = nome_pdf();
        return;
    }
    pp_report->device = Device::printer;
    if (stampante_esecuzione)
        pp_report->printer = *stampante_esecuzione;
    else if (chiede_stampante())
        chiedi_stampante();
}

bool TSTAMPA::chiede_stampante() const {
    return (!stampante_utente() && !stampa_diretta()) || print_stampante.isEmpty() || print_stampante == "Default";
}

void TSTAMPA::scegli_stampante_esecuzione() {
    stampante_esecuzione.reset();
    if (!v_stampa.down() || invio_per_posta() || tool_pdf.down() || !chiede_stampante())
        return;
    pp_report->printer = {.name = print_stampante, .copies = copie};
    pp_report->file_name = nome_file_dispositivi();
    chiedi_stampante();
    if (pp_report->device == Device::printer)
        stampante_esecuzione = pp_report->printer;
}

QString TSTAMPA::nome_pdf() {
    if (invio_per_posta()) {
        const QString ora = now().text("hhmmss") + QTime::currentTime().toString("zzz");
        return file_in(installazione.cartella_email, {tipo_documento_email, nom_codice_email, ora}, ".pdf");
    }
    tdo_codice_ftp.clear();
    const QString cartella = pdf_per_intestatario && !nome_file_email_pdf.isEmpty() ? cartella_pdf_documento() : "";
    if (!nome_file_email_pdf_forzato.isEmpty())
        return io::resolve_path(std::exchange(nome_file_email_pdf_forzato, {}));
    return cartella.isEmpty() ? file_in(cartella_stampe(), {sessione.utente_corrente, programma}, ".pdf")
                              : file_in(cartella, {nome_file_email_pdf}, ".pdf");
}

/// The folder of the document's PDF, as the company's `cartella_pdf` says.
QString TSTAMPA::cartella_pdf_documento() {
    const QString& ditta = sessione.cartella_documenti_ditta;
    const QString cartella_pdf = ARC.dit["cartella_pdf"].text();
    if (cartella_pdf == "cliente") {
        const QString archivio = cfg_tipo_pdf == "C" ? "clienti" : cfg_tipo_pdf == "N" ? "nominativi" : "fornitori";
        return file_in(io::join_path(ditta, archivio), {cfg_codice_pdf});
    }
    if (cartella_pdf == "utente")
        return file_in(ditta, {sessione.utente_corrente});
    if (cartella_pdf != "ftp")
        return io::join_path(ditta, "pdf");

    invio_ftp = true;
    const Variant tdo_codice = query["tdo_codice"].value();
    if (!ARC.arcdit.value("select server_ftp from tdo where codice = :codice", tdo_codice).is_blank()) {
        tdo_codice_ftp = tdo_codice.text();
        return cartella_file_ftp();
    }
    // Kept by the document's own name in the company's folder of PDFs: a common name would keep only the last one.
    QString altrove = io::join_path(ditta, "pdf");
    if (!tipi_senza_server_ftp.contains(tdo_codice.text())) {
        tipi_senza_server_ftp << tdo_codice.text();
        messaggio(msg::informazione,
                  "nessun server ftp specificato per il tipo di documento\rfile pdf nella cartella " + altrove);
    }
    return altrove;
}

QString cartella_file_ftp() {
    return io::join_path(sessione.cartella_documenti_ditta, "temp_ftp");
}

QString file_ftp_in_scrittura(const QString& file) {
    // Each program its own: two users who print the same document write two files, and the last one renamed wins.
    const QFileInfo info(io::resolve_path(file));
    const QString estensione = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    return io::join_path(info.path(), io::safe_file_name(QString(".%1_").arg(QCoreApplication::applicationPid()) +
                                                             info.completeBaseName(),
                                                         estensione));
}

void TSTAMPA::scrivi_report() {
    const QString file = io::resolve_path(pp_report->file_name);
    const bool pdf = pp_report->device == Device::pdf || pp_report->device == Device::pdf_a;
    if (!pdf || QFileInfo(file).path() != cartella_file_ftp())
        return pp_report->print();

    const QString nome = QFileInfo(file).fileName();
    const QString in_scrittura = file_ftp_in_scrittura(file);
    try {
        {
            const ScopedValue nascosto(pp_report->file_name, in_scrittura);
            pp_report->print();
        }
        // Noted before the file shows: an upload that finds it finds its type too.
        if (tdo_codice_ftp.isEmpty())
            ARC.arcdit.execute("delete from file_ftp where nome_file = :nome_file", nome);
        else
            ARC.arcdit.execute("replace into file_ftp (nome_file, tdo_codice) values (:nome_file, :tdo_codice)", nome,
                               tdo_codice_ftp);
        io::move_file(in_scrittura, file);
    } catch (...) {
        io::remove_file(in_scrittura);
        throw;
    }
}

void TSTAMPA::chiedi_stampante() {
    const auto scelta = report::ask_print_choice({.printer = pp_report->printer, .file_name = pp_report->file_name});
    stampa_abortita = !scelta;
    if (stampa_abortita) {
        Close();
        throw Abort{};
    }
    pp_report->printer = scelta->printer;
    pp_report->device = scelta->device;
    pp_report->file_name = nome_file_imposto(scelta->file_name, nome_file_di_testo);
}

void TSTAMPA::crea_cartella_file() const {
    if (pp_report->device != Device::screen && pp_report->device != Device::printer)
        io::make_folder(QFileInfo(io::resolve_path(pp_report->file_name)).path());
}

void TSTAMPA::registra_file_prodotto() {
    if (pp_report->device == Device::screen || pp_report->device == Device::printer)
        return;
    const QString& file = pp_report->file_name;
    if (!invio_per_posta())
        file_prodotto = io::resolve_path(file);
    const QString estensione = QFileInfo(file).suffix().toLower();
    if (estensione == "pdf")
        ARC.arcsor.execute(
            "replace into documento_pdf (utn_codice, dit_codice, prg_codice, data_ora_creazione, pathname) "
            "values (:utn_codice, :dit_codice, :prg_codice, :data_ora_creazione, :pathname)",
            sessione.utente_corrente, sessione.ditta_corrente, programma, now(), file);

    const bool da_aprire =
        estensione == "pdf" ? visualizzazione_diretta_pdf : QStringList{"xlsx", "rtf", "bmp"}.contains(estensione);
    if (da_aprire && tool_visualizza_file.down() && !invio_per_posta() && !stampa_diretta_pdf)
        apri_documento(file);
}

void TSTAMPA::pulizia_pdf_email() {
    if ((!invio_email && !tool_pdf.down()) || ARC.dit["collegamento_tobit"] != "no")
        return;
    const QString inizio = sessione.utente_corrente + "_" + tipo_documento_email + "_";
    for (const QString& file : io::list_files(installazione.cartella_email, "*.pdf"))
        if (QFileInfo(file).fileName().startsWith(inizio, Qt::CaseInsensitive))
            io::remove_file(file);
}

} // namespace zt
