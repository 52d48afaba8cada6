// The output of a run document by document: each one printed on its own, as a PDF in its holder's folder or as a
// message to its recipient, once the whole selection has its numbers in date order.

#include "issuing/GGSTAVEN.h"
#include "issuing/GGSTAVEN/esecuzione_utente.h"

#include "core/controlli.h"
#include "core/numeri.h"
#include "platform/base/error.h"
#include "platform/base/number.h"
#include "platform/io/paths.h"
#include "selection/filtri.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <cmath>
#include <set>

namespace zt {

namespace {

/// The marker before the conditions that an interactive dispatch drops when they leave no recipient.
const QString marcatore_controllo = "/*controllo*/";

/// A customer's address: its grouping name's whenever it has one, even an empty one; its own otherwise.
QString indirizzo_cliente(const QString& colonna) {
    return "case when n." + colonna + " is null then nom." + colonna + " else n." + colonna + " end";
}

/// The first of the columns that is not empty.
QString primo_indirizzo(const sql::Record& record, std::initializer_list<QString> colonne) {
    for (const QString& colonna : colonne)
        if (!colonna.isEmpty())
            if (QString indirizzo = record[colonna].text().trimmed(); !indirizzo.isEmpty())
                return indirizzo;
    return {};
}

/// Appends an address after ",", when there is one.
void aggiungi_conoscenza(QString& elenco, const QString& indirizzo) {
    if (indirizzo.trimmed().isEmpty())
        return;
    elenco += (elenco.isEmpty() ? "" : ",") + indirizzo.trimmed();
}

} // namespace

void TSTAVEN::esegue_stampa() {
    const bool posta = tool_email.down() || tool_email_interattivo.down();
    // The PDF after the paper print names each file for its document, which only a print of one document can do.
    const bool pdf_dopo_stampa = v_stampa.down() && (stampa_contestuale_pdf || tool_stampa_pdf.down());
    if (!posta && !tool_pdf.down() && !pdf_dopo_stampa) {
        TSTAMPA::esegue_stampa();
        apri_allegati();
        return;
    }
    v_conferma.set_enabled(false);
    v_esci.set_enabled(false);
    invio_documenti(posta);
    if (!posta)
        apri_allegati();
    Close();
}

void TSTAVEN::invio_documenti(bool posta) {
    if (!query.is_open() || query.empty()) {
        messaggio(msg::informazione, "non ci sono documenti da stampare con i parametri indicati");
        return;
    }
    // The run is held from the numbers to the last document, so that no other run of the user empties its rows.
    const esecuzione_utente esecuzione;
    if (!esecuzione.preso) {
        messaggio(msg::avviso, esecuzione_utente::testo_in_corso());
        return;
    }
    sql::Query destinatari(ARC.arcdit);
    const std::map<QString, sql::Record> per_codice = destinatari_invio(destinatari, posta);
    if (per_codice.empty())
        return;

    const bool contestuale = stampa_contestuale_pdf;
    const auto ripristina = qScopeGuard([this, contestuale] {
        invio_per_documento = false;
        posta_senza_avvisi = false;
        stampa_contestuale_pdf = contestuale;
        stampante_esecuzione.reset();
    });
    // On paper the printer is asked once, for every document, and before any of them is numbered.
    scegli_stampante_esecuzione();
    if (!stampante_scelta_raggiungibile())
        return;

    documenti_destinatari documenti = documenti_invio();
    esito_invio esito;
    std::vector<QString> serviti;
    if (!numera_serviti(per_codice, documenti, posta, serviti, esito))
        return;

    invio_per_documento = true;
    posta_senza_avvisi = true;
    pdf_per_intestatario = true;
    stampa_contestuale_pdf = contestuale || tool_stampa_pdf.down();

    try {
        for (const QString& codice : serviti) {
            const sql::Record& destinatario = per_codice.at(codice);
            auto& del_destinatario = documenti.per_codice[codice];
            imposta_destinatario(destinatario, del_destinatario.front());
            for (const documento_invio& documento : del_destinatario)
                if (!documenti_esclusi.contains(documento.progressivo) &&
                    !invia_documento(documento, destinatario["nom_descrizione"].text(), esito))
                    break;
            if (!esito.documento_interrotto.isEmpty())
                break;
        }
    } catch (const Abort&) {
        mostra_esito_invio(esito, posta);
        throw;
    }
    mostra_esito_invio(esito, posta);
}

TSTAVEN::documenti_destinatari TSTAVEN::documenti_invio() const {
    documenti_destinatari documenti;
    int ultimo = 0;
    for (const auto& record : query) {
        const int progressivo = record["progressivo"].integer();
        if (progressivo == ultimo)
            continue;
        ultimo = progressivo;
        documento_invio documento{.progressivo = progressivo,
                                  .cli_codice = record["cli_codice"].text(),
                                  .tdo_codice = record["tdo_codice"].text(),
                                  .indirizzo = tipo->per_fornitori() ? QString() : record["indirizzo"].text(),
                                  .cli_codice_fatturazione = record["cli_codice_fatturazione"].text(),
                                  .serie_documento = record["serie_documento"].text(),
                                  .invio_pec = record["invio_pec"].text(),
                                  .user_host_pec = record["user_host_pec"].text(),
                                  .e_mail_conoscenza = record["e_mail_conoscenza"].text(),
                                  .nom_email_conoscenza_vendite = record["nom_email_conoscenza_vendite"].text(),
                                  .tdo_e_mail_conoscenza = record["tdo_e_mail_conoscenza"].text(),
                                  .contatto_commerciale = record["contatto_commerciale"].text(),
                                  .tag_codice = record["tag_codice"].text(),
                                  .data_documento = record["data_documento"].date(),
                                  .numero_documento = record["numero_documento"].number()};
        auto& del_destinatario = documenti.per_codice[documento.cli_codice];
        if (del_destinatario.empty())
            documenti.ordine.push_back(documento.cli_codice);
        del_destinatario.push_back(std::move(documento));
    }
    return documenti;
}

bool TSTAVEN::numera_serviti(const std::map<QString, sql::Record>& destinatari, documenti_destinatari& documenti,
                             bool posta, std::vector<QString>& serviti, esito_invio& esito) {
    // Only what goes out is numbered, all of it before the first print, in date order.
    std::set<int> da_stampare;
    for (const QString& codice : documenti.ordine) {
        const auto destinatario = destinatari.find(codice);
        if (destinatario == destinatari.end())
            continue;
        const auto& del_destinatario = documenti.per_codice[codice];
        if (!autorizzato(destinatario->second, del_destinatario.front(), posta)) {
            for (const documento_invio& documento : del_destinatario)
                esito.non_autorizzati << nome_documento_invio(documento,
                                                              destinatario->second["nom_descrizione"].text());
            continue;
        }
        serviti.push_back(codice);
        for (const documento_invio& documento : del_destinatario)
            da_stampare.insert(documento.progressivo);
    }
    query.set_predicate(
        [&da_stampare](const sql::Record& record) { return da_stampare.contains(record["progressivo"].integer()); });
    const bool numerati = prepara_numerazione();
    query.set_predicate({});
    if (!numerati)
        return false;
    for (auto& [codice, del_destinatario] : documenti.per_codice)
        for (documento_invio& documento : del_destinatario)
            if (const auto assegnato = numeri_assegnati.find(documento.progressivo);
                assegnato != numeri_assegnati.end())
                documento.numero_documento = assegnato->second;
    return true;
}

std::map<QString, sql::Record> TSTAVEN::destinatari_invio(sql::Query& destinatari, bool posta) {
    const QString testata_tipo = tipo->testata();
    sql::Values valori;
    const auto filtro_parte = [&](archivio_filtro archivio, const selezione_archivio& scelta) {
        const condizioni_filtro scritte =
            condizioni(archivio, scelta,
                       {.escludi_obsoleti = scelta.escludi_obsoleti(), .nomi_occupati = {"dalla_data", "alla_data"}});
        valori.insert(valori.end(), scritte.valori.begin(), scritte.valori.end());
        return scritte.righe.isEmpty() ? QString() : scritte.righe.join("\n") + "\n";
    };

    QString testo;
    QString controllo;
    if (tipo->per_fornitori()) {
        testo = "select nom.codice cli_codice, nom.codice nom_codice, "
                "concat(trim(nom.descrizione1), nom.descrizione2) nom_descrizione, "
                "nom.e_mail_amministrazione e_mail_preventivi_clienti, nom.e_mail_pec, "
                "nom.e_mail_amministrazione e_mail_vendite, nom.e_mail_amministrazione, "
                "'si' autorizzazione_email\n"
                "from frn\n"
                "inner join nom on nom.codice = frn.codice\n"
                "where 1=1\n" +
                filtro_parte(archivio_filtro::fornitori, selezione_frn);
        if (posta)
            controllo = "and nom.e_mail_amministrazione <> ''\n";
    } else if (tipo->per_nominativi()) {
        testo = "select nom.codice cli_codice, nom.codice nom_codice, "
                "concat(trim(nom.descrizione1), nom.descrizione2) nom_descrizione, "
                "nom.e_mail_preventivi_clienti, nom.e_mail_pec, nom.e_mail_vendite, nom.e_mail_amministrazione, "
                "'si' autorizzazione_email\n"
                "from nom\n"
                "where 1=1\n" +
                filtro_parte(archivio_filtro::nominativi, selezione_nom);
        if (posta)
            controllo = "and (nom.e_mail_amministrazione <> '' or nom.e_mail_vendite <> '' "
                        "or nom.e_mail_preventivi_clienti <> '')\n";
    } else {
        testo = "select cli.codice cli_codice, "
                "case when cli.nom_codice_raggruppamento = '' then cli.codice "
                "else cli.nom_codice_raggruppamento end nom_codice, "
                "concat(trim(nom.descrizione1), nom.descrizione2) nom_descrizione";
        for (const char* colonna : {"e_mail_preventivi_clienti", "e_mail_ordini_clienti", "e_mail_fatture",
                                    "e_mail_pec", "e_mail_vendite", "e_mail_amministrazione"})
            testo += ", " + indirizzo_cliente(colonna) + " " + colonna;
        testo += ", cli.autorizzazione_email\n"
                 "from cli\n"
                 "inner join nom on nom.codice = cli.codice\n"
                 "left join nom n on n.codice = cli.nom_codice_raggruppamento\n"
                 "where 1=1\n" +
                 filtro_parte(archivio_filtro::clienti, selezione_cli);
        if (posta) {
            QStringList indirizzi{indirizzo_cliente("e_mail_vendite") + " <> ''",
                                  indirizzo_cliente("e_mail_amministrazione") + " <> ''"};
            if (!tipo->email_invio.isEmpty())
                indirizzi += indirizzo_cliente(tipo->email_invio) + " <> ''";
            controllo = "and (" + indirizzi.join(" or ") + ")\n";
        }
    }
    // A PDF goes to every party of the selection; a mail only to those with documents of the dates.
    if (posta || !tool_pdf.down()) {
        const bool senza_inizio = v_dalla_data_documento.date().empty();
        controllo += "and nom.codice in (select distinct " + testata_tipo + ".cli_codice from " + testata_tipo +
                     " where " +
                     (senza_inizio ? QString("data_documento <= :alla_data")
                                   : QString("data_documento between :dalla_data and :alla_data")) +
                     ")\n";
        valori.emplace_back("alla_data", v_alla_data_documento.date());
        if (!senza_inizio)
            valori.emplace_back("dalla_data", v_dalla_data_documento.date());
    }

    const auto apri = [&](const QString& testo_query) {
        destinatari.close();
        destinatari.set_sql(testo_query + "order by cli_codice");
        for (const auto& [nome, valore] : valori)
            if (destinatari.has_param(nome))
                destinatari.param(nome) = valore;
        destinatari.open();
    };
    apri(testo + marcatore_controllo + "\n" + controllo);
    // The interactive mail lets the user type an address: every party of the selection may receive it.
    if (destinatari.empty() && tool_email_interattivo.down())
        apri(testo);
    std::map<QString, sql::Record> per_codice;
    for (const auto& destinatario : destinatari)
        per_codice.emplace(destinatario["cli_codice"].text(), destinatario);
    if (per_codice.empty())
        messaggio(msg::errore,
                  "non ci sono nominativi con l'email abilitata\rper la spedizione dei documenti: " + tipo_documento);
    return per_codice;
}

bool TSTAVEN::autorizzato(const sql::Record& destinatario, const documento_invio& primo, bool posta) const {
    // A PDF, or paper, is the company's own copy: only a mail needs the party's consent.
    return !posta || tipo->per_fornitori() || destinatario["autorizzazione_email"] != "no" ||
           ARC.arcdit.value("select ignora_autorizzazione_email from tdo where codice = :codice", primo.tdo_codice) !=
               "no";
}

void TSTAVEN::imposta_destinatario(const sql::Record& destinatario, const documento_invio& primo) {
    nom_codice_email = destinatario["nom_codice"].text();
    nom_progressivo_email = primo.progressivo;
    const QString tipo_email = QString(tipo_documento).replace(' ', '_');
    if (tipo->per_fornitori()) {
        tipo_documento_email = tipo_email + "_fornitore";
        nom_email = destinatario["e_mail_amministrazione"].text().trimmed();
        pec = false;
        return;
    }
    tipo_documento_email = tipo_email + "_cliente";
    // Certified mail needs a server of its own, the user's or the document type's, and the party's certified address;
    // without that address the ordinary one goes by ordinary mail.
    const bool server_pec =
        !ARC.utn["user_host_pec"].text().trimmed().isEmpty() || !primo.user_host_pec.trimmed().isEmpty();
    pec = primo.invio_pec == "si" && server_pec && !destinatario["e_mail_pec"].text().trimmed().isEmpty();
    nom_email = pec ? destinatario["e_mail_pec"].text().trimmed()
                    : primo_indirizzo(destinatario, {tipo->email_invio, "e_mail_vendite", "e_mail_amministrazione"});
}

bool TSTAVEN::invia_documento(const documento_invio& documento, const QString& nom_descrizione, esito_invio& esito) {
    const int progressivo = documento.progressivo;
    query.set_predicate(
        [progressivo](const sql::Record& record) { return record["progressivo"].integer() == progressivo; });
    const auto senza_filtro = qScopeGuard([this] { query.set_predicate({}); });

    cfg_tipo_pdf = tipo->per_fornitori() ? "F" : tipo->per_nominativi() ? "N" : "C";
    cfg_codice_pdf = documento.cli_codice;
    nome_file_email_pdf.clear();
    sql::MemoryTable nome({{"progressivo", sql::FieldKind::integer},
                           {"cli_codice"},
                           {"nom_descrizione"},
                           {"data_documento", sql::FieldKind::date},
                           {"numero_documento", sql::FieldKind::number},
                           {"serie_documento"}});
    nome.add({documento.progressivo, documento.cli_codice, nom_descrizione, documento.data_documento,
              documento.numero_documento, documento.serie_documento});
    componi_nome_file_email_pdf(nome);
    // A company that has set no name parts still gets a file for each document, not one that each next overwrites.
    if (nome_file_email_pdf.isEmpty()) {
        const auto numero = std::llround(documento.numero_documento);
        QStringList parti{QString(tipo_documento).replace(' ', '_'), documento.data_documento.text("yyyy_MM_dd"),
                          intero_con_zeri(numero == 0 ? documento.progressivo : numero, 9)};
        if (!documento.serie_documento.isEmpty())
            parti << documento.serie_documento;
        static const QRegularExpression tolti(R"(["\-\\/* .])");
        nome_file_email_pdf = io::safe_file_name(parti.join('_').remove(tolti));
    }
    ind_codice_documenti_vendita = documento.indirizzo;
    e_mail_nmldoc = indirizzi_nmldoc(documento);
    e_mail_conoscenza = indirizzi_conoscenza(documento);

    esito_ultima_posta = {};
    imposta_uscita();
    const QString nome_esteso = nome_documento_invio(documento, nom_descrizione);
    if (stampa_fallita) {
        esito.documento_interrotto = nome_esteso;
        return false;
    }
    // The addresses the message went to, as the compose dialog may have changed them.
    const QString& destinatari = esito_ultima_posta.destinatari;
    if (esito_ultima_posta.inviata) {
        QString indirizzi = destinatari;
        if (const QString& copie = esito_ultima_posta.conoscenza; !copie.isEmpty())
            indirizzi += " (in copia: " + copie + ")";
        esito.inviati << nome_esteso + ": " + indirizzi;
    } else if (!esito_ultima_posta.motivo.isEmpty()) {
        esito.non_inviati << nome_esteso + (destinatari.isEmpty() ? QString() : " a " + destinatari) + ": " +
                                 esito_ultima_posta.motivo;
    }
    if (pp_report->device == report::Device::pdf && !invio_email && !invio_ftp)
        if (const QString cartella = QFileInfo(io::resolve_path(pp_report->file_name)).path();
            !esito.cartelle_pdf.contains(cartella))
            esito.cartelle_pdf << cartella;
    return true;
}

QString TSTAVEN::indirizzi_nmldoc(const documento_invio& documento) const {
    const QString testo = "select nml.email from nmldoc\n"
                          "inner join nml on nml.id = nmldoc.id_nml\n"
                          "where nmldoc.tipo_documento = :tipo_documento and nml.nom_codice = :nom_codice "
                          "and nml.ind_codice = :ind_codice and nml.email <> ''\n"
                          "order by nml.descrizione, nml.id";
    auto contatti = ARC.arcdit.select(testo, tipo_documento_nmldoc, documento.cli_codice, documento.indirizzo);
    // Without contacts of its destination, those of the party itself.
    if (contatti.empty() && !documento.indirizzo.isEmpty())
        contatti = ARC.arcdit.select(testo, tipo_documento_nmldoc, documento.cli_codice, QString());
    QStringList indirizzi;
    for (const auto& contatto : contatti)
        indirizzi << contatto["email"].text().trimmed();
    return indirizzi.join(';');
}

QString TSTAVEN::indirizzi_conoscenza(const documento_invio& documento) const {
    QString elenco;
    if (!documento.cli_codice_fatturazione.isEmpty()) {
        const auto fatturazione =
            ARC.arcdit.select("select * from nom where codice = :codice", documento.cli_codice_fatturazione);
        if (!fatturazione.empty()) {
            const QString del_tipo = tipo_documento == "preventivo" ? "e_mail_preventivi_clienti"
                                     : tipo_documento == "ordine"   ? "e_mail_ordini_clienti"
                                                                    : QString();
            if (const QString indirizzo = primo_indirizzo(
                    fatturazione, {del_tipo, "e_mail_fatture", "e_mail_vendite", "e_mail_amministrazione"});
                !indirizzo.isEmpty())
                elenco = indirizzo + ";";
        }
    }
    aggiungi_conoscenza(elenco, documento.e_mail_conoscenza);
    if (tipo->fattura())
        aggiungi_conoscenza(elenco, documento.nom_email_conoscenza_vendite);
    if (documento.tdo_e_mail_conoscenza == "agente" && !documento.tag_codice.isEmpty())
        aggiungi_conoscenza(
            elenco, ARC.arcdit.value("select e_mail from tag where codice = :codice", documento.tag_codice).text());
    else if (documento.tdo_e_mail_conoscenza == "riferimento-persona" && !documento.contatto_commerciale.isEmpty())
        // The contact is one of the party's own, whatever the destination of the document.
        aggiungi_conoscenza(elenco, ARC.arcdit
                                        .value("select email from nml where nom_codice = :nom_codice "
                                               "and descrizione = :descrizione order by ind_codice limit 1",
                                               documento.cli_codice, documento.contatto_commerciale)
                                        .text());
    return elenco;
}

QString TSTAVEN::nome_documento_invio(const documento_invio& documento, const QString& nom_descrizione) const {
    QString nome = tipo_documento + " n. " + number_text(documento.numero_documento);
    if (!documento.serie_documento.isEmpty())
        nome += " serie " + documento.serie_documento;
    const QString parte = tipo->per_fornitori() ? "fornitore" : tipo->per_nominativi() ? "nominativo" : "cliente";
    return nome + " del " + documento.data_documento.text() + ", " + parte + " " + documento.cli_codice + " " +
           nom_descrizione.trimmed();
}

void TSTAVEN::mostra_esito_invio(const esito_invio& esito, bool posta) {
    QStringList parti;
    if (!esito.documento_interrotto.isEmpty())
        parti << "l'invio è stato interrotto alla stampa del documento " + esito.documento_interrotto +
                     ":\rquesto e i documenti seguenti non sono stati stampati né inviati" +
                     (numeri_assegnati.empty() ? QString()
                                               : "; quelli numerati da questo invio mantengono il numero, che una "
                                                 "nuova stampa della stessa selezione riprende");
    if (posta && !esito.inviati.isEmpty())
        parti << (ARC.dit["collegamento_tobit"] == "si" ? "documenti consegnati al server di posta e fax per l'invio:\r"
                                                        : "documenti inviati per posta elettronica:\r") +
                     esito.inviati.join("\r");
    if (!esito.non_autorizzati.isEmpty())
        parti << "documenti non stampati né inviati, perché il cliente non ha autorizzato l'invio per posta "
                 "elettronica:\r" +
                     esito.non_autorizzati.join("\r");
    if (!esito.non_inviati.isEmpty())
        parti << "documenti NON inviati, da inviare di nuovo con una ristampa:\r" + esito.non_inviati.join("\r");
    // A direct PDF print is a caller's, and runs unattended: only what went wrong stops it.
    if (!esito.cartelle_pdf.isEmpty() && !stampa_diretta_pdf)
        parti << (esito.cartelle_pdf.size() == 1 ? "i file PDF dei documenti sono nella cartella:\r"
                                                 : "i file PDF dei documenti sono nelle cartelle:\r") +
                     esito.cartelle_pdf.join("\r");
    if (parti.isEmpty())
        return;
    const bool errore = !esito.non_inviati.isEmpty() || !esito.documento_interrotto.isEmpty();
    messaggio(errore ? msg::avviso : msg::informazione, parti.join("\r\r"));
}

// The mail and PDF buttons: while one is down, the documents go out one at a time, for the party of each, as the
// print base prepares them; "tipo stampa" cannot change and "stampa per cliente" stays ticked.

void TSTAVEN::tool_emailClick() {
    TSTAMPA::tool_emailClick();
    regola_stampa_cliente(tool_email.down(), false);
    regola_modi_invio();
}

void TSTAVEN::tool_email_interattivoClick() {
    TSTAMPA::tool_email_interattivoClick();
    regola_stampa_cliente(tool_email_interattivo.down(), false);
    regola_modi_invio();
}

void TSTAVEN::tool_pdfClick() {
    TSTAMPA::tool_pdfClick();
    if (!tool_pdf.down() && !posta_utente())
        for (ui::ToolButton* posta : {&tool_email, &tool_email_interattivo})
            posta->set_enabled(false);
    regola_stampa_cliente(tool_pdf.down(), true);
    regola_modi_invio();
}

bool TSTAVEN::posta_utente() {
    return !ARC.utn["user_host"].text().trimmed().isEmpty() && !ARC.utn["user_e_mail"].text().trimmed().isEmpty();
}

void TSTAVEN::tool_stampa_pdfClick() {
    const bool premuto = tool_stampa_pdf.down();
    tool_pdf.set_enabled(!premuto);
    for (ui::ToolButton* posta : {&tool_email, &tool_email_interattivo})
        posta->set_enabled(!premuto && posta_utente());
    if (premuto) {
        invio_email = false;
        forzatura_stampante();
    }
    abilita_uscite(!premuto);
    regola_stampa_cliente(premuto, true);
}

void TSTAVEN::regola_stampa_cliente(bool premuto, bool mantieni_spunta) {
    // Only quotes and orders choose by it; the other kinds keep it off.
    if (!tipo->preventivo_od_ordine())
        return;
    if (premuto)
        v_stampa_cliente.set_checked(true);
    else if (!mantieni_spunta)
        v_stampa_cliente.set_checked(false);
    imposta_abilitazione(v_stampa_cliente, !premuto);
}

void TSTAVEN::regola_modi_invio() {
    // The paper print with its PDF is a mode of its own, not one to add to a mail or PDF mode.
    tool_stampa_pdf.set_enabled(!tool_email.down() && !tool_email_interattivo.down() && !tool_pdf.down());
    // Quotes and orders are always printed anew: their choice stays locked.
    if (!tipo->preventivo_od_ordine())
        imposta_abilitazione(v_tipo_stampa, !tool_email.down() && !tool_email_interattivo.down() && !tool_pdf.down());
}

} // namespace zt
