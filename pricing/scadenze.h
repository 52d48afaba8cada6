#pragma once

#include "core/importi.h"

#include <vector>

/// The arithmetic of payment terms. `TCALSCA` reads the terms and calls it.
namespace zt {

/// An instalment described on its own.
struct rata_variabile {
    QString tts_codice;
    /// 0 takes the fixed amounts.
    double percentuale = 0;
    double importo = 0, importo_euro = 0;
    /// From the document's date, unless `data` is set.
    int giorni = 0;
    Date data;
    bool fine_mese = false;
    /// Later percentages apply to what this instalment leaves.
    bool detrarre = false;
};

struct rate_costanti {
    int numero = 0;
    QString tts_codice;
    int giorni_prima_rata = 0;
    int giorni_tra_rate = 0;
    bool fine_mese = false;
};

/// A date in `mese`, from `primo_giorno` on, moves to `giorno` of the next month.
struct mese_escluso {
    int mese = 0, primo_giorno = 0, giorno = 0;
};

struct condizioni_pagamento {
    /// Used when there are no `variabili`.
    rate_costanti costanti;
    std::vector<rata_variabile> variabili;
    /// The fixed amounts are a document's own, written without sign: a negative total negates them.
    bool personalizzate = false;
    /// The whole VAT falls due with the first instalment.
    bool iva_anticipata = false;
    /// 30 days are a month, whatever its length.
    bool mesi_commerciali = false;
    /// Days added to an end of month. When no instalment has one, the earliest day of the month: 1 to 30 never leave
    /// the month, while 31 and above mean the next day 1, 2...
    int giorno_fisso = 0;
    std::vector<mese_escluso> mesi_esclusi;
    /// Each move out of an excluded month delays the later instalments by a month.
    bool slittamento = false;
    /// "ignora", or a text in which "no sabato" closes Saturdays too and "precedente" moves dates back.
    QString giorno_feriale = "ignora";
};

struct importo_da_pagare {
    double importo = 0, importo_euro = 0;
    double imposta = 0, imposta_euro = 0;
};

/// The last instalment takes whatever the others leave, so they always add up to the total.
std::vector<scadenze> calcola_scadenze(const condizioni_pagamento& condizioni, const importo_da_pagare& totale,
                                       Date data_documento);

/// Sundays, the Italian national holidays, Easter Monday and, when asked, Saturdays.
bool giorno_festivo(bool sabato_festivo, Date data);

} // namespace zt
