#pragma once

#include "core/sessione.h"
#include "documents/postings/ZZLIBRERIE.h"
#include "platform/io/paths.h"
#include "tests/kit/company/company.h"
#include "warehouse/writer/ZZMOVMAG.h"

#include <algorithm>

/// Set-ups that several production tests share.
namespace zt::test {

/// Warehouse PROD and the transfer of raw materials into it: XTRA unloads them by lots from SEDE at the average price
/// and loads them through XCAR; the company transfers by XTRA.
inline void add_transfer_to_production() {
    Company::insert("tma", {{"codice", "PROD"}, {"descrizione", "Produzione"}});
    Company::insert("tmo", {{"codice", "XTRA"},
                            {"descrizione", "Trasferimento a produzione"},
                            {"esistenza", "decrementa"},
                            {"lotti", "si"},
                            {"tma_codice", "SEDE"},
                            {"tmo_codice_collegato", "XCAR"},
                            {"prezzo_proposto", "prezzo medio"}});
    Company::insert("tmo", {{"codice", "XCAR"},
                            {"descrizione", "Carico produzione"},
                            {"esistenza", "incrementa"},
                            {"lotti", "si"},
                            {"prezzo_proposto", "prezzo medio"}});
    Company::set_company("tmo_codice_movordp", "XTRA");
}

/// Lot `lotto` of `articolo`, expiring in that many days, with `quantita` loaded into SEDE; its lot movement is row
/// `days` of warehouse movement 900.
inline void add_lot(const QString& articolo, const QString& lotto, double quantita, int days) {
    Company::insert("lot", {{"art_codice", articolo}, {"lotto", lotto}, {"data_scadenza", today() + days}});
    crea_movimenti_lotti({"movimenti magazzino", 900, days},
                         {.art_codice = articolo,
                          .tma_codice = "SEDE",
                          .esistenza = "incrementa",
                          .data_registrazione = today(),
                          .quantita = quantita},
                         {.lotto = lotto});
}

/// `quantita` of `articolo` bought into SEDE today, by a movement of its own.
inline void add_stock(const QString& articolo, double quantita) {
    TMOVMAG movmag(ARC.arcdit);
    movmag.tmo_codice = "ACQ";
    movmag.tma_codice = movmag.tma_codice_mmr = "SEDE";
    movmag.data_registrazione = today();
    movmag.ese_codice = sessione.esercizio_corrente;
    movmag.tva_codice = "EURO";
    movmag.cambio = 1;
    movmag.crea_mmt();
    movmag.art_codice = articolo;
    movmag.quantita = quantita;
    movmag.crea_mmr();
}

/// `colonne` with those of `altro` added, or put in place of the same names.
inline sql::Values with_columns(sql::Values colonne, const sql::Values& altro) {
    for (const auto& colonna : altro) {
        std::erase_if(colonne, [&](const auto& data) { return data.first == colonna.first; });
        colonne.push_back(colonna);
    }
    return colonne;
}

/// Production order `progressivo` (its number too) of type ORDP, "inserito" and without phase progress, made of and
/// into SEDE by CPRO and SPRO; `altro` adds columns or replaces these.
inline void add_production_order(int progressivo, const QString& articolo, double quantita,
                                 const sql::Values& altro = {}) {
    Company::insert("opt", with_columns({{"progressivo", progressivo},
                                         {"numero_documento", progressivo},
                                         {"data_documento", today()},
                                         {"top_codice", "ORDP"},
                                         {"art_codice", articolo},
                                         {"quantita", quantita},
                                         {"situazione", "inserito"},
                                         {"avanzamento_fasi", "no"},
                                         {"tmo_codice_finiti", "CPRO"},
                                         {"tma_codice_finiti", "SEDE"},
                                         {"tmo_codice_materie_prime", "SPRO"},
                                         {"tma_codice_materie_prime", "SEDE"}},
                                        altro));
}

/// The header of supplier `fornitore`'s order `progressivo` (its number too) of reason `tda_codice`, dated today in
/// the company currency; `altro` adds columns or replaces these.
inline void add_supplier_order(int progressivo, const QString& fornitore, const QString& tda_codice,
                               const sql::Values& altro = {}) {
    Company::insert("oat", with_columns({{"progressivo", progressivo},
                                         {"tda_codice", tda_codice},
                                         {"numero_documento", progressivo},
                                         {"data_documento", today()},
                                         {"frn_codice", fornitore},
                                         {"cambio", 1}},
                                        altro));
}

/// `quantita` of lot `lotto` of `articolo` in SEDE prepared for row `riga` of production order `progressivo`, as the
/// row's lots are prepared; the row's `quantita_approntata` is the caller's.
inline void add_prepared_lot(int progressivo, int riga, const QString& articolo, const QString& lotto,
                             double quantita) {
    scrivi_movimento_lotto({"ordine produzione", progressivo, riga},
                           {.art_codice = articolo,
                            .tma_codice = "SEDE",
                            .esistenza = "approntato",
                            .descrizione = "APPRONTATO",
                            .data_registrazione = today(),
                            .quantita = quantita},
                           lotto);
}

/// The terminal mode named after the order program: lines of an article code in 15 characters and a quantity in 6,
/// separated by ";", read from the file that it gives, which is kept after reading.
inline QString add_order_terminal_mode(const Company& company) {
    io::make_folder(company.home("terminale"));
    QString file = company.home("terminale/ordine.txt");
    Company::insert("arc.las", {{"codice", "GESORDP"},
                                {"nome_file", file},
                                {"separatore", ";"},
                                {"mantieni_file", "si"},
                                {"codice_articolo_colonna", 1},
                                {"inizio_codice_articolo", 1},
                                {"lunghezza_codice_articolo", 15},
                                {"quantita_colonna", 2},
                                {"inizio_quantita", 16},
                                {"lunghezza_quantita", 6}});
    return file;
}

} // namespace zt::test
