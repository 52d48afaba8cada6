#include "core/importi.h"
#include "core/numeri.h"
#include "platform/base/number.h"
#include "pricing/ZZTOTVEN/passi.h"

#include <map>
#include <set>

namespace zt::totali_vendita {

namespace {

/// The rows split off last time go back into the rows they came from.
void riunisci_divise(std::vector<riga_agevolabile>& righe) {
    std::map<std::pair<QString, int>, double> divise;
    for (const riga_agevolabile& riga : righe)
        if (riga.significativo == "si" && riga.id_origine != 0)
            divise[{riga.art_codice, riga.id_origine}] += riga.importo;
    for (const auto& [chiave, importo] : divise)
        for (riga_agevolabile& riga : righe) {
            if (riga.cancellata || riga.art_codice != chiave.first)
                continue;
            if (riga.riga == chiave.second) {
                riga.importo = arrotonda_importo(riga.importo + importo);
                riga.modificata = true;
            } else if (riga.id_origine == chiave.second) {
                riga.cancellata = true;
            }
        }
}

} // namespace

std::vector<riga_da_aggiungere> ripartisci_agevolata(std::vector<riga_agevolabile>& righe, const QString& agevolata) {
    riunisci_divise(righe);
    double disponibile = 0;
    std::set<int> numeri;
    for (const riga_agevolabile& riga : righe)
        if (!riga.cancellata) {
            numeri.insert(riga.riga);
            if (riga.significativo == "no")
                disponibile += riga.importo;
        }
    std::vector<riga_da_aggiungere> aggiunte;
    if (disponibile == 0)
        return aggiunte;

    const auto agevola = [&](riga_agevolabile& riga) {
        if (riga.tiv_codice != agevolata) {
            riga.tiv_codice = agevolata;
            riga.modificata = true;
        }
    };
    for (std::size_t i = 0; i < righe.size(); ++i) {
        riga_agevolabile& riga = righe[i];
        if (riga.cancellata)
            continue;
        if (riga.significativo == "no") {
            agevola(riga);
        } else if (riga.significativo == "si" && disponibile != 0) {
            if (riga.importo <= disponibile) {
                agevola(riga);
                disponibile = arrotonda_importo(disponibile - riga.importo);
                continue;
            }
            if (riga.tiv_codice != agevolata) {
                int numero = riga.riga + 1;
                while (numeri.contains(numero))
                    ++numero;
                numeri.insert(numero);
                aggiunte.push_back({.da = i, .riga = numero, .importo = disponibile});
                riga.importo = arrotonda_importo(riga.importo - disponibile);
                riga.eccedenza = true;
                riga.modificata = true;
            }
            disponibile = 0;
        }
    }
    return aggiunte;
}

void iva_agevolata(TMyConnection_zt& connessione, const famiglia_documenti& famiglia, const sql::Dataset& testata,
                   const QString& tdo_codice, const QString& agevolata, const scrittore_riga& crea_riga) {
    const int progressivo = testata["progressivo"].integer();
    const double cambio = testata["cambio"].number() == 0 ? 1 : testata["cambio"].number();
    const QString righe_sql = QString("select r.*, art.bene_significativo_iva_agevolata from %1 r "
                                      "inner join art on art.codice = r.art_codice "
                                      "where r.progressivo = :progressivo order by r.riga")
                                  .arg(famiglia.righe);
    const auto lette = connessione.select(righe_sql, progressivo);
    std::vector<riga_agevolabile> righe;
    for (const auto& riga : lette)
        righe.push_back({.id = riga["id"].value().integer64(),
                         .riga = riga["riga"].integer(),
                         .id_origine = riga["id_origine"].integer(),
                         .art_codice = riga["art_codice"].text(),
                         .significativo = riga["bene_significativo_iva_agevolata"].text(),
                         .tiv_codice = riga["tiv_codice"].text(),
                         .importo = riga["importo"].number()});
    const auto aggiunte = ripartisci_agevolata(righe, agevolata);

    for (const riga_agevolabile& riga : righe) {
        if (riga.cancellata) {
            connessione.execute(QString("delete from %1 where id = :id").arg(famiglia.righe), riga.id);
            continue;
        }
        if (!riga.modificata)
            continue;
        importi_riga importi{.importo = riga.importo, .importo_euro = arrotonda_importo(riga.importo / cambio)};
        calcola_importi_riga({.listino_con_iva = testata["listino_con_iva"].text(),
                              .cambio = cambio,
                              .tiv_codice = riga.tiv_codice,
                              .solo_iva = true},
                             importi);
        sql::Values colonne{{"tiv_codice", riga.tiv_codice},
                            {"importo", importi.importo},
                            {"importo_euro", importi.importo_euro},
                            {"importo_iva", importi.importo_iva},
                            {"importo_iva_euro", importi.importo_iva_euro}};
        if (riga.eccedenza)
            colonne.insert(colonne.end(),
                           {{"prezzo", 0}, {"tsm_codice", ""}, {"tsm_codice_art", ""}, {"importo_sconto", 0}});
        connessione.update(famiglia.righe, riga.id, colonne);
    }

    for (const riga_da_aggiungere& aggiunta : aggiunte) {
        const auto origine = lette.row(static_cast<int>(aggiunta.da));
        crea_riga(connessione, {.tdo_codice = tdo_codice,
                                .progressivo = progressivo,
                                .riga = aggiunta.riga,
                                .id_origine = origine["riga"].integer(),
                                .art_codice = origine["art_codice"].text(),
                                .descrizione1 = origine["descrizione1"].text(),
                                .descrizione2 = origine["descrizione2"].text(),
                                .tma_codice = origine["tma_codice"].text(),
                                .tma_codice_collegato = origine["tma_codice_collegato"].text(),
                                .tipo_movimento = origine["tipo_movimento"].text(),
                                .gen_codice = origine["gen_codice"].text(),
                                .tum_codice = origine["tum_codice"].text(),
                                .tiv_codice = agevolata,
                                .importo = aggiunta.importo});
    }
}

} // namespace zt::totali_vendita
