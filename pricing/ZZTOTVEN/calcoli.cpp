#include "pricing/ZZTOTVEN/calcoli.h"

#include "core/numeri.h"
#include "pricing/righe_iva.h"
#include "pricing/ripartizione.h"

#include <cmath>

namespace zt::totali_vendita {
namespace {

double R(double valore) {
    return arrotonda_importo(valore);
}

using colonna = double importi_calcolati::*;

/// A discount's base after taking off the rows kept out of it; 0 when that would turn its sign.
double base_senza_esclusi(double base, double escluso) {
    const double resto = base - escluso;
    return resto * base < 0 ? 0 : resto;
}

std::optional<std::size_t> prima_riga(const std::vector<riga_iva>& righe, auto&& condizione) {
    for (std::size_t i = 0; i < righe.size(); ++i)
        if (!righe[i].cancellata && condizione(righe[i]))
            return i;
    return std::nullopt;
}

/// Takes the remainder of a header discount; a line without goods never does.
bool normale_o_omaggio(const riga_iva& riga) {
    return (riga.normale() || riga.omaggio()) && riga.importo != 0;
}

class calcolo {
public:
    explicit calcolo(documento& documento) : d(documento), righe(documento.righe) {}

    totali_testata esegui() {
        if (d.tipo_documento != "fattura differita") {
            sconto_percentuale();
            ripartisci_sconto_importo();
            sconto_cassa();
            cassa_professionisti();
            if (d.addebito_spese_fattura) {
                calcola_spese_extra();
                trasporto();
                bollo();
                incasso();
            }
        } else {
            sconti_riportati();
            calcola_spese_extra();
            ripartisci_trasporto_manuale();
            if (d.addebito_spese_fattura) {
                bollo();
                incasso();
            }
            ripartisci_sconto_importo();
        }
        for (riga_iva& riga : righe)
            calcola_iva(riga, d.listino_con_iva);
        pulizia();
        split_payment();
        return totali();
    }

private:
    documento& d;
    std::vector<riga_iva>& righe;
    double importo_cassa = 0, importo_enasarco = 0, importo_ritenuta = 0;
    /// The VAT that split payment reversed.
    double iva_stornata = 0;

    void scrivi_colonna(colonna c, const std::vector<double>& valori) {
        for (std::size_t i = 0; i < righe.size(); ++i)
            righe[i].calcolati.*c = valori[i];
    }

    /// The "normale" line of the code, appended when missing.
    riga_iva& riga_del_codice(const QString& tiv_codice) {
        for (riga_iva& riga : righe)
            if (riga.tiv_codice == tiv_codice && riga.normale()) {
                riga.cancellata = false;
                return riga;
            }
        riga_iva nuova{.tiv_codice = tiv_codice};
        if (const auto codice = d.codici.find(tiv_codice); codice != d.codici.end())
            nuova.iva = codice->second;
        return righe.emplace_back(std::move(nuova));
    }
    void aggiungi(const QString& tiv_codice, colonna c, double importo) {
        double& valore = riga_del_codice(tiv_codice).calcolati.*c;
        valore = R(valore + importo);
    }

    /// A charge shared by the net amounts of the lines that take charges, or put on its own code when none does.
    void ripartisci_spesa(colonna c, double importo, const QString& tiv_codice) {
        std::vector<totali::quota_riga> quote;
        double base = 0;
        for (const riga_iva& riga : righe) {
            quote.push_back({.base = riga.netto(), .partecipa = !riga.cancellata && riga.ammessa_spese()});
            if (quote.back().partecipa)
                base = R(base + riga.netto());
        }
        if (!totali::prima_partecipante(quote)) {
            aggiungi(tiv_codice, c, importo);
            return;
        }
        scrivi_colonna(c, totali::ripartisci(importo, base, quote));
    }

