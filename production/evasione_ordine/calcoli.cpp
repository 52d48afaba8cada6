#include "core/numeri.h"
#include "platform/base/number.h"
#include "production/evasione_ordine.h"

#include <algorithm>

namespace zt {
namespace {

/// The batch rounds the quantity produced to the decimals that the database keeps.
constexpr int decimali_quantita_batch = 4;

/// What a component row still needs: nothing once it has used its quantity, or more, as the batch's share of the
/// order may take it; a negative remainder would put material back and prepare it for the row.
double residuo_riga(const quota_componente& quota) {
    return std::max(0.0, quota.quantita_riga - quota.quantita_evasa_riga);
}

double residuo_ordine(const quota_componente& quota) {
    return quota.quantita_ordine - quota.quantita_evasa_ordine;
}

} // namespace

double quantita_componente_proposta(const quota_componente& quota) {
    const double r = residuo_riga(quota);
    const double R = residuo_ordine(quota);
    if (quota.saldo_materie_prime || quota.quantita >= R)
        return r;
    return arrotonda(quota.decimali, r * divide(quota.quantita, R));
}

double quantita_componente(const quota_componente& quota) {
    const double r = residuo_riga(quota);
    double q = r;
    if (quota.modo == modo_evasione::ordine) {
        const double R = residuo_ordine(quota);
        if (!quota.saldo_materie_prime && R > quota.quantita)
            q = arrotonda(quota.decimali, divide(quota.quantita, R) * r);
    } else {
        if (quota.saldo_materie_prime)
            return r;
        if (quota.quantita_offerta > quota.quantita)
            q = arrotonda(quota.decimali, divide(quota.quantita_riga, quota.quantita_ordine) * quota.quantita);
    }
    return quota.quantita_prelevata != 0 ? quota.quantita_prelevata : q;
}

double costo_componenti_prima_fase(double costo_componenti, double costo_caricato, bool acconto, double quantita,
                                   double residuo, int decimali) {
    const double da_caricare = costo_componenti - costo_caricato;
    // An "acconto" takes its share of what is left, and never more than all of it.
    const double quota = acconto ? std::min(1.0, divide(quantita, residuo)) : 1.0;
    return arrotonda(decimali, da_caricare * quota);
}

double prezzo_finito(double costo, double quantita, double residuo, bool scarti, int decimali) {
    return arrotonda(decimali, divide(costo, scarti ? residuo : quantita));
}

approntamento_cliente approntamento_riga_cliente(const approntato_cliente& riga, double quantita, int decimali) {
    // A row without a base quantity is in the base unit.
    const bool convertita = riga.quantita != 0 && riga.tum_quantita_base != 0;
    const double aperto = riga.quantita - riga.quantita_evasa;
    double incremento = convertita ? arrotonda(decimali, quantita * riga.quantita / riga.tum_quantita_base) : quantita;
    if (aperto - riga.quantita_approntata <= incremento)
        incremento = aperto - riga.quantita_approntata;
    const double incremento_base =
        convertita ? arrotonda(decimali, riga.tum_quantita_base * incremento / riga.quantita) : incremento;
    approntamento_cliente esito{.quantita_approntata = riga.quantita_approntata + incremento,
                                .tum_quantita_approntata_base = riga.tum_quantita_approntata_base + incremento_base,
                                .incremento = incremento,
                                .incremento_base = incremento_base};
    esito.saldo = esito.quantita_approntata >= aperto;
    return esito;
}

double quantita_evasa_ordine(modo_evasione modo, double quantita_evasa, double quantita, int decimali_articolo) {
    return arrotonda(modo == modo_evasione::batch ? decimali_quantita_batch : decimali_articolo,
                     quantita_evasa + quantita);
}

double quota_ordine_collegato(double quantita, double residuo, double residuo_padre) {
    return quantita * divide(residuo, residuo_padre);
}

QString domanda_riferimenti_aperti(const std::vector<riferimento_aperto>& riferimenti) {
    if (riferimenti.empty())
        return {};
    QString testo = "sono presenti i seguenti riferimenti aperti all'ordine di produzione\n";
    for (const auto& riferimento : riferimenti)
        testo += "\n" + riferimento.etichetta + " " + QString::number(riferimento.progressivo) +
                 " [articolo: " + riferimento.art_codice + "]";
    return testo + "\n\neseguire comunque l'evasione dell'ordine";
}

} // namespace zt
