// The run of the issuing: the filters, the checks made on the chosen documents before anything is numbered or
// printed, the selection and the output. Nothing here opens a transaction, so each question waits on no lock.
#include "core/arc.h"
#include "core/messaggi.h"
#include "issuing/GGSTAVEN.h"

#include <set>

namespace zt {

void TSTAVEN::selezione_documenti() {
    // "00" prints every document in Italian; empty lets each follow its party's language.
    ARC.arc.execute("update utn set codice_lingua = :codice_lingua where codice = :codice",
                    {{"codice_lingua", v_stampa_italiano.checked() ? "00" : ""}, {"codice", sessione.utente_corrente}});

    if (richiesta_filtri) {
        const bool da_chiedere = ARC.dit["richiesta_filtri"] == "si" || !cfg_codice_passato.isEmpty();
        // A filter the user already ran with its button since the last confirmation is not asked again.
        const auto chiedi = [&](selezione_archivio& scelta, void (TSTAVEN::*richiesta)()) {
            // Escape in its dialog closes the form and abandons the run.
            if (da_chiedere && !scelta.eseguito)
                (this->*richiesta)();
            scelta.eseguito = false;
        };
        if (tipo->per_fornitori()) {
            chiedi(selezione_frn, &TSTAVEN::richiesta_filtro_fornitori);
        } else {
            if (tipo->per_nominativi())
                chiedi(selezione_nom, &TSTAVEN::richiesta_filtro_nominativi);
            else
                chiedi(selezione_cli, &TSTAVEN::richiesta_filtro_clienti);
            chiedi(selezione_tag, &TSTAVEN::richiesta_filtro_agenti);
        }
    }

    if (!controllo_modello() || !controllo_totale_zero()) {
        Close();
        return;
    }
    if (!controllo_numerazione_data())
        return;
    if (v_scheda_trasporto.index() == 2) {
        apri_scheda_trasporto();
        return;
    }

    QString* const lingue[] = {&lingua_01, &lingua_02, &lingua_03, &lingua_04, &lingua_05};
    for (int indice = 0; indice < 5; ++indice)
        *lingue[indice] = v_stampa_italiano.checked()
                              ? QString("italiano")
                              : ARC.lin[QString("lingua_%1").arg(indice + 1, 2, 10, QChar('0'))].text();

    componi_selezione();
    apri_selezione();
    avviso_documenti_incompleti();
    if (!emetti_scontrino())
        return;
    esegue_stampa();
    if (tool_pdf.down() && invio_ftp)
        invia_file_ftp();
}

QString TSTAVEN::condizioni_intervalli(sql::Values& valori) const {
    valori.insert(valori.end(), {{"dal_numero_documento", v_dal_numero_documento.number()},
                                 {"al_numero_documento", v_al_numero_documento.number()},
                                 {"dalla_serie_documento", v_dalla_serie_documento.text()},
                                 {"alla_serie_documento", v_alla_serie_documento.text()},
                                 {"alla_data_documento", v_alla_data_documento.date()}});
    const QString intervalli = "and x1x1.numero_documento between :dal_numero_documento and :al_numero_documento\n"
                               "and x1x1.serie_documento between :dalla_serie_documento and :alla_serie_documento\n";
    // Without a first date every date up to the last is chosen, and the documents that have no date as well.
    if (v_dalla_data_documento.date().empty())
        return intervalli + "and (x1x1.data_documento <= :alla_data_documento or x1x1.data_documento is null)\n";
    valori.emplace_back("dalla_data_documento", v_dalla_data_documento.date());
    return intervalli + "and (x1x1.data_documento between :dalla_data_documento and :alla_data_documento)\n";
}

QString TSTAVEN::condizioni_documenti(sql::Values& valori) const {
    QString condizioni;
    if (tipo->preventivo_od_ordine()) {
        condizioni += "and x1x1.situazione <> 'annullato'\n";
    } else if (v_tipo_stampa.index() == 1) {
        condizioni += "and x1x1.situazione <> 'inserito'\n";
    } else {
        condizioni += "and x1x1.ese_codice = :ese_codice and x1x1.situazione = 'inserito'\n";
        valori.emplace_back("ese_codice", sessione.esercizio_corrente);
    }
    condizioni += condizioni_intervalli(valori);
    if (!v_nom_codice_raggruppamento.text().isEmpty() && !tipo->per_nominativi()) {
        condizioni += "and cli.nom_codice_raggruppamento = :nom_codice_raggruppamento\n";
        valori.emplace_back("nom_codice_raggruppamento", v_nom_codice_raggruppamento.text());
    }
    return condizioni + condizioni_filtri(valori);
}

bool TSTAVEN::controllo_modello() {
    if (ARC.dit["template_documento_vendite"] != "si")
        return true;
    sql::Values valori;
    const QString colonna = "art." + tipo->colonna_modello(fattura_professionisti == "si");
    QString testo =
        "select distinct coalesce(template_articolo, template_documento) template, "
        "if(template_articolo is null, 'documento', 'articolo') tipo_template from (\n"
        "select (select " +
        colonna +
        " from x2x2 inner join art on art.codice = x2x2.art_codice where x2x2.progressivo = x1x1.progressivo and " +
        colonna +
        " <> '' order by x2x2.riga limit 1) template_articolo, tdo.template template_documento\n"
        "from x1x1\n"
        "inner join tdo on tdo.codice = x1x1.tdo_codice\n"
        "inner join nom on nom.codice = x1x1.cli_codice\n"
        "left join cli on cli.codice = x1x1.cli_codice\n"
        "left join tag on tag.codice = x1x1.tag_codice\n"
        "left join frn on frn.codice = x1x1.cli_codice\n";
    if (progressivo_passato != 0) {
        testo += "where x1x1.progressivo = :progressivo\n";
        valori.emplace_back("progressivo", progressivo_passato);
    } else {
        testo += "where tdo.tipo_documento = :tipo_documento\n";
        valori.emplace_back("tipo_documento", tipo->tipo_documento);
        if (tipo->preventivo_od_ordine() && v_stampa_cliente.checked())
            testo += "and (tdo.richiesta_accettazione = 'no' or "
                     "(tdo.richiesta_accettazione = 'si' and x1x1.accettato = 'si'))\n";
        // The invoices of the other variant, or left out by the consignment option, are another run's: their
        // model is no conflict.
        testo += "and tdo.fattura_professionisti = :fattura_professionisti\n";
        valori.emplace_back("fattura_professionisti", fattura_professionisti);
        testo += v_fattura_conto_vendita.checked() ? "and x1x1.fattura_conto_vendita = 'si'\n"
                                                   : "and x1x1.fattura_conto_vendita <> 'si'\n";
        testo += condizioni_documenti(valori);
    }
    sql::Query modelli(ARC.arcdit, tabelle_del_tipo(testo + ") modelli"));
    modelli.bind_named(valori);
    modelli.open();

    // One model named both by a document type and by an article is still one model.
    std::set<QString> nomi;
    for (modelli.first(); !modelli.eof(); modelli.next())
        nomi.insert(modelli["template"].text());
    if (nomi.size() > 1) {
        QString testo_messaggio = "sono presenti documenti con template di stampa diversi\n"
                                  "non è possibile eseguire l'operazione";
        for (const QString& nome : nomi)
            testo_messaggio += "\n" + nome;
        messaggio(msg::errore, testo_messaggio);
        return false;
    }
    if (nomi.empty() || nomi.begin()->isEmpty())
        return true;
    modelli.first();
    const QString modello = modelli["template"].text();
    const bool dell_articolo = modelli["tipo_template"] == "articolo";
    if (progressivo_passato != 0 && !dell_articolo) {
        // The model chosen when the form showed the document.
        nome_template = v_modello.text();
        return true;
    }
    if (modello != v_modello.text())
        messaggio(msg::avviso,
                  QString(progressivo_passato != 0
                              ? "per la stampa verrà utilizzato il modello presente nell'articolo\n"
                              : "per la stampa verrà utilizzato il modello presente nel codice documento\n") +
                      modello);
    nome_template = modello;
    return true;
}

bool TSTAVEN::controllo_totale_zero() {
    if (v_tipo_stampa.index() != 0 || tipo->per_fornitori() || !v_controllo_totale.checked())
        return true;
    sql::Values valori;
    QString testo = "select x1x1.progressivo from x1x1\n";
    testo += tipo->per_nominativi() ? "inner join nom on nom.codice = x1x1.cli_codice\n"
                                    : "inner join cli on cli.codice = x1x1.cli_codice\n";
    testo += "left join tag on tag.codice = x1x1.tag_codice\nwhere x1x1.importo_totale = 0\n";
    // The invoices of every kind are listed, since they share one table.
    if (tipo->preventivo()) {
        testo += "and x1x1.tipo_documento = :tipo_documento\n";
        valori.emplace_back("tipo_documento", tipo->tipo_documento);
    } else if (tipo->tipo_documento == "bolla" || tipo->tipo_documento == "ddt") {
        testo += "and x1x1.tdo_codice_differite <> ''\n";
    }
    if (progressivo_passato != 0) {
        testo += "and x1x1.progressivo = :progressivo\n";
        valori.emplace_back("progressivo", progressivo_passato);
    } else {
        testo += condizioni_documenti(valori);
    }
    sql::Query totali_zero(ARC.arcdit, tabelle_del_tipo(testo + "order by x1x1.progressivo"));
    totali_zero.bind_named(valori);
    totali_zero.open();
    if (totali_zero.eof() || !nome_file_email_pdf_forzato.isEmpty())
        return true;
    QString testo_messaggio = "i documenti con i progressivi indicati di seguito hanno totale uguale a zero\n";
    for (; !totali_zero.eof(); totali_zero.next())
        testo_messaggio += "\n" + totali_zero["progressivo"].text();
    testo_messaggio += "\n\nproseguire nella stampa dei documenti";
    return messaggio(msg::domanda, testo_messaggio) == msg::si;
}

bool TSTAVEN::controllo_numerazione_data() {
    if (progressivo_passato == 0 || v_tipo_stampa.index() != 0 ||
        ARC.arcdit.value("select numerazione_fiscale from tdo where codice = :codice", testata["tdo_codice"]) != "si")
        return true;
    const Date data = testata["data_documento"].date();
    sql::Query successivo(ARC.arcdit, tabelle_del_tipo("select progressivo, numero_documento from x1x1 "
                                                       "where numero_documento <> 0 and data_documento > :data "
                                                       "and serie_documento = :serie and year(data_documento) = :anno "
                                                       "order by numero_documento limit 1"));
    successivo.open(data, testata["serie_documento"].text(), data.year());
    const double numero = testata["numero_documento"].number();
    if (successivo.eof() || (numero != 0 && successivo["numero_documento"].number() > numero))
        return true;
    messaggio(msg::errore, "sono presenti documenti in data successiva con numerazione non congruente\n"
                           "il primo è il progressivo: " +
                               successivo["progressivo"].text() + "\nvariare la data o il numero del documento");
    return tipo->preventivo_od_ordine();
}

void TSTAVEN::avviso_documenti_incompleti() {
    sql::Values valori;
    QString testo = "select x1x1.numero_documento, x1x1.data_documento, x1x1.tdo_codice, x1x1.cli_codice, "
                    "tdo.codice is null senza_tipo, nom.codice is null senza_nominativo, "
                    "nom.codice is not null and tna_nom.codice is null senza_nazione, ";
    if (tipo->per_fornitori())
        testo += "frn.codice is null senza_parte, false senza_conto\n";
    else if (tipo->per_nominativi())
        testo += "false senza_parte, false senza_conto\n";
    else
        testo += "cli.codice is null senza_parte, cli.codice is not null and cfg.cfg_codice is null senza_conto\n";
    testo += "from x1x1\n"
             "left join tdo on tdo.codice = x1x1.tdo_codice\n"
             "left join nom on nom.codice = x1x1.cli_codice\n"
             "left join tna tna_nom on tna_nom.codice = nom.tna_codice\n"
             "left join tag on tag.codice = x1x1.tag_codice\n"
             "left join cli on cli.codice = x1x1.cli_codice\n"
             "left join cfg on cfg.cfg_tipo = 'C' and cfg.cfg_codice = x1x1.cli_codice\n"
             "left join frn on frn.codice = x1x1.cli_codice\n";
    if (progressivo_passato != 0) {
        testo += "where x1x1.progressivo = :progressivo\n";
        valori.emplace_back("progressivo", progressivo_passato);
    } else {
        testo += "where x1x1.tipo_documento = :tipo_documento\n";
        valori.emplace_back("tipo_documento", tipo->tipo_documento);
        testo += condizioni_documenti(valori);
    }
    // Only what the selection would choose, were its data there: a document of the other variant of the type, or
    // left out by the consignment option, is not named.
    testo += "and (tdo.codice is null or tdo.fattura_professionisti = :fattura_professionisti)\n";
    testo += v_fattura_conto_vendita.checked() ? "and x1x1.fattura_conto_vendita = 'si'\n"
                                               : "and x1x1.fattura_conto_vendita <> 'si'\n";
    valori.emplace_back("fattura_professionisti", fattura_professionisti);
    testo += "having senza_tipo or senza_nominativo or senza_nazione or senza_parte or senza_conto\n"
             "order by x1x1.data_documento, x1x1.numero_documento, x1x1.progressivo";
    sql::Query incompleti(ARC.arcdit, tabelle_del_tipo(testo));
    incompleti.bind_named(valori);
    incompleti.open();
    if (incompleti.eof())
        return;

    const QString parte = tipo->per_fornitori() ? "fornitore" : "cliente";
    QString testo_messaggio = "i documenti seguenti non vengono stampati perché mancano dati in archivio:";
    for (; !incompleti.eof(); incompleti.next()) {
        const int numero = incompleti["numero_documento"].integer();
        QStringList mancanti;
        if (incompleti["senza_tipo"].integer() != 0)
            mancanti += "tipo documento " + incompleti["tdo_codice"].text() + " inesistente";
        if (incompleti["senza_nominativo"].integer() != 0)
            mancanti += "nominativo " + incompleti["cli_codice"].text() + " inesistente";
        if (incompleti["senza_nazione"].integer() != 0)
            mancanti += "nazione del nominativo " + incompleti["cli_codice"].text() + " inesistente";
        if (incompleti["senza_parte"].integer() != 0)
            mancanti += parte + " " + incompleti["cli_codice"].text() + " inesistente";
        if (incompleti["senza_conto"].integer() != 0)
            mancanti += "conto contabile del cliente " + incompleti["cli_codice"].text() + " inesistente";
        const QString data = incompleti["data_documento"].text();
        testo_messaggio += QString("\ndocumento %1%2: %3")
                               .arg(numero != 0 ? "n. " + QString::number(numero) : QString("non numerato"),
                                    data.isEmpty() ? QString(" senza data") : " del " + data, mancanti.join(", "));
    }
    messaggio(msg::avviso, testo_messaggio);
}

} // namespace zt
