#include "documents/postings/registrazione.h"

#include "core/contatori.h"

namespace zt {

int inserisci_registrazione(const QString& tabella, const origine_riga& origine, sql::Values colonne) {
    constexpr int lunghezza_descrizione = 40;
    for (auto& [nome, valore] : colonne)
        if (nome == "descrizione")
            valore = valore.text().left(lunghezza_descrizione);

    const int progressivo = setta_valore_generatore(ARC.arcdit, tabella.toUpper() + "_PROGRESSIVO");
    colonne.emplace_back("progressivo", progressivo);
    std::ranges::move(origine.colonne(), std::back_inserter(colonne));
    ARC.arcdit.insert(tabella, colonne);
    return progressivo;
}

} // namespace zt
