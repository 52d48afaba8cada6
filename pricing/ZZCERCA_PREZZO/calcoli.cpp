#include "pricing/ZZCERCA_PREZZO/calcoli.h"

#include "core/numeri.h"
#include "platform/base/number.h"

#include <algorithm>
#include <cmath>

namespace zt::prezzi {

namespace {

enum parte_chiave : unsigned {
    nominativo = 1U << 0U,
    filiale = 1U << 1U,
    categoria_nominativo = 1U << 2U,
    articolo = 1U << 3U,
    categoria_articolo = 1U << 4U,
};

struct combinazione {
    /// Its name in the company's settings; suppliers have no branches.
    const char* per_clienti;
    const char* per_fornitori;
    unsigned parti;
};

constexpr combinazione combinazioni[] = {
    {"cliente/articolo", "fornitore/articolo", nominativo | articolo},
    {"cliente/categoria articoli", "fornitore/categoria articoli", nominativo | categoria_articolo},
    {"cliente", "fornitore", nominativo},
    {"categoria clienti/articolo", "categoria fornitori/articolo", categoria_nominativo | articolo},
    {"categoria clienti/categoria articoli", "categoria fornitori/categoria articoli",
     categoria_nominativo | categoria_articolo},
    {"categoria clienti", "categoria fornitori", categoria_nominativo},
    {"articolo", "articolo", articolo},
    {"categoria articoli", "categoria articoli", categoria_articolo},
    {"tutti", "tutti", 0},
    {"filiale/articolo", nullptr, nominativo | filiale | articolo},
    {"filiale/categoria articoli", nullptr, nominativo | filiale | categoria_articolo},
    {"filiale", nullptr, nominativo | filiale},
};

const combinazione* trova_combinazione(controparte parte, const QString& nome) {
    for (const combinazione& voce : combinazioni) {
        const char* suo_nome = parte == controparte::cliente ? voce.per_clienti : voce.per_fornitori;
        if (suo_nome && nome == QLatin1String(suo_nome))
            return &voce;
    }
    return nullptr;
}

chiave_condizione ridotta(const chiave_condizione& chiave, unsigned parti) {
    const auto se = [parti](parte_chiave parte, const QString& valore) { return parti & parte ? valore : QString(); };
    return {se(nominativo, chiave.nominativo), se(filiale, chiave.filiale),
            se(categoria_nominativo, chiave.categoria_nominativo), se(articolo, chiave.articolo),
            se(categoria_articolo, chiave.categoria_articolo)};
}

/// Rounded far below any price's decimals, so that equal nets compare equal.
double netto(const offerta& proposta) {
    return arrotonda(9, proposta.residuo * proposta.prezzo / 100);
}

} // namespace

std::optional<int> scegli_condizione(controparte parte, const QStringList& ordine, const chiave_condizione& riga,
                                     std::span<const chiave_condizione> candidate) {
    for (const QString& nome : ordine) {
        const combinazione* voce = trova_combinazione(parte, nome);
        if (!voce)
            continue;
        const auto trovata = std::ranges::find(candidate, ridotta(riga, voce->parti));
        if (trovata != candidate.end())
            return static_cast<int>(trovata - candidate.begin());
    }
    return std::nullopt;
}

bool promozione_conviene(const offerta& attuale, const offerta& promozione) {
    if (promozione.prezzo != 0)
        return netto(promozione) < netto(attuale);
    return promozione.tsm_codice.isEmpty() || promozione.residuo < attuale.residuo;
}

double sconto_tre_per_due(const vendita_promozionale& vendita) {
    const double lotti = std::trunc(arrotonda(9, divide(vendita.quantita, vendita.quantita_venduta)));
    const auto valore = [&](int quantita_per_lotto) {
        const double lordo = arrotonda_importo(quantita_per_lotto * lotti * vendita.prezzo);
        return arrotonda_importo(vendita.residuo_art * arrotonda_importo(vendita.residuo * lordo / 100) / 100);
    };
    return arrotonda_importo(valore(vendita.quantita_venduta) - valore(vendita.quantita_addebitata));
}

} // namespace zt::prezzi
