#include "documents/ZZCREA_DOCUMENTI_VENDITA/anagrafiche.h"

#include "core/arc.h"
#include "core/messaggi.h"
#include "core/sessione.h"
#include "documents/ZZCONTROLLO_CF_PI.h"

namespace zt {
namespace {

using valori = std::vector<std::pair<const char*, QString>>;

/// Writes each value; with `solo_dati`, only those that are not empty.
void assegna(sql::Dataset& riga, const valori& campi, bool solo_dati) {
    for (const auto& [campo, valore] : campi)
        if (!solo_dati || !valore.isEmpty())
            riga[campo] = valore;
}

/// The company's default for a column of an archive: `predefinito("tlv_codice", "cli")` is the setting
/// `tlv_codice_cli`.
QString predefinito(const QString& colonna, const char* archivio) {
    return ARC.dit[colonna + "_" + archivio].text();
}

QString primo_non_vuoto(std::initializer_list<QString> testi) {
    for (const QString& testo : testi)
        if (!testo.isEmpty())
            return testo;
    return {};
}

} // namespace

anagrafiche_importate::anagrafiche_importate(TMyConnection_zt& arcsor, TMyConnection_zt& arcdit, avviso avvisa,
                                             bool analisi)
    : arcsor(arcsor), arcdit(arcdit), avvisa(std::move(avvisa)), analisi(analisi) {
    if (!analisi)
        return;
    for (const char* tabella : {"tabella", "tabella_righe"})
        arcsor.execute(QString("delete from %1 where utn_codice = :utn_codice").arg(tabella), sessione.utente_corrente);
}

QString anagrafiche_importate::nominativo_con_dati_fiscali(const docven::record_cliente& record) const {
    for (const auto& [colonna, valore] :
         {std::pair{"codice_fiscale", record.codice_fiscale}, std::pair{"partita_iva", record.partita_iva}})
        if (!valore.isEmpty())
            if (QString codice = arcdit
                                     .value(QString("select codice from nom where %1 = :valore and codice <> '' "
                                                    "order by id limit 1")
                                                .arg(colonna),
                                            valore)
                                     .text();
                !codice.isEmpty())
                return codice;
    return {};
}

void anagrafiche_importate::azzera_cliente() {
    codice_record.clear();
    codice_sostituito.clear();
    crea_anagrafica_cli = false;
}

bool anagrafiche_importate::verifica_cliente(const docven::record_cliente& record) {
    azzera_cliente();
    codice_record = record.codice;
    if (record.codice.isEmpty()) {
        avvisa(msg::avviso, "record del cliente [" + record.descrizione1 + "] senza codice");
        return false;
    }
    const auto cliente =
        arcdit.select("select codice_fiscale, partita_iva from cli where codice = :codice", record.codice);
    if (!cliente.empty()) {
        if (cliente["codice_fiscale"].text() != record.codice_fiscale ||
            cliente["partita_iva"].text() != record.partita_iva) {
            avvisa(msg::avviso,
                   "il cliente [" + record.codice + "] esiste gia' in anagrafica con dati fiscali diversi");
            return false;
        }
        return true;
    }
    if (const QString esistente = nominativo_con_dati_fiscali(record);
        !esistente.isEmpty() && esistente != record.codice) {
        avvisa(msg::avviso, "nominativo [" + record.codice + "] gia' presente con codice [" + esistente + "]\r\n" +
                                "verrà utilizzato il codice nominativo già presente");
        codice_sostituito = esistente;
        return true;
    }
    crea_anagrafica_cli = true;
    return true;
}

bool anagrafiche_importate::cliente_previsto(const QString& cli_codice) const {
    if (!codice_sostituito.isEmpty())
        return cli_codice == codice_record || cli_codice.isEmpty();
    return crea_anagrafica_cli && cli_codice == codice_record;
}

QString anagrafiche_importate::cliente_testata(const QString& cli_codice) const {
    if (!codice_sostituito.isEmpty() && (cli_codice == codice_record || cli_codice.isEmpty()))
        return codice_sostituito;
    return cli_codice;
}

void anagrafiche_importate::crea_cliente(const docven::record_cliente& record) {
    azzera_cliente();
    codice_record = record.codice;
    if (record.codice.isEmpty())
        return;
    QString codice = record.codice;
    if (arcdit.select("select id from cli where codice = :codice", codice).empty()) {
        if (const QString esistente = nominativo_con_dati_fiscali(record); !esistente.isEmpty() && esistente != codice)
            codice = codice_sostituito = esistente;
    }
    scrivi_nominativo(record, codice);
    scrivi_cliente(record, codice);
}

void anagrafiche_importate::scrivi_nominativo(const docven::record_cliente& record, const QString& codice) {
    TMyQuery_zt nom{arcdit, "select * from nom where codice = :codice"};
    const bool nuovo = !nom.open(codice);
    QString tva_codice = record.tva_codice, tna_codice = record.tna_codice;
    if (nuovo) {
        nom.append();
        nom["codice"] = codice;
        // The company's defaults fill only a new name: an existing one keeps what the record does not say.
        tva_codice = primo_non_vuoto({tva_codice, sessione.valuta_ditta});
        tna_codice = primo_non_vuoto({tna_codice, ARC.dit["tna_codice"].text()});
        nom["tzo_codice"] = predefinito("tzo_codice", "nom");
        nom["tsc_codice"] = predefinito("tsc_codice", "nom");
    } else {
        nom.edit();
    }
    nom["descrizione1"] = record.descrizione1;
    assegna(nom,
            {{"descrizione2", record.descrizione2},
             {"via", record.via},
             {"citta", record.citta},
             {"provincia", record.provincia},
             {"cap", record.cap},
             {"codice_fiscale", record.codice_fiscale},
             {"partita_iva", record.partita_iva},
             {"via_legale", record.via},
             {"citta_legale", record.citta},
             {"provincia_legale", record.provincia},
             {"cap_legale", record.cap},
             {"tva_codice", tva_codice},
             {"tna_codice", tna_codice},
             {"tna_codice_legale", tna_codice},
             {"telefono", record.telefono},
             {"cellulare", record.cellulare},
             {"e_mail_fatture", record.e_mail_fatture},
             {"e_mail_amministrazione", record.e_mail_amministrazione},
             {"e_mail_pec", record.e_mail_pec}},
            !nuovo);
    // A yes/no column keeps its "no" unless the record says otherwise.
    if (!record.invio_mail.isEmpty())
        nom["invio_mail"] = record.invio_mail;
    controlla_dati_fiscali(nom);
    nom.post();
}

void anagrafiche_importate::controlla_dati_fiscali(const sql::Dataset& nominativo) const {
    const QString codice_iso =
        arcdit.value("select codice_iso from tna where codice = :codice", nominativo["tna_codice_legale"].text())
            .text();
    const QString intestazione =
        "\r\nnominativo [" + nominativo["codice"].text() + "  ---  " + nominativo["descrizione1"].text() + "]";
    if (const QString partita_iva = nominativo["partita_iva"].text();
        !partita_iva.isEmpty() && !controllo_codice_fiscale(partita_iva, false, codice_iso))
        messaggio_dopo_transazione(msg::avviso, "ERRATA partita iva [" + partita_iva + "]" + intestazione);
    if (const QString codice_fiscale = nominativo["codice_fiscale"].text();
        !codice_fiscale.isEmpty() && !controllo_codice_fiscale(codice_fiscale, false, codice_iso))
        messaggio_dopo_transazione(msg::avviso, "ERRATO codice fiscale [" + codice_fiscale + "]" + intestazione);
}

void anagrafiche_importate::scrivi_cliente(const docven::record_cliente& record, const QString& codice) {
    TMyQuery_zt cli{arcdit, "select * from cli where codice = :codice"};
    const bool nuovo = !cli.open(codice);
    if (nuovo) {
        cli.append();
        cli["codice"] = codice;
        for (const char* colonna :
             {"tba_codice", "tcc_codice", "ts1_codice", "tpo_codice", "tp1_codice", "tpf_codice", "tst_codice",
              "tar_codice", "tcg_codice", "gen_codice", "tlv_codice", "tag_codice", "tsp_codice"})
            cli[colonna] = predefinito(colonna, "cli");
        cli["tpa_codice"] = predefinito("tpa_codice", "cli");
        cli["tzo_codice"] = primo_non_vuoto({predefinito("tzo_codice", "cli"), predefinito("tzo_codice", "nom")});
        cli["tsc_codice"] = primo_non_vuoto({predefinito("tsc_codice", "cli"), predefinito("tsc_codice", "nom")});
        cli["tna_codice"] = primo_non_vuoto({record.tna_codice, ARC.dit["tna_codice"].text()});
        cli["codice_ufficio_pa"] = record.codice_ufficio_pa;
    } else {
        cli.edit();
    }
    cli["descrizione1"] = record.descrizione1;
    assegna(cli,
            {{"descrizione2", record.descrizione2},
             {"via", record.via},
             {"citta", record.citta},
             {"codice_fiscale", record.codice_fiscale},
             {"partita_iva", record.partita_iva},
             {"tna_codice", record.tna_codice},
             {"codice_abi", record.codice_abi},
             {"codice_cab", record.codice_cab},
             {"iban", record.iban},
             {"tpa_codice", record.tpa_codice},
             {"tzo_codice", record.tzo_codice},
             {"tsc_codice", record.tsc_codice},
             {"codice_ufficio_pa", record.codice_ufficio_pa},
             {"tar_codice", record.tar_codice},
             {"tiv_codice", record.tiv_codice},
             {"fattura_elettronica", record.fattura_elettronica}},
            true);
    if (!record.data_esenzione_iva.empty())
        cli["data_esenzione_iva"] = record.data_esenzione_iva;
    cli.post();
    if (!nuovo)
        return;
    ++clienti_creati;
    if (analisi)
        arcsor.execute(
            "insert into tabella (utn_codice, campo_alfa, campo_alfa_01) values (:utn, :codice, :descrizione)",
            sessione.utente_corrente, codice, record.descrizione1 + " " + record.descrizione2 + " " + record.citta);
}

void anagrafiche_importate::crea_articolo(const docven::record_articolo& record) {
    if (record.codice.isEmpty())
        return;
    TMyQuery_zt art{arcdit, "select * from art where codice = :codice"};
    const bool nuovo = !art.open(record.codice);
    if (nuovo) {
        art.append();
        art["codice"] = record.codice;
        for (const char* colonna : {"tub_codice", "tiv_codice_vendite", "tiv_codice_acquisti", "taq_codice",
                                    "tni_codice", "tcm_codice", "tgm_codice", "tin_codice", "ts3_codice", "tp2_codice",
                                    "frn_codice", "taa_codice", "tmr_codice", "tiv_codice_editoria", "tipo_articolo"})
            art[colonna] = predefinito(colonna, "art");
        art["tum_codice"] = primo_non_vuoto({record.tum_codice, predefinito("tum_codice", "art")});
        art["tca_codice"] = primo_non_vuoto({record.tca_codice, predefinito("tca_codice", "art")});
        art["tsa_codice"] = primo_non_vuoto({record.tsa_codice, predefinito("tsa_codice", "art")});
        art["peso_netto"] = record.peso_netto;
        art["volume"] = record.volume;
    } else {
        art.edit();
        if (record.peso_netto != 0)
            art["peso_netto"] = record.peso_netto;
        if (record.volume != 0)
            art["volume"] = record.volume;
    }
    art["descrizione1"] = record.descrizione1;
    assegna(art,
            {{"descrizione2", record.descrizione2},
             {"tum_codice", record.tum_codice},
             {"codice_alternativo", record.codice_alternativo},
             {"note", record.note}},
            true);
    art.post();
    if (!nuovo)
        return;
    ++articoli_creati;
    if (analisi)
        arcsor.execute("insert into tabella_righe (utn_codice, campo_alfa, campo_alfa_tabella) "
                       "values (:utn, :codice, :descrizione)",
                       sessione.utente_corrente, record.codice,
                       record.descrizione1 + " " + record.descrizione2 + " " + record.tum_codice);
}

} // namespace zt