    void sconto_percentuale() {
        if (!d.percentuale_sconto)
            return;
        const double frazione = 1 - *d.percentuale_sconto / 100;
        double totale = 0;
        for (const riga_iva& riga : righe)
            if (riga.normale() && riga.iva.sconto_testata)
                totale += riga.importo;
        const double calcolato = R(frazione * totale);

        std::vector<totali::quota_riga> quote;
        std::vector<double> esclusi;
        for (const riga_iva& riga : righe) {
            const bool partecipa = riga.normale() && riga.iva.sconto_testata;
            const double base = partecipa ? base_senza_esclusi(riga.importo, riga.escluso_sconti_testata) : 0;
            quote.push_back({.base = base, .partecipa = partecipa});
            esclusi.push_back(partecipa ? frazione * (riga.importo - base) : 0);
        }
        auto sconti = totali::quote_proporzionali(frazione, 1, quote);
        totali::assegna_resto(sconti, calcolato, prima_riga(righe, normale_o_omaggio), esclusi);
        scrivi_colonna(&importi_calcolati::importo_sconto_percentuale, sconti);
    }

    void ripartisci_sconto_importo() {
        if (d.importo_sconto == 0)
            return;
        double base = 0;
        std::vector<totali::quota_riga> quote;
        for (const riga_iva& riga : righe) {
            const double netto = riga.importo - riga.calcolati.importo_sconto_percentuale;
            quote.push_back({.base = netto, .partecipa = riga.normale()});
            if (riga.normale())
                base = R(riga.importo + base - riga.calcolati.importo_sconto_percentuale);
        }
        auto sconti = totali::quote_proporzionali(d.importo_sconto, base, quote);
        // Other movements keep what they carry (a deferred invoice's discounts) and count in the sum.
        for (std::size_t i = 0; i < righe.size(); ++i)
            if (!quote[i].partecipa)
                sconti[i] = righe[i].calcolati.importo_sconto;
        totali::assegna_resto(sconti, d.importo_sconto, prima_riga(righe, normale_o_omaggio));
        scrivi_colonna(&importi_calcolati::importo_sconto, sconti);
    }

    void sconto_cassa() {
        if (!d.percentuale_sconto_cassa)
            return;
        const double frazione = 1 - *d.percentuale_sconto_cassa / 100;
        for (riga_iva& riga : righe) {
            if (!riga.normale())
                continue;
            const double netto =
                riga.importo - riga.calcolati.importo_sconto_percentuale - riga.calcolati.importo_sconto;
            riga.calcolati.importo_sconto_cassa = R(base_senza_esclusi(netto, riga.escluso_sconto_cassa) * frazione);
        }
    }

    void sconti_riportati() {
        for (const auto& riportato : d.riportati)
            for (riga_iva& riga : righe)
                if (riga.tiv_codice == riportato.tiv_codice && riga.tipo_movimento == riportato.tipo_movimento) {
                    riga.calcolati.importo_sconto_percentuale = riportato.importo_sconto_percentuale;
                    riga.calcolati.importo_sconto = riportato.importo_sconto;
                    riga.calcolati.importo_sconto_cassa = riportato.importo_sconto_cassa;
                }
    }

    void cassa_professionisti() {
        if (!d.fattura_professionisti)
            return;
        if (d.ritenuta_manuale) {
            importo_cassa = d.cassa_digitata;
            importo_enasarco = d.enasarco_digitato;
            importo_ritenuta = d.ritenuta_digitata;
        } else {
            double base = 0;
            for (const riga_iva& riga : righe)
                if (riga.normale() && riga.iva.soggetto_ritenuta)
                    base = R(base + riga.netto());
            importo_cassa = R(d.percentuale_cassa * base / 100);
            if (d.cassa_soggetta_ritenuta)
                base += importo_cassa;
            importo_enasarco += d.enasarco;
            if (d.ritenuta) {
                const auto [abbattimento, percentuale] = *d.ritenuta;
                importo_ritenuta = R(percentuale * (base - R(abbattimento * base / 100)) / 100);
            }
        }
        if (importo_cassa != 0)
            aggiungi(d.tiv_codice_cassa_professionisti, &importi_calcolati::importo_cassa_professionisti,
                     importo_cassa);
    }

