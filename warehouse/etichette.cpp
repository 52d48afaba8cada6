#include "warehouse/etichette.h"

#include "core/arc.h"
#include "core/importi.h"
#include "core/numeri.h"
#include "core/record.h"
#include "core/testi.h"
#include "platform/base/number.h"
#include "platform/sql/insert_rows.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace zt {

namespace {

struct tipo_barcode {
    const char* testo;
    report::Symbology simbologia;
};

/// The label types, then the company's default settings.
constexpr tipo_barcode tabella_tipi[] = {
    {"UPC-A", report::Symbology::upc_a},
    {"UPC-E", report::Symbology::upc_e},
    {"EAN-13", report::Symbology::ean_13},
    {"EAN-8", report::Symbology::ean_8},
    {"Interleaved 2 of 5", report::Symbology::interleaved_2_of_5},
    {"Code 128", report::Symbology::code_128},
    {"Code 39", report::Symbology::code_39},
    {"PostNet", report::Symbology::postnet},
    {"FIM", report::Symbology::fim},
    {"Codabar", report::Symbology::codabar},
    {"MSI", report::Symbology::msi},
};

constexpr std::pair<const char*, const char*> tipi_ditta[] = {
    {"code 128", "Code 128"}, {"code 39", "Code 39"}, {"ean 13", "EAN-13"}, {"ean 8", "EAN-8"}};

/// Rows sent in one insert.
constexpr int righe_per_insert = 200;

/// One article's data, read once for all its labels.
constexpr auto query_articolo = R"(
    select art.codice, art.codice_articolo_etichette, art.descrizione1, art.descrizione2, art.codice_alternativo,
        art.quantita_collo, art.tub_codice, tub.descrizione tub_descrizione, art.tiv_codice_vendite,
        coalesce(tiv.percentuale, 0) percentuale_iva, lsv.prezzo, lsv.tsm_codice, tsm.descrizione tsm_descrizione,
        lsv.data_inizio, bar.codice_barre, tmr.descrizione tmr_descrizione,
        (select mag.prezzo_carico from mag inner join tma on tma.codice = mag.tma_codice
         where mag.art_codice = art.codice and tma.proprieta = 'si' and mag.prezzo_carico <> 0
         order by mag.data_carico desc, mag.id desc limit 1) prezzo_carico
    from art
    left join tiv on tiv.codice = art.tiv_codice_vendite
    left join tub on tub.codice = art.tub_codice
    left join lsv on lsv.art_codice = art.codice and lsv.tlv_codice = :tlv_codice
        and lsv.data_inizio <= :data and lsv.data_fine >= :data
    left join tsm on tsm.codice = lsv.tsm_codice
    left join bar on bar.art_codice = art.codice and bar.codice_interno = 'si'
    left join tmr on tmr.codice = art.tmr_codice
    where art.codice = :art_codice
    order by lsv.data_inizio desc, bar.id
    limit 1)";

constexpr auto query_promozione = R"(
    select pca.data_fine, pca.prezzo, pca.operazione, pca.tsm_codice, tsm.descrizione tsm_descrizione
    from pca
    left join tsm on tsm.codice = pca.tsm_codice
    where pca.art_codice = :art_codice and pca.cli_codice = '' and pca.ind_codice = '' and pca.ts1_codice = ''
        and pca.ts3_codice = '' and pca.data_inizio <= :oggi and pca.data_fine >= :oggi
    order by pca.data_inizio desc, pca.id
    limit 1)";

/// The row and header tables of a sales document type; invoices are any other.
std::pair<QString, QString> tabelle_documento_vendita(const QString& tipo_documento) {
    static const std::map<QString, std::pair<QString, QString>> tabelle = {{"bolla", {"bvr", "bvt"}},
                                                                           {"corrispettivo", {"cvr", "cvt"}},
                                                                           {"ddt", {"dvr", "dvt"}},
                                                                           {"ordine", {"ovr", "ovt"}},
                                                                           {"preventivo", {"pvr", "pvt"}}};
    const auto trovate = tabelle.find(tipo_documento);
    return trovate == tabelle.end() ? std::pair<QString, QString>{"fvr", "fvt"} : trovate->second;
}

} // namespace

const QStringList& tipi_barcode() {
    static const QStringList tipi = [] {
        QStringList elenco;
        for (const auto& tipo : tabella_tipi)
            elenco << tipo.testo;
        return elenco;
    }();
    return tipi;
}

QString tipo_barcode_ditta(const QString& codice_barre) {
    for (const auto& [impostazione, tipo] : tipi_ditta)
        if (codice_barre == QLatin1String(impostazione))
            return tipo;
    return {};
}

