#pragma once

#include "forms/GGGESGRI.h"
#include "pricing/ZZCALFAS.h"

namespace zt {

/// GESORDPC: the work cycle of one production order, its phases in `opc` in the text order of their `sequenza`.
///
/// The base code is the order; the key of a phase is [order, `sequenza`, `fas_codice`]. A caller that passes the
/// order number alone is served as one that passes [number, "", ""].
///
/// For an order without phase progress the user keeps the states and the actuals here; a state other than
/// "completata" clears the actual time, cost, produced and scrap quantities. For an order with phase progress those
/// come from the shop floor and are read-only, and the supplier may be changed. A phase that has left "inserita"
/// accepts changes only in its closing notes and, for a user who confirms fulfilments of an order type that asks for
/// it, in its actual time, whose first recorded value is kept in `quantita_rilevata`. An external phase is always
/// planned for the whole order quantity. Only an "inserita" phase can be deleted; the database deletes its plan and
/// its log with it.
class TGESORDPC : public TGESGRI {
public:
    TGESORDPC();

protected:
    TMyQuery_zt fas{ARC.arcdit, "select descrizione, specifica_tum, tipo_operazione, mac_codice, giorni_fissi"
                                " from fas where codice = :codice"};
    TMyQuery_zt frn{ARC.arcdit,
                    "select concat(trim(descrizione1), ' ', citta) descrizione from frn where codice = :codice"};
    TMyQuery_zt mac{ARC.arcdit, "select descrizione, f_costo_unitario_fase(:fas_codice, codice) costo_fase"
                                " from mac where codice = :codice"};
    TCALFAS calfas;

    trzdbedit_zt& v_sequenza;
    trzdbedit_zt& v_fas_codice;
    trzedit_zt& v_fas_descrizione = descrizione("v_fas_descrizione", fas);
    trzdbedit_zt& v_frn_codice;
    trzedit_zt& v_frn_descrizione = descrizione("v_frn_descrizione", frn);
    ui::CheckBox& v_fornitore_modificabile;
    ui::CheckBox& v_esiste_oat;
    trzdbedit_zt& v_mac_codice;
    trzedit_zt& v_mac_descrizione = descrizione("v_mac_descrizione", mac);
    trzdbnumericedit_zt& v_quantita;
    trzdbnumericedit_zt& v_quantita_unitaria;
    trzdbnumericedit_zt& v_costo_totale;
    trzdbnumericedit_zt& v_costo_unitario;
    trzdbcombobox_zt& v_situazione;
    trzdbdatetimeedit_zt& v_data_ora_inizio;
    trzdbdatetimeedit_zt& v_data_ora_fine;
    trzdbdatetimeedit_zt& v_data_consegna;
    trzdbdatetimeedit_zt& v_data_ora_inizio_lavorazione;
    trzdbnumericedit_zt& v_quantita_iniziata;
    trzdbnumericedit_zt& v_quantita_prodotti;
    trzdbnumericedit_zt& v_quantita_scarti;
    trzdbnumericedit_zt& v_quantita_consuntivo;
    trzdbnumericedit_zt& v_quantita_unitaria_consuntivo;
    trzdbnumericedit_zt& v_costo_consuntivo;
    trzdbnumericedit_zt& v_costo_unitario_consuntivo;
    trzdbnumericedit_zt& v_quantita_rilevata;
    trzdbmemo_zt& v_note;
    trzdbmemo_zt& v_note_consuntivo;

    // The totals under the grid.
    trznumericedit_zt& v_totale_costo;
    trznumericedit_zt& v_totale_costo_unitario;
    trzdbdatetimeedit_zt& v_ordine_data_consegna;
    trzdbnumericedit_zt& v_ordine_quantita;
    trzdbnumericedit_zt& v_ordine_quantita_evasa;

    ui::ToolButton& v_note_ciclo;
    ui::ToolButton& v_gesopcdatfas;
    ui::Page& tab_x;
    ui::ToolButton& v_storno_evasione;
    ui::ToolButton& v_storno_lavorazione;

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void set_codice_archivio() override;
    void assegna_codice() override;
    void controllo_codice() override;
    void codice_base_controllo(bool blocco) override;
    void esegui_query() override;
    void tabella_locate_extra() override;
    void visualizza_descrizioni() override;
    void controllo_campi() override;
    void controllo_edit() override;
    void cancella() override;
    void controllo_cancella() override;
    void stampa() override;
    void nuovo_record(const ui::Key& tasto) override;
    void inizializza_record() override;
    void before_post() override;
    void abilitazioni() override;
    void pannello_campiEnter() override;
    void pannello_campiExit() override;
    void v_grigliaEnter() override;
    void v_grigliaExit() override;
    void v_grigliaDrawColumnCell(ui::GridCell& cella) override;

private:
    bool avanzamento_fasi() const { return tabella_righe["avanzamento_fasi"] == "si"; }
    bool ordine_evaso() const { return tabella_righe["situazione"] == "evaso"; }
    /// The user may correct the actual time of the current phase.
    bool correzione_autorizzata() const;
    /// A field that a phase no longer "inserita" lets the user change.
    bool campo_di_fase_lavorata(const QString& campo) const;
    /// The phase may be edited: its order is not "evaso" and it is still "inserita".
    bool fase_modificabile() const;
    void controllo_fas_codice(bool blocco);
    void controllo_sequenza();
    void etichette_quantita();
    void calcola_costo_fase();
    void azzera_consuntivo();
    void imposta_campi_consuntivo();
    void abilita_tab_x();
    void calcola_totali();
    void rileggi();

    void v_quantitaEnter();
    void v_quantitaExit();
    void v_mac_codiceEnter();
    void v_mac_codiceExit();
    void v_frn_codiceEnter();
    void v_frn_codiceExit();
    void v_data_ora_inizioEnter();
    void v_data_ora_inizioExit();
    void v_quantita_consuntivoEnter();
    void v_quantita_consuntivoExit();
    void v_note_cicloClick();
    void v_gesopcdatfasClick();
    void v_storno_evasioneClick();
    void v_storno_lavorazioneClick();
    void listini_fornitore();

    /// Values on entering a field, against which its exit tells a change.
    double quantita_entrata = 0, quantita_consuntivo_entrata = 0;
    QString mac_codice_entrata, frn_codice_entrata;
    Date data_ora_inizio_entrata;
};

/// The cycle as the production-order form opens it, printed by "STAORDPC".
class TGESORDPCINH : public TGESORDPC {
protected:
    void FormShow() override;
};

} // namespace zt
