// The money of a document's header: its VAT lines and totals, the overdue-balance note, the professionals' fund,
// withholding and ENASARCO, what is paid and due, and its instalments.

#include "core/arc.h"
#include "core/numeri.h"
#include "core/sessione.h"
#include "issuing/GGSTAVEN.h"
#include "platform/base/number.h"

#include <map>

namespace zt {

namespace {

/// "_01" ... "_12": the suffix of the numbered columns of a VAT line or an instalment.
QString numero_colonna(int posizione) {
    return QString("_%1").arg(posizione, 2, 10, QChar('0'));
}

/// How many VAT lines and instalments a document prints.
constexpr int righe_iva_stampate = 7;
constexpr int rate_stampate = 12;

/// The professionals' fund, the withholding and ENASARCO of the document; gives the ENASARCO taken off what the
/// customer pays, which is nothing when it is not charged to the customer.
double scrivi_cassa_ritenuta_enasarco(const sql::Dataset& query, riga_stampa& r) {
    const double importo_cassa = query["importo_cassa_professionisti"].number();
    r["percentuale_cassa_professionist"] = importo_cassa == 0 ? 0 : query["percentuale_cassa_professionist"].number();
    r["importo_cassa_professionisti"] = importo_cassa;
    QString descrizione_cassa;
    if (importo_cassa != 0) {
        auto articolo = ARC.arcdit.select("select descrizione1, descrizione2 from art where codice = :codice",
                                          ARC.dit["art_codice_cassa_professionisti"].text());
        if (!articolo.eof())
            descrizione_cassa = articolo["descrizione1"].text().trimmed() + " " + articolo["descrizione2"].text();
    }
    r["descrizione_cassa_profess"] = descrizione_cassa;

    const double ritenuta = query["importo_ritenuta"].number();
    r["ritenuta"] = ritenuta;
    r["descrizione_ritenuta"] = ritenuta == 0 ? QString() : query["tpe_descrizione"].text();

    const double importo_enasarco = query["importo_enasarco"].number();
    r["soggetto_addebito_enasarco"] = query["soggetto_addebito_enasarco"].text();
    r["importo_enasarco"] = importo_enasarco;
    return query["soggetto_addebito_enasarco"].text() == "si" ? importo_enasarco : 0;
}

/// What the customer has paid and still owes, `immediato` under terms of immediate payment; gives the paid amount.
double scrivi_pagato_dovuto(const sql::Dataset& query, riga_stampa& r, bool immediato, double enasarco) {
    const double totale_documento = query["importo_totale"].number();
    const double ritenuta = query["importo_ritenuta"].number();
    const double incassato = query["importo_incassato"].number();
    const double percentuale_ecobonus = query["percentuale_ecobonus"].number();
    double importo_pagato = 0, importo_dovuto = totale_documento;
    if (immediato || incassato != 0) {
        if (incassato != 0 && query["incasso_saldo"].text() != "si") {
            importo_pagato = incassato;
            importo_dovuto = totale_documento - ritenuta - incassato - enasarco;
        } else {
            importo_pagato = arrotonda_importo(totale_documento - ritenuta);
            importo_dovuto = 0;
        }
    } else if (percentuale_ecobonus != 0) {
        importo_pagato = arrotonda_importo(importo_dovuto * percentuale_ecobonus / 100);
    } else {
        importo_dovuto = arrotonda_importo(totale_documento - ritenuta) - enasarco;
    }
    if (query["in_fattura"].text() == "no")
        importo_dovuto += ritenuta;
    r["importo_pagato"] = importo_pagato;
    r["importo_dovuto"] = arrotonda_importo(importo_dovuto);
    return importo_pagato;
}

/// What each instalment asks for. Each bears its share of the withholding and of the ENASARCO charged; what their
/// rounding leaves falls on the first, before what was paid is taken off, so that no instalment is below zero.
std::vector<double> importi_rate(const std::vector<scadenze>& rate, double totale_documento, double ritenuta,
                                 double enasarco, double importo_pagato) {
    std::vector<double> importi;
    importi.reserve(rate.size());
    double quote_ritenuta = 0, quote_enasarco = 0;
    for (const scadenze& rata : rate) {
        double importo = rata.importo_scadenza;
        if (ritenuta != 0 && totale_documento != 0) {
            const double quota = arrotonda_importo(ritenuta * importo / totale_documento);
            importo -= quota;
            quote_ritenuta += quota;
        }
        if (enasarco != 0 && totale_documento != 0) {
            const double quota = arrotonda_importo(enasarco * importo / totale_documento);
            importo -= quota;
            quote_enasarco += quota;
        }
        importi.push_back(arrotonda_importo(importo));
    }
    if (!importi.empty())
        importi.front() = arrotonda_importo(importi.front() + quote_ritenuta - ritenuta + quote_enasarco - enasarco);

    double pagato_residuo = importo_pagato;
    for (double& importo : importi) {
        if (importo_pagato == 0)
            break;
        if (pagato_residuo >= importo) {
            pagato_residuo -= importo;
            importo = 0;
        } else {
            importo = arrotonda_importo(importo - pagato_residuo);
            pagato_residuo = 0;
        }
    }
    return importi;
}

} // namespace

void TSTAVEN::azzera_totali_iva() {
    totale = totale_imponibile = totale_iva = totale_imponibile_euro = totale_iva_euro = importo_conai = 0;
    tiv_codice.fill({});
    tiv_descrizione.fill({});
    percentuale_iva.fill(0);
    imponibile.fill(0);
    iva.fill(0);
}

void TSTAVEN::importi_documento() {
    const int progressivo = query["progressivo"].integer();

    // The overdue-balance note: the type's text, with the customer's unpaid items due before the document's day.
    QString note_saldo = query["note_saldo"].text();
    if (!note_saldo.isEmpty()) {
        const Date data_documento = query["data_documento"].date();
        auto saldo = ARC.arcdit.select(
            "select coalesce(sum(pat.importo_dovuto), 0) dovuto, "
            "coalesce(sum((select sum(pas.importo_pagato) from pas where pas.progressivo = pat.progressivo)), 0) "
            "pagato from pat where pat.cfg_tipo = 'C' and pat.cfg_codice = :cfg_codice "
            "and pat.data_scadenza < :data_documento",
            query["cli_codice"].text(), data_documento);
        const double dovuto = saldo["dovuto"].number(), pagato = saldo["pagato"].number();
        if (pagato >= dovuto) {
            note_saldo.clear();
        } else {
            // Each word is replaced once, where it first appears, as the type's text is written.
            const auto sostituisci = [&note_saldo](const QString& parola, const QString& valore) {
                const int posizione = note_saldo.indexOf(parola);
                if (posizione >= 0)
                    note_saldo.replace(posizione, int(parola.size()), valore);
            };
            sostituisci("data_saldo", (data_documento - 1).text());
            sostituisci("importo_saldo", format_number(dovuto - pagato, u",0.00"));
        }
    }
    (*riga)["note_saldo"] = note_saldo;

    // The VAT lines, in the order of code and kind; a line whose code is not in `tiv` counts nowhere.
    azzera_totali_iva();
    const QString righe_iva = tipo->righe_iva();
    auto linee = ARC.arcdit.select(
        QString("select xxx.tiv_codice, xxx.tipo_movimento, xxx.importo_imponibile, tiv.percentuale, "
                "xxx.importo_iva + xxx.importo_iva_rettifica importo_iva, tiv.descrizione, xxx.importo "
                "from xxx inner join tiv on tiv.codice = xxx.tiv_codice where xxx.progressivo = :progressivo "
                "order by xxx.tiv_codice, xxx.tipo_movimento")
            .replace("xxx", righe_iva),
        progressivo);
    int linea = 0;
    for (linee.first(); !linee.eof(); linee.next(), ++linea) {
        const QString tipo_movimento = linee["tipo_movimento"].text();
        if (linea < righe_iva_stampate) {
            QString descrizione = linee["descrizione"].text();
            if (tipo_movimento == "omaggio")
                descrizione = descrizione.trimmed() + " " + parola_lingua("omaggio");
            else if (tipo_movimento == "sconto merce")
                descrizione = descrizione.trimmed() + " " + parola_lingua("sconto_merce");
            tiv_codice[linea] = linee["tiv_codice"].text();
            tiv_descrizione[linea] = descrizione;
            percentuale_iva[linea] = linee["percentuale"].number();
            imponibile[linea] = linee["importo_imponibile"].number();
            iva[linea] = linee["importo_iva"].number();
        }
        totale += linee["importo"].number();
        if (tipo_movimento == "normale")
            totale_imponibile += linee["importo_imponibile"].number();
        if (tipo_movimento != "sconto merce")
            totale_iva += linee["importo_iva"].number();
    }

    importo_conai = ARC.arcdit
                        .value(QString("select coalesce(sum(importo), 0) from %1 "
                                       "where progressivo = :progressivo and riga_origine_conai <> 0")
                                   .arg(tipo->righe()),
                               progressivo)
                        .number();

    if (query["tva_codice"].text() != sessione.valuta_ditta) {
        // A rate of 0 would make the company's amounts infinite: it counts as 1, as everywhere else.
        const double cambio = query["cambio"].number() == 0 ? 1 : query["cambio"].number();
        totale_imponibile_euro = arrotonda_importo(totale_imponibile / cambio);
        totale_iva_euro = arrotonda_importo(totale_iva / cambio);
    }
}

void TSTAVEN::scadenze_documento() {
    riga_stampa& r = *riga;
    const double ritenuta = query["importo_ritenuta"].number();
    const double enasarco = scrivi_cassa_ritenuta_enasarco(query, r);
    const double totale_documento = query["importo_totale"].number();
    r["totale_documento"] = totale_documento;
    const bool immediato = tpa.is_open() && !tpa.empty() && tpa["pagamento_immediato"].text() == "si";
    const double importo_pagato = scrivi_pagato_dovuto(query, r, immediato, enasarco);

    // The instalments, of invoices, credit notes and orders only.
    if (!tipo->fattura() && tipo_documento != "ordine")
        return;
    const Date data_inizio = query["data_inizio_conteggio"].date().empty() ? query["data_documento"].date()
                                                                           : query["data_inizio_conteggio"].date();
    pagamento_personalizzato.close();
    pagamento_personalizzato.open(query["progressivo"].value());
    tabella_scadenze = calsca->calsca({.cfg_tipo = "C",
                                       .cfg_codice = query["cli_codice"].text(),
                                       .tpa_codice = query["tpa_codice"].text(),
                                       .importo = totale_documento,
                                       .imposta = query["importo_totale_iva"].number(),
                                       .data_documento = data_inizio,
                                       .pagamento_personalizzato = &pagamento_personalizzato});
    for (int k = 1; k <= rate_stampate; ++k) {
        r["importo_scadenza" + numero_colonna(k)] = 0;
        r["data_scadenza" + numero_colonna(k)] = QString();
    }
    if (tabella_scadenze.empty())
        return;

    std::map<QString, bool> descrizione_tipo;
    const std::vector<double> importi =
        importi_rate(tabella_scadenze, totale_documento, ritenuta, enasarco, importo_pagato);
    for (std::size_t i = 0; i < importi.size() && i < std::size_t(rate_stampate); ++i) {
        const scadenze& rata = tabella_scadenze[i];
        const QString numero = numero_colonna(int(i) + 1);
        r["importo_scadenza" + numero] = importi[i];
        if (importi[i] == 0)
            continue;
        auto tipo_scadenza = descrizione_tipo.find(rata.tipo_pagamento);
        if (tipo_scadenza == descrizione_tipo.end())
            tipo_scadenza =
                descrizione_tipo
                    .emplace(rata.tipo_pagamento, ARC.arcdit
                                                          .value("select stampa_descrizione_su_documenti from tts "
                                                                 "where codice = :codice",
                                                                 rata.tipo_pagamento)
                                                          .text() == "si")
                    .first;
        r["data_scadenza" + numero] = tipo_scadenza->second ? rata.tipo_pagamento : rata.data_scadenza.text();
    }
}

} // namespace zt