std::optional<report::Symbology> simbologia_barcode(const QString& tipo) {
    const QString testo = tipo_barcode_ditta(tipo).isEmpty() ? tipo : tipo_barcode_ditta(tipo);
    for (const auto& voce : tabella_tipi)
        if (testo == QLatin1String(voce.testo))
            return voce.simbologia;
    return std::nullopt;
}

struct foglio_etichette::dati_articolo {
    sql::Query articolo;
    QString codice;
    double prezzo = 0, prezzo_iva = 0, costo = 0;
    QString codice_barre;
    QString codice_articolo_cliente;
    /// Written by the document row in the mode of sales documents, in place of the article's.
    std::optional<std::map<QString, Variant>> documento;
    std::optional<sql::Query> promozione;
    double prezzo_promozioni = 0, prezzo_promozioni_iva = 0;
    Date data_scadenza;
};

foglio_etichette::foglio_etichette(parametri_etichette parametri) : parametri(std::move(parametri)) {
    this->parametri.colonne = std::clamp(this->parametri.colonne, 1, 3);
    const auto listino =
        ARC.arcdit.select("select iva_inclusa from tlv where codice = :codice", this->parametri.tlv_codice);
    listino_esiste = !listino.empty();
    listino_con_iva = listino["iva_inclusa"] == "si";
    codice_articolo_etiart = ARC.dit["codice_articolo_etiart"] == "si";
    if (!ARC.dit["etiart_carattere_0"].text().isEmpty()) {
        for (int cifra = 0; cifra <= 9; ++cifra)
            codifica_costo.insert(QChar('0' + cifra), ARC.dit[QString("etiart_carattere_%1").arg(cifra)].text());
        codifica_costo.insert(',', ARC.dit["etiart_carattere_virgola"].text());
    }

    static const QRegularExpression colonna_etichetta(R"(_0[123](_costo)?$)");
    nomi_colonne = {"utn_codice", "codice"};
    auto colonne = ARC.arcsor.select("show columns from etiart");
    for (colonne.first(); !colonne.eof(); colonne.next()) {
        const QString nome = colonne["Field"].text().toLower();
        if (!colonna_etichetta.match(nome).hasMatch())
            continue;
        colonne_tabella.push_back({.nome = nome,
                                   .vuoto = valore_vuoto(colonne["Type"].text(), colonne["Default"].value()),
                                   .lunghezza = lunghezza_testo(colonne["Type"].text())});
        nomi_colonne << nome;
    }
    svuota_tabella_utente("etiart");
}

foglio_etichette::~foglio_etichette() = default;

void foglio_etichette::inizio(int riga_inizio, int colonna_inizio) {
    for (int vuota = 1; vuota < riga_inizio; ++vuota) {
        nuova_riga();
        chiudi_riga();
    }
    posizione = std::clamp(colonna_inizio, 1, parametri.colonne);
    if (posizione != 1)
        nuova_riga();
}

void foglio_etichette::scrivi(const articolo_etichette& articolo) {
    if (articolo.numero < 1)
        return;
    dati_articolo dati = leggi_articolo(articolo);
    for (int etichetta = 0; etichetta < articolo.numero; ++etichetta)
        scrivi_etichetta(dati, articolo);
}

void foglio_etichette::chiudi() {
    if (riga_aperta)
        chiudi_riga();
    invia();
}

foglio_etichette::dati_articolo foglio_etichette::leggi_articolo(const articolo_etichette& articolo) const {
    dati_articolo dati{.articolo = ARC.arcdit.select(query_articolo, {{"tlv_codice", parametri.tlv_codice},
                                                                      {"data", parametri.data_riferimento},
                                                                      {"art_codice", articolo.art_codice}})};
    const sql::Query& art = dati.articolo;
    const QString codice_articolo = art.empty() ? articolo.art_codice : art["codice"].text();
    const QString codice_etichette = art["codice_articolo_etichette"].text();
    dati.codice = codice_etichette.isEmpty() ? codice_articolo : codice_etichette;

    if (!articolo.codice_barre.isEmpty())
        dati.codice_barre = articolo.codice_barre;
    else if (codice_articolo_etiart || art["codice_barre"].text().isEmpty())
        dati.codice_barre = dati.codice;
    else
        dati.codice_barre = art["codice_barre"].text();

    const double listino = art["prezzo"].number();
    const double iva = 1 + art["percentuale_iva"].number() / 100;
    const auto prezzo = [](double valore) { return arrotonda(sessione.decimali_prezzo, valore); };
    dati.prezzo = listino;
    if (listino_esiste) {
        if (listino_con_iva && !parametri.con_iva)
            dati.prezzo = prezzo(listino / iva);
        else if (!listino_con_iva && parametri.con_iva)
            dati.prezzo = prezzo(listino * iva);
        dati.prezzo_iva = listino_con_iva ? prezzo(listino / iva) : prezzo(listino * iva);
    }

    const bool costo_passato = parametri.prezzo_costo != 0 && !parametri.art_codice_costo.isEmpty() &&
                               parametri.art_codice_costo == articolo.art_codice;
    dati.costo = costo_passato ? parametri.prezzo_costo : art["prezzo_carico"].number();

    // The customer's code and the promotion belong to the article, so they are found by its own code even when its
    // labels show another one.
    if (!parametri.cli_codice.isEmpty())
        dati.codice_articolo_cliente =
            ARC.arcdit
                .value("select codice_articolo_cliente from arcl where cli_codice = :cli_codice and art_codice = :art",
                       parametri.cli_codice, codice_articolo)
                .text();
    if (parametri.selezione == selezione_etichette::documenti_vendita && articolo.voce &&
        articolo.voce->modulo == "vendite")
        riempi_documento(dati, *articolo.voce);
    if (parametri.promozioni)
        promozione(dati);
    if (parametri.selezione == selezione_etichette::movimenti_magazzino)
        dati.data_scadenza = ARC.arcdit
                                 .value("select min(fls.data_fine) from fls "
                                        "inner join art23 on art23.art_codice = fls.art_codice "
                                        "where fls.art_codice = :art_codice",
                                        codice_articolo)
                                 .date();
    return dati;
}

