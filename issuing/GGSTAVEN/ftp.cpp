#include "platform/io/ftp.h"
#include "core/messaggi.h"
#include "issuing/GGSTAVEN.h"
#include "platform/io/paths.h"

#include <QFileInfo>

namespace zt {

namespace {

/// The account of a document type's server. The server is written with "ftp://" in any case or without it, with or
/// without a final "/"; written "ftps://" it is reached over TLS. Its password is sent as the type stores it.
io::FtpAccount conto_ftp(const QString& tdo_codice) {
    const auto tdo = ARC.arcdit.select(
        "select server_ftp, utente_ftp, password_ftp, cartella_ftp, modalita_passiva_ftp from tdo where codice = :codice",
        tdo_codice);
    QString host = tdo["server_ftp"].text();
    const bool tls = host.left(7).toLower() == "ftps://";
    if (const int prefisso = tls ? 7 : host.left(6).toLower() == "ftp://" ? 6 : 0; prefisso > 0) {
        host = host.mid(prefisso);
        host = host.endsWith('/') ? host.chopped(1) : host.left(120);
    }
    return {.host = host,
            .user = tdo["utente_ftp"].text(),
            .password = tdo["password_ftp"].text(),
            .folder = tdo["cartella_ftp"].text(),
            .passive = tdo["modalita_passiva_ftp"] == "si",
            .tls = tls};
}

/// Puts a file back into the folder, unless another of its name has been staged meanwhile, which replaces it.
void rimetti(const QString& preso, const QString& cartella) {
    const QString file = io::join_path(cartella, QFileInfo(preso).fileName());
    if (io::file_exists(file))
        io::remove_file(preso);
    else
        io::move_file(preso, file);
}

} // namespace

void TSTAVEN::invia_file_ftp() {
    const QString cartella = cartella_file_ftp();
    // A file is taken out of the folder, into a hidden one of the user, before it is sent: of two users who send at
    // the same time only one takes it. What a run that ended half way left there goes back first.
    const QString presi = io::join_path(cartella, io::safe_file_name(".invio_" + sessione.utente_corrente));
    for (const QString& rimasto : io::list_files(presi, "*.*"))
        rimetti(rimasto, cartella);

    const QString tdo_corrente = query.is_open() ? query["tdo_codice"].text() : QString();
    std::map<QString, io::FtpAccount> conti;
    std::map<QString, int> inviati;
    const auto fallito = [](const QString& nome, const Error& errore) {
        messaggio(msg::errore, "connessione con il server ftp non eseguita, sarà necessario reinviare il file\r" +
                                   errore.message() + "\rfile: " + nome);
    };
    for (const QString& file : io::list_files(cartella, "*.*")) {
        const QString nome = QFileInfo(file).fileName();
        const QString preso = io::join_path(presi, nome);
        try {
            io::make_folder(presi);
            io::move_file(file, preso);
        } catch (const Error& errore) {
            // Gone: another user has taken it.
            if (io::file_exists(file))
                fallito(nome, errore);
            continue;
        }

        const auto nota = ARC.arcdit.select("select id, tdo_codice from file_ftp where nome_file = :nome_file", nome);
        const QString tdo_codice = nota.empty() ? tdo_corrente : nota["tdo_codice"].text();
        if (!conti.contains(tdo_codice))
            conti[tdo_codice] = conto_ftp(tdo_codice);
        const io::FtpAccount& conto = conti[tdo_codice];
        try {
            io::upload_ftp(conto, preso);
        } catch (const Error& errore) {
            rimetti(preso, cartella);
            fallito(nome, errore);
            continue;
        }
        ++inviati[conto.host];
        // One that cannot be deleted goes back at the user's next run, and is sent again.
        // The note goes by its id: a file of the same name staged meanwhile keeps its own.
        if (io::remove_file(preso) && !nota.empty())
            ARC.arcdit.execute("delete from file_ftp where id = :id", nota["id"].value());
    }

    QStringList righe;
    for (const auto& [host, numero] : inviati)
        righe += QString("%1 file inviati al server ftp %2").arg(numero).arg(host);
    if (!righe.isEmpty())
        messaggio(msg::informazione, righe.join('\r'));
}

} // namespace zt
