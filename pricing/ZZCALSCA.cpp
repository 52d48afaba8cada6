#include "pricing/ZZCALSCA.h"

#include "core/arc.h"
#include "core/numeri.h"

namespace zt {

namespace {

/// The terms describe at most this many instalments one by one.
constexpr int rate_descritte = 8;

QString numerata(const char* colonna, int numero) {
    return QString(colonna) + intero_con_zeri(numero, 2);
}

std::vector<mese_escluso> mesi_esclusi(const sql::Record& riga) {
    std::vector<mese_escluso> mesi;
    for (int numero = 1; numero <= 2; ++numero)
        mesi.push_back({.mese = riga[numerata("mese_", numero)].integer(),
                        .primo_giorno = riga[numerata("primo_giorno_", numero)].integer(),
                        .giorno = riga[numerata("giorno_", numero)].integer()});
    return mesi;
}

rata_variabile rata_personalizzata(const sql::Record& riga) {
    return {.tts_codice = riga["tts_codice"].text(),
            .percentuale = riga["percentuale"].number(),
            .importo = riga["importo"].number(),
            .importo_euro = riga["importo_euro"].number(),
            .giorni = riga["giorni"].integer(),
            .data = riga["data"].date(),
            .fine_mese = riga["fine_mese"] == "si",
            .detrarre = riga["detrarre"] == "si"};
}

rata_variabile rata_dei_termini(const sql::Record& tpa, int numero) {
    return {.tts_codice = tpa[numerata("tts_codice_variabili_", numero)].text(),
            .percentuale = tpa[numerata("percentuale_variabili_", numero)].number(),
            .importo = tpa[numerata("importo_variabili_", numero)].number(),
            .importo_euro = tpa[numerata("importo_variabili_euro_", numero)].number(),
            .giorni = tpa[numerata("giorni_variabili_", numero)].integer(),
            .fine_mese = tpa[numerata("fine_mese_variabili_", numero)] == "si",
            .detrarre = tpa[numerata("detrarre_variabili_", numero)] == "si"};
}

} // namespace

TCALSCA::TCALSCA() : TCALSCA(ARC.arcdit) {}

condizioni_pagamento TCALSCA::condizioni(const richiesta_scadenze& richiesta) const {
    condizioni_pagamento condizioni;
    const auto tpa = connessione.select("select * from tpa where codice = :codice", richiesta.tpa_codice);
    if (!tpa.empty()) {
        if (tpa["mesi_esclusi"] == "si")
            condizioni.mesi_esclusi = mesi_esclusi(tpa);
        condizioni.slittamento = tpa["slittamento"] == "si";
        condizioni.giorno_feriale = tpa["giorno_feriale"].text();
        condizioni.iva_anticipata = tpa["iva_anticipata"] == "si";
        condizioni.mesi_commerciali = tpa["giorni_calendario"] == "no";
        condizioni.giorno_fisso = tpa["giorno_fisso"].integer();
    }

    const QString tabella = richiesta.cfg_tipo == "C" ? "cli" : richiesta.cfg_tipo == "F" ? "frn" : QString();
    if (!tabella.isEmpty()) {
        const auto cfg =
            connessione.select("select * from " + tabella + " where codice = :codice", richiesta.cfg_codice);
        if (cfg["mesi_esclusi"] == "si") {
            condizioni.mesi_esclusi = mesi_esclusi(cfg);
            condizioni.slittamento = cfg["slittamento"] == "si";
        }
    }

    const sql::Dataset* personalizzato = richiesta.pagamento_personalizzato;
    if (personalizzato && personalizzato->is_open() && !personalizzato->empty()) {
        condizioni.personalizzate = true;
        for (const auto& riga : *personalizzato)
            condizioni.variabili.push_back(rata_personalizzata(riga));
    } else if (tpa["tipo_rate"] == "costanti") {
        condizioni.costanti = {.numero = tpa["numero_rate"].integer(),
                               .tts_codice = tpa["tts_codice_fisse"].text(),
                               .giorni_prima_rata = tpa["giorni_prima_rata_fisse"].integer(),
                               .giorni_tra_rate = tpa["giorni_rate_fisse"].integer(),
                               .fine_mese = tpa["fine_mese_fisse"] == "si"};
    } else {
        const int numero = std::min(tpa["numero_rate"].integer(), rate_descritte);
        for (int rata = 1; rata <= numero; ++rata)
            condizioni.variabili.push_back(rata_dei_termini(tpa, rata));
    }
    return condizioni;
}

std::vector<scadenze> TCALSCA::calsca(const richiesta_scadenze& richiesta) const {
    return calcola_scadenze(condizioni(richiesta),
                            {.importo = richiesta.importo,
                             .importo_euro = richiesta.importo_euro,
                             .imposta = richiesta.imposta,
                             .imposta_euro = richiesta.imposta_euro},
                            richiesta.data_documento);
}

} // namespace zt
