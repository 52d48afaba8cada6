// Where a document goes and whom it names: destination, delivery and legal addresses, the invoiced party's fiscal
// identity, the transport and its carrier, the owner of the goods and the banks.

#include "core/arc.h"
#include "issuing/GGSTAVEN.h"

#include <QTime>

#include <optional>

namespace zt {

namespace {

/// Cap, city and province as stored, one blank (or `separatore`) apart, trimmed.
QString luogo(const QString& cap, const QString& citta, const QString& provincia, const QString& separatore = " ") {
    return (cap + separatore + citta + separatore + provincia).trimmed();
}

/// The place of a record's address whose columns end in `suffisso`: "" for the main one, "_legale"...
QString luogo(const sql::Dataset& record, const QString& suffisso = {}, const QString& separatore = " ") {
    return luogo(record["cap" + suffisso].text(), record["citta" + suffisso].text(),
                 record["provincia" + suffisso].text(), separatore);
}

/// Whether any of the seven fields of an address is set.
bool indirizzo_presente(const sql::Dataset& record, const QString& suffisso = {}) {
    for (const char* campo : {"descrizione1", "descrizione2", "via", "via_01", "cap", "citta", "provincia"}) {
        const QString colonna = QString(campo) + suffisso;
        if (record.has_field(colonna) && !record[colonna].text().isEmpty())
            return true;
    }
    return false;
}

/// An address block as printed.
struct blocco_indirizzo {
    QString descrizione1, descrizione2, via, via_01, luogo, frazione, nazione;