    void calcola_spese_extra() {
        double spese = d.importo_spese_extra;
        if (d.tariffa_spese_extra) {
            const tariffa_extra& tariffa = *d.tariffa_spese_extra;
            double imponibile = 0;
            double gia_ripartite = 0;
            for (const riga_iva& riga : righe) {
                imponibile += riga.importo;
                gia_ripartite = R(gia_ripartite + riga.letti.importo_extra);
            }
            if (tariffa.importo_percentuale != 0)
                spese = R(imponibile * tariffa.importo_percentuale / 100);
            // The fixed amount is in the header already when the header holds what the lines held.
            const bool gia_addebitata = tariffa.importo_percentuale == 0 && spese != 0 && R(spese) == gia_ripartite;
            if (tariffa.importo_assoluto != 0 && !gia_addebitata) {
                if (tariffa.tipo_addebito == "globale")
                    spese += tariffa.importo_assoluto;
                else if (tariffa.tipo_addebito == "colli")
                    spese += d.numero_colli * tariffa.importo_assoluto;
                else if (tariffa.tipo_addebito == "confezioni")
                    spese += d.numero_confezioni * tariffa.importo_assoluto;
            }
        }
        if (spese == 0)
            return;
        if (d.ripartizione_spese_extra)
            ripartisci_spesa(&importi_calcolati::importo_extra, spese, d.tiv_codice_spese_extra);
        else
            aggiungi(d.tiv_codice_spese_extra, &importi_calcolati::importo_extra, spese);
    }

    void trasporto() {
        if (d.trasporto_manuale)
            ripartisci_trasporto_manuale();
        else if (d.trasporto_calcolato)
            calcola_trasporto();
    }

    void ripartisci_trasporto_manuale() {
        const double importo = d.importo_spese_trasporto;
        if (importo == 0)
            return;
        double base = 0;
        std::vector<totali::quota_riga> quote;
        for (const riga_iva& riga : righe) {
            quote.push_back({.base = riga.netto(), .partecipa = riga.ammessa_spese() && riga.importo > 0});
            if (quote.back().partecipa)
                base = R(riga.importo + base - riga.calcolati.importo_sconto_percentuale -
                         riga.calcolati.importo_sconto - riga.calcolati.importo_sconto_cassa);
        }
        auto quote_trasporto = totali::quote_proporzionali(importo, base, quote);
        // Without a line that takes charges, the last line of goods takes it: a line that a charge added last time
        // must not draw it away at the next recompute.
        auto resto = totali::prima_partecipante(quote);
        if (!resto)
            resto = prima_riga(righe, [](const riga_iva& riga) { return riga.ammessa_spese(); });
        for (std::size_t i = righe.size(); !resto && i > 0; --i)
            if (righe[i - 1].importo != 0)
                resto = i - 1;
        if (!resto && !righe.empty())
            resto = righe.size() - 1;
        totali::assegna_resto(quote_trasporto, importo, resto);
        scrivi_colonna(&importi_calcolati::importo_trasporto, quote_trasporto);
    }

    double trasporto_da_tariffa(double imponibile) const {
        const totali_vendita::tariffa_trasporto& tariffa = *d.tariffa_spese_trasporto;
        if (!tariffa.scaglioni_importo.empty()) {
            for (const auto& [scaglione, addebito] : tariffa.scaglioni_importo)
                if (scaglione >= imponibile)
                    return addebito;
            return 0;
        }
        if (tariffa.importo_minimo <= imponibile)
            return 0;
        if (!tariffa.scaglioni_peso.empty()) {
            double importo = 0, peso_precedente = 0;
            for (const auto& scaglione : tariffa.scaglioni_peso) {
                if (d.peso_netto <= peso_precedente)
                    continue;
                const double peso = scaglione.peso >= d.peso_netto ? d.peso_netto : scaglione.peso;
                importo = R(scaglione.importo_fisso + importo + scaglione.importo_unitario * (peso - peso_precedente));
                peso_precedente = scaglione.peso;
            }
            return importo;
        }
        if (tariffa.importo_soglia_addebito_globale != 0)
            return tariffa.importo_soglia_addebito_globale >= imponibile
                       ? tariffa.importo_assoluto
                       : R(tariffa.importo_percentuale * imponibile / 100);
        return R(tariffa.importo_assoluto + tariffa.importo_percentuale * imponibile / 100);
    }

