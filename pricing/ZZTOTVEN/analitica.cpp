#include "core/arc.h"
#include "core/numeri.h"
#include "pricing/ZZTOTVEN/passi.h"
#include "pricing/ripartizione.h"

namespace zt::totali_vendita {
namespace {

struct importo_footer {
    int riga;
    double importo;
    const char* gen_codice;
    const char* descrizione;
};

/// Entries that share a footer amount keep their proportions, and add up to it.
std::vector<double> riproporziona(const sql::Dataset& voci, const char* colonna, double importo) {
    std::vector<totali::quota_riga> quote;
    double vecchio = 0;
    for (const auto& voce : voci) {
        quote.push_back({.base = voce[colonna].number()});
        vecchio = arrotonda_importo(vecchio + voce[colonna].number());
    }
    return totali::ripartisci(importo, vecchio, quote);
}

} // namespace

void analitica_piede(TMyConnection_zt& connessione, const sql::Dataset& testata, bool decrementa,
                     const scrittore_analitica& scrivi_analitica) {
    const auto colonna = [&](const char* nome) { return testata[nome].number(); };
    const importo_footer importi[] = {
        {900001, colonna("importo_spese_trasporto"), "gen_codice_trasporto", "Spese trasporto"},
        {900002, colonna("importo_bollo"), "gen_codice_bollo", "Spese bollo"},
        {900003, colonna("importo_spese_incasso"), "gen_codice_incasso", "Spese incasso"},
        {900004, colonna("importo_spese_extra"), "gen_codice_spese_extra", "Spese extra"},
        {900005, -colonna("importo_sconto_cassa"), "gen_codice_sconto_cassa", "Sconto cassa"},
        {900006, -(colonna("importo_sconto_finale") + colonna("importo_sconto")), "gen_codice_sconti_fattura",
         "Sconti finali"},
    };
    const double cambio = colonna("cambio") == 0 ? 1 : colonna("cambio");
    const double segno = decrementa ? -1 : 1;
    const QString documento_origine = testata["tipo_documento"].text() + " ven";
    const int progressivo = testata["progressivo"].integer();

    for (const importo_footer& footer : importi) {
        const double importo = segno * arrotonda_importo(footer.importo);
        const double importo_euro = segno * arrotonda_importo(footer.importo / cambio);
        const auto voci = connessione.select("select * from cem where documento_origine = :documento_origine and "
                                             "doc_progressivo_origine = :doc_progressivo_origine and "
                                             "doc_riga_origine = :doc_riga_origine order by id",
                                             documento_origine, progressivo, footer.riga);
        if (voci.empty()) {
            if (importo_euro != 0)
                scrivi_analitica(connessione, {.dit_codice = sessione.ditta_corrente,
                                               .documento_origine = documento_origine,
                                               .doc_progressivo_origine = progressivo,
                                               .doc_riga_origine = footer.riga,
                                               .gen_codice = testata[footer.gen_codice].text(),
                                               .descrizione = footer.descrizione,
                                               .cen_codice = testata["cen_codice"].text(),
                                               .tvc_codice = testata["tvc_codice"].text(),
                                               .cfg_tipo = "C",
                                               .cfg_codice = testata["cli_codice"].text(),
                                               .data_documento = testata["data_documento"].date(),
                                               .serie_documento = testata["serie_documento"].text(),
                                               .numero_documento = testata["numero_documento"].number(),
                                               .cambio = cambio,
                                               .importo_avere = importo,
                                               .importo_avere_euro = importo_euro});
            continue;
        }
        if (importo_euro == 0) {
            for (const auto& voce : voci)
                connessione.execute("delete from cem where id = :id", voce["id"].value());
            continue;
        }
        const auto quote = riproporziona(voci, "importo_avere", importo);
        const auto quote_euro = riproporziona(voci, "importo_avere_euro", importo_euro);
        for (int i = 0; i < voci.record_count(); ++i) {
            const auto voce = voci.row(i);
            sql::Values colonne{{"data_registrazione", testata["data_documento"].value()},
                                {"data_documento", testata["data_documento"].value()},
                                {"serie_documento", testata["serie_documento"].value()},
                                {"numero_documento", testata["numero_documento"].value()},
                                {"importo_avere", quote[i]},
                                {"importo_avere_euro", quote_euro[i]},
                                {"cfg_codice", testata["cli_codice"].value()}};
            // An entry of its own takes the header's item and centre; the shares of a split keep theirs.
            if (voci.record_count() == 1) {
                colonne.emplace_back("tvc_codice", testata["tvc_codice"].value());
                if (!testata["cen_codice"].text().isEmpty())
                    colonne.emplace_back("cen_codice", testata["cen_codice"].value());
            }
            connessione.update("cem", voce["id"].value(), colonne);
        }
    }
}

} // namespace zt::totali_vendita