void foglio_etichette::riempi_documento(dati_articolo& dati, const voce_elenco_etichette& voce) const {
    const auto [righe, testate] = tabelle_documento_vendita(voce.tipo_documento);
    const QString nostro = "coalesce(nullif(t.nostro_riferimento, ''), lpad(t.numero_documento, 9, '0'))";
    QString origine_riferimento = "coalesce(ovt.riferimento, pvt.riferimento, '')";
    QString origine_nostro = "coalesce(ovt.nostro_riferimento, pvt.nostro_riferimento, '')";
    if (testate == "ovt") {
        origine_riferimento = "t.riferimento";
        origine_nostro = nostro;
    } else if (testate == "pvt") {
        origine_riferimento = "t.riferimento_origine";
        origine_nostro = nostro;
    }
    const auto riga = ARC.arcdit.select(
        "select r.cms_codice, r.data_consegna, r.descrizione1, r.descrizione2, r.quantita, t.riferimento, t.via, "
        "t.citta, t.note, " +
            nostro + " nostro_riferimento, " + origine_riferimento + " riferimento_origine, " + origine_nostro +
            " nostro_riferimento_origine, nom.descrizione1 nom_descrizione, arcl.codice_articolo_cliente "
            "from " +
            righe + " r inner join " + testate +
            " t on t.progressivo = r.progressivo "
            "left join nom on nom.codice = t.cli_codice "
            "left join arcl on arcl.cli_codice = t.cli_codice and arcl.art_codice = r.art_codice "
            "left join ovt on r.documento_origine = 'ordine ven' and ovt.progressivo = r.doc_progressivo_origine "
            "left join pvt on r.documento_origine = 'preventivo ven' and pvt.progressivo = r.doc_progressivo_origine "
            "where r.progressivo = :progressivo and r.riga = :riga",
        voce.progressivo, voce.riga);
    auto& documento = dati.documento.emplace();
    for (const char* colonna :
         {"cms_codice", "data_consegna", "descrizione1", "descrizione2", "quantita", "riferimento",
          "nostro_riferimento", "riferimento_origine", "nostro_riferimento_origine", "nom_descrizione", "note"})
        documento[colonna] = riga[colonna].value();
    documento["via_destinazione"] = riga["via"].value();
    documento["citta_destinazione"] = riga["citta"].value();
    documento["codice_articolo_cliente"] = riga["codice_articolo_cliente"].value();
}

void foglio_etichette::promozione(dati_articolo& dati) const {
    const QString codice_articolo = dati.articolo["codice"].text();
    auto trovata = ARC.arcdit.select(query_promozione, {{"art_codice", codice_articolo}, {"oggi", today()}});
    if (trovata.empty())
        return;
    const sql::Query& pca = dati.promozione.emplace(std::move(trovata));
    const double prezzo_promozione = pca["prezzo"].number();
    const double base = prezzo_promozione != 0 ? prezzo_promozione : dati.prezzo;
    const double sconto = percentuale_totale_sconto(pca["tsm_codice"].text());
    const double promozione =
        pca["operazione"] == "somma"
            ? base * percentuale_totale_sconto(dati.articolo["tsm_codice"].text()) * sconto / 10000
            : base * sconto / 100;
    dati.prezzo_promozioni = arrotonda(sessione.decimali_max_prezzo, promozione);
    // A label price with VAT gives a promoted price with VAT already.
    const bool base_con_iva = prezzo_promozione == 0 && listino_esiste && parametri.con_iva;
    dati.prezzo_promozioni_iva =
        base_con_iva ? dati.prezzo_promozioni
                     : arrotonda(sessione.decimali_prezzo,
                                 dati.prezzo_promozioni * (1 + dati.articolo["percentuale_iva"].number() / 100));
}

