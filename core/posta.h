#pragma once

#include <QStringList>

namespace zt {

/// A mail account. With an empty `user_host` the user's own applies, whole (the certified one for `pec`).
struct account_posta {
    QString user_host;
    int porta_smtp = 0; ///< below 1 means 25; 465 is TLS from the first byte, any other STARTTLS
    QString user_id;
    QString user_password;
    QString user_mail; ///< the sender; empty takes the user's
    /// "si" or "no"; empty takes the user's setting. Certified mail is always encrypted.
    QString no_tls;
    QString usa_tlsv1;
};

/// Lists of addresses are separated by ";" or ",".
struct messaggio_posta {
    bool pec = false;
    QString destinatari;
    QString conoscenza;
    QString conoscenza_ccn;
    QString oggetto;
    QString testo;
    QStringList allegati; ///< paths
    QStringList immagini; ///< paths of pictures shown below the text
    account_posta account;
};

/// Sends the mail or, when the company's `collegamento_tobit` is "si", leaves it as an .eml file in the drop folder
/// of the outside fax and mail server. A failure gives false, and is shown to the user; or, when `errore` is given,
/// written there instead, for a caller that tells many failures at once.
bool invia_messaggio(const messaggio_posta& posta, QString* errore = nullptr);

/// Whether the text is one well-formed e-mail address.
bool controllo_email(const QString& indirizzo);

} // namespace zt
