#pragma once

#include "framework/GGBASE.h"
#include "lookup/condizioni.h"
#include "lookup/filtro_multiplo.h"

namespace zt {

/// The dialog of the multiple filter: the user composes three terms, or picks a filter of `flt` and types its values.
/// A lookup keeps one and shows it again, and it proposes the terms of the last time.
class TVISARCFI : public TBASE {
public:
    // Set before each show.
    QString nome_tabella;
    /// The lookup's open query, for the kinds of its columns.
    const sql::Dataset* query_tabella = nullptr;
    colonne_lookup colonne;

    /// The last confirmed choice: "selezione manuale", or the name of a stored filter.
    QString filtro;
    /// After the show. Unless it was confirmed they have no values.
    termini_filtro termini;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void FormClose() override;

private:
    /// A box for each kind of value, of which one shows.
    struct casella_valore {
        trzedit_zt* alfa;
        trznumericedit_zt* numerico;
        trzdatetimeedit_zt* data;

        std::array<trzedit_zt*, 3> caselle() const { return {alfa, numerico, data}; }
        /// Shows the box of that kind, emptied.
        void imposta_tipo(tipo_campo tipo) const;
        tipo_campo tipo() const;
        Variant valore() const;
    };
    struct riga_termine {
        ui::ComboBox* v_operatore; ///< disabled for the first term
        ui::ComboBox* v_lista_campi;
        ui::ComboBox* v_operazione;
        casella_valore manuale;
        ui::Label* v_campo;
        casella_valore automatica;
    };

    casella_valore crea_casella(const QString& prefisso, const QString& numero);
    riga_termine crea_riga(std::size_t indice);
    void carica_filtri();
    void proponi_termine(const riga_termine& riga, const termine_filtro& termine);
    tipo_campo tipo_colonna(const QString& didascalia) const;
    bool selezione_manuale() const { return v_filtro.index() <= 0; }
    void abilita_pannelli();
    void v_filtroClick();
    bool imposta_termine_memorizzato(const sql::Record& flt, std::size_t indice);
    void v_confermaClick();
    void v_crea_filtroClick();

    std::vector<riga_termine> righe;
    /// The terms of the stored filter that is chosen.
    termini_filtro memorizzati;
    bool confermato = false;
    /// Until the focus has started, entering a list of columns leaves the proposed value alone.
    bool in_apertura = false;

    trzcombobox_zt& v_filtro = add<trzcombobox_zt>(
        "v_filtro", {.label = "filtro da applicare", .width = 40, .on_change = [this] { v_filtroClick(); }});
    ui::Button& v_crea_filtro = add<ui::Button>(
        "v_crea_filtro", {.caption = "crea nuovo filtro", .icon = "plus-lg", .tab_stop = false, .on_click = [this] {
                              v_crea_filtroClick();
                          }});
    ui::GroupBox& v_pannello_manuale = add<ui::GroupBox>("v_pannello_manuale", {.caption = "selezione manuale"});
    ui::GroupBox& v_pannello_automatico =
        add<ui::GroupBox>("v_pannello_automatico", {.caption = "selezione valori campi  filtro"});
    ui::Button& v_conferma = add<ui::Button>(
        "v_conferma",
        {.caption = "Conferma", .icon = "check-lg", .primary = true, .on_click = [this] { v_confermaClick(); }});
    ui::ToolButton& v_esci =
        add<ui::ToolButton>("v_esci", {.caption = "Esci", .icon = "x-lg", .on_click = [this] { Close(); }});
};

} // namespace zt