    void calcola_trasporto() {
        double importo = d.prezzo_articolo_trasporto;
        if (importo == 0 && d.tariffa_spese_trasporto) {
            double imponibile = 0;
            for (const riga_iva& riga : righe)
                if (riga.normale())
                    imponibile = R(imponibile + riga.importo_imponibile_trasporto);
            importo = trasporto_da_tariffa(imponibile);
        }
        if (importo == 0 || d.trasporto_gia_addebitato)
            return;
        double base = 0;
        std::vector<totali::quota_riga> quote;
        for (const riga_iva& riga : righe) {
            quote.push_back(
                {.base = riga.netto(), .partecipa = riga.ammessa_spese() && riga.importo_imponibile_trasporto != 0});
            if (quote.back().partecipa)
                base = R(riga.importo + base - riga.calcolati.importo_sconto_percentuale -
                         riga.calcolati.importo_sconto - riga.calcolati.importo_sconto_cassa);
        }
        scrivi_colonna(&importi_calcolati::importo_trasporto, totali::ripartisci(importo, base, quote));
    }

    void bollo() {
        if (d.bollo_manuale)
            assegna_bollo_manuale();
        else
            calcola_bollo();
    }

    void assegna_bollo_manuale() {
        if (d.importo_bollo != 0)
            aggiungi(d.tiv_codice_spese_bollo, &importi_calcolati::importo_bollo, d.importo_bollo);
    }

    void calcola_bollo() {
        bool soggetto = false;
        double imponibile = 0;
        for (const riga_iva& riga : righe) {
            if (!riga.iva.bollo)
                continue;
            soggetto = true;
            const double importo = riga.netto() + riga.calcolati.importo_cassa_professionisti;
            if (d.listino_con_iva != "no")
                imponibile += scorporo(importo, riga.iva.percentuale, 2);
            else
                imponibile = R(imponibile + importo);
        }
        if (!soggetto || !d.tariffa_bollo || d.tariffa_bollo->first >= imponibile)
            return;
        double bollo = d.tariffa_bollo->second;
        if (bollo == 0)
            return;
        if (d.listino_con_iva == "si")
            bollo = R((percentuale(d.tiv_codice_spese_bollo) / 100 + 1) * bollo);
        aggiungi(d.tiv_codice_spese_bollo, &importi_calcolati::importo_bollo,
                 d.tipo_documento_testata == "nota credito" ? -bollo : bollo);
    }

    double percentuale(const QString& tiv_codice) const {
        const auto codice = d.codici.find(tiv_codice);
        return codice == d.codici.end() ? 0 : codice->second.percentuale;
    }

    void incasso() {
        if (d.incasso_manuale)
            assegna_incasso_manuale();
        else if (d.incasso_calcolato && d.rate)
            calcola_spese_incasso();
    }

    void assegna_incasso_manuale() {
        if (d.importo_spese_incasso != 0)
            metti_incasso(d.importo_spese_incasso);
    }

    void calcola_spese_incasso() {
        double totale = 0, imposta = 0;
        for (riga_iva& riga : righe) {
            calcola_iva(riga, d.listino_con_iva);
            totale = R(totale + riga.calcolati.importo_imponibile + riga.calcolati.importo_iva);
            imposta = R(riga.calcolati.importo_iva + imposta);
        }
        totale = R(totale - importo_enasarco - importo_ritenuta);
        double spese = 0;
        for (const scadenze& rata : d.rate(totale, imposta)) {
            const auto spesa = d.spese_incasso.find(rata.tipo_pagamento);
            if (spesa != d.spese_incasso.end() && rata.importo_scadenza != 0)
                spese = R(spesa->second.importo_percentuale * rata.importo_scadenza / 100 +
                          (spesa->second.importo_assoluto + spese));
        }
        if (spese == 0)
            return;
        if (d.listino_con_iva == "si")
            spese = R((percentuale(d.tiv_codice_spese_incasso) / 100 + 1) * spese);
        metti_incasso(spese);
    }

    void metti_incasso(double spese) {
        if (d.ripartizione_spese_incasso)
            ripartisci_spesa(&importi_calcolati::importo_incasso, spese, d.tiv_codice_spese_incasso);
        else
            aggiungi(d.tiv_codice_spese_incasso, &importi_calcolati::importo_incasso, spese);
    }

