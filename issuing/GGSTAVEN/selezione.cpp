// The statement that chooses the rows of a run: one record for each row of each document, in the order in which the
// documents are numbered and printed. Every part of the issuing reads the current document's values from it by
// these column names.
#include "core/arc.h"
#include "issuing/GGSTAVEN.h"
#include "selection/filtri.h"

namespace zt {

namespace {

/// The columns `colonna`_01 to `colonna`_05 of `tabella`, named `nome`_01 to `nome`_05.
QString per_lingua(const QString& tabella, const QString& colonna, const QString& nome) {
    QStringList colonne;
    for (int lingua = 1; lingua <= 5; ++lingua) {
        const QString numero = QString("%1").arg(lingua, 2, 10, QChar('0'));
        colonne += QString("%1.%2_%3 %4_%3").arg(tabella, colonna, numero, nome);
    }
    return colonne.join(", ");
}

/// The first of these address columns of `nom` that is not empty.
QString prima_email(std::initializer_list<const char*> colonne) {
    QStringList scelte;
    for (const char* colonna : colonne)
        scelte += QString("nullif(nom.%1, '')").arg(colonna);
    return "coalesce(" + scelte.join(", ") + ", '')";
}

QString colonne_testata(const tipo_stampa_vendita& tipo) {
    QString colonne =
        "x1x1.data_documento, x1x1.serie_documento, x1x1.numero_documento, x1x1.progressivo, x2x2.sequenza, "
        "x2x2.riga,\n"
        "x1x1.stampa_solo_destinazione, x1x1.cli_codice_fatturazione, x1x1.ind_codice_fatturazione, "
        "x1x1.contatto_commerciale, x1x1.tdo_codice, x1x1.cli_codice, x1x1.tpa_codice, x1x1.tva_codice, "
        "x1x1.iva_sospensione, x1x1.codice_cup, x1x1.codice_cig, x1x1.indirizzo, x1x1.descrizione1, "
        "x1x1.descrizione2, x1x1.via, x1x1.via_01, x1x1.cap, x1x1.citta, x1x1.provincia, x1x1.tna_codice, "
        "x1x1.tag_codice, x1x1.tag_codice_ca, x1x1.codice_contratto, x1x1.tcd_codice_apertura, "
        "x1x1.tdo_codice_differite, x1x1.tcd_codice_chiusura, x1x1.tpo_codice, x1x1.tsp_codice, "
        "x1x1.data_inizio_trasporto, x1x1.ora_inizio_trasporto, x1x1.minuto_inizio_trasporto, x1x1.tmo_codice, "
        "x1x1.data_inizio_conteggio, x1x1.tba_codice, x1x1.tsm_codice_sconto, x1x1.importo_incassato, "
        "x1x1.incasso_saldo, x1x1.importo_totale, x1x1.importo_totale_iva, x1x1.importo_totale_imponibile, "
        "x1x1.importo_ritenuta, x1x1.causale_trasporto, x1x1.cambio, x1x1.fattura_pro_forma, "
        "x1x1.soggetto_addebito_enasarco, x1x1.percentuale_cassa_professionist, x1x1.importo_cassa_professionisti, "
        "x1x1.importo_enasarco, x1x1.tma_codice, x1x1.e_mail_conoscenza, x1x1.gestione_alimentari, x1x1.no_conai, "
        "x1x1.tcc_codice, x1x1.percentuale_ecobonus, x1x1.tsm_codice codice_sconto_cassa, "
        "x1x1.tiv_codice tiv_codice_testata, x1x1.note note_testata,\n";
    if (!tipo.per_nominativi() && !tipo.per_fornitori())
        colonne += "x1x1.stampa_prezzo,\n";
    return colonne;
}

QString colonne_riga() {
    return "x2x2.riga_ddt, x2x2.note, x2x2.note_art, x2x2.ignora_note_art, x2x2.stampa_configurazioni, "
           "x2x2.prezzi_configurazione, x2x2.tipo_movimento, x2x2.art_codice, x2x2.quantita, x2x2.tum_codice, "
           "x2x2.tum_quantita_base, x2x2.documento_origine, x2x2.doc_progressivo_origine, x2x2.doc_riga_origine, "
           "x2x2.configurazione, x2x2.formula, x2x2.totale_progressivo, x2x2.data_riferimento_conai, "
           "x2x2.riga_origine_conai, x2x2.quantita_unitaria_conai, x2x2.quantita_conai, "
           "x2x2.percentuale_esenzione_conai, x2x2.peso_netto_riga, x2x2.descrizione1 doc_descrizione1, "
           "x2x2.descrizione2 doc_descrizione2, x2x2.importo importo_subtotale,\n"
           // Prices and discounts only of the rows that print them.
           "if(x2x2.stampare_riga = 'si', x2x2.prezzo, 0) prezzo, "
           "if(x2x2.stampare_riga = 'si', x2x2.tsm_codice, '') tsm_codice, "
           "if(x2x2.stampare_riga = 'si', coalesce(tsm.descrizione, ''), '') tsm_descrizione, "
           "if(x2x2.stampare_riga = 'si', coalesce(tsm.percentuale_totale, 0), 0) tsm_percentuale_totale, "
           "if(x2x2.stampare_riga = 'si', x2x2.tsm_codice_art, '') tsm_codice_art, "
           "if(x2x2.stampare_riga = 'si', x2x2.importo_sconto, 0) importo_sconto_riga, "
           "if(x2x2.stampare_riga = 'si', x2x2.importo, 0) importo,\n";
}

QString colonne_tipo_documento() {
    return "tdo.note_saldo, tdo.stampa_situazione_evaso, tdo.stampa_ordini_aperti, tdo.documento_allegato, "
           "tdo.emissione_scontrino, tdo.scontrino_totale, tdo.allegati_non_interattivi, tdo.numerazione_fiscale, "
           "tdo.marchio_percorso, tdo.oggetto_mail, tdo.indicazione_deposito_partenza, "
           "tdo.cartella_allegati_automatici, tdo.durc_obbligatorio, tdo.invio_pec, tdo.user_host_pec, " +
           per_lingua("tdo", "causale_trasporto_lingua", "causale_trasporto_lingua") +
           ", tdo.lotti_singola_riga tdo_lotti_singola_riga, tdo.e_mail_conoscenza tdo_e_mail_conoscenza, "
           "tdo.note_cliente tdo_note_cliente, tdo.note_articolo tdo_note_articolo, "
           "tdo.descrizioni_articolo_unite tdo_descrizioni_articolo_unite, "
           "tdo.data_inizio_trasporto tdo_data_inizio_trasporto, tdo.ora_inizio_trasporto tdo_ora_inizio_trasporto, "
           "tdo.causale_trasporto tdo_causale_trasporto, tdo.descrizione_documento tdo_descrizione_documento, " +
           per_lingua("tdo", "descrizione_documento_lingua", "tdo_descrizione_doc_lingua") +
           ", tdo.descrizione_documento_pro_forma tdo_descrizione_doc_pro_forma,\n"
           // The linked company of the type, else the one of the type for this customer.
           "if(tdo.dit_codice_collegato <> '' and tdo.cli_codice_collegato <> '', tdo.dit_codice_collegato, "
           "tdocoll.dit_codice) tdo_dit_codice_collegato, "
           "if(tdo.dit_codice_collegato <> '' and tdo.cli_codice_collegato <> '', tdo.cli_codice_collegato, "
           "tdocoll.cli_codice) tdo_cli_codice_collegato,\n";
}

QString colonne_articolo() {
    return "art.tum_codice tum_codice_base, art.descrizione1 art_descrizione1, art.descrizione2 art_descrizione2, " +
           per_lingua("art", "descrizione1_lingua", "art_descrizione1_lingua") + ", " +
           per_lingua("art", "descrizione2_lingua", "art_descrizione2_lingua") +
           ", art.tipo_articolo art_tipo_articolo, art.tub_codice art_tub_codice, "
           "art.pezzi_confezione art_pezzi_confezione, art.stampa_note_vendite art_stampa_note_vendite, "
           "art.note art_note, " +
           per_lingua("art", "note_lingua", "art_note_lingua") +
           ", art.peso_lordo art_peso_lordo, art.peso_netto art_peso_netto, art.volume art_volume, "
           "art.percentuale_oscillazione_cambio art_perc_oscillazione_cambio, art.stampa_lotti_consecutivi, "
           "if(x2x2.artp_codice <> '', artp.codice_alternativo, art.codice_alternativo) art_codice_alternativo, "
           "(select bar.codice_barre from bar where bar.art_codice = x2x2.art_codice and bar.codice_interno = 'si' "
           "order by bar.codice_barre limit 1) codice_barre, "
           // A subquery rather than a join: lists whose periods overlap must not double the rows.
           "(select lsa.prezzo from lsa where lsa.art_codice = x2x2.art_codice "
           "and lsa.tla_codice = :tla_codice_costo_standard "
           "and x1x1.data_documento between lsa.data_inizio and lsa.data_fine "
           "order by lsa.data_inizio desc limit 1) valore_costo_standard,\n"
           "tum.descrizione tum_descrizione, " +
           per_lingua("tum", "descrizione_lingua", "tum_descrizione") +
           ",\n"
           "tmr.descrizione tmr_descrizione, tni.nomenclatura nomenclatura_combinata, "
           "tiv_righe.percentuale tiv_righe_percentuale, tiv.richiesta_esenzione, tpe.descrizione tpe_descrizione, "
           "tpe.in_fattura, tmo.descrizione tmo_descrizione, tna.descrizione tna_descrizione, "
           "tsm_art.descrizione tsm_art_descrizione, tsm_art.percentuale_totale tsm_art_percentuale_totale, "
           "100 - coalesce(tsm_testata.percentuale_totale, 100) percentuale_sconto_finale,\n";
}

QString colonne_tabelle() {
    return "tsp.tipo tsp_tipo, tsp.descrizione tsp_descrizione, tsp.tipo_corriere tsp_tipo_corriere, " +
           per_lingua("tsp", "descrizione_lingua", "tsp_descrizione_lingua") +
           ", tsp.descrizione1 tsp_descrizione1, tsp.descrizione2 tsp_descrizione2, tsp.via tsp_via, tsp.cap tsp_cap, "
           "tsp.citta tsp_citta, tsp.provincia tsp_provincia, tsp.data_scadenza_durc tsp_data_scadenza_durc, " +
           per_lingua("tsp", "tipo_lingua", "tsp_tipo_lingua") + ",\n" + "tpo.descrizione tpo_descrizione, " +
           per_lingua("tpo", "descrizione_lingua", "tpo_descrizione_lingua") + ", tab.descrizione tab_descrizione, " +
           per_lingua("tab", "descrizione_lingua", "tab_descrizione_lingua") + ",\n";
}

QString colonne_nominativo() {
    return "nom.email_conoscenza_vendite nom_email_conoscenza_vendite, nom.lingua, tna_nom.codice_iso, "
           "tna_nom.notazione_americana, "
           "if(utn.codice_lingua <> '', utn.codice_lingua, nom.codice_lingua) codice_lingua,\n"
           "case x1x1.tipo_documento when 'preventivo' then " +
           prima_email({"e_mail_preventivi_clienti", "e_mail_vendite", "e_mail_amministrazione"}) +
           " when 'ordine' then " + prima_email({"e_mail_ordini_clienti", "e_mail_vendite", "e_mail_amministrazione"}) +
           " when 'bolla' then " + prima_email({"e_mail_vendite", "e_mail_amministrazione"}) +
           " when 'corrispettivo' then " + prima_email({"e_mail_vendite", "e_mail_amministrazione"}) +
           " when 'ddt' then " + prima_email({"e_mail_vendite", "e_mail_amministrazione"}) +
           " when 'ddt fornitori' then nom.e_mail_amministrazione else " +
           prima_email({"e_mail_fatture", "e_mail_vendite", "e_mail_amministrazione"}) + " end email,\n";
}

/// The order row that the row comes from, directly or through the delivery note it comes from, and the rates of its
/// currency; the origin of the rows of a deferred invoice.
QString colonne_origine() {
    const QString valuta = "ovr_origine.tva_codice <> ''";
    const QString data_ordine = "ovt_origine.data_documento";
    const QString data_cambio = "if(x2x2.documento_origine = 'ordine ven', ovt_origine.data_documento, "
                                "dvt_origine.data_documento)";
    return "ovr_origine.tva_codice tva_codice_oc, if(" + valuta + ", ovr_origine.prezzo, null) prezzo_oc, if(" +
           valuta +
           ", ovr_origine.percentuale_oscillazione_cambio, null) perc_oscillazione_cambio_oc, "
           "if(" +
           valuta +
           ", (select tvf.cambio from tvf where tvf.tva_codice = ovr_origine.tva_codice and tvf.data = " + data_cambio +
           "), null) cambio_documento_oscill_cambio, if(" + valuta +
           ", tva_origine.cambio_oscillazione_cambi, null) cambio_ordine_oscill_cambio_tva, "
           "if(" +
           valuta +
           ", (select tvf.cambio from tvf where tvf.tva_codice = ovr_origine.tva_codice and tvf.data = " + data_ordine +
           "), null) cambio_ordine_oscill_cambio,\n"
           "if(x1x1.tipo_documento = 'fattura differita', coalesce(dvr_origine.documento_origine, "
           "bvr_origine.documento_origine), null) fadv_documento_origine, "
           "if(x1x1.tipo_documento = 'fattura differita', coalesce(dvr_origine.doc_progressivo_origine, "
           "bvr_origine.doc_progressivo_origine), null) fadv_doc_progressivo_origine,\n";
}

/// The bank of the header, else the party's.
QString colonne_banca() {
    return "tba.codice_abi tba_codice_abi, tba.codice_cab tba_codice_cab, tba.iban tba_iban, tba.bic tba_bic, "
           "tba.cin tba_cin, tba.conto_corrente tba_conto_corrente,\n";
}

QString colonne_cliente() {
    QString colonne =
        "cli.importo_minimo_spedizione, cli.autorizzazione_email, cli.contatto cli_contatto, "
        "cli.stampa_codice_articolo_cliente, cli.dettaglio_righe_bolla_ddt, cli.note cli_note, "
        "cli.stampa_note cli_stampa_note, cli.tcd_codice_preventivi cli_tcd_codice_preventivi, "
        "cli.tcd_codice_ordini cli_tcd_codice_ordini, cli.tcd_codice_bolle cli_tcd_codice_bolle, "
        "cli.tcd_codice_ddt cli_tcd_codice_ddt, cli.tcd_codice_fatture cli_tcd_codice_fatture, "
        "cli.tcd_codice_note_credito cli_tcd_codice_note_credito, cli.raggruppamento_fattura, "
        "cli.codice_assegnato_cliente, cli.riepilogo_conai, cli.stampa_prezzo_netto, "
        "cli.stampa_prezzo_netto_tsm_codice, cli.valori_in_bolla, cli.tzo_codice cli_tzo_codice, "
        "cli.nom_codice_raggruppamento, cli.tps_codice cli_tps_codice, cli.tar_codice, "
        "tar.descrizione cli_tar_descrizione,\n"
        "arcl.codice_articolo_cliente arc_codice_articolo_cliente, "
        "arcl.descrizione_articolo_cliente arc_descrizione_art_cli, arcl.codice_barre arc_codice_barre,\n"
        "ind.partita_iva ind_partita_iva, ind.telefono telefono_destinazione, "
        "ind.telefono_01 telefono_01_destinazione, ind.cellulare cellulare_destinazione, ind.fax fax_destinazione, "
        "ind.cointestatario, ind.codice_fiscale codice_fiscale_cointestatario,\n";
    colonne += colonne_banca();
    // The bank of the header, else the customer's; the header's own ABI code keeps the customer's details out.
    colonne += "if(x1x1.codice_abi <> '', x1x1.codice_abi, cli.codice_abi) codice_abi, "
               "if(x1x1.codice_cab <> '', x1x1.codice_cab, cli.codice_cab) codice_cab";
    for (const char* colonna : {"cin", "conto_corrente", "iban", "bic"})
        colonne += QString(", if(x1x1.%1 <> '', x1x1.%1, if(x1x1.codice_abi <> '', '', cli.%1)) %1").arg(colonna);
    colonne += ",\n"
               "concat('vs. rif. n. ', lti.numero_registrazione_cliente, ' del ', "
               "date_format(lti.data_registrazione, '%d-%m-%Y'), ' ns. rif. n. ', lti.numero_registrazione, "
               "' del ', date_format(lti.data_registrazione, '%d/%m/%Y')) descrizione_esenzione_iva, "
               "concat('protocollo dich. intento ', lti.protocollo_dichiarazione, ' ', lti.progressivo_dichiarazione) "
               "descrizione_lettera_intento, "
               // A subquery on the customer alone, which the server computes once per customer, not once per row.
               "(select saldo.importo_saldo + F_FIDO_FATTURARE(saldo.cfg_codice) from cfg saldo "
               "where saldo.cfg_tipo = 'C' and saldo.cfg_codice = x1x1.cli_codice) importo_saldo_cliente\n";
    return colonne;
}

/// The customer's columns with fixed values, for a party that is not a customer.
QString colonne_non_cliente(bool fornitore) {
    QString colonne = "0 importo_minimo_spedizione, '' autorizzazione_email, '' cli_contatto, "
                      "'' stampa_codice_articolo_cliente, '' dettaglio_righe_bolla_ddt, ";
    colonne += fornitore ? "frn.note cli_note, frn.stampa_note cli_stampa_note, " : "'' cli_note, '' cli_stampa_note, ";
    colonne += "'' cli_tcd_codice_preventivi, '' cli_tcd_codice_ordini, '' cli_tcd_codice_bolle, "
               "'' cli_tcd_codice_ddt, '' cli_tcd_codice_fatture, '' cli_tcd_codice_note_credito, "
               "'' raggruppamento_fattura, '' codice_assegnato_cliente, '' riepilogo_conai, '' stampa_prezzo_netto, "
               "'' stampa_prezzo_netto_tsm_codice, '' valori_in_bolla, '' cli_tzo_codice, "
               "'' nom_codice_raggruppamento, '' cli_tps_codice, '' cli_tar_codice, '' cli_tar_descrizione,\n";
    colonne += fornitore ? "arf.codice_articolo_fornitore arc_codice_articolo_cliente, "
                           "arf.descrizione_articolo_fornitore arc_descrizione_art_cli, "
                         : "'' arc_codice_articolo_cliente, '' arc_descrizione_art_cli, ";
    colonne += "'' arc_codice_barre,\n"
               "'' ind_partita_iva, '' telefono_destinazione, '' telefono_01_destinazione, "
               "'' cellulare_destinazione, '' fax_destinazione, 'no' cointestatario, "
               "'' codice_fiscale_cointestatario,\n";
    colonne += fornitore ? "'' tba_codice_abi, '' tba_codice_cab, '' tba_iban, '' tba_bic, '' tba_cin, "
                           "'' tba_conto_corrente,\n"
                         : colonne_banca();
    colonne += "'' codice_abi, '' codice_cab, '' cin, '' conto_corrente, '' iban, '' bic, "
               "'' descrizione_esenzione_iva, '' descrizione_lettera_intento, 0 importo_saldo_cliente\n";
    return colonne;
}

QString join_tabelle(const tipo_stampa_vendita& tipo) {
    QString join =
        "inner join arc.utn utn on utn.codice = :utn_codice\n"
        "inner join x1x1 on x1x1.progressivo = x2x2.progressivo\n"
        "inner join tdo on tdo.codice = x1x1.tdo_codice\n"
        "left join tag on tag.codice = x1x1.tag_codice\n"
        "left join tpe on tpe.codice = x1x1.tpe_codice\n"
        "left join tab on tab.codice = x1x1.tab_codice\n"
        "left join tpo on tpo.codice = x1x1.tpo_codice\n"
        "left join tsp on tsp.codice = x1x1.tsp_codice\n"
        "left join tmo on tmo.codice = x1x1.tmo_codice\n"
        "left join tiv on tiv.codice = x1x1.tiv_codice\n"
        "left join art on art.codice = x2x2.art_codice\n"
        "left join tum on tum.codice = x2x2.tum_codice\n"
        "left join tsm tsm_testata on tsm_testata.codice = x1x1.tsm_codice_sconto\n"
        "left join tsm tsm_art on tsm_art.codice = x2x2.tsm_codice_art\n"
        "left join tsm on tsm.codice = x2x2.tsm_codice\n"
        "inner join nom on nom.codice = x1x1.cli_codice\n"
        "inner join tna tna_nom on tna_nom.codice = nom.tna_codice\n"
        "left join tdocoll on tdocoll.tdo_codice = x1x1.tdo_codice and tdocoll.cli_codice = x1x1.cli_codice\n"
        "left join artp on artp.codice = x2x2.artp_codice\n";
    if (tipo.per_fornitori())
        join += "inner join frn on frn.codice = x1x1.cli_codice\n"
                "left join arf on arf.frn_codice = x1x1.cli_codice and arf.art_codice = x2x2.art_codice\n";
    else if (tipo.per_nominativi())
        join += "left join cli on cli.codice = x1x1.cli_codice\n";
    else
        join += "inner join cli on cli.codice = x1x1.cli_codice\n"
                "left join ind on ind.cli_codice = x1x1.cli_codice and ind.indirizzo = x1x1.indirizzo\n"
                "left join arcl on arcl.cli_codice = x1x1.cli_codice and arcl.art_codice = x2x2.art_codice\n"
                "inner join cfg on cfg.cfg_tipo = 'C' and cfg.cfg_codice = x1x1.cli_codice\n"
                "left join tar on tar.codice = cli.tar_codice\n";
    join += "left join tna on tna.codice = x1x1.tna_codice\n"
            "left join tni on tni.codice = art.tni_codice\n"
            "left join tmr on tmr.codice = art.tmr_codice\n"
            "left join tiv tiv_righe on tiv_righe.codice = x2x2.tiv_codice\n";
    if (!tipo.per_fornitori())
        join += "left join lti on lti.progressivo = x1x1.lti_progressivo\n"
                "left join tba on tba.codice = if(x1x1.tba_codice <> '', x1x1.tba_codice, cli.tba_codice)\n";
    // Where the row comes from: an order row, or a delivery note's row and the order row that one comes from.
    join += "left join dvr dvr_origine on x2x2.documento_origine = 'ddt ven' "
            "and dvr_origine.progressivo = x2x2.doc_progressivo_origine "
            "and dvr_origine.riga = x2x2.doc_riga_origine\n"
            "left join dvt dvt_origine on dvt_origine.progressivo = dvr_origine.progressivo\n"
            "left join bvr bvr_origine on x2x2.documento_origine = 'bolla ven' "
            "and bvr_origine.progressivo = x2x2.doc_progressivo_origine "
            "and bvr_origine.riga = x2x2.doc_riga_origine\n"
            "left join ovr ovr_origine on ovr_origine.progressivo = if(x2x2.documento_origine = 'ordine ven', "
            "x2x2.doc_progressivo_origine, if(dvr_origine.documento_origine = 'ordine ven', "
            "dvr_origine.doc_progressivo_origine, null)) "
            "and ovr_origine.riga = if(x2x2.documento_origine = 'ordine ven', x2x2.doc_riga_origine, "
            "dvr_origine.doc_riga_origine)\n"
            "left join ovt ovt_origine on ovt_origine.progressivo = ovr_origine.progressivo\n"
            "left join tva tva_origine on tva_origine.codice = ovr_origine.tva_codice\n";
    return join;
}

} // namespace

QString TSTAVEN::tabelle_del_tipo(QString testo) const {
    return testo.replace("x1x1", tipo->testata()).replace("x2x2", tipo->righe()).replace("x3x3", tipo->righe_iva());
}

void TSTAVEN::componi_selezione() {
    selezione = {};
    sql::Values& valori = selezione.valori;
    valori = {{"utn_codice", sessione.utente_corrente},
              {"tla_codice_costo_standard", ARC.dit["tla_codice_costo_standard"].text()}};

    QString colonne = "select " + colonne_testata(*tipo) + colonne_riga() + colonne_tipo_documento() +
                      colonne_articolo() + colonne_tabelle() + colonne_nominativo() + colonne_origine();
    if (tipo->per_fornitori() || tipo->per_nominativi())
        colonne += colonne_non_cliente(tipo->per_fornitori());
    else
        colonne += colonne_cliente();
    selezione.select = tabelle_del_tipo(colonne);
    selezione.from = tabelle_del_tipo("from x2x2 x2x2\n" + join_tabelle(*tipo));

    QString where;
    if (progressivo_passato != 0) {
        where = "where x1x1.progressivo = :progressivo\n";
        valori.emplace_back("progressivo", progressivo_passato);
    } else {
        where = "where x1x1.tipo_documento = :tipo_documento\n" + condizioni_intervalli(valori);
        valori.emplace_back("tipo_documento", tipo->tipo_documento);
    }
    where += "and tdo.fattura_professionisti = :fattura_professionisti\n";
    valori.emplace_back("fattura_professionisti", fattura_professionisti);
    // A name that is no customer has not authorised mail.
    if (!tipo->per_fornitori() && !v_autorizzazione_email.checked())
        where += "and coalesce(cli.autorizzazione_email, 'no') = 'no'\n";
    if (tipo->preventivo_od_ordine()) {
        where += "and x2x2.situazione <> 'annullato'\n";
        if (v_stampa_cliente.checked())
            where += "and (tdo.richiesta_accettazione = 'no' or "
                     "(tdo.richiesta_accettazione = 'si' and x1x1.accettato = 'si'))\n";
    } else if (v_tipo_stampa.index() == 1) {
        where += "and x1x1.situazione <> 'inserito'\n";
    } else {
        where += "and x1x1.ese_codice = :ese_codice and x1x1.situazione = 'inserito'\n";
        valori.emplace_back("ese_codice", sessione.esercizio_corrente);
    }
    where += v_fattura_conto_vendita.checked() ? "and x1x1.fattura_conto_vendita = 'si'\n"
                                               : "and x1x1.fattura_conto_vendita <> 'si'\n";
    if (!v_nom_codice_raggruppamento.text().isEmpty() && !tipo->per_nominativi()) {
        where += "and cli.nom_codice_raggruppamento = :nom_codice_raggruppamento\n";
        valori.emplace_back("nom_codice_raggruppamento", v_nom_codice_raggruppamento.text());
    }
    if (!v_tiv_codice.text().isEmpty()) {
        where += "and exists(select id from x3x3 where x3x3.tiv_codice = :tiv_codice "
                 "and x3x3.progressivo = x1x1.progressivo)\n";
        valori.emplace_back("tiv_codice", v_tiv_codice.text());
    }
    if (tipo->fattura())
        where += "and x2x2.no_fattura <> 'si'\n";
    else if ((tipo->tipo_documento == "bolla" || tipo->tipo_documento == "ddt") &&
             stampa_ddt_articoli_non_fiscali == "no")
        // A row whose article is gone is no non-fiscal article.
        where += "and (coalesce(art.tipo_articolo, '') <> 'non fiscale' or x2x2.art_codice = '')\n";
    selezione.where = tabelle_del_tipo(where) + condizioni_filtri(valori);

    const QString chiavi = tabelle_del_tipo("x1x1.data_documento, x1x1.serie_documento, x1x1.numero_documento, "
                                            "x1x1.progressivo, x2x2.sequenza, x2x2.riga");
    const QString per = v_ordinamento_numerazione.text();
    selezione.order = "order by " +
                      (per == "descrizione cliente" ? "nom.descrizione1, "
                       : per == "codice cliente"    ? "nom.codice, "
                                                    : QString()) +
                      chiavi;
}

QString TSTAVEN::condizioni_filtri(sql::Values& valori) const {
    const auto aggiungi = [&](archivio_filtro archivio, const selezione_archivio& scelta, bool obsoleti) {
        opzioni_filtro opzioni{.escludi_obsoleti = obsoleti && scelta.escludi_obsoleti()};
        for (const auto& [nome, valore] : valori)
            opzioni.nomi_occupati += nome;
        const condizioni_filtro scritte = condizioni(archivio, scelta, opzioni);
        sessione.filtri.*zt::tabella(archivio).descrizione = scritte.descrizione;
        valori.insert(valori.end(), scritte.valori.begin(), scritte.valori.end());
        return scritte.righe.isEmpty() ? QString() : scritte.righe.join("\n") + "\n";
    };
    if (tipo->per_fornitori())
        return aggiungi(archivio_filtro::fornitori, selezione_frn, true);
    QString righe = tipo->per_nominativi() ? aggiungi(archivio_filtro::nominativi, selezione_nom, true)
                                           : aggiungi(archivio_filtro::clienti, selezione_cli, true);
    return righe + aggiungi(archivio_filtro::agenti, selezione_tag, false);
}

void TSTAVEN::apri_selezione() {
    query.close();
    query.set_sql(selezione.testo());
    query.bind_named(selezione.valori);
    query.open();
}

} // namespace zt
