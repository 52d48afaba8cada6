// Where a document goes and whom it names: destination, delivery and legal addresses, the invoiced party's fiscal
// identity, the transport and its carrier, the owner of the goods and the banks.

#include "core/arc.h"
#include "issuing/GGSTAVEN.h"

#include <QTime>

#include <algorithm>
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

/// Whether any of the seven fields of a document's own address is set.
bool indirizzo_presente(const sql::Dataset& documento) {
    return std::ranges::any_of(std::initializer_list<const char*>{"descrizione1", "descrizione2", "via", "via_01",
                                                                  "cap", "citta", "provincia"},
                               [&](const char* campo) { return !documento[campo].text().isEmpty(); });
}

/// Whether any of the seven fields of a name's other address, whose columns end in `suffisso`, is set.
bool indirizzo_presente(const sql::Dataset& nom, const QString& suffisso) {
    return std::ranges::any_of(
        std::initializer_list<const char*>{"via", "via_01", "cap", "citta", "provincia", "frazione", "tna_codice"},
        [&](const char* campo) { return !nom[campo + suffisso].text().isEmpty(); });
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

/// Where the document goes, before an invoicing delivery address: a grouping name's registered office, or the
/// customer's address (of the day), its invoicing or order address, or the document's own. Orders to a branch keep
/// the branch's telephones for the delivery block.
blocco_indirizzo destinazione_documento(const tipo_stampa_vendita& tipo, const sql::Dataset& query,
                                        const sql::Dataset& nom, const sql::Dataset& nmd, telefoni& telefoni) {
    const QString nom_codice_raggruppamento = query["nom_codice_raggruppamento"].text();
    if (!nom_codice_raggruppamento.isEmpty())
        return indirizzo_legale(nominativo(nom_codice_raggruppamento));
    if (tipo.tipo_documento == "ordine" && !query["indirizzo"].text().isEmpty())
        telefoni = {.telefono = query["telefono_destinazione"].text(),
                    .telefono_01 = query["telefono_01_destinazione"].text(),
                    .cellulare = query["cellulare_destinazione"].text(),
                    .fax = query["fax_destinazione"].text()};
    const sql::Dataset& base = nmd.eof() ? nom : nmd;
    blocco_indirizzo destinazione{.descrizione1 = base["descrizione1"].text(),
                                  .descrizione2 = base["descrizione2"].text(),
                                  .via = base["via"].text(),
                                  .via_01 = base["via_01"].text(),
                                  .luogo = luogo(base),
                                  .frazione = base["frazione"].text(),
                                  .nazione = base["tna_descrizione"].text()};
    // The part of an address after the names, from `nom`'s columns that end in `suffisso`.
    const auto indirizzo_di = [&](const QString& suffisso) {
        destinazione.via = nom["via" + suffisso].text();
        destinazione.via_01 = nom["via_01" + suffisso].text();
        destinazione.luogo = luogo(nom, suffisso);
        destinazione.frazione = nom["frazione" + suffisso].text();
        destinazione.nazione = nom["tna" + suffisso + "_descrizione"].text();
    };
    const QString& tipo_documento = tipo.tipo_documento;
    if ((tipo_documento == "nota credito" || tipo_documento == "fattura immediata" ||
         tipo_documento == "fattura differita") &&
        indirizzo_presente(nom, "_fatturazione"))
        indirizzo_di("_fatturazione");
    if (tipo.preventivo_od_ordine()) {
        if (indirizzo_presente(nom, "_ordini_vendita"))
            indirizzo_di("_ordini_vendita");
    } else if (indirizzo_presente(query)) {
        destinazione.descrizione1 = query["descrizione1"].text();
        destinazione.descrizione2 = query["descrizione2"].text();
        destinazione.via = query["via"].text();
        destinazione.via_01 = query["via_01"].text();
        destinazione.luogo = luogo(query);
        destinazione.frazione.clear();
        if (!query["tna_codice"].text().isEmpty())
            destinazione.nazione = query["tna_descrizione"].text();
    }
    return destinazione;
}

/// On invoices, the invoicing delivery address (of the invoiced party) replaces the destination's address and
/// telephones, and its names when it has them.
void destinazione_fatturazione(const sql::Dataset& query, const QString& cli_codice, blocco_indirizzo& destinazione,
                               telefoni& telefoni) {
    auto ind = ARC.arcdit.select(
        "select ind.*, tna.descrizione tna_descrizione from ind left join tna on tna.codice = ind.tna_codice "
        "where ind.cli_codice = :cli_codice and ind.indirizzo = :indirizzo",
        cli_codice, query["ind_codice_fatturazione"].text());
    if (!ind.eof()) {
        if (!ind["descrizione1"].text().isEmpty())
            destinazione.descrizione1 = ind["descrizione1"].text();
        destinazione.descrizione2 = ind["descrizione2"].text();
        destinazione.via = ind["via"].text();
        destinazione.via_01 = ind["via_01"].text();
        destinazione.luogo = luogo(ind);
        destinazione.nazione = ind["tna_descrizione"].text();
        telefoni = {.telefono = ind["telefono"].text(),
                    .telefono_01 = ind["telefono_01"].text(),
                    .cellulare = ind["cellulare"].text(),
                    .fax = ind["fax"].text()};
    }
    destinazione.frazione.clear();
}

/// The VAT number (with its nation's ISO code in front) and the tax code of the invoiced party, whose record of the
/// day is `identita` and whose name record is `intestatario`.
void scrivi_identita_fiscale(riga_stampa& r, const sql::Dataset& query, const sql::Dataset& intestatario,
                             const sql::Dataset& identita) {
    QString partita_iva = identita["partita_iva"].text();
    if (!partita_iva.isEmpty() && !identita["codice_iso"].text().isEmpty())
        partita_iva = identita["codice_iso"].text() + partita_iva;
    const QString codice_fiscale = intestatario["codice_fiscale"].text();
    QString codice_fiscale_partita_iva = partita_iva.isEmpty() ? codice_fiscale : partita_iva;
    if (query["cointestatario"].text() == "si")
        codice_fiscale_partita_iva += " - " + query["codice_fiscale_cointestatario"].text();
    if (!query["ind_partita_iva"].text().isEmpty())
        partita_iva = codice_fiscale_partita_iva = query["ind_partita_iva"].text();
    r["partita_iva"] = partita_iva;
    r["codice_fiscale"] = codice_fiscale;
    r["cli_codice_fiscale_partita_iva"] = codice_fiscale_partita_iva;
}

/// The start of the transport, and the carrier with the owner of the goods that its schedule names.
void scrivi_trasporto(riga_stampa& r, const sql::Dataset& query, const sql::Dataset& schtrs, const sql::Dataset& nom) {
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

    r.azzera({"tsp_partita_iva", "tsp_iscrizione_albo", "tsp_compilatore", "tsp_descrizione_proprietario",
              "tsp_via_proprietario", "tsp_cap_citta_pr_proprietario", "tsp_telefono_proprietario",
              "tsp_partita_iva_proprietario"});
    const auto abbonato = [&nom](const QString& colonna) { return nom[colonna].text(); };
    const bool vettore = query["tsp_tipo"].text() == "vettore";
    r["data_inizio_trasporto_vettore"] = vettore ? data_inizio_trasporto : QString();
    r["ora_inizio_trasporto_vettore"] = vettore ? ora_inizio_trasporto : 0;
    r["minuto_inizio_trasporto_vettore"] = vettore ? minuto_inizio_trasporto : 0;
    if (!vettore) {
        r["tsp_abbonato"] = abbonato("brt_abbonato");
    } else {
        if (schtrs.is_open() && !schtrs.eof()) {
            r["tsp_partita_iva"] = schtrs["tsp_partita_iva"].text();
            r["tsp_iscrizione_albo"] = schtrs["tsp_iscrizione_albo"].text();
            const QString compilatore = schtrs["compilatore"].text();
            r["tsp_compilatore"] = compilatore.isEmpty() ? ARC.utn["descrizione"].text() : compilatore;
            // The schedule's owner of the goods, else the customer.
            const bool proprietario = !schtrs["descrizione_proprietario"].text().isEmpty();
            const auto da_scheda = [&](const char* del_proprietario, const char* del_cliente) {
                return schtrs[proprietario ? del_proprietario : del_cliente].text();
            };
            r["tsp_descrizione_proprietario"] = da_scheda("descrizione_proprietario", "cli_descrizione");
            r["tsp_via_proprietario"] = da_scheda("via_proprietario", "cli_via");
            r["tsp_cap_citta_pr_proprietario"] = da_scheda("cap_citta_pr_proprietario", "cli_cap_citta_provincia");
            r["tsp_telefono_proprietario"] = da_scheda("telefono_proprietario", "cli_telefono");
            r["tsp_partita_iva_proprietario"] = da_scheda("partita_iva_proprietario", "cli_partita_iva");
        }
        const QString corriere = query["tsp_tipo_corriere"].text();
        r["tsp_abbonato"] = abbonato(corriere == "bartolini" ? "brt_abbonato"
                                     : corriere == "sda"     ? "sda_abbonato"
                                     : corriere == "tnt"     ? "tnt_abbonato"
                                                             : "tsp_abbonato");
    }
}

/// The banks: the customer's for bills, the company's for transfers; a DDT that no deferred invoice follows names them
/// only.
void scrivi_banche(riga_stampa& r, const tipo_stampa_vendita& tipo, const sql::Dataset& query) {
    r.azzera({"banca_appoggio", "sportello_appoggio", "descrizione_banca_bonifici", "descrizione_sportello_bonifici",
              "banca_appoggio_effetti", "banca_appoggio_bonifici"});
    if (tipo.per_fornitori())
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
    if ((tipo.tipo_documento == "ddt" || tipo.tipo_documento == "bolla") &&
        query["tdo_codice_differite"].text().isEmpty())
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

} // namespace

void TSTAVEN::indirizzi_documento() {
    riga_stampa& r = *riga;
    const Date data_documento = query["data_documento"].date();
    const QString cli_codice = query["cli_codice"].text();
    const auto nom = nominativo(cli_codice);
    const auto nmd = nominativo_datato(cli_codice, data_documento);

    telefoni telefoni_destinazione;
    blocco_indirizzo destinazione = destinazione_documento(*tipo, query, nom, nmd, telefoni_destinazione);

    // The delivery address of quotes and orders is the document's own.
    blocco_indirizzo consegna;
    if (tipo->preventivo_od_ordine())
        consegna = {.descrizione1 = query["descrizione1"].text(),
                    .descrizione2 = query["descrizione2"].text(),
                    .via = query["via"].text(),
                    .via_01 = query["via_01"].text(),
                    .luogo = luogo(query, {}, "  "),
                    .nazione = query["tna_descrizione"].text()};
    consegna.scrivi(r, "consegna", "cons", "consegna");

    // The registered office of the invoiced party: the invoicing customer, else the customer; of the day when it has
    // a record of the day.
    const QString cli_codice_fatturazione = query["cli_codice_fatturazione"].text();
    const bool fatturazione = !cli_codice_fatturazione.isEmpty();
    const auto nom_fatturazione = fatturazione ? nominativo(cli_codice_fatturazione) : sql::Query{};
    const auto nmd_fatturazione =
        fatturazione ? nominativo_datato(cli_codice_fatturazione, data_documento) : sql::Query{};
    const sql::Dataset& intestatario = fatturazione ? nom_fatturazione : nom;
    const sql::Dataset& intestatario_datato = fatturazione ? nmd_fatturazione : nmd;
    const sql::Dataset& identita = intestatario_datato.eof() ? intestatario : intestatario_datato;
    blocco_indirizzo legale;
    if (query["stampa_solo_destinazione"].text() != "si" || fatturazione)
        legale = indirizzo_legale(identita);
    legale.scrivi(r, "legale", "legale", "legale");

    if (tipo->fattura() && !query["ind_codice_fatturazione"].text().isEmpty())
        destinazione_fatturazione(query, fatturazione ? cli_codice_fatturazione : cli_codice, destinazione,
                                  telefoni_destinazione);
    destinazione.scrivi(r, "destinazione", "dest", "dest");
    r["telefono_destinazione"] = telefoni_destinazione.telefono;
    r["telefono_01_destinazione"] = telefoni_destinazione.telefono_01;
    r["cellulare_destinazione"] = telefoni_destinazione.cellulare;
    r["fax_destinazione"] = telefoni_destinazione.fax;

    scrivi_identita_fiscale(r, query, intestatario, identita);
    scrivi_trasporto(r, query, schtrs, nom);

    // The reason of the transport, the shipment and the goods, in the document's language.
    QString causale_trasporto = query["causale_trasporto"].text();
    if (causale_trasporto.isEmpty())
        causale_trasporto = query["tdo_causale_trasporto"].text();
    if (!lingua_documento.isEmpty())
        if (const QString variante = query["causale_trasporto_lingua_" + lingua_documento].text(); !variante.isEmpty())
            causale_trasporto = variante;
    r["causale_trasporto"] = causale_trasporto.isEmpty() ? query["tmo_descrizione"].text() : causale_trasporto;
    r["tab_descrizione"] = testo_lingua(query, "tab_descrizione", "tab_descrizione_lingua_");
    r["tpo_descrizione"] = testo_lingua(query, "tpo_descrizione", "tpo_descrizione_lingua_");
    r["tsp_descrizione"] = testo_lingua(query, "tsp_descrizione", "tsp_descrizione_lingua_");
    r["tipo_trasporto"] = testo_lingua(query, "tsp_tipo", "tsp_tipo_lingua_");
    r["tsp_descrizione1"] = query["tsp_descrizione1"].text();
    r["tsp_descrizione2"] = query["tsp_descrizione2"].text();
    r["tsp_via"] = query["tsp_via"].text();
    r["tsp_cap_citta_provincia"] =
        luogo(query["tsp_cap"].text(), query["tsp_citta"].text(), query["tsp_provincia"].text(), "  ");

    scrivi_banche(r, *tipo, query);
}

} // namespace zt