QString foglio_etichette::costo_codificato(double costo) const {
    QString testo = format_number(costo, parametri.formato_display).remove('.');
    if (codifica_costo.isEmpty())
        return testo;
    QString codificato;
    for (const QChar carattere : testo)
        codificato += codifica_costo.value(carattere, carattere);
    return codificato;
}

void foglio_etichette::scrivi_etichetta(const dati_articolo& dati, const articolo_etichette& articolo) {
    if (posizione == 1)
        nuova_riga();
    const QString n = QString("_0%1").arg(posizione);
    const sql::Query& art = dati.articolo;
    const auto scrivi = [&](const QString& colonna, const Variant& valore) { riga[colonna + n] = valore; };

    scrivi("codice", dati.codice);
    if (!parametri.cli_codice.isEmpty())
        scrivi("codice_articolo_cliente", dati.codice_articolo_cliente);
    scrivi("lot_codice", articolo.lot_codice);
    scrivi("descrizione1", art["descrizione1"].value());
    scrivi("descrizione2", art["descrizione2"].value());
    scrivi("codice_alternativo", art["codice_alternativo"].value());
    scrivi("codice_barre", dati.codice_barre);
    scrivi("tipo_barcode", articolo.tipo_barcode);
    scrivi("quantita_collo", art["quantita_collo"].number());
    scrivi("prezzo", dati.prezzo);
    scrivi("tsm_codice", art["tsm_codice"].value());
    scrivi("tsm_descrizione", art["tsm_descrizione"].value());
    scrivi("note", articolo.note);
    scrivi("tmr_descrizione", art["tmr_descrizione"].value());
    riga["prezzo" + n + "_costo"] = costo_codificato(dati.costo);
    scrivi("tub_codice", art["tub_codice"].value());
    scrivi("tub_descrizione", art["tub_descrizione"].value());
    scrivi("tiv_codice", art["tiv_codice_vendite"].value());
    scrivi("data_inizio", art["data_inizio"].date());
    if (listino_esiste)
        scrivi("prezzo_iva", dati.prezzo_iva);

    if (dati.documento)
        for (const auto& [colonna, valore] : *dati.documento)
            scrivi(colonna, valore);
    if (articolo.voce && (parametri.selezione == selezione_etichette::documenti_vendita ||
                          parametri.selezione == selezione_etichette::documenti_acquisto ||
                          parametri.selezione == selezione_etichette::movimenti_magazzino)) {
        scrivi("modulo", articolo.voce->modulo);
        scrivi("tipo_documento", articolo.voce->tipo_documento);
        scrivi("progressivo", articolo.voce->progressivo);
    }
    if (dati.promozione) {
        const sql::Query& pca = *dati.promozione;
        scrivi("promozioni", "si");
        scrivi("data_validita_promozioni", pca["data_fine"].date());
        scrivi("tsm_descrizione_promozioni", pca["tsm_descrizione"].value());
        scrivi("prezzo_promozioni", dati.prezzo_promozioni);
        scrivi("prezzo_promozioni_iva", dati.prezzo_promozioni_iva);
    }
    if (parametri.selezione == selezione_etichette::movimenti_magazzino)
        scrivi("data_scadenza", dati.data_scadenza);

    if (posizione == parametri.colonne) {
        chiudi_riga();
        posizione = 1;
    } else {
        ++posizione;
    }
}

void foglio_etichette::nuova_riga() {
    riga.clear();
    riga_aperta = true;
    ++autoinc;
}

void foglio_etichette::chiudi_riga() {
    Variant::List valori{sessione.utente_corrente, autoinc};
    valori.reserve(nomi_colonne.size());
    for (const auto& colonna : colonne_tabella) {
        Variant valore = riga.value(colonna.nome);
        if (valore.is_null())
            valore = colonna.vuoto;
        if (colonna.lunghezza > 0 && valore.is_text() && valore.text().size() > colonna.lunghezza)
            valore = valore.text().left(colonna.lunghezza);
        valori.push_back(std::move(valore));
    }
    in_attesa.push_back(std::move(valori));
    riga.clear();
    riga_aperta = false;
    if (std::ssize(in_attesa) >= righe_per_insert)
        invia();
}

void foglio_etichette::invia() {
    sql::insert_rows(ARC.arcsor, "etiart", nomi_colonne, in_attesa);
    in_attesa.clear();
}

} // namespace zt
