// Sending the PDF of a print.

#include "forms/GGSTAMPA.h"

#include "core/posta.h"
#include "framework/GGMAIL.h"
#include "framework/GGVISRIF.h"
#include "platform/io/paths.h"

#include <QScopeGuard>

namespace zt {

namespace {

struct tipo_indirizzo {
    const char* colonna;
    const char* etichetta;
    /// The `indirizzo_documento_email` that proposes it.
    const char* documento;
    /// For an address that is offered only for its own document: the kind proposed when it is empty.
    const char* ripiego = nullptr;
};

constexpr tipo_indirizzo tipi_indirizzo[] = {
    {"e_mail_amministrazione", "AMMINISTRAZIONE (NOMINATIVO)", ""},
    {"e_mail_vendite", "VENDITE (NOMINATIVO)", "vendita"},
    {"e_mail_acquisti", "ACQUISTI (NOMINATIVO)", "acquisto"},
    {"e_mail_estratti_conto", "ESTRATTI CONTO (NOMINATIVO)", "estratto conto"},
    {"e_mail_solleciti", "SOLLECITI (NOMINATIVO)", "sollecito"},
    {"e_mail_percipienti", "PERCIPIENTI (NOMINATIVO)", "percipiente"},
    {"e_mail_fatture", "FATTURE (NOMINATIVO)", "fattura vendita", "vendita"},
    {"e_mail_preventivi_clienti", "PREVENTIVI CLIENTI (NOMINATIVO)", "preventivo vendita", "vendita"},
    {"e_mail_ordini_clienti", "ORDINI CLIENTI (NOMINATIVO)", "ordine vendita", "vendita"},
    {"e_mail_preventivi_fornitori", "PREVENTIVI FORNITORI (NOMINATIVO)", "preventivo acquisto", "acquisto"},
    {"e_mail_ordini_fornitori", "ORDINI FORNITORI (NOMINATIVO)", "ordine acquisto", "acquisto"},
};

QString voce(const QString& etichetta, const QString& indirizzo) {
    return etichetta + " [" + indirizzo + "]";
}

/// Adds the holder's own addresses, and gives the position of the one to propose for that kind of document.
int aggiungi_indirizzi(QStringList& voci, const sql::Record& nom, const QString& documento) {
    std::map<QString, int> posizioni;
    QString ripiego;
    for (const tipo_indirizzo& tipo : tipi_indirizzo) {
        if (tipo.ripiego && documento != tipo.documento)
            continue;
        if (tipo.ripiego)
            ripiego = tipo.ripiego;
        if (const QString indirizzo = nom[tipo.colonna].text(); !indirizzo.isEmpty()) {
            posizioni[tipo.documento] = static_cast<int>(voci.size());
            voci << voce(tipo.etichetta, indirizzo);
        }
    }
    for (const QString& preferito : {documento, ripiego, QString()})
        if (posizioni.contains(preferito))
            return posizioni[preferito];
    return 0;
}

/// The holder's general contacts, then those of the document's destination.
void aggiungi_contatti(QStringList& voci, const QString& nom_codice, const QString& ind_codice) {
    for (const auto& contatto : ARC.arcdit.select(
             "select descrizione, mansione, email from nml where nom_codice = :nom_codice "
             "and (ind_codice = '' or (ind_codice = :ind_codice and email <> '')) order by ind_codice, descrizione",
             nom_codice, ind_codice))
        voci << voce((contatto["descrizione"].text() + "  " + contatto["mansione"].text()).toUpper(),
                     contatto["email"].text());
}

} // namespace

void TSTAMPA::invia_stampa() {
    const QString pdf = pp_report->file_name;
    const auto elimina_pdf = qScopeGuard([&] { io::remove_file(pdf); });
    esito_ultima_posta = {.motivo = "la stampa non ha prodotto pagine da inviare", .destinatari = nom_email};
    if (!pp_report->printed_data())
        return;

    messaggio_posta posta{.pec = pec,
                          .destinatari = nom_email,
                          .conoscenza = e_mail_conoscenza,
                          .conoscenza_ccn = e_mail_conoscenza_ccn,
                          .oggetto = soggetto_email,
                          .testo = testo_mail_tdo.isEmpty() ? testo_email : testo_mail_tdo,
                          .account = {user_host, porta_smtp, user_id, user_password, user_mail, no_tls, usa_tlsv1}};
    // The contacts of the document's kind go in copy: shown in the dialog for the holder, where the user sees them.
    const auto con_contatti = [this](const QString& conoscenza) {
        return conoscenza + (conoscenza.isEmpty() || e_mail_nmldoc.isEmpty() ? "" : ";") + e_mail_nmldoc;
    };
    const bool intestatario = tool_email_interattivo.down();
    if (intestatario)
        posta.conoscenza = con_contatti(posta.conoscenza);
    if (intestatario ? !componi_posta_intestatario(posta)
                     : tool_email_report.down() && !componi_posta_riferimento(posta)) {
        esito_ultima_posta.motivo = "invio annullato nella finestra del messaggio";
        return;
    }
    if (!intestatario)
        posta.conoscenza = con_contatti(posta.conoscenza);
    esito_ultima_posta.destinatari = posta.destinatari;
    esito_ultima_posta.conoscenza = posta.conoscenza;

    lista_allegati_01 = {pdf};
    for (const QString& allegato : lista_allegati)
        lista_allegati_01 << allegato.mid(allegato.indexOf('|') + 1).trimmed();
    posta.allegati = lista_allegati_01;
    QString motivo;
    esito_ultima_posta.inviata = invia_messaggio(posta, posta_senza_avvisi ? &motivo : nullptr);
    esito_ultima_posta.motivo = esito_ultima_posta.inviata ? QString()
                                : motivo.isEmpty()         ? "invio non riuscito"
                                                           : motivo;
}

bool TSTAMPA::componi_posta_intestatario(messaggio_posta& posta) {
    const auto nom = ARC.arcdit.select("select * from nom where codice = :codice", nom_codice_email);
    const auto dialogo = ui::create<TMAIL>();
    dialogo->nom_codice = nom_codice_email;
    dialogo->pec = pec;
    dialogo->conoscenza = posta.conoscenza;
    dialogo->conoscenza_ccn = e_mail_conoscenza_ccn;
    dialogo->indirizzo_pec = voce("PEC", nom["e_mail_pec"].text());
    dialogo->v_intestatario.set_text(nom["descrizione1"].text().trimmed() + " " + nom["citta"].text());

    QStringList voci = pec ? QStringList{dialogo->indirizzo_pec} : QStringList();
    const int proposta = aggiungi_indirizzi(voci, nom, indirizzo_documento_email);
    aggiungi_contatti(voci, nom_codice_email, ind_codice_documenti_vendita);
    dialogo->v_indirizzo.set_items(voci);
    if (!voci.isEmpty())
        dialogo->v_indirizzo.set_index(pec ? 0 : proposta);

    const bool confermato = conferma_posta(*dialogo, posta);
    pec = dialogo->pec;
    e_mail_conoscenza = dialogo->conoscenza;
    e_mail_conoscenza_ccn = dialogo->conoscenza_ccn;
    return confermato;
}

bool TSTAMPA::componi_posta_riferimento(messaggio_posta& posta) {
    const auto riferimenti = ui::create<TVISRIF>();
    riferimenti->nom_codice = nom_tool_email_report;
    riferimenti->selezione_email = true;
    if (riferimenti->esegui_form)
        riferimenti->ShowModal();

    const auto dialogo = ui::create<TMAIL>();
    dialogo->nom_codice = riferimenti->nom_codice;
    dialogo->v_intestatario.set_text(riferimenti->descrizione);
    dialogo->v_indirizzo.set_text(riferimenti->email);
    // With no contact chosen the address must be typed, or the dialog could never be confirmed.
    dialogo->v_indirizzo.set_enabled(riferimenti->email.isEmpty());
    posta.oggetto = descrizione_programma;
    posta.testo = testo_mail_tdo;
    return conferma_posta(*dialogo, posta);
}

bool TSTAMPA::conferma_posta(TMAIL& dialogo, messaggio_posta& posta) {
    dialogo.v_oggetto.set_text(posta.oggetto);
    dialogo.v_testo.set_text(posta.testo);
    dialogo.ShowModal();
    posta.pec = dialogo.pec;
    posta.destinatari = dialogo.indirizzo();
    posta.conoscenza = dialogo.conoscenza;
    posta.conoscenza_ccn = dialogo.conoscenza_ccn;
    posta.oggetto = dialogo.v_oggetto.text();
    posta.testo = oggetto_mail = dialogo.v_testo.text();
    return dialogo.confermato;
}

} // namespace zt
