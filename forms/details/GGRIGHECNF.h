#pragma once

#include "forms/GGGESGRD.h"
#include "forms/details/configurazione.h"

namespace zt {

/// The base of the two forms of a configured article, its components and its labour: a grid of the lines of one
/// configuration, each stored as soon as it is left, with the totals of the whole configuration under it. The caller
/// passes the configuration's number as the first value of `codice`; a new line takes the next sequence.
class TRIGHECNF : public TGESGRD {
public:
    documento_configurazione documento;

protected:
    /// The lines' table, and the grid's query up to its where clause.
    TRIGHECNF(QString tabella_righe, const QString& griglia);

    /// From FormShow on.
    int configurazione = 0;
    totali_configurazione totali;
    /// The price decimals of the document's currency.
    int decimali_prezzo_documento = sessione.decimali_max_prezzo;

    /// Disabled strips: above the grid for the configured article, under it for the totals.
    ui::Panel& pannello_parametri = add<ui::Panel>("pannello_parametri", {.enabled = false});
    ui::Panel& pannello_totali = add<ui::Panel>("pannello_totali", {.enabled = false});

    /// A read-only amount of the totals strip.
    trznumericedit_zt& totale(QString nome, QString etichetta);
    trznumericedit_zt& v_importo_materiale = totale("v_importo_materiale", "importo materiale");
    trznumericedit_zt& v_costo_materiale = totale("v_costo_materiale", "costo materiale");
    trznumericedit_zt& v_importo_manodopera = totale("v_importo_manodopera", "importo manodopera");
    trznumericedit_zt& v_costo_manodopera = totale("v_costo_manodopera", "costo manodopera");
    trznumericedit_zt& v_totale_costo = totale("v_totale_costo", "totale costo");
    trznumericedit_zt& v_totale_importo = totale("v_totale_importo", "totale importo");

    /// Reads the labour totals, then calcola_margine().
    void aggiorna_totali_manodopera();
    /// Reads the components' cost into `totali`; the amount is the form's own.
    void leggi_costo_materiale();
    /// Shows `totali` and what follows from them.
    virtual void calcola_margine();
    /// Green when the profit is above 0, red otherwise.
    static QColor colore_margine(double profitto);

    /// The line's field for a number in the grid: its format.
    void formato_colonna(const QString& campo, const QString& formato);
    /// The record in edit, when the user may change it.
    bool modifica_riga() { return modifica_dataset(tabella); }
    /// The amount of the line being edited, from its quantity in that unit, its price and its discounts.
    void calcola_importo_linea(const QString& tum_codice);
    /// The value of a numeric field of the line being edited.
    double numero(const char* campo) const { return tabella[campo].number(); }

    ui::Layout disposizione() override;
    void FormCreate() override;
    void FormShow() override;
    void esegui_query_codice() override;
    void assegna_codice() override;

private:
    QString tabella_righe;
    TMyQuery_zt totale_manodopera{ARC.arcdit, totali_cnf::manodopera};
    TMyQuery_zt totale_costo_materiale{ARC.arcdit, totali_cnf::costo_materiale};
};

} // namespace zt
