#include "issuing/GGSTAVEN.h"
#include "platform/base/number.h"

namespace zt {

namespace {

/// The first `segnaposto` of `testo` becomes `valore`.
void sostituisci_primo(QString& testo, const QString& segnaposto, const QString& valore) {
    if (const auto posizione = testo.indexOf(segnaposto); posizione >= 0)
        testo.replace(posizione, segnaposto.size(), valore);
}

} // namespace

void TSTAVEN::apri_descrizioni_lingua(const QString& codice_lingua) {
    static const QStringList alternative = {"01", "02", "03", "04", "05"};
    lingua_documento = alternative.contains(codice_lingua) ? codice_lingua : QString();
    query_descrizioni_lingua.close();
    query_descrizioni_lingua.open(codice_lingua);
}

QString TSTAVEN::parola_lingua(const QString& colonna) const {
    return query_descrizioni_lingua.is_open() && !query_descrizioni_lingua.empty()
               ? query_descrizioni_lingua[colonna].text()
               : QString();
}

QString TSTAVEN::testo_lingua(const sql::Dataset& fonte, const QString& base, const QString& varianti) const {
    if (!fonte.is_open() || fonte.empty())
        return {};
    if (!lingua_documento.isEmpty())
        if (QString variante = fonte[varianti + lingua_documento].text(); !variante.isEmpty())
            return variante;
    return fonte[base].text();
}

void TSTAVEN::posta_documento() {
    tdo_posta.close();
    tdo_posta.open(query["tdo_codice"].text());
    if (tdo_posta.empty())
        return;
    // A language takes its own texts, even empty ones.
    const QString lingua = lingua_documento.isEmpty() ? QString() : "_lingua_" + lingua_documento;
    QString testo = tdo_posta["testo_mail" + lingua].text();
    QString oggetto = tdo_posta["oggetto_mail" + lingua].text();
    const QString serie = query["serie_documento"].text();
    const QString numero = number_text(numero_documento) + (serie.isEmpty() ? "" : "/" + serie);
    const QString data = query["data_documento"].date().text();
    for (QString* parte : {&testo, &oggetto}) {
        sostituisci_primo(*parte, "%numero%", numero);
        sostituisci_primo(*parte, "%data%", data);
    }
    if (testo.isEmpty() && ARC.dit["collegamento_tobit"].text() == "no")
        testo = ARC.utn["firma_email"].text();
    testo_mail_tdo = testo;
    soggetto_mail_tdo = oggetto;
    soggetto_email = oggetto;

    // Certified mail has its own account, and sends over TLS whatever the ordinary account says.
    const QString account = pec ? "_pec" : "";
    user_host = tdo_posta["user_host" + account].text();
    porta_smtp = tdo_posta["porta_smtp" + account].integer();
    user_id = tdo_posta["user_id" + account].text();
    user_password = tdo_posta["user_password" + account].text();
    user_mail = tdo_posta["user_e_mail" + account].text();
    usa_tlsv1 = pec ? "no" : tdo_posta["usa_tlsv1"].text();
    no_tls = pec ? "no" : tdo_posta["no_tls"].text();
}

} // namespace zt
