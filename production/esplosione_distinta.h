#pragma once

#include "core/database.h"

#include <QStringList>

#include <vector>

namespace zt {

/// True when the article has a bill of materials with at least one line valid at the date.
bool esiste_distinta_base(sql::Connection& arcdit, const QString& articolo, const Date& data);

/// The quantity of a component row in the article's stock unit from the quantity of the bill, which is in the
/// article's bill unit when it has one: divided by the coefficient, or multiplied when the operation is "*", to the
/// stock unit's decimals. A coefficient of 0 converts nothing.
double quantita_riga_ordine(double quantita, const QString& tum_codice_dsb, double tum_coefficiente_dsb,
                            const QString& operazione_coefficiente_dsb, int decimali);

/// The questions of an explosion. They are all asked while the rows are computed, before anything is written, so
/// that no dialog waits while the explosion holds locks.
class domande_esplosione {
public:
    virtual ~domande_esplosione() = default;
    /// Called for a component with equivalents when the company uses them: the article to use in its place, or
    /// `art_codice` itself to keep it.
    virtual QString scegli_equivalente(const QString& art_codice) = 0;
    /// Called for a semi-finished component defined as raw material: true to keep it from being produced.
    virtual bool conferma_materia_prima(const QString& art_codice) = 0;
};

/// The company settings that the explosion follows.
struct impostazioni_esplosione {
    bool utilizzo_equivalenti = false;
    /// A component whose line has no price costs what `costo_componente` says, unless the order is subcontracted.
    bool assegna_costo_gesordp = false;
    /// Each row takes from stock what is available of its article in its warehouse.
    bool assegnazione_produzione = false;
};

/// What an explosion needs of the saved order, of the form and of the company.
struct richiesta_esplosione {
    int progressivo = 0;
    QString art_codice;
    double quantita = 0;
    Date data_documento;
    QString tipo_esplosione;
    /// The variables of the order's formulas, as "L=1,2;H=0,8;".
    QString formula;
    QString frn_codice;
    QString tma_codice_materie_prime;
    QString top_codice;
    QString tvr_codice;
    QString art_codice_variante;
    /// The top of the order tree.
    QString codice_finito;
    int progressivo_finito = 0;
    /// The sub-orders of the semi-finished rows are to be opened.
    bool creazione_automatica = false;
    impostazioni_esplosione impostazioni;
    /// Required when the company uses equivalents or the kind generates sub-orders.
    domande_esplosione* domande = nullptr;
};

/// A semi-finished row whose production order the caller opens after the explosion.
struct sottordine_da_aprire {
    int riga = 0;
    QString art_codice;
    double quantita = 0;
    QString note;
};

struct esito_esplosione {
    /// The `opr` rows written.
    int righe = 0;
    std::vector<sottordine_da_aprire> sottordini;
};

/// Explodes the bill of materials of a saved order into its component rows, by its `tipo_esplosione`: every bill
/// it may touch is read once, the rows are computed in memory and the questions asked; then the rows and the cycles
/// of the dissolved "livello distinta" articles are written in one transaction, each row taking from stock, under a
/// lock, what earlier rows and other users have left. Raises, with nothing written, when a bill contains its own
/// article, also through the orders that this one was opened for, when a formula cannot be evaluated and when a
/// row's formula text does not fit. Opens no window.
esito_esplosione esplodi_distinta(sql::Connection& arcdit, const richiesta_esplosione& richiesta);

} // namespace zt
