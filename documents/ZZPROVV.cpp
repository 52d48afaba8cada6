#include "documents/ZZPROVV.h"

#include "core/arc.h"
#include "core/numeri.h"

#include <cmath>

namespace zt {
namespace provvigioni {

double scostamento(double prezzo, double prezzo_netto, double quantita, double importo) {
    if (prezzo == 0 || prezzo_netto == 0 || quantita == 0)
        return 0;
    return (prezzo_netto - importo / quantita) * 100 / prezzo_netto;
}

double percentuale_fasce(double base, double scostamento, std::span<const fascia> sconti,
                         std::span<const fascia> maggiorazioni) {
    const std::span<const fascia> fasce = scostamento > 0 ? sconti : maggiorazioni;
    const double misura = std::abs(scostamento);
    double percentuale = base;
    if (scostamento != 0)
        for (const fascia& f : fasce)
            if (f.soglia != 0 && f.soglia <= misura)
                percentuale = f.percentuale;
    return percentuale;
}

double abbatti(double provvigioni, double percentuale_abbattimento) {
    // Rounded first to a few decimals, so that binary arithmetic cannot move a half off its place.
    return std::nearbyint(arrotonda(6, (100 - percentuale_abbattimento) * provvigioni / 100));
}

} // namespace provvigioni

namespace {

using provvigioni::fascia;

/// The bands 01 to `numero` of a rate row, of discount ("sconto") or markup ("maggiorazione").
std::vector<fascia> fasce(const sql::Dataset& tariffa, const QString& tipo, int numero) {
    std::vector<fascia> risultato;
    for (int i = 1; i <= numero; ++i) {
        const QString indice = QString::number(i).rightJustified(2, '0');
        risultato.push_back(
            {tariffa[tipo + "_" + indice].number(), tariffa["percentuale_" + tipo + "_" + indice].number()});
    }
    return risultato;
}

double percentuale_tariffa(const sql::Dataset& tariffa, double scostamento, int numero_fasce) {
    return provvigioni::percentuale_fasce(tariffa["percentuale"].number(), scostamento,
                                          fasce(tariffa, "sconto", numero_fasce),
                                          fasce(tariffa, "maggiorazione", numero_fasce));
}

/// The customer line and the article line of each key kind.
const std::map<QString, std::pair<const char*, const char*>>& chiavi() {
    static const char* const cliente = "where prv.tag_codice = :tag_codice and prv.cli_codice = :cli_codice "
                                       "and prv.ind_codice = '' and prv.tp1_codice = ''";
    static const char* const categoria_clienti = "where prv.tag_codice = :tag_codice and prv.cli_codice = '' "
                                                 "and prv.ind_codice = '' and prv.tp1_codice = :tp1_codice";
    static const char* const tutti = "where prv.tag_codice = :tag_codice and prv.cli_codice = '' "
                                     "and prv.ind_codice = '' and prv.tp1_codice = ''";
    static const char* const filiale = "where prv.tag_codice = :tag_codice and prv.cli_codice = :cli_codice "
                                       "and prv.ind_codice = :ind_codice and prv.tp1_codice = ''";
    static const char* const articolo =
        "and art_codice = :art_codice and prv.tp2_codice = '' and tlv_codice = :tlv_codice limit 1";
    static const char* const categoria_articoli =
        "and art_codice = '' and prv.tp2_codice = :tp2_codice and tlv_codice = :tlv_codice limit 1";
    static const char* const ogni_articolo =
        "and art_codice = '' and prv.tp2_codice = '' and tlv_codice = :tlv_codice limit 1";
    static const std::map<QString, std::pair<const char*, const char*>> tabella{
        {"cliente/articolo", {cliente, articolo}},
        {"cliente/categoria articoli", {cliente, categoria_articoli}},
        {"cliente", {cliente, ogni_articolo}},
        {"categoria clienti/articolo", {categoria_clienti, articolo}},
        {"categoria clienti/categoria articoli", {categoria_clienti, categoria_articoli}},
        {"categoria clienti", {categoria_clienti, ogni_articolo}},
        {"articolo", {tutti, articolo}},
        {"categoria articoli", {tutti, categoria_articoli}},
        {"tutti", {tutti, ogni_articolo}},
        {"filiale/articolo", {filiale, articolo}},
        {"filiale/categoria articoli", {filiale, categoria_articoli}},
        {"filiale", {filiale, ogni_articolo}},
    };
    return tabella;
}

} // namespace

TPROVV::TPROVV()
    : prv(ARC.arcdit),
      tag(ARC.arcdit, "select abbattimento_flag, abbattimento_giorni_inattivita, abbattimento_tipo_documento, "
                      "abbattimento_percentuale from tag where codice = :codice"),
      documento(ARC.arcdit) {}

bool TPROVV::cerca_provvigione(const QString& tipo_chiave, const riga_provvigioni& riga) {
    const auto chiave = chiavi().find(tipo_chiave);
    if (chiave == chiavi().end())
        return false;
    prv.set_sql(QString("select *\nfrom prv\n%1\n%2").arg(chiave->second.first, chiave->second.second));
    const sql::Values valori{{"tag_codice", riga.tag_codice}, {"cli_codice", riga.cli_codice},
                             {"ind_codice", riga.ind_codice}, {"tp1_codice", riga.tp1_codice},
                             {"art_codice", riga.art_codice}, {"tp2_codice", riga.tp2_codice}};
    for (const auto& [nome, valore] : valori)
        if (prv.has_param(nome))
            prv.param(nome) = valore;
    // The row's price list first, then a rate for any list.
    for (const QString& listino : {riga.tlv_codice, QString()}) {
        prv.param("tlv_codice") = listino;
        if (prv.open())
            return true;
    }
    return false;
}

provvigioni_riga TPROVV::assegna_provvigioni(const riga_provvigioni& riga) {
    provvigioni_riga risultato;
    // Rows of other kinds earn nothing, not even the area manager's share.
    const bool normale = riga.tipo_vendita == "normale";
    const bool con_prezzo = riga.prezzo != 0 && riga.prezzo_netto != 0 && riga.quantita != 0;
    const double scostamento = provvigioni::scostamento(riga.prezzo, riga.prezzo_netto, riga.quantita, riga.importo);

    if (!articoli_con_regole)
        articoli_con_regole = ARC.arcdit.exists("select id from pva where gestione_provvigioni = 'si' limit 1");
    prv.set_sql("select * from pva where pva.art_codice = :art_codice and gestione_provvigioni = 'si'");
    if (*articoli_con_regole && prv.open(riga.art_codice)) {
        if (normale) {
            risultato.provvigioni = percentuale_tariffa(prv, scostamento, 10);
            risultato.provvigioni_ca = prv["percentuale_capo_area"].number();
        }
    } else {
        auto [tariffe, nuovo] = agente_con_tariffe.try_emplace(riga.tag_codice);
        if (nuovo)
            tariffe->second =
                ARC.arcdit.exists("select id from prv where tag_codice = :tag_codice limit 1", riga.tag_codice);
        bool trovata = false;
        for (int i = 1; i <= 9 && !trovata && tariffe->second; ++i)
            trovata = cerca_provvigione(ARC.dit[QString("provvigioni_0%1").arg(i)].text(), riga);
        // A rate that names an outside calculation is left to it.
        const bool esterna = trovata && ARC.dit["calcolo_provvigioni_esterno"].text() != "no" &&
                             !prv["stored_procedure"].text().trimmed().isEmpty();
        if (trovata && !esterna && normale) {
            risultato.provvigioni = prv["percentuale"].number();
            risultato.conteggio_su_margine = prv["conteggio_su_margine"].text();
            const double per_sconto = prv["percentuale_sconto"].number();
            const double per_maggiorazione = prv["percentuale_maggiorazione"].number();
            if (con_prezzo && (per_sconto != 0 || per_maggiorazione != 0)) {
                const double differenza = riga.importo - riga.prezzo_netto * riga.quantita;
                if (differenza != 0)
                    risultato.importo_provvigioni =
                        arrotonda_importo(differenza * (differenza > 0 ? per_maggiorazione : per_sconto) / 100);
            } else if (con_prezzo) {
                risultato.provvigioni = percentuale_tariffa(prv, arrotonda(2, scostamento), 20);
            }
            risultato.provvigioni_ca = prv["percentuale_capo_area"].number();
        }
    }
    abbatti_per_inattivita(riga, risultato);
    return risultato;
}

void TPROVV::abbatti_per_inattivita(const riga_provvigioni& riga, provvigioni_riga& risultato) {
    if (!tag.is_open() || tag.param("codice").text() != riga.tag_codice)
        tag.open(riga.tag_codice);
    if (tag.empty() || tag["abbattimento_flag"].text() != "si")
        return;
    const QString testata = tag["abbattimento_tipo_documento"].text() == "ordine" ? "ovt" : "fvt";
    documento.set_sql(QString("select x1x1.data_documento from x1x1 where tag_codice = :tag_codice "
                              "and x1x1.data_documento < :data_documento order by x1x1.data_documento desc limit 1")
                          .replace("x1x1", testata));
    if (!documento.open(riga.tag_codice, riga.data_documento))
        return;
    if (riga.data_documento - documento["data_documento"].date() > tag["abbattimento_giorni_inattivita"].integer())
        risultato.provvigioni = provvigioni::abbatti(risultato.provvigioni, tag["abbattimento_percentuale"].number());
}

} // namespace zt
