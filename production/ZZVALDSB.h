#pragma once

#include "core/database.h"
#include "pricing/ZZCALFAS.h"
#include "pricing/ZZPRZINV.h"
#include "production/ZZTIPINV.h"

#include <map>
#include <vector>

namespace zt {

/// The article whose bill of materials is valued, and how.
struct valorizzazione_distinta {
    QString art_codice;
    /// The list of the processing price of the article.
    QString tla_codice;
    /// Takes the standard-cost list's price of an article, when it has one, instead of its bill of materials, and
    /// values bought components at their standard cost.
    bool usa_costo_standard = false;
    /// The valuation type of every bought component; empty for the management valuation of the article valued.
    QString valorizzazione_forzata;
    /// "tutti", "materiali" or "lavorazioni".
    QString tipo_costo = "tutti";
    double quantita_produzione = 1;
};

/// What a bill of materials costs. A semi-finished component's processing and phases reach its parent only inside
/// `costo_totale`.
struct costi_distinta {
    double costo_totale = 0;
    double costo_componenti = 0;
    /// All the phases of the article's own cycle, "globale" ones too.
    double costo_cicli_singoli = 0;
    /// The processing price of the article's list.
    double costo_cicli_globali = 0;
};

/// A bill-of-materials quantity in stock units: times `coefficiente` for "*", divided by it for "/", unchanged when
/// the coefficient is 0, and 0 when it is not and the operation is neither.
double quantita_convertita(double quantita, double coefficiente, const QString& operazione);
/// A price per stock unit as a price per bill-of-materials unit: times `coefficiente` for "*", divided by it for "/",
/// unchanged when the coefficient is 0 or the operation is neither.
double prezzo_convertito(double prezzo, double coefficiente, const QString& operazione);

/// A phase of a production order, as its cost is counted.
struct costo_fase_ordine {
    /// Empty for a phase done in house.
    QString frn_codice;
    double costo_totale = 0;
    double quantita = 0;
    double quantita_consuntivo = 0;
};

/// The cycle cost of one finished piece. With subcontracted phases recorded on the shop floor (`avanzamento_fasi`)
/// an in-house phase counts in proportion to its recorded quantity, and one of quantity 0 counts nothing; otherwise
/// every phase counts whole. 0 for an order quantity of 0.
double costo_cicli_per_pezzo(const std::vector<costo_fase_ordine>& fasi, bool avanzamento_fasi, double quantita);

/// Values bills of materials and production orders of the current company. It writes nothing; missing prices,
/// lines and phases count 0, and database errors reach the caller.
class TVALDSB {
public:
    explicit TVALDSB(sql::Connection& arcdit);

    /// The cost of `quantita_produzione` pieces: the standard-cost price when asked and found, else the materials of
    /// one piece, each semi-finished component valued whole by its own bill, and the processing price and phases of
    /// `quantita_produzione`. Raises an error naming the article when a bill contains its own article.
    costi_distinta valorizza_dsb(const valorizzazione_distinta& richiesta);

    /// With `riga` not 0, the unit cost of that component row of order `progressivo` (0 with `solo_ciclo`). With
    /// `riga` 0, the cycle cost and processing price of one finished piece when `solo_ciclo`, else the whole cost of
    /// the order. A row's own `costo_unitario` wins; otherwise it is valued by `tipo_inventario`, or the company's
    /// production cost when that is empty. An empty `data_registrazione` is today.
    double calcola_costo_produzione(int progressivo, int riga, bool solo_ciclo, Date data_registrazione,
                                    const QString& tipo_inventario = {});
    /// The unit cost of each component row of the order (of row `riga` alone when it is not 0), by `riga`, valued as
    /// calcola_costo_produzione() values one; a row whose article is unknown has none.
    std::map<int, double> costi_componenti(int progressivo, int riga, Date data_registrazione,
                                           const QString& tipo_inventario = {});

private:
    struct linea_distinta {
        QString art_codice;
        double quantita = 0;
        double prezzo = 0;
        double coefficiente = 0;
        QString operazione;
        double costo_standard = 0;
        /// It has a bill of its own, valid or not.
        bool composto = false;
    };
    struct fase_ciclo {
        QString fas_codice;
        QString mac_codice;
        QString tipo_operazione;
        QString operatore;
        double quantita = 0;
    };

    /// The lines valid today of the bills of `art_codice` and of every component under it that has one.
    void leggi_distinte(const QString& art_codice);
    const std::vector<fase_ciclo>& leggi_ciclo(const QString& art_codice);
    costi_distinta valorizza(const valorizzazione_distinta& richiesta, QStringList& padri);
    double prezzo_listino(const QString& art_codice, const QString& tla_codice, Date data);
    double prezzo_inventario(const QString& art_codice, const QString& tma_codice, const QString& tipo, Date data);

    sql::Connection& arcdit;
    TTIPINV tipinv;
    TPRZINV przinv;
    TCALFAS calfas;
    /// For one valuation: the bills and cycles read, and the semi-finished components valued.
    std::map<QString, std::vector<linea_distinta>> distinte;
    std::map<QString, std::vector<fase_ciclo>> cicli;
    std::map<QString, costi_distinta> semilavorati;
};

} // namespace zt
