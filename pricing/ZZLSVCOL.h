#pragma once

#include "core/database.h"

namespace zt {

/// Creates or updates the row of `lsv` with that `chiave` (`art_codice`, `tlv_codice`) and start date, keeps the
/// periods around it contiguous, and gives the row as stored. It does not touch the linked lists.
TMyQuery_zt scrivi_riga_listino(const sql::Values& chiave, Date data_inizio, const sql::Values& valori);

/// Keeps in step the sales lists that are linked to another (`tlvcol`). Links are followed one level only, and each
/// linked row is stored on its own.
class TLSVCOL {
public:
    /// After a row of `lsv` was stored: creates or updates the row of that article and start date in each linked list.
    /// Its prices are converted between lists with and without VAT and then marked up; only a mark-up rounds them.
    void crea_listini_collegati(sql::Record tabella) const;

    /// For a row of `lsv` being deleted: deletes those linked rows and closes the gaps in their periods.
    void cancella_listini_collegati(sql::Record tabella) const;
};

} // namespace zt
