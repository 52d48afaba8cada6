#include "pricing/ZZTOTACQ/calcoli.h"

#include "core/numeri.h"
#include "pricing/righe_iva.h"
#include "pricing/ripartizione.h"

namespace zt::totali_acquisto {
namespace {

double R(double valore) {
    return arrotonda_importo(valore);
}

class calcolo {
public:
    explicit calcolo(documento& documento) : d(documento), righe(documento.righe) {}

    totali_testata esegui() {
        if (d.percentuale_sconto)
            sconto_percentuale(*d.percentuale_sconto);
        if (d.importo_sconto != 0)
            sconto_importo();
        if (d.percentuale_sconto_cassa)
            sconto_cassa(*d.percentuale_sconto_cassa);
        for (std::size_t numero = 0; numero < numero_spese; ++numero)
            if (d.spese[numero].importo != 0)
                spesa(numero);
        for (riga_iva& riga : righe) {
            double lordo = riga.netto();
            for (const double importo : riga.importo_spese)
                lordo += importo;
            const auto calcolati = totali::calcola_imponibile_iva(lordo, riga.iva.percentuale, d.listino_con_iva);
            riga.importo_imponibile = calcolati.imponibile;
            riga.importo_iva = calcolati.iva;
        }
        if (d.split_payment)
            split_payment();
        return totali();
    }

private:
    documento& d;
    std::vector<riga_iva>& righe;

    std::vector<totali::quota_riga> basi(auto&& base) const {
        std::vector<totali::quota_riga> quote;
        quote.reserve(righe.size());
        for (const riga_iva& riga : righe)
            quote.push_back({.base = riga.normale() ? base(riga) : 0, .partecipa = riga.normale()});
        return quote;
    }

    /// Each line's share of a percentage of its base, and the remainder against that percentage of the whole.
    std::vector<double> percentuale_di(const std::vector<totali::quota_riga>& quote, double frazione) const {
        std::vector<double> parti;
        parti.reserve(quote.size());
        for (const totali::quota_riga& quota : quote)
            parti.push_back(quota.partecipa ? R(quota.base * frazione) : 0);
        totali::assegna_resto(parti, R(frazione * totali::totale_basi(quote)), totali::prima_partecipante(quote));
        return parti;
    }

    void sconto_percentuale(double percentuale) {
        const auto parti = percentuale_di(basi([](const riga_iva& r) { return r.importo; }), 1 - percentuale / 100);
        for (std::size_t i = 0; i < righe.size(); ++i)
            righe[i].importo_sconto_percentuale = parti[i];
    }

    void sconto_importo() {
        const auto quote = basi([](const riga_iva& r) { return r.importo - r.importo_sconto_percentuale; });
        const auto parti = totali::ripartisci(d.importo_sconto, totali::totale_basi(quote), quote);
        for (std::size_t i = 0; i < righe.size(); ++i)
            righe[i].importo_sconto = parti[i];
    }

    void sconto_cassa(double percentuale) {
        const auto parti = percentuale_di(
            basi([](const riga_iva& r) { return r.importo - r.importo_sconto_percentuale - r.importo_sconto; }),
            1 - percentuale / 100);
        for (std::size_t i = 0; i < righe.size(); ++i)
            righe[i].importo_sconto_cassa = parti[i];
    }

    riga_iva& riga_del_codice(const QString& tiv_codice, const QString& per_cosa) {
        for (riga_iva& riga : righe)
            if (riga.tiv_codice == tiv_codice && riga.normale())
                return riga;
        const auto codice = d.codici.find(tiv_codice);
        if (tiv_codice.isEmpty() || codice == d.codici.end())
            totali::codice_iva_mancante(tiv_codice, per_cosa);
        return righe.emplace_back(riga_iva{.tiv_codice = tiv_codice, .iva = codice->second});
    }

