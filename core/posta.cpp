#include "core/posta.h"

#include "core/arc.h"
#include "core/messaggi.h"
#include "platform/io/mail.h"
#include "platform/io/paths.h"
#include "platform/ui/application.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace zt {

namespace {

constexpr int porta_smtp_predefinita = 25;
constexpr int porta_smtps = 465;

/// The caller's account, completed from the user's row. A login is never sent to a server other than its own.
account_posta account_effettivo(const messaggio_posta& posta) {
    const auto dell_utente = [&](const char* campo) { return ARC.utn[campo + QString(posta.pec ? "_pec" : "")]; };
    account_posta account = posta.account;
    if (account.user_host.trimmed().isEmpty()) {
        account.user_host = dell_utente("user_host").text();
        account.porta_smtp = dell_utente("porta_smtp").integer();
        account.user_id = dell_utente("user_id").text();
        account.user_password = dell_utente("user_password").text();
    }
    if (account.user_mail.trimmed().isEmpty())
        account.user_mail = dell_utente("user_e_mail").text();
    if (account.no_tls.isEmpty())
        account.no_tls = ARC.utn["no_tls"].text();
    if (account.usa_tlsv1.isEmpty())
        account.usa_tlsv1 = ARC.utn["usa_tlsv1"].text();
    return account;
}

io::SmtpAccount server_smtp(const account_posta& account, bool pec) {
    if (account.user_host.trimmed().isEmpty())
        throw Error("nell'anagrafica dell'utente manca il server di posta");
    const int porta = account.porta_smtp < 1 ? porta_smtp_predefinita : account.porta_smtp;
    io::MailSecurity sicurezza = porta == porta_smtps ? io::MailSecurity::tls : io::MailSecurity::starttls;
    if (account.no_tls == "si" && !pec)
        sicurezza = io::MailSecurity::none;
    return {.host = account.user_host.trimmed(),
            .port = porta,
            .user = account.user_id,
            .password = account.user_password,
            .security = sicurezza,
            .allow_tls_1_0 = account.usa_tlsv1 == "si"};
}

QString testo_con_immagini(const QString& testo, const QStringList& immagini) {
    QString html = "<p style=\"white-space: pre-wrap\">" + testo.toHtmlEscaped() + "</p>";
    for (const QString& immagine : immagini)
        html += "<p><img src=\"cid:" + QFileInfo(io::resolve_path(immagine)).fileName().toHtmlEscaped() + "\"></p>";
    return html;
}

io::MailMessage componi(const messaggio_posta& posta, const QString& mittente) {
    io::MailMessage mail{.from = mittente.trimmed(),
                         .to = io::split_addresses(posta.destinatari),
                         .cc = io::split_addresses(posta.conoscenza),
                         .bcc = io::split_addresses(posta.conoscenza_ccn),
                         .subject = posta.oggetto,
                         .text = posta.testo,
                         .attachments = posta.allegati,
                         .inline_pictures = posta.immagini};
    if (mail.from.isEmpty())
        throw Error("nell'anagrafica dell'utente manca l'indirizzo e-mail del mittente");
    if (mail.to.isEmpty())
        throw Error("manca l'indirizzo e-mail del destinatario");
    if (!posta.immagini.isEmpty())
        mail.html = testo_con_immagini(posta.testo, posta.immagini);
    return mail;
}

void deposita(const io::MailMessage& mail) {
    const QString nome = sessione.utente_corrente + now().text("_yyyyMMdd_hhmmss_") +
                         QUuid::createUuid().toString(QUuid::Id128).left(12) + ".eml";
    io::make_folder(installazione.cartella_tobit);
    io::write_eml(io::join_path(installazione.cartella_tobit, io::safe_file_name(nome)), mail);
}

} // namespace

bool invia_messaggio(const messaggio_posta& posta, QString* errore) {
    try {
        const ui::WaitCursor attesa;
        const account_posta account = account_effettivo(posta);
        const io::MailMessage mail = componi(posta, account.user_mail);
        if (ARC.dit["collegamento_tobit"] == "si")
            deposita(mail);
        else
            io::send_mail(server_smtp(account, posta.pec), mail);
        return true;
    } catch (const Error& motivo) {
        if (errore)
            *errore = motivo.message();
        else
            messaggio(msg::errore, "il messaggio [" + posta.oggetto + "] non è stato inviato\r\r" + motivo.message() +
                                       "\r\rcontrolla gli indirizzi e il server di posta nei dati dell'utente, poi "
                                       "invia di nuovo");
        return false;
    }
}

bool controllo_email(const QString& indirizzo) {
    static const QRegularExpression valido(QRegularExpression::anchoredPattern(
        R"([\w!#$%&'*+/=?^`{|}~-]+(\.[\w!#$%&'*+/=?^`{|}~-]+)*@([A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?\.)+[A-Za-z]{2,})"));
    return valido.match(indirizzo).hasMatch();
}

} // namespace zt
