#pragma once

#include "selection/GGSELEZIONE.h"

namespace zt {

/// How an archive is selected: its dialog, its extra dialog and what a fixed code means.
struct archivio_selezione {
    /// The dialog's registered class, and its table, for a fixed code that shows no dialog.
    QString dialogo;
    const dialogo_selezione& (*tabella)();
    /// The extra dialog, shown when the company setting is "si"; its conditions go to `condizioni`.
    QString dialogo_extra, impostazione_extra;
    QString condizioni_extra::*condizioni = nullptr;
    /// The extra conditions are emptied on every selection, and not only when the extra dialog shows.
    bool svuota_condizioni = false;
    enum class codice_fisso {
        /// The first field holds the code and every other is open; nothing is asked, not even the check boxes.
        tutti_i_campi,
        /// Only the first field is set, and nothing else changes: no dialog, no `eseguito`.
        solo_il_campo,
    } fisso = codice_fisso::tutti_i_campi;
};

/// Lets the user change what the caller holds of an archive, in the archive's dialog pre-filled with it, and
/// writes the choice back, also when the dialog was left with Esc (`selezione.tasto_escape`). With a fixed code no
/// dialog shows. Raises `selezione.eseguito`.
void seleziona_archivio(const archivio_selezione& archivio, selezione_archivio& selezione,
                        const QString& codice_fisso = {});

/// The selections of the archives, on their dialogs: TSELCLI, TSELTAG, TSELTMA, TSELNOM, TSELFRN.
void selezione_clienti(selezione_archivio& selezione, const QString& codice_fisso = {});
void selezione_agenti(selezione_archivio& selezione);
void selezione_depositi(selezione_archivio& selezione, const QString& codice_fisso = {});
void selezione_nominativi(selezione_archivio& selezione, const QString& codice_fisso = {});
void selezione_fornitori(selezione_archivio& selezione, const QString& codice_fisso = {});

/// Articles, on TSELART; the extra dialog TSELART01 follows when the company's `selart_filtro_extra` is "si", also
/// after a fixed code and after Esc, and its conditions go to `filtro_extra.articoli`.
void selezione_articoli(selezione_archivio& selezione, const QString& art_codice_passato = {});
/// Job orders, on TSELCMS. A fixed job code shows no dialog: it becomes the single job, the dates, the person in
/// charge, the states and the sub-jobs are opened, and the rest, `tasto_escape` and `eseguito` included, stays as
/// the caller holds it.
void selezione_commesse(selezione_archivio& selezione, const QString& cms_codice_passato = {});

} // namespace zt
