#include "pricing/ZZESPDIS.h"

#include "core/numeri.h"

#include <set>

namespace zt {

namespace {

struct componente {
    QString art_codice;
    /// For one unit of the parent.
    double quantita = 0;
    double prezzo = 0;
    int decimali = 0;
    /// It has a bill of its own, valid or not.
    bool composto = false;
};

/// The valid components of each article that may have to be exploded.
using distinte = std::map<QString, std::vector<componente>>;

/// One statement for each level.
distinte leggi_distinte(sql::Connection& arcdit, const QString& art_codice, bool monolivello) {
    distinte lette{{art_codice, {}}};
    Variant::List padri{art_codice};
    while (!padri.empty()) {
        const auto dsb = arcdit.select(
            "select dsb.art_codice_padre, dsb.art_codice_figlio, dsb.quantita, dsb.prezzo, tum.decimali,"
            " (select 1 from dsb figlio where figlio.art_codice_padre = dsb.art_codice_figlio limit 1) composto"
            " from dsb left join art on art.codice = dsb.art_codice_figlio left join tum on tum.codice = art.tum_codice"
            " where dsb.art_codice_padre in (:padri) and (dsb.data_inizio <= :oggi or dsb.data_inizio is null)"
            " and dsb.data_fine >= :oggi order by dsb.sequenza, dsb.id",
            padri, today());
        padri.clear();
        for (const auto& riga : dsb) {
            const componente figlio{riga["art_codice_figlio"].text(), riga["quantita"].number(),
                                    riga["prezzo"].number(), riga["decimali"].integer(),
                                    !monolivello && !riga["composto"].is_null()};
            lette[riga["art_codice_padre"].text()].push_back(figlio);
            if (figlio.composto && lette.try_emplace(figlio.art_codice).second)
                padri.emplace_back(figlio.art_codice);
        }
    }
    return lette;
}

enum class visita { in_corso, conclusa };

void rifiuta_cicli(const distinte& tutte, const QString& art_codice, std::map<QString, visita>& visitati) {
    const auto [stato, nuovo] = visitati.try_emplace(art_codice, visita::in_corso);
    if (!nuovo) {
        if (stato->second == visita::in_corso)
            throw Error("la distinta base dell'articolo [" + art_codice + "] contiene l'articolo stesso");
        return;
    }
    for (const componente& figlio : tutte.at(art_codice))
        if (figlio.composto)
            rifiuta_cicli(tutte, figlio.art_codice, visitati);
    stato->second = visita::conclusa;
}

struct fabbisogno {
    double quantita = 0;
    double costo_unitario = 0;
};

/// Sub-assemblies are exploded in order of code, with the quantity gathered by then: since every sum is rounded, the
/// order is part of the result.
std::map<QString, fabbisogno> esplodi(const distinte& tutte, const QString& art_codice, double quantita) {
    std::map<QString, fabbisogno> fabbisogni{{art_codice, {quantita}}};
    std::set<QString> da_esplodere{art_codice};
    while (!da_esplodere.empty()) {
        const QString padre = da_esplodere.extract(da_esplodere.begin()).value();
        const double quantita_padre = fabbisogni[padre].quantita;
        for (const componente& figlio : tutte.at(padre)) {
            fabbisogno& riga = fabbisogni[figlio.art_codice];
            riga = {arrotonda(figlio.decimali, riga.quantita + figlio.quantita * quantita_padre), figlio.prezzo};
            if (figlio.composto)
                da_esplodere.insert(figlio.art_codice);
        }
        fabbisogni.erase(padre);
    }
    return fabbisogni;
}

} // namespace

TESPLOSIONE_DISTINTA::TESPLOSIONE_DISTINTA(sql::Connection& arcdit)
    : arcdit(arcdit), tabella({{"art_codice", sql::FieldKind::text, 50},
                               {"quantita", sql::FieldKind::number},
                               {"costo_unitario", sql::FieldKind::number}}) {}

void TESPLOSIONE_DISTINTA::esplosione(const QString& art_codice, double quantita, bool monolivello) {
    tabella.clear();
    const distinte tutte = leggi_distinte(arcdit, art_codice, monolivello);
    std::map<QString, visita> visitati;
    rifiuta_cicli(tutte, art_codice, visitati);
    for (const auto& [codice, riga] : esplodi(tutte, art_codice, quantita))
        tabella.add({codice, riga.quantita, riga.costo_unitario});
    tabella.first();
}

} // namespace zt
