#include "core/eccezioni.h"

#include "core/arc.h"
#include "core/messaggi.h"
#include "core/transazioni.h"
#include "platform/base/refusal.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "platform/ui/fields.h"
#include "platform/ui/form.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace zt {

namespace {

QString senza_password(QString testo) {
    // A server quotes the statement that it refuses.
    static const QRegularExpression in_istruzione(R"(((?:identified\s+by|password)\W*?)'(?:[^'\\]|\\.|'')*'?)",
                                                  QRegularExpression::CaseInsensitiveOption);
    testo.replace(in_istruzione, "\\1'***'");

    QStringList segreti{ARC.arc.settings().password, installazione.password_database};
    if (ARC.utn.is_open())
        segreti << ARC.utn["user_password"].text() << ARC.utn["user_password_pec"].text();
    for (const QString& segreto : segreti)
        if (!segreto.isEmpty())
            testo.replace(segreto, "***");
    return testo;
}

} // namespace

void installa_gestione_eccezioni() {
    ui::set_exception_reporter(gestione_eccezione);
}

void gestione_eccezione(const std::exception& errore) {
    const QString testo = QString::fromUtf8(errore.what());
    // What the machine refuses is no fault of the program: the user is told what to do, and no report is made.
    if (dynamic_cast<const Refusal*>(&errore)) {
        messaggio(msg::avviso, testo);
        return;
    }
    // Nor is a conflict with another user, which the message explains.
    const auto* rifiuto = dynamic_cast<const sql::ServerError*>(&errore);
    if (!dynamic_cast<const ui::InvalidInput*>(&errore) && !(rifiuto && rifiuto->is_lock_conflict()))
        scrivi_bugreport(testo_bugreport(errore));
    mostra_errore(testo);
}

QString testo_bugreport(const std::exception& errore) {
    const QString testo = QString::fromUtf8(errore.what());
    const auto* rifiuto = dynamic_cast<const sql::ServerError*>(&errore);
    return rifiuto && !rifiuto->server_text().isEmpty() ? testo + "\nserver: " + rifiuto->server_text() : testo;
}

QString file_bugreport() {
    const bool nominale = installazione.bugreport_nominale && !sessione.utente_corrente.isEmpty();
    const QString nome = nominale ? "bugreport_" + sessione.utente_corrente + ".txt" : QString("bugreport.txt");
    return io::join_path(QFileInfo(installazione.file_configurazione()).path(), io::safe_file_name(nome));
}

bool scrivi_bugreport(const QString& errore) {
    const ui::Form* form = ui::active_form();
    const QStringList voce{"data e ora: " + now().text(),
                           "programma: " + QCoreApplication::applicationName(),
                           "finestra: " + (form ? form->class_name() : QString()),
                           "utente: " + sessione.utente_corrente,
                           "ditta: " + sessione.ditta_corrente + "/" + sessione.esercizio_corrente,
                           "errore: " + io::split_lines(senza_password(errore)).join("\r\n")};
    try {
        io::append_text(file_bugreport(), voce.join("\r\n") + "\r\n\r\n", io::Encoding::utf8);
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace zt
