#include "pricing/scadenze.h"

#include "core/numeri.h"

namespace zt {

namespace {

/// That day of the month, or the last one before it, trying at most three days back; else the date stays.
Date con_giorno(Date data, int anno, int mese, int giorno) {
    for (int prova = giorno; prova > giorno - 4; --prova)
        if (QDate::isValid(anno, mese, prova))
            return Date(anno, mese, prova);
    return data;
}

/// The same day in the next month, December going to January.
Date mese_successivo(Date data, int giorno) {
    const int mese = data.month() % 12 + 1;
    return con_giorno(data, data.year() + (mese == 1 ? 1 : 0), mese, giorno);
}

class calendario_scadenze {
public:
    explicit calendario_scadenze(const condizioni_pagamento& condizioni) : condizioni(condizioni) {}

    /// In commercial months a whole 30 days is a month, the day clamped to it; the rest are calendar days.
    Date aggiungi_giorni(Date data, int giorni) const {
        const int conteggio = std::max(giorni, 0);
        if (!condizioni.mesi_commerciali)
            return data + conteggio;
        return data.add_months(conteggio / 30) + conteggio % 30;
    }

    /// The end of the month, and the fixed day after it.
    Date porta_a_fine_mese(Date data) {
        data = data.end_of_month();
        if (condizioni.giorno_fisso == 0)
            return data;
        giorno_fisso_usato = true;
        return data + condizioni.giorno_fisso;
    }

    /// A day below the fixed one moves up to it; from 31 on, the fixed day is that of the next month for later days.
    Date giorno_fisso(Date data) const {
        const int fisso = condizioni.giorno_fisso;
        if (fisso <= 30)
            return data.day() < fisso ? con_giorno(data, data.year(), data.month(), fisso) : data;
        const int giorno = fisso - 30;
        return data.day() < giorno ? con_giorno(data, data.year(), data.month(), giorno)
                                   : mese_successivo(data, giorno);
    }

    /// `spostamento` months later. An end of month already carrying the fixed day drops it first and takes it again.
    Date slitta(Date data, int spostamento, bool fine_mese) {
        if (fine_mese && condizioni.giorno_fisso != 0)
            data = data - condizioni.giorno_fisso;
        data = data.add_months(spostamento);
        return fine_mese ? porta_a_fine_mese(data) : data;
    }

    Date giorno_lavorativo(Date data) const {
        const QString& regola = condizioni.giorno_feriale;
        const bool sabato = regola.contains("no sabato");
        const int passo = regola.contains("precedente") ? -1 : 1;
        while (giorno_festivo(sabato, data))
            data = data + passo;
        return data;
    }

