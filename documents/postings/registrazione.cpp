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

std::vector<quota_centro> ripartizione_automatica(TMyConnection_zt& connessione, const QString& gen_codice,
                                                  const QString& art_codice) {
    if (connessione.value("select analitica_automatica from gen where codice = :codice", gen_codice) != "si")
        return {};

    TMyQuery_zt centri;
    if (!art_codice.isEmpty())
        centri = connessione.select(
            "select cen_codice, '' tvc_codice, percentuale from cac where art_codice = :codice order by id",
            art_codice);
    if (centri.empty())
        centri = connessione.select(
            "select cen_codice, tvc_codice, percentuale from cgc where gen_codice = :codice order by id", gen_codice);

    std::vector<quota_centro> quote;
    for (const auto& centro : centri)
        quote.push_back({centro["cen_codice"].text(), centro["tvc_codice"].text(), centro["percentuale"].number()});
    return quote;
}

} // namespace zt
