#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"

#include "core/arc.h"
#include "core/contatori.h"
#include "core/importi.h"
#include "documents/comuni_documenti.h"
#include "documents/postings/analitica_piede.h"

namespace zt {

namespace {

bool dato(const QString& valore) {
    return !valore.isEmpty();
}

/// The kinds whose "evaso" header moves the goods at once.
bool muove_merce(const QString& tipo_documento) {
    return tipo_documento == "bolla" || tipo_documento == "corrispettivo" || tipo_documento.startsWith("ddt") ||
           tipo_documento == "fattura accompagnatoria" || tipo_documento == "fattura immediata" ||
           tipo_documento == "nota credito";
}

} // namespace

tdocven::tdocven(TMyConnection_zt& arcdit)
    : arcdit(arcdit), spesco(arcdit, ARC.dit),
      totven([this](TMyConnection_zt& connessione,
                    const riga_agevolata& riga) { scrivi_riga_agevolata(connessione, riga); },
             scrivi_analitica_piede),
      cerca_prezzi(arcdit), movmag(arcdit) {
    tipo_movimento.clear();
    // The customer's conditions are read once for each document.
    cerca_prezzi.ricorda_cliente();
    query_tag.set_sql("select prezzo_netto_sconti, tma_codice from tag where codice = :codice");
    query_conti.set_sql(
        "select case when cpvtdo.gen_codice is null or cpvtdo.gen_codice = '' then cpv.gen_codice "
        "else cpvtdo.gen_codice end gen_codice, "
        "case when cpvtdo.gen_codice_omaggi is null or cpvtdo.gen_codice_omaggi = '' then cpv.gen_codice_omaggi "
        "else cpvtdo.gen_codice_omaggi end gen_codice_omaggi, "
        "case when cpvtdo.gen_codice_sconti is null or cpvtdo.gen_codice_sconti = '' then cpv.gen_codice_sconti "
        "else cpvtdo.gen_codice_sconti end gen_codice_sconti "
        "from cpv left join cpvtdo on cpvtdo.id_cpv = cpv.id and cpvtdo.tdo_codice = :tdo_codice "
        "where cpv.tcc_codice = :tcc_codice and cpv.tca_codice = :tca_codice");
    // What a row and a kit's component read of their article, with its VAT code for the customer's category, and
    // what the price search reads of it, so that the search does not read it again.
    query_art.set_sql(lettura_articolo_vendita(
        ", a.descrizione1, a.descrizione2, a.kit, a.tipo_vendita, a.tum_codice, a.tum_codice_vendite, "
        "a.tiv_codice_vendite, a.tiv_codice_vendite_dettaglio, a.tca_codice, a.tp2_codice, arttiv.id id_arttiv, "
        "arttiv.tiv_codice tiv_codice_categoria, arttiv.prioritario",
        " left join arttiv on arttiv.art_codice = a.codice and arttiv.tivart_codice = :tivart_codice"));
    query_art.set_prepared(true);
    // A row reads nothing next that the server gives it but its id.
    query_righe.set_read_back({"id"});
    query_tdo.set_sql("select tdo.*, tmo.tmo_codice_collegato tmo_codice_collegato_tmo, "
                      "tmo.tma_codice_collegato tma_codice_collegato_tmo from tdo "
                      "left join tmo on tmo.codice = tdo.tmo_codice where tdo.codice = :codice");
}

tdocven::~tdocven() = default;

void tdocven::prepara_tipo_documento(bool rileggi) {
    if (rileggi || !query_tdo.is_open() || query_tdo.param("codice").text() != tdo_codice)
        query_tdo.open(tdo_codice);
    famiglia = famiglia_vendita(query_tdo["tipo_documento"].text());
    if (famiglia_preparata == famiglia.testata)
        return;
    query_testata.set_sql("select * from " + famiglia.testata + " where progressivo = :progressivo");
    query_righe.set_sql("select * from " + famiglia.righe + " where progressivo = :progressivo and riga = :riga");
    famiglia_preparata = famiglia.testata;
}

void tdocven::leggi_parte(const QString& codice) {
    if (cfg_tipo == "F") {
        query_parte.set_sql("select frn.*, nom.tva_codice tva_codice_nom, nom.tna_codice_legale, tla.iva_inclusa "
                            "from frn inner join nom on nom.codice = frn.codice "
                            "inner join tla on tla.codice = frn.tla_codice where frn.codice = :codice");
        query_indirizzo.set_sql("select * from inf where frn_codice = :codice and indirizzo = :indirizzo");
    } else {
        query_parte.set_sql("select cli.*, nom.tva_codice tva_codice_nom, nom.tna_codice_legale, tlv.iva_inclusa, "
                            "svf.importo_spese from cli inner join nom on nom.codice = cli.codice "
                            "inner join tlv on tlv.codice = cli.tlv_codice "
                            "left join svf on svf.cli_codice = cli.codice where cli.codice = :codice");
        query_indirizzo.set_sql("select * from ind where cli_codice = :codice and indirizzo = :indirizzo");
    }
    query_parte.open(codice);
}

void tdocven::crea_testata() {
    prepara_tipo_documento(true);
    query_tag.close();
    percentuali_iva.clear();
    cerca_prezzi.dimentica_cliente();
    importo_totale_documento = importo_totale;
    const bool cliente = cfg_tipo != "F";
    const sql::Record tdo = query_tdo;
    const QString tipo_documento = tdo["tipo_documento"].text();

    leggi_parte(cli_codice);
    const sql::Record parte = query_parte;
    auto& t = query_testata;
    t.param("progressivo") = 0;
    t.open();
    t.append();
    t["cli_codice"] = cli_codice;

    progressivo =
        setta_valore_generatore(arcdit, famiglia.testata + "_progressivo", ditta_della_connessione(arcdit.database()));
    t["progressivo"] = progressivo;
    t.param("progressivo") = progressivo;

    assegna_tipo_testata(tdo);
    assegna_ritenuta(tdo);
    assegna_date_e_banca(tdo);

    if (dato(gestione_alimentari))
        t["gestione_alimentari"] = gestione_alimentari;
    else
        t["gestione_alimentari"] =
            ARC.dit["gestione_alimentari"] == "si" && parte["escluso_gestione_alimentari"] == "no" ? "si" : "no";

    numera_testata();

    if (cliente)
        assegna_condizioni_cliente(parte);

    t["tva_codice"] = dato(tva_codice) ? tva_codice : parte["tva_codice_nom"].text();
    t["cambio"] = tva_cambio != 0 ? tva_cambio : cambio_valuta(t["tva_codice"].text(), data_documento);

    t["riferimento"] = riferimento;
    if (const auto data = Date::parse(data_riferimento); data && !data->empty())
        t["data_riferimento"] = *data;

    if (cliente)
        assegna_dati_cliente();

    t["nostro_riferimento"] = nostro_riferimento;
    t["tcd_codice_apertura"] = tdo["tcd_codice_inizio"].text();
    t["tcd_codice_chiusura"] = tdo["tcd_codice_fine"].text();

    assegna_trasporto(parte);

    t["ese_codice"] = sessione.esercizio_corrente;
    t["cms_codice"] = cms_codice;
    t["tipologia"] = tipologia;
    t["indirizzo"] = indirizzo;
    assegna_indirizzo_consegna();
    if (cliente)
        assegna_esenzione_testata();

    assegna_campi_liberi_testata();
    assegna_situazione_e_spese(tipo_documento, parte);

    // The insert gives the header back as stored.
    t.post();

    crea_movimento_testata();
    prepara_righe_documento();
}

void tdocven::assegna_tipo_testata(const sql::Record& tdo) {
    auto& t = query_testata;
    t["tdo_codice"] = tdo_codice;
    t["tipo_documento"] = tdo["tipo_documento"].text();
    t["tmo_codice"] = dato(tmo_codice) ? tmo_codice : tdo["tmo_codice"].text();
    t["tma_codice"] = dato(tma_codice) ? tma_codice : tdo["tma_codice"].text();
    t["tco_codice"] = tdo["tco_codice"].text();
    if (const QString differite = tdo["tdo_codice_differite"].text(); dato(differite)) {
        const QString tco = arcdit.value("select tco_codice from tdo where codice = :codice", differite).text();
        if (dato(tco))
            t["tco_codice"] = tco;
    }
    t["tdo_codice_differite"] = tdo["tdo_codice_differite"].text();
    t["tmo_codice_collegato"] =
        dato(tmo_codice_collegato) ? tmo_codice_collegato : tdo["tmo_codice_collegato_tmo"].text();
    t["iva_bloccata"] = tdo["iva_bloccata"].text();
    t["tma_codice_collegato"] =
        dato(tma_codice_collegato) ? tma_codice_collegato : tdo["tma_codice_collegato_tmo"].text();

    t["data_documento"] = data_documento;
    serie_documento = tdo["numerazione"].text();
    t["serie_documento"] = serie_documento;
}

void tdocven::assegna_ritenuta(const sql::Record& tdo) {
    auto& t = query_testata;
    t["fattura_professionisti"] = tdo["fattura_professionisti"].text();
    if (tdo["fattura_professionisti"] == "si")
        t["tpe_codice"] = ARC.dit["tpe_codice"].text();
    t["gen_codice_ritenuta"] = ARC.dit["gen_codice_ritenuta_acconto"].text();
    if (ritenuta_manuale == "si" && importo_ritenuta != 0) {
        t["ritenuta_manuale"] = ritenuta_manuale;
        t["importo_ritenuta"] = importo_ritenuta;
    }
}

void tdocven::assegna_date_e_banca(const sql::Record& tdo) {
    auto& t = query_testata;
    if (!data_consegna.empty())
        t["data_consegna"] = data_consegna;
    else if (tdo["tipo_documento"] == "ordine" && tdo["giorni_consegna_ordini"].integer() != 0)
        t["data_consegna"] = data_documento + tdo["giorni_consegna_ordini"].integer();
    if (!data_validita.empty())
        t["data_validita"] = data_validita;

    const std::pair<const char*, const QString*> bancari[] = {{"cen_codice", &cen_codice_testata},
                                                              {"tba_codice", &tba_codice},
                                                              {"conto_corrente", &conto_corrente},
                                                              {"cin", &cin},
                                                              {"iban", &iban},
                                                              {"bic", &bic}};
    for (const auto& [campo, valore] : bancari)
        if (dato(*valore))
            t[campo] = *valore;
}

void tdocven::assegna_condizioni_cliente(const sql::Record& parte) {
    auto& t = query_testata;
    t["tlv_codice"] = dato(tlv_codice) ? tlv_codice : parte["tlv_codice"].text();
    t["cli_codice_fatturazione"] =
        dato(cli_codice_fatturazione) ? cli_codice_fatturazione : parte["cli_codice_fatturazione"].text();
    if (dato(listino_con_iva))
        t["listino_con_iva"] = listino_con_iva;
    else if (t["tipo_documento"] != "preventivo nominativi")
        t["listino_con_iva"] = parte["iva_inclusa"].text();
    else
        t["listino_con_iva"] =
            arcdit.value("select iva_inclusa from tlv where codice = :codice", t["tlv_codice"]).text();
    t["tpa_codice"] = dato(tpa_codice) ? tpa_codice : parte["tpa_codice"].text();
    t["importo_incassato"] = importo_incassato;
    t["tsm_codice"] = dato(tsm_codice_sconto_cassa)
                          ? tsm_codice_sconto_cassa
                          : arcdit.value("select tsm_codice from tpa where codice = :codice", t["tpa_codice"]).text();
}

void tdocven::assegna_trasporto(const sql::Record& parte) {
    auto& t = query_testata;
    t["tpo_codice"] = dato(tpo_codice) ? tpo_codice : parte["tpo_codice"].text();
    t["tsp_codice"] = dato(tsp_codice) ? tsp_codice : parte["tsp_codice"].text();
    if (const auto porto = arcdit.select("select addebito from tpo where codice = :codice", t["tpo_codice"]);
        !porto.empty()) {
        const QString spedizione = arcdit.value("select tipo from tsp where codice = :codice", t["tsp_codice"]).text();
        t["addebito_spese_trasporto"] = spedizione == "destinatario" ? QString("no") : porto["addebito"].text();
    }
}

void tdocven::assegna_esenzione_testata() {
    auto& t = query_testata;
    if (lti_progressivo != 0 || dato(tiv_codice_testata)) {
        t["lti_progressivo"] = lti_progressivo;
        t["tiv_codice"] = tiv_codice_testata;
    } else {
        dicint.assegna_tiv_codice(0, t);
    }
}

void tdocven::assegna_campi_liberi_testata() {
    auto& t = query_testata;
    t["pnr_progressivo"] = pnr_progressivo;
    t["id_sdi_integrazione"] = id_sdi_integrazione;
    t["percentuale_ecobonus"] = percentuale_ecobonus;
    t["peso_lordo"] = peso_lordo;
    t["peso_netto"] = peso_netto;
    t["note"] = note;
    t["id_ecommerce"] = id_ecommerce;
    t["id_origine"] = id_origine;
    t["id_vtiger"] = id_vtiger;
    t["codice_ecommerce"] = codice_ecommerce;
    t["contatto_commerciale"] = contatto_commerciale;
    for (const auto& [campo, valore] : {std::pair{"data_inizio_conteggio", data_inizio_conteggio},
                                        std::pair{"data_competenza_iva", data_competenza_iva},
                                        std::pair{"data_inizio_trasporto", data_inizio_trasporto}})
        if (!valore.empty())
            t[campo] = valore;
    t["ora_inizio_trasporto"] = ora_inizio_trasporto;
    t["minuto_inizio_trasporto"] = minuto_inizio_trasporto;
}

void tdocven::assegna_situazione_e_spese(const QString& tipo_documento, const sql::Record& parte) {
    auto& t = query_testata;
    if (dato(situazione)) {
        t["situazione"] = situazione;
        if (situazione == "evaso" && muove_merce(tipo_documento))
            crea_movmag = true;
    }

    spesco.p_tabella = &t;
    spesco.assegna();

    if (tipo_documento == "fattura differita")
        for (const char* campo : {"tlv_codice", "tsp_codice", "tpo_codice", "tst_codice"})
            t[campo] = QString();

    t["intra"] = arcdit.value("select intra from tna where codice = :codice", parte["tna_codice_legale"]).text();
    if (t["intra"].text().isEmpty())
        t["intra"] = "no";
}

void tdocven::prepara_righe_documento() {
    const auto& t = query_testata;
    ++documenti_scritti;
    riga = 0;
    progressivo_riga = progressivo;
    riga_fissa = false;
    riga_esistente = 0;
    static_cast<proprieta_testata&>(*this) = {};
    tmo_codice = t["tmo_codice"].text();
    tma_codice = t["tma_codice"].text();
    tmo_codice_collegato = t["tmo_codice_collegato"].text();
    tma_codice_collegato = t["tma_codice_collegato"].text();
}

void tdocven::numera_testata() {
    auto& t = query_testata;
    if (salta_numerazione == "ni") {
        t["numero_documento"] = numero_documento;
    } else if (salta_numerazione != "si") {
        const bool avvisi = !sessione.schedulato && avviso_numerazione != "no";
        const contatore_documenti contatore{
            .tipo = famiglia.numeratore, .serie = serie_documento, .data = data_documento};
        double proposta = numero_documento;
        for (;;) {
            proposta = assegna_numerazione(arcdit, contatore, proposta, {.aggiorna = true, .avvisi = avvisi});
            t["numero_documento"] = proposta;
            if (!esistenza_documento({.tabella = famiglia.testata,
                                      .serie = serie_documento,
                                      .data = data_documento,
                                      .numero = proposta,
                                      .progressivo = progressivo,
                                      .connessione = &arcdit}))
                break;
            proposta = 0;
        }
    }
    numero_documento_assegnato = t["numero_documento"].number();
}

void tdocven::assegna_dati_cliente() {
    auto& t = query_testata;
    const sql::Record parte = query_parte;

    t["tag_codice"] = dato(tag_codice) ? tag_codice : parte["tag_codice"].text();
    t["tag_codice_ca"] = tag_codice_ca;
    if (t["tma_codice"].text().isEmpty() && dato(t["tmo_codice"].text()) && leggi_agente(t["tag_codice"].text()) &&
        dato(query_tag["tma_codice"].text()))
        t["tma_codice"] = query_tag["tma_codice"].text();

    t["addebito_spese_fattura"] = parte["addebito_spese_fattura"].text();
    t["importo_bollo"] = importo_bollo;
    t["importo_spese_incasso"] = importo_spese_incasso;
    t["importo_spese_trasporto"] = importo_spese_trasporto;
    t["importo_spese_extra"] = importo_spese_extra;
    const struct {
        const char* campo;
        const char* importo;
        const QString& proprieta;
    } manuali[] = {{"spese_manuali_trasporto", "importo_spese_trasporto", spese_manuali_trasporto},
                   {"spese_manuali_incasso", "importo_spese_incasso", spese_manuali_incasso},
                   {"spese_manuali_bollo", "importo_bollo", spese_manuali_bollo}};
    for (const auto& m : manuali) {
        t[m.campo] = t[m.importo].number() != 0 ? QString("si")
                     : dato(m.proprieta)        ? m.proprieta
                                                : parte[m.campo].text();
        if (t[m.campo] == "si")
            t["addebito_spese_fattura"] = "si";
    }
    if (t["importo_spese_extra"].number() == 0)
        t["importo_spese_extra"] = parte["importo_spese"].number();
    t["tst_codice"] = parte["tst_codice"].text();

    if (dato(iva_sospensione))
        t["iva_sospensione"] = iva_sospensione;
    else
        t["iva_sospensione"] = ARC.dit["iva_sospensione"] != "si" ? parte["iva_sospensione"].text() : QString("si");
    if (t["iva_sospensione"] == "si")
        escludi_tco_tna_iva_sospensione(t, t["cli_codice"].text());

    if (tsm_percentuale_sconto != 0) {
        if (const QString codice = tsm_codice_percentuale(arcdit, tsm_percentuale_sconto); dato(codice))
            t["tsm_codice_sconto"] = codice;
    } else {
        t["tsm_codice_sconto"] = dato(tsm_codice_sconto) ? tsm_codice_sconto : parte["tsm_codice_finale"].text();
    }

    t["importo_sconto"] = importo_sconto;
    t["codice_cup"] = codice_cup;
    t["codice_cig"] = codice_cig;
    if (dato(codice_abi))
        t["codice_abi"] = codice_abi;
    if (dato(codice_cab))
        t["codice_cab"] = codice_cab;
    t["tcc_codice"] = tcc_codice;
}

void tdocven::assegna_indirizzo_consegna() {
    auto& t = query_testata;
    const bool cliente = cfg_tipo != "F";
    const auto copia_indirizzo_consegna = [&](const sql::Record& da) {
        for (const char* campo : {"descrizione1", "descrizione2", "via", "cap", "citta", "provincia", "tna_codice"})
            t[campo] = da[campo].text();
        if (cliente)
            t["via_01"] = da["via_01"].text();
    };

    if (dato(indirizzo)) {
        if (query_indirizzo.open(cli_codice, indirizzo)) {
            t["indirizzo"] = query_indirizzo["indirizzo"].text();
            copia_indirizzo_consegna(query_indirizzo);
        }
        return;
    }
    if (dato(via)) {
        const std::pair<const char*, const QString*> campi[] = {{"descrizione1", &descrizione1},
                                                                {"descrizione2", &descrizione2},
                                                                {"via", &via},
                                                                {"cap", &cap},
                                                                {"citta", &citta},
                                                                {"tna_codice", &tna_codice},
                                                                {"provincia", &provincia}};
        for (const auto& [campo, valore] : campi)
            t[campo] = *valore;
        if (cliente)
            t["via_01"] = via_01;
        return;
    }
    const QString tipo_documento = t["tipo_documento"].text();
    if (tipo_documento == "ddt fornitori" || tipo_documento == "fattura differita")
        return;
    const QString codice_parte = query_parte["codice"].text();
    TMyQuery_zt ind{arcdit, "select * from ind where cli_codice = :codice and indirizzo = :indirizzo"};
    for (const QString& codice : {query_parte["ind_codice"].text(), codice_parte}) {
        if (ind.open(codice_parte, codice) && ind["obsoleto"] == "no") {
            t["indirizzo"] = ind["indirizzo"].text();
            copia_indirizzo_consegna(ind);
            return;
        }
    }
}

void tdocven::crea_movimento_testata() {
    const auto& t = query_testata;
    if (!crea_movmag || t["tmo_codice"].text().isEmpty() || t["tma_codice"].text().isEmpty())
        return;
    const QString tipo_documento = t["tipo_documento"].text();
    movmag.tmo_codice = t["tmo_codice"].text();
    movmag.tma_codice = t["tma_codice"].text();
    movmag.tmo_codice_collegato = t["tmo_codice_collegato"].text();
    movmag.tma_codice_collegato = t["tma_codice_collegato"].text();
    movmag.data_registrazione = t["data_documento"].date();
    movmag.numero_documento = t["numero_documento"].number();
    movmag.serie_documento = t["serie_documento"].text();
    movmag.data_documento = t["data_documento"].date();
    movmag.cfg_tipo = cfg_tipo == "F" ? "F" : "C";
    movmag.cfg_codice = t["cli_codice"].text();
    movmag.ese_codice = sessione.esercizio_corrente;
    movmag.tva_codice = t["tva_codice"].text();
    movmag.cambio = t["cambio"].number();
    movmag.tipo_documento = tipo_documento.startsWith("fattura") ? QString("fattura") : tipo_documento;
    movmag.documento_origine = tipo_documento + " ven";
    movmag.doc_progressivo_origine = progressivo;
    movmag.progressivo_collegato = 0;
    movmag.descrizione.clear();
    movmag.opt_progressivo = movmag.olt_progressivo = movmag.progressivo_collegato_dsb = 0;
    movmag.doc_riga_origine = movmag.doc_riga_dettaglio_origine = movmag.doc_riga_dettaglio_ult_origine = 0;
    movmag.progressivo = 0;
    movmag.crea_mmt();
    progressivo_mmr = movmag.progressivo_mmt;
    riga_mmr = 0;
}

} // namespace zt