    void spesa(std::size_t numero) {
        const struct spesa& s = d.spese[numero];
        const auto colonna = [numero](riga_iva& riga) -> double& { return riga.importo_spese[numero]; };
        const QString per_cosa = "delle spese " + QString::number(numero + 1);
        double letta = 0;
        for (const riga_iva& riga : righe)
            letta = R(letta + riga.spese_lette[numero]);
        // The stored shares of a document with VAT already hold it: they add up to the header's amount.
        const bool con_iva = d.listino_con_iva == "si";
        const bool gia_con_iva = con_iva && R(s.importo) == letta;

        const auto quote = basi([](const riga_iva& r) { return r.netto(); });
        if (!s.ripartita || !totali::prima_partecipante(quote)) {
            double& importo = colonna(riga_del_codice(s.tiv_codice, per_cosa));
            importo = R(importo + s.importo);
        } else {
            auto pesi = quote;
            if (gia_con_iva)
                pesi = pesi_con_iva(numero, quote);
            const auto parti = totali::ripartisci(s.importo, totali::totale_basi(pesi), pesi);
            for (std::size_t i = 0; i < righe.size(); ++i)
                colonna(righe[i]) = parti[i];
        }
        if (con_iva && !gia_con_iva)
            for (riga_iva& riga : righe)
                colonna(riga) = R(colonna(riga) * (1 + riga.iva.percentuale / 100));
    }

    /// A charge that already holds its VAT keeps its stored shares while the lines are worth what they were, and else
    /// follows them with their VAT.
    std::vector<totali::quota_riga> pesi_con_iva(std::size_t numero, std::vector<totali::quota_riga> quote) const {
        bool invariate = true;
        for (std::size_t i = 0; i < righe.size(); ++i) {
            const riga_iva& riga = righe[i];
            double spese_lette = 0;
            for (const double importo : riga.spese_lette)
                spese_lette += importo;
            // A line without goods, such as one that carries a split-payment reversal, had no share and takes none.
            const bool senza_merce = R(quote[i].base) == 0 && spese_lette == 0;
            if (quote[i].partecipa && !senza_merce &&
                R(riga.imponibile_letto + riga.iva_letta - spese_lette) != R(quote[i].base))
                invariate = false;
        }
        for (std::size_t i = 0; i < righe.size(); ++i)
            quote[i].base =
                invariate ? righe[i].spese_lette[numero] : quote[i].base * (1 + righe[i].iva.percentuale / 100);
        return quote;
    }

    void split_payment() {
        std::vector<totali::riga_split_payment> split;
        for (const riga_iva& riga : righe)
            split.push_back({.tipo_movimento = riga.tipo_movimento,
                             .iva = riga.importo_iva + riga.importo_iva_rettifica,
                             .tiv_codice_storno = riga.iva.tiv_codice_split_payment});
        for (const auto& storno : totali::storni_split_payment(split, d.tiv_codice_storno_enti_pubblici)) {
            riga_iva& riga = riga_del_codice(storno.tiv_codice, "dello storno split payment");
            riga.importo_iva = riga.importo_iva - storno.iva;
        }
    }

    totali_testata totali() const {
        totali_testata t;
        for (const riga_iva& riga : righe) {
            t.importo_sconto_finale = R(t.importo_sconto_finale + riga.importo_sconto_percentuale);
            t.importo_sconto = R(t.importo_sconto + riga.importo_sconto);
            t.importo_sconto_cassa = R(t.importo_sconto_cassa + riga.importo_sconto_cassa);
            for (std::size_t numero = 0; numero < numero_spese; ++numero)
                t.importo_spese[numero] = R(t.importo_spese[numero] + riga.importo_spese[numero]);

            if (riga.normale()) {
                t.importo_totale_imponibile = R(t.importo_totale_imponibile + riga.importo_imponibile);
                t.importo_totale = R(t.importo_totale + riga.importo_imponibile);
            }
            // Free goods bring only their VAT; goods given as a discount only its adjustment.
            const bool merce = riga.normale() || riga.tipo_movimento == "omaggio";
            const bool iva_conta = !d.intra && !(d.reverse_charge && riga.iva.reverse_charge);
            if (!iva_conta || (!merce && riga.tipo_movimento != "sconto merce"))
                continue;
            const double iva = riga.importo_iva_rettifica + (merce ? riga.importo_iva : 0);
            t.importo_totale_iva = R(t.importo_totale_iva + iva);
            t.importo_totale = R(t.importo_totale + iva);
        }
        return t;
    }
};

} // namespace

totali_testata calcola(documento& documento) {
    return calcolo(documento).esegui();
}

} // namespace zt::totali_acquisto