    /// The block's seven columns of the print row, `cli_descrizione1_destinazione`...: some of the place's and the
    /// nation's end in a shorter word.
    void scrivi(riga_stampa& riga, const QString& suffisso, const QString& suffisso_luogo,
                const QString& suffisso_nazione) const {
        riga["cli_descrizione1_" + suffisso] = descrizione1;
        riga["cli_descrizione2_" + suffisso] = descrizione2;
        riga["cli_via_" + suffisso] = via;
        riga["cli_via_01_" + suffisso] = via_01;
        riga["cli_cap_citta_provincia_" + suffisso_luogo] = luogo;
        riga["cli_frazione_" + suffisso] = frazione;
        riga["cli_tna_descrizione_" + suffisso_nazione] = nazione;
    }
};

/// The four telephones of a destination.
struct telefoni {
    QString telefono, telefono_01, cellulare, fax;
};

/// A name's record, with the descriptions of its nations and the ISO code of its legal one.
sql::Query nominativo(const QString& codice) {
    return ARC.arcdit.select(
        "select nom.*, tna.descrizione tna_descrizione, tna_ov.descrizione tna_ordini_vendita_descrizione, "
        "tna_fa.descrizione tna_fatturazione_descrizione, tna_le.descrizione tna_legale_descrizione, "
        "tna_le.codice_iso codice_iso from nom left join tna on tna.codice = nom.tna_codice "
        "left join tna tna_ov on tna_ov.codice = nom.tna_codice_ordini_vendita "
        "left join tna tna_fa on tna_fa.codice = nom.tna_codice_fatturazione "
        "left join tna tna_le on tna_le.codice = nom.tna_codice_legale where nom.codice = :codice",
        codice);
}

/// The name's data as they were on a day: its first dated record that ends on or after it; none when it has none.
sql::Query nominativo_datato(const QString& codice, Date data) {
    return ARC.arcdit.select(
        "select nmd.*, tna.descrizione tna_descrizione, tna_le.descrizione tna_legale_descrizione, "
        "tna_le.codice_iso codice_iso from nmd left join tna on tna.codice = nmd.tna_codice "
        "left join tna tna_le on tna_le.codice = nmd.tna_codice_legale "
        "where nmd.nom_codice = :codice and nmd.data_fine >= :data order by nmd.data_fine limit 1",
        codice, data);
}

/// The registered address of a record: names, `via_legale`... and the legal nation.
blocco_indirizzo indirizzo_legale(const sql::Dataset& record) {
    return {.descrizione1 = record["descrizione1"].text(),
            .descrizione2 = record["descrizione2"].text(),
            .via = record["via_legale"].text(),
            .via_01 = record["via_01_legale"].text(),
            .luogo = luogo(record, "_legale"),
            .frazione = record["frazione_legale"].text(),
            .nazione = record["tna_legale_descrizione"].text()};
}

/// The bank, by its ABI and CAB codes, in the register of the system database.
std::optional<std::pair<QString, QString>> sportello(const QString& codice_abi, const QString& codice_cab) {
    auto abi = ARC.arc.select(
        "select banca, sportello from abi where codice_abi = :codice_abi and codice_cab = :codice_cab limit 1",
        codice_abi, codice_cab);
    if (abi.eof())
        return std::nullopt;
    return std::pair{abi["banca"].text(), abi["sportello"].text()};
}

} // namespace

void TSTAVEN::indirizzi_documento() {
    riga_stampa& r = *riga;
    const Date data_documento = query["data_documento"].date();
    const bool preventivo_od_ordine = tipo->preventivo_od_ordine();
    const bool ordine = tipo_documento == "ordine";

    // The text in the document's language: the variant "01" to "05" when it has one, else the base.
    const QString codice_lingua = query["codice_lingua"].text();
    const bool lingua_variante = codice_lingua.size() == 2 && codice_lingua >= "01" && codice_lingua <= "05";
    const auto in_lingua = [&](const QString& testo, const QString& varianti) {
        if (!lingua_variante)
            return testo;
        const QString variante = query[varianti + "_" + codice_lingua].text();
        return variante.isEmpty() ? testo : variante;
    };

    const auto nom = nominativo(query["cli_codice"].text());
    const auto nmd = nominativo_datato(query["cli_codice"].text(), data_documento);
    const bool datato = !nmd.eof();
    const QString cli_codice_fatturazione = query["cli_codice_fatturazione"].text();

    // The destination.
    blocco_indirizzo destinazione;
    telefoni telefoni_destinazione;
    const QString nom_codice_raggruppamento = query["nom_codice_raggruppamento"].text();
    if (!nom_codice_raggruppamento.isEmpty()) {
        destinazione = indirizzo_legale(nominativo(nom_codice_raggruppamento));
    } else {
        if (ordine && !query["indirizzo"].text().isEmpty())
            telefoni_destinazione = {.telefono = query["telefono_destinazione"].text(),
                                     .telefono_01 = query["telefono_01_destinazione"].text(),
                                     .cellulare = query["cellulare_destinazione"].text(),
                                     .fax = query["fax_destinazione"].text()};
        const sql::Dataset& base = datato ? static_cast<const sql::Dataset&>(nmd) : nom;
        destinazione = {.descrizione1 = base["descrizione1"].text(),
                        .descrizione2 = base["descrizione2"].text(),
                        .via = base["via"].text(),
                        .via_01 = base["via_01"].text(),
                        .luogo = luogo(base),
                        .frazione = base["frazione"].text(),
                        .nazione = base["tna_descrizione"].text()};
        if ((tipo_documento == "nota credito" || tipo_documento == "fattura immediata" ||
             tipo_documento == "fattura differita") &&
            indirizzo_presente(nom, "_fatturazione")) {
            destinazione.via = nom["via_fatturazione"].text();
            destinazione.via_01 = nom["via_01_fatturazione"].text();
            destinazione.luogo = luogo(nom, "_fatturazione");
            destinazione.frazione = nom["frazione_fatturazione"].text();
            destinazione.nazione = nom["tna_fatturazione_descrizione"].text();
        }
        if (!preventivo_od_ordine && indirizzo_presente(query)) {
            destinazione.descrizione1 = query["descrizione1"].text();
            destinazione.descrizione2 = query["descrizione2"].text();
            destinazione.via = query["via"].text();
            destinazione.via_01 = query["via_01"].text();
            destinazione.luogo = luogo(query);
            destinazione.frazione.clear();
            if (!query["tna_codice"].text().isEmpty())
                destinazione.nazione = query["tna_descrizione"].text();
        }
        if (preventivo_od_ordine && indirizzo_presente(nom, "_ordini_vendita")) {
            destinazione.via = nom["via_ordini_vendita"].text();
            destinazione.via_01 = nom["via_01_ordini_vendita"].text();
            destinazione.luogo = luogo(nom, "_ordini_vendita");
            destinazione.frazione = nom["frazione_ordini_vendita"].text();
            destinazione.nazione = nom["tna_ordini_vendita_descrizione"].text();
        }
    }

    // The delivery address of quotes and orders is the document's own.
    blocco_indirizzo consegna;
    if (preventivo_od_ordine)
        consegna = {.descrizione1 = query["descrizione1"].text(),
                    .descrizione2 = query["descrizione2"].text(),
                    .via = query["via"].text(),
                    .via_01 = query["via_01"].text(),
                    .luogo = luogo(query, {}, "  "),
                    .nazione = query["tna_descrizione"].text()};
    consegna.scrivi(r, "consegna", "cons", "consegna");
    r["indicazione_deposito_partenza"] = query["indicazione_deposito_partenza"].text();

    // The registered address of the invoiced party.
    blocco_indirizzo legale;
    const bool fatturazione = !cli_codice_fatturazione.isEmpty();
    const auto nom_fatturazione = fatturazione ? nominativo(cli_codice_fatturazione) : sql::Query{};
    const auto nmd_fatturazione =
        fatturazione ? nominativo_datato(cli_codice_fatturazione, data_documento) : sql::Query{};
    const sql::Dataset& intestatario = fatturazione ? nom_fatturazione : nom;
    const sql::Dataset& intestatario_datato = fatturazione ? nmd_fatturazione : nmd;
    const bool intestatario_ha_datato = intestatario_datato.is_open() && !intestatario_datato.eof();
    if (query["stampa_solo_destinazione"].text() != "si" || fatturazione)
        legale = indirizzo_legale(intestatario_ha_datato ? intestatario_datato : intestatario);
    legale.scrivi(r, "legale", "legale", "legale");

    // The invoicing customer's delivery address, on invoices.
    const QString ind_codice_fatturazione = query["ind_codice_fatturazione"].text();
    if (tipo->fattura() && !ind_codice_fatturazione.isEmpty()) {
        auto ind = ARC.arcdit.select(
            "select ind.*, tna.descrizione tna_descrizione from ind left join tna on tna.codice = ind.tna_codice "
            "where ind.cli_codice = :cli_codice and ind.indirizzo = :indirizzo",
            fatturazione ? cli_codice_fatturazione : query["cli_codice"].text(), ind_codice_fatturazione);
        if (!ind.eof()) {
            if (!ind["descrizione1"].text().isEmpty())
                destinazione.descrizione1 = ind["descrizione1"].text();
            destinazione.descrizione2 = ind["descrizione2"].text();
            destinazione.via = ind["via"].text();
            destinazione.via_01 = ind["via_01"].text();
            destinazione.luogo = luogo(ind);
            destinazione.nazione = ind["tna_descrizione"].text();
            telefoni_destinazione = {.telefono = ind["telefono"].text(),
                                     .telefono_01 = ind["telefono_01"].text(),
                                     .cellulare = ind["cellulare"].text(),
                                     .fax = ind["fax"].text()};
        }
        destinazione.frazione.clear();
    }
    destinazione.scrivi(r, "destinazione", "dest", "dest");
    r["telefono_destinazione"] = telefoni_destinazione.telefono;
    r["telefono_01_destinazione"] = telefoni_destinazione.telefono_01;
    r["cellulare_destinazione"] = telefoni_destinazione.cellulare;
    r["fax_destinazione"] = telefoni_destinazione.fax;

    // The fiscal identity of the invoiced party.
    const sql::Dataset& identita = intestatario_ha_datato ? intestatario_datato : intestatario;
    QString partita_iva = identita["partita_iva"].text();
    if (!partita_iva.isEmpty() && !identita["codice_iso"].text().isEmpty())
        partita_iva = identita["codice_iso"].text() + partita_iva;
    const QString codice_fiscale = intestatario.eof() ? QString() : intestatario["codice_fiscale"].text();
    QString codice_fiscale_partita_iva = partita_iva.isEmpty() ? codice_fiscale : partita_iva;
    if (query["cointestatario"].text() == "si")
        codice_fiscale_partita_iva += " - " + query["codice_fiscale_cointestatario"].text();
    if (!query["ind_partita_iva"].text().isEmpty())
        partita_iva = codice_fiscale_partita_iva = query["ind_partita_iva"].text();
    r["partita_iva"] = partita_iva;
    r["codice_fiscale"] = codice_fiscale;
    r["cli_codice_fiscale_partita_iva"] = codice_fiscale_partita_iva;

    // The start and the reason of the transport.
    QString data_inizio_trasporto = query["data_inizio_trasporto"].date().text();
    int ora_inizio_trasporto = query["ora_inizio_trasporto"].integer();
    int minuto_inizio_trasporto = query["minuto_inizio_trasporto"].integer();
    if (query["tdo_data_inizio_trasporto"].text() == "si" && data_inizio_trasporto.isEmpty())
        data_inizio_trasporto = today().text();
    if (query["tdo_ora_inizio_trasporto"].text() == "si" && ora_inizio_trasporto == 0) {
        const QTime adesso = now().time();
        ora_inizio_trasporto = adesso.hour();
        minuto_inizio_trasporto = adesso.minute();
    }
    r["data_inizio_trasporto"] = data_inizio_trasporto;
    r["ora_inizio_trasporto"] = ora_inizio_trasporto;
    r["minuto_inizio_trasporto"] = minuto_inizio_trasporto;
    QString causale_trasporto = query["causale_trasporto"].text();
    if (causale_trasporto.isEmpty())
        causale_trasporto = query["tdo_causale_trasporto"].text();
    causale_trasporto = in_lingua(causale_trasporto, "causale_trasporto_lingua");
    if (causale_trasporto.isEmpty())
        causale_trasporto = query["tmo_descrizione"].text();
    r["causale_trasporto"] = causale_trasporto;

    // The carrier, and the owner of the goods that its transport schedule names.
    const QStringList colonne_vettore{"tsp_partita_iva",           "tsp_iscrizione_albo",
                                      "tsp_compilatore",           "tsp_descrizione_proprietario",
                                      "tsp_via_proprietario",      "tsp_cap_citta_pr_proprietario",
                                      "tsp_telefono_proprietario", "tsp_partita_iva_proprietario"};
    r.azzera(colonne_vettore);
    const auto abbonato = [&nom](const QString& colonna) { return nom.eof() ? QString() : nom[colonna].text(); };
    if (query["tsp_tipo"].text() != "vettore") {
        r["data_inizio_trasporto_vettore"] = QString();
        r["ora_inizio_trasporto_vettore"] = 0;
        r["minuto_inizio_trasporto_vettore"] = 0;
        r["tsp_abbonato"] = abbonato("brt_abbonato");
    } else {
        r["data_inizio_trasporto_vettore"] = data_inizio_trasporto;
        r["ora_inizio_trasporto_vettore"] = ora_inizio_trasporto;
        r["minuto_inizio_trasporto_vettore"] = minuto_inizio_trasporto;
        if (schtrs.is_open() && !schtrs.eof()) {
            r["tsp_partita_iva"] = schtrs["tsp_partita_iva"].text();
            r["tsp_iscrizione_albo"] = schtrs["tsp_iscrizione_albo"].text();
            const QString compilatore = schtrs["compilatore"].text();
            r["tsp_compilatore"] = compilatore.isEmpty() ? ARC.utn["descrizione"].text() : compilatore;
            const bool proprietario = !schtrs["descrizione_proprietario"].text().isEmpty();
            r["tsp_descrizione_proprietario"] =
                schtrs[proprietario ? "descrizione_proprietario" : "cli_descrizione"].text();
            r["tsp_via_proprietario"] = schtrs[proprietario ? "via_proprietario" : "cli_via"].text();
            r["tsp_cap_citta_pr_proprietario"] =
                schtrs[proprietario ? "cap_citta_pr_proprietario" : "cli_cap_citta_provincia"].text();
            r["tsp_telefono_proprietario"] = schtrs[proprietario ? "telefono_proprietario" : "cli_telefono"].text();
            r["tsp_partita_iva_proprietario"] =
                schtrs[proprietario ? "partita_iva_proprietario" : "cli_partita_iva"].text();
        }
        const QString corriere = query["tsp_tipo_corriere"].text();
        r["tsp_abbonato"] = abbonato(corriere == "bartolini" ? "brt_abbonato"
                                     : corriere == "sda"     ? "sda_abbonato"
                                     : corriere == "tnt"     ? "tnt_abbonato"
                                                             : "tsp_abbonato");
    }

    // The shipment and the goods.
    r["tab_descrizione"] = in_lingua(query["tab_descrizione"].text(), "tab_descrizione_lingua");
    r["tpo_descrizione"] = in_lingua(query["tpo_descrizione"].text(), "tpo_descrizione_lingua");
    r["tsp_descrizione1"] = query["tsp_descrizione1"].text();
    r["tsp_descrizione2"] = query["tsp_descrizione2"].text();
    r["tsp_via"] = query["tsp_via"].text();
    r["tsp_cap_citta_provincia"] =
        luogo(query["tsp_cap"].text(), query["tsp_citta"].text(), query["tsp_provincia"].text(), "  ");
    r["tsp_descrizione"] = in_lingua(query["tsp_descrizione"].text(), "tsp_descrizione_lingua");
    r["tipo_trasporto"] = in_lingua(query["tsp_tipo"].text(), "tsp_tipo_lingua");

    // The banks: the customer's for bills, the company's for transfers.
    r.azzera({"banca_appoggio", "sportello_appoggio", "descrizione_banca_bonifici", "descrizione_sportello_bonifici",
              "banca_appoggio_effetti", "banca_appoggio_bonifici"});
    if (tipo->per_fornitori())
        return;
    const QString codice_abi = query["codice_abi"].text(), codice_cab = query["codice_cab"].text();
    const QString tba_codice_abi = query["tba_codice_abi"].text(), tba_codice_cab = query["tba_codice_cab"].text();
    if (const auto banca = sportello(codice_abi, codice_cab)) {
        r["banca_appoggio"] = banca->first;
        r["sportello_appoggio"] = banca->second;
    }
    if (const auto banca = sportello(tba_codice_abi, tba_codice_cab)) {
        r["descrizione_banca_bonifici"] = banca->first;
        r["descrizione_sportello_bonifici"] = banca->second;
    }
    if ((tipo_documento == "ddt" || tipo_documento == "bolla") && query["tdo_codice_differite"].text().isEmpty())
        return;

    QString effetti;
    if (!query["iban"].text().isEmpty()) {
        effetti = "IBAN: " + query["iban"].text();
        if (!query["bic"].text().isEmpty())
            effetti += " -- BIC (SWIFT): " + query["bic"].text();
    }
    const QString cin = query["cin"].text(), conto_corrente = query["conto_corrente"].text();
    if (effetti.isEmpty() && query["codice_iso"].text() == "IT" &&
        !(cin.isEmpty() && codice_abi.isEmpty() && codice_cab.isEmpty() && conto_corrente.isEmpty()))
        effetti = "BBAN: " + cin + " " + codice_abi + " " + codice_cab + " " + conto_corrente;
    r["banca_appoggio_effetti"] = effetti;

    QString bonifici;
    if (!query["tba_iban"].text().isEmpty())
        bonifici = "IBAN: " + query["tba_iban"].text();
    if (!query["tba_bic"].text().isEmpty())
        bonifici += " -- BIC (SWIFT): " + query["tba_bic"].text();
    if (bonifici.isEmpty() && !tba_codice_abi.isEmpty() && !tba_codice_cab.isEmpty())
        bonifici = "BBAN: " + query["tba_cin"].text() + " " + tba_codice_abi + " " + tba_codice_cab + " " +
                   query["tba_conto_corrente"].text();
    r["banca_appoggio_bonifici"] = bonifici;
}

} // namespace zt
