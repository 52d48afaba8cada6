#include "core/importi.h"

#include "core/arc.h"
#include "core/numeri.h"
#include "core/record.h"
#include "platform/base/number.h"

#include <cmath>

namespace zt {

namespace {

/// A column of the company row with that code; null when there is none, as for the empty code.
Variant colonna(const char* tabella, const char* nome, const QString& codice) {
    if (codice.isEmpty())
        return {};
    return ARC.arcdit.value(QString("select %1 from %2 where codice = :codice").arg(nome, tabella), codice);
}

int decimali_o(const Variant& decimali, int predefiniti) {
    return decimali.is_null() ? predefiniti : decimali.integer();
}

QString numerata(const char* prefisso, std::size_t numero) {
    return prefisso + intero_con_zeri(static_cast<qint64>(numero), 2);
}

/// The code after the highest one; once 9999 is taken, the lowest that is free.
QString nuovo_codice_sconto() {
    constexpr int massimo = 9999;
    const auto codici = ARC.arcdit.select(
        "select codice from tsm where codice regexp '^[0-9]{4}$' and codice <> '0000' order by codice");
    const int usati = codici.record_count();
    const int ultimo = usati > 0 ? codici.row(usati - 1)["codice"].integer() : 0;
    if (ultimo < massimo)
        return intero_con_zeri(ultimo + 1, 4);
    for (int numero = 1; numero <= usati; ++numero)
        if (codici.row(numero - 1)["codice"].integer() != numero)
            return intero_con_zeri(numero, 4);
    throw Error("i codici numerici degli sconti sono esauriti");
}

/// Subtracting magnifies the binary error of the operands, which could hide an exact half: it is dropped first.
double arrotonda_differenza(double minuendo, double sottraendo) {
    return arrotonda_importo(arrotonda(8, minuendo - sottraendo));
}

/// A quantity written as hours.minutes, in hours.
double ore_decimali(double quantita) {
    const double ore = std::trunc(quantita);
    return ore + arrotonda(9, quantita - ore) * 100 / 60;
}

double importo_scontato(const dati_riga& riga) {
    const bool a_tempo =
        riga.quantita != std::trunc(riga.quantita) && colonna("tum", "gestione_minuti", riga.tum_codice) == "si";
    const double lordo = (a_tempo ? ore_decimali(riga.quantita) : riga.quantita) * riga.prezzo;
    const double primo = percentuale_totale_sconto(riga.tsm_codice);
    const double secondo = percentuale_totale_sconto(riga.tsm_codice_art);
    if (riga.sconto_imponibile_lordo != "si")
        return arrotonda_importo(lordo * primo * secondo / 10000);
    const double dopo_il_primo = arrotonda_importo(lordo * primo / 100);
    return arrotonda_differenza(dopo_il_primo, lordo * arrotonda(9, 100 - secondo) / 100);
}

void calcola_iva(const dati_riga& riga, importi_riga& importi) {
    const Variant percentuale = riga.percentuale_iva ? *riga.percentuale_iva : percentuale_iva(riga.tiv_codice);
    if (percentuale.is_null())
        return;
    importi.importo_iva =
        riga.listino_con_iva == "no"
            ? arrotonda_importo(importi.importo * percentuale.number() / 100)
            : arrotonda_differenza(importi.importo, scorporo(importi.importo, percentuale.number(), 2));
    importi.importo_iva_euro = arrotonda_importo(divide(importi.importo_iva, riga.cambio));
}

} // namespace

Variant percentuale_iva(const QString& tiv_codice) {
    return colonna("tiv", "coalesce(percentuale, 0)", tiv_codice);
}

QString unita_misura_articolo(const QString& art_codice) {
    return colonna("art", "tum_codice", art_codice).text();
}

int decimali_unita_misura(const QString& tum_codice) {
    return decimali_o(colonna("tum", "decimali", tum_codice), 4);
}

int decimali_articolo(const QString& art_codice) {
    return decimali_o(ARC.arcdit.value("select tum.decimali from art inner join tum on tum.codice = art.tum_codice"
                                       " where art.codice = :codice",
                                       art_codice),
                      4);
}

int decimali_prezzo_valuta(const QString& tva_codice) {
    return decimali_o(colonna("tva", "decimali_prezzo", tva_codice), 6);
}

double cambio_valuta(const QString& tva_codice, Date data) {
    return ARC.arcdit
        .value("select coalesce((select cambio from tvf where tva_codice = :codice and data = :data and cambio <> 0"
               " limit 1), (select cambio from tva where codice = :codice and cambio <> 0), 1)",
               tva_codice, data)
        .number();
}

double percentuale_totale_sconto(const QString& tsm_codice) {
    const Variant percentuale = colonna("tsm", "percentuale_totale", tsm_codice);
    return percentuale.is_null() ? 100 : percentuale.number();
}

double percentuale_totale(const QString& tipo, const percentuali_sconto& percentuali) {
    const double segno = tipo == "sconto" ? -1 : 1;
    double totale = 100;
    for (const double percentuale : percentuali)
        totale = totale * (100 + segno * percentuale) / 100;
    return arrotonda(10, totale);
}

QString descrizione_sconto(const percentuali_sconto& percentuali) {
    QString descrizione = number_text(percentuali.front());
    for (const double percentuale : std::span(percentuali).subspan(1))
        if (percentuale != 0)
            descrizione += "+" + number_text(percentuale);
    return descrizione;
}

QString crea_tsm(const QString& tipo, const percentuali_sconto& percentuali) {
    sql::Values valori{{"sconto_maggiorazione", tipo}};
    for (std::size_t indice = 0; indice < percentuali.size(); ++indice)
        valori.emplace_back(numerata("percentuale_", indice + 1), percentuali[indice]);

    TMyQuery_zt tsm(ARC.arcdit, "select * from tsm where " + condizione_uguaglianza(valori) + " order by codice");
    if (tsm.open())
        return tsm["codice"].text();
    tsm.append();
    for (const auto& [campo, valore] : valori)
        tsm[campo] = valore;
    tsm["codice"] = nuovo_codice_sconto();
    tsm["descrizione"] = descrizione_sconto(percentuali);
    tsm["percentuale_totale"] = percentuale_totale(tipo, percentuali);
    tsm.post();
    return tsm["codice"].text();
}

double calcola_ricarico(const QString& trl_codice, double prezzo, int decimali, bool superiore) {
    const auto trl = ARC.arcdit.select("select * from trl where codice = :codice", trl_codice);
    if (trl.empty())
        return prezzo;
    const auto arrotondamento = superiore ? arrotonda_superiore : arrotonda;
    const double ricaricato = prezzo * (100 + trl["ricarico"].number()) / 100;
    for (std::size_t fascia = 1; fascia <= 5; ++fascia) {
        if (arrotonda(9, ricaricato) > trl[numerata("limite_", fascia)].number())
            continue;
        const double passo = trl[numerata("valore_", fascia)].number();
        return passo == 0 ? ricaricato : arrotonda(decimali, passo * arrotondamento(0, ricaricato / passo));
    }
    return arrotondamento(decimali, ricaricato);
}

double scorporo(double importo, double percentuale, int decimali) {
    return arrotonda(decimali, divide(importo * 100, 100 + percentuale));
}

void calcola_importi_riga(const dati_riga& riga, importi_riga& importi) {
    if (!riga.solo_iva) {
        if (riga.quantita != 0 && riga.prezzo != 0) {
            importi.importo_scontato = importo_scontato(riga);
            importi.importo = arrotonda_differenza(importi.importo_scontato, riga.importo_sconto);
        }
        importi.importo_euro = arrotonda_importo(divide(importi.importo, riga.cambio));
    }
    calcola_iva(riga, importi);
}

void escludi_tco_tna_iva_sospensione(sql::Dataset& testata, const QString& cfg_codice) {
    const bool esclusa =
        colonna("tco", "escludi_iva_sospensione", testata["tco_codice"].text()) == "si" ||
        colonna("tna", "escludi_iva_sospensione", colonna("nom", "tna_codice", cfg_codice).text()) == "si";
    if (esclusa && modifica_dataset(testata))
        testata["iva_sospensione"] = "no";
}

} // namespace zt