    bool giorno_fisso_usato = false;

private:
    const condizioni_pagamento& condizioni;
};

struct rata {
    scadenze scadenza;
    bool fine_mese = false;
};

std::vector<rata> importi_rate(const condizioni_pagamento& condizioni, const importo_da_pagare& totale) {
    double base = totale.importo, base_euro = totale.importo_euro;
    if (condizioni.iva_anticipata) {
        base = arrotonda_importo(totale.importo - totale.imposta);
        base_euro = arrotonda_importo(totale.importo_euro - totale.imposta_euro);
    }

    std::vector<rata> rate;
    if (condizioni.variabili.empty()) {
        const int numero = std::max(condizioni.costanti.numero, 0);
        const double importo = numero == 0 ? 0 : arrotonda_importo(base / numero);
        const double importo_euro = numero == 0 ? 0 : arrotonda_importo(base_euro / numero);
        rate.assign(numero, rata{{.importo_scadenza = importo,
                                  .importo_scadenza_euro = importo_euro,
                                  .tipo_pagamento = condizioni.costanti.tts_codice},
                                 condizioni.costanti.fine_mese});
        return rate;
    }

    const double segno = condizioni.personalizzate && totale.importo < 0 ? -1 : 1;
    for (const rata_variabile& variabile : condizioni.variabili) {
        rata nuova{.scadenza = {.tipo_pagamento = variabile.tts_codice}, .fine_mese = variabile.fine_mese};
        scadenze& scadenza = nuova.scadenza;
        if (variabile.percentuale != 0) {
            scadenza.importo_scadenza = arrotonda_importo(variabile.percentuale * base / 100);
            scadenza.importo_scadenza_euro = arrotonda_importo(base_euro * variabile.percentuale / 100);
        } else {
            scadenza.importo_scadenza = segno * variabile.importo;
            scadenza.importo_scadenza_euro = segno * variabile.importo_euro;
        }
        if (variabile.detrarre) {
            base = arrotonda_importo(base - scadenza.importo_scadenza);
            base_euro = arrotonda_importo(base_euro - scadenza.importo_scadenza_euro);
        }
        rate.push_back(nuova);
    }
    return rate;
}

/// The last instalment takes what the others leave of the total.
void assegna_resto(std::vector<rata>& rate, double importo, double scadenze::*campo) {
    double somma = 0;
    for (const rata& r : rate)
        somma = arrotonda_importo(somma + r.scadenza.*campo);
    double& ultima = rate.back().scadenza.*campo;
    if (somma != arrotonda_importo(importo))
        ultima = arrotonda_importo(importo + ultima - somma);
}

} // namespace

std::vector<scadenze> calcola_scadenze(const condizioni_pagamento& condizioni, const importo_da_pagare& totale,
                                       Date data_documento) {
    std::vector<rata> rate = importi_rate(condizioni, totale);
    if (rate.empty())
        return {};

    if (condizioni.iva_anticipata) {
        scadenze& prima = rate.front().scadenza;
        prima.importo_scadenza = arrotonda_importo(prima.importo_scadenza + totale.imposta);
        prima.importo_scadenza_euro = arrotonda_importo(prima.importo_scadenza_euro + totale.imposta_euro);
    }
    assegna_resto(rate, totale.importo, &scadenze::importo_scadenza);
    assegna_resto(rate, totale.importo_euro, &scadenze::importo_scadenza_euro);

    calendario_scadenze calendario(condizioni);
    if (condizioni.variabili.empty()) {
        // Each instalment counts from the one before, as it was before going to the end of its month.
        Date data = calendario.aggiungi_giorni(data_documento, condizioni.costanti.giorni_prima_rata);
        for (std::size_t numero = 0; numero < rate.size(); ++numero) {
            if (numero > 0)
                data = calendario.aggiungi_giorni(data, condizioni.costanti.giorni_tra_rate);
            rate[numero].scadenza.data_scadenza = rate[numero].fine_mese ? calendario.porta_a_fine_mese(data) : data;
        }
    } else {
        for (std::size_t numero = 0; numero < rate.size(); ++numero) {
            const rata_variabile& variabile = condizioni.variabili[numero];
            Date data =
                variabile.data.empty() ? calendario.aggiungi_giorni(data_documento, variabile.giorni) : variabile.data;
            rate[numero].scadenza.data_scadenza = rate[numero].fine_mese ? calendario.porta_a_fine_mese(data) : data;
        }
    }

    if (condizioni.giorno_fisso != 0 && !calendario.giorno_fisso_usato)
        for (rata& r : rate)
            r.scadenza.data_scadenza = calendario.giorno_fisso(r.scadenza.data_scadenza);

    if (!condizioni.mesi_esclusi.empty()) {
        int spostamento = 0;
        for (rata& r : rate) {
            Date& data = r.scadenza.data_scadenza;
            if (spostamento > 0)
                data = calendario.slitta(data, spostamento, r.fine_mese);
            for (const mese_escluso& escluso : condizioni.mesi_esclusi) {
                if (escluso.mese == 0 || data.month() != escluso.mese || data.day() < escluso.primo_giorno)
                    continue;
                data = mese_successivo(data, escluso.giorno);
                if (condizioni.slittamento)
                    ++spostamento;
            }
        }
    }

    if (condizioni.giorno_feriale != "ignora")
        for (rata& r : rate)
            r.scadenza.data_scadenza = calendario.giorno_lavorativo(r.scadenza.data_scadenza);

    std::vector<scadenze> risultato;
    risultato.reserve(rate.size());
    for (const rata& r : rate)
        risultato.push_back(r.scadenza);
    return risultato;
}

bool giorno_festivo(bool sabato_festivo, Date data) {
    const int giorno_settimana = data.day_of_week();
    if (giorno_settimana == 7 || (sabato_festivo && giorno_settimana == 6))
        return true;
    static constexpr std::pair<int, int> feste[] = {{1, 1},  {6, 1},  {25, 4}, {1, 5},   {2, 6},
                                                    {15, 8}, {1, 11}, {8, 12}, {25, 12}, {26, 12}};
    for (const auto& [giorno, mese] : feste)
        if (data.day() == giorno && data.month() == mese)
            return true;

    // Easter Sunday by the Gregorian computus.
    const int anno = data.year();
    const int a = anno % 19, b = anno / 100, c = anno % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    const int mese = (h + l - 7 * m + 114) / 31, giorno = (h + l - 7 * m + 114) % 31 + 1;
    const Date pasqua(anno, mese, giorno);
    return data == pasqua || data == pasqua + 1;
}

} // namespace zt