    void pulizia() {
        std::size_t rimaste = 0;
        for (const riga_iva& riga : righe)
            rimaste += riga.cancellata ? 0 : 1;
        for (riga_iva& riga : righe) {
            if (rimaste < 2)
                break;
            const importi_calcolati& c = riga.calcolati;
            if (!riga.cancellata && riga.importo == 0 && riga.importo_imponibile_trasporto == 0 &&
                riga.importo_iva_rettifica == 0 && c == importi_calcolati{}) {
                riga.cancellata = true;
                --rimaste;
            }
        }
    }

    void split_payment() {
        if (!d.split_payment || d.tiv_codice_storno_enti_pubblici.isEmpty())
            return;
        std::vector<totali::riga_split_payment> iva;
        for (const riga_iva& riga : righe)
            if (!riga.cancellata)
                iva.push_back({riga.tipo_movimento, riga.calcolati.importo_iva + riga.importo_iva_rettifica,
                               riga.iva.codice_split_payment});
        for (const auto& storno : totali::storni_split_payment(iva, d.tiv_codice_storno_enti_pubblici)) {
            double& importo_iva = riga_del_codice(storno.tiv_codice).calcolati.importo_iva;
            importo_iva = importo_iva - storno.iva;
            iva_stornata += storno.iva;
        }
    }

    totali_testata totali() const {
        totali_testata t{.importo_enasarco = importo_enasarco,
                         .importo_ritenuta = importo_ritenuta,
                         .split_payment = d.split_payment && !d.tiv_codice_storno_enti_pubblici.isEmpty()};
        for (const riga_iva& riga : righe) {
            if (riga.cancellata)
                continue;
            const importi_calcolati& c = riga.calcolati;
            t.importo_cassa_professionisti = R(t.importo_cassa_professionisti + c.importo_cassa_professionisti);
            t.importo_sconto_finale = R(t.importo_sconto_finale + c.importo_sconto_percentuale);
            t.importo_sconto = R(t.importo_sconto + c.importo_sconto);
            t.importo_sconto_cassa = R(t.importo_sconto_cassa + c.importo_sconto_cassa);
            t.importo_spese_extra = R(t.importo_spese_extra + c.importo_extra);
            t.importo_spese_trasporto = R(t.importo_spese_trasporto + c.importo_trasporto);
            t.importo_bollo = R(t.importo_bollo + c.importo_bollo);
            t.importo_spese_incasso = R(t.importo_spese_incasso + c.importo_incasso);
            const double iva = c.importo_iva + riga.importo_iva_rettifica;
            if (riga.normale()) {
                t.importo_totale_imponibile = R(t.importo_totale_imponibile + c.importo_imponibile);
                t.importo_totale_iva = R(t.importo_totale_iva + iva);
                t.importo_totale = R(t.importo_totale + c.importo_imponibile + iva);
            } else if (riga.omaggio()) {
                t.importo_totale_iva = R(t.importo_totale_iva + iva);
                t.importo_totale = R(t.importo_totale + iva);
            } else if (riga.tipo_movimento == "sconto merce") {
                t.importo_totale_iva = R(t.importo_totale_iva + riga.importo_iva_rettifica);
                t.importo_totale = R(t.importo_totale + riga.importo_iva_rettifica);
            }
        }
        t.importo_totale_pa = t.importo_totale + (t.split_payment ? iva_stornata : 0);
        return t;
    }
};

} // namespace

double riga_iva::netto() const {
    return importo - calcolati.importo_sconto_percentuale - calcolati.importo_sconto - calcolati.importo_sconto_cassa;
}

void calcola_iva(riga_iva& riga, const QString& listino_con_iva) {
    if (!riga.iva.esiste)
        return;
    importi_calcolati& c = riga.calcolati;
    const double lordo = riga.netto() + c.importo_cassa_professionisti + c.importo_extra + c.importo_trasporto +
                         c.importo_bollo + c.importo_incasso;
    const auto [imponibile, iva] = totali::calcola_imponibile_iva(lordo, riga.iva.percentuale, listino_con_iva);
    c.importo_imponibile = imponibile;
    c.importo_iva = iva;
}

totali_testata calcola(documento& documento) {
    return calcolo(documento).esegui();
}

} // namespace zt::totali_vendita
