#pragma once

#include "framework/GGFORMBASE.h"
#include "production/avanzamento_fasi.h"

namespace zt {

/// The recording of the phases of production orders with phase progress. Opened on an order (`progressivo`, or the
/// passed value) it lists its phases and offers every operation but the timer; opened from the menu it is a terminal:
/// the operator types a phase id, or picks it with F4 (or Enter on an empty id) among the open phases of the orders
/// that follow their phases, the phases of its order are listed, and only that phase can be worked, with the timer
/// buttons.
///
/// A button prepares an entry in the panel of the quantities; leaving the panel (Ctrl+Enter) asks what the entry needs
/// and records it in one transaction (`registra_movimento_fase`); Esc in the panel cancels it.
class TEVAFAS : public TFORMBASE {
public:
    TEVAFAS();

    int progressivo = 0;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;

private:
    /// One row for each phase of the order, with what the operations need of the phase code, the order, its type and
    /// the links of an external phase.
    TMyQuery_zt fasi{ARC.arcdit};
    /// The log of the current phase.
    TMyQuery_zt movimenti{ARC.arcdit};

    /// The operation under way, prepared by its button and recorded on leaving the panel.
    tipo_movimento_fase tipo = tipo_movimento_fase::produzione;
    QString tipo_operazione;
    bool fase_completata = false;
    bool non_aggiornare = false;
    QString dip_codice, mac_codice;
    DateTime data_ora_inizio, data_ora_fine;
    int salva_id_fas = 0;
    /// The phase id typed in terminal mode, once checked.
    int id_fase_terminale = 0;

    ui::Panel& pannello_testata = add<ui::Panel>("pannello_testata", {.framed = true});
    trznumericedit_zt& v_id_fase = add<trznumericedit_zt>(
        "v_id_fase",
        {.label = "id fase",
         .hint = "identificativo della fase su cui operare [Invio = elenco delle fasi dell'ordine] [F4 o Invio senza "
                 "id = fasi da lavorare]",
         .width = 10,
         .lookcoll = {.table = "opc", .visname = "OPCEVA"},
         .on_exit = [this] { v_id_faseExit(); }});
    trzedit_zt& v_art_codice_finito =
        add<trzedit_zt>("v_art_codice_finito", {.label = "articolo finito", .width = 18, .read_only = true});
    trzedit_zt& v_art_descrizione_finito =
        add<trzedit_zt>("v_art_descrizione_finito", {.label = "descrizione", .read_only = true});
    trzedit_zt& v_numero_documento =
        add<trzedit_zt>("v_numero_documento", {.label = "ordine", .width = 10, .read_only = true});
    trzedit_zt& v_data_documento =
        add<trzedit_zt>("v_data_documento", {.label = "data", .width = 10, .read_only = true});
    trznumericedit_zt& v_quantita_finito =
        add<trznumericedit_zt>("v_quantita_finito", {.label = "da produrre", .width = 10, .read_only = true});
    trznumericedit_zt& v_quantita_finito_evasa =
        add<trznumericedit_zt>("v_quantita_finito_evasa", {.label = "prodotta", .width = 10, .read_only = true});
    trzedit_zt& v_cli_codice = add<trzedit_zt>("v_cli_codice", {.label = "cliente", .width = 8, .read_only = true});
    trzedit_zt& v_cli_descrizione =
        add<trzedit_zt>("v_cli_descrizione", {.label = "ragione sociale", .read_only = true});
    trzedit_zt& v_ovt_numero_documento =
        add<trzedit_zt>("v_ovt_numero_documento", {.label = "ordine cliente", .width = 10, .read_only = true});
    trzedit_zt& v_ovt_data_documento =
        add<trzedit_zt>("v_ovt_data_documento", {.label = "data", .width = 10, .read_only = true});

    trzdbgrid_zt& v_griglia;
    ui::Label& v_titolo_movfas = add<ui::Label>("v_titolo_movfas", {.caption = "dettaglio operazioni fasi"});
    trzdbgrid_zt& v_griglia_movfas;

    ui::Panel& pannello_bottoni = add<ui::Panel>("pannello_bottoni");
    ui::Button& v_storna = bottone("v_storna", "storna situazione",
                                   "riporta la fase come inserita azzerando i consuntivi", [this] { v_stornaClick(); });
    ui::Button& v_inizio_fase = bottone("v_inizio_fase", "inizio fase", "manda in lavorazione la fase",
                                        [this] { prepara_inizio_fase(operazione_fase::inizio); });
    ui::Button& v_completata =
        bottone("v_completata", "setta come completata", "registra l'ultima quantità prodotta e completa la fase",
                [this] { prepara_quantita_prodotta(operazione_fase::completata, true); });
    ui::Button& v_ordine_fornitore =
        bottone("v_ordine_fornitore", "ordine fornitore", "emette l'ordine di lavorazione al fornitore della fase",
                [this] { v_ordine_fornitoreClick(); });
    ui::Button& v_in_lavorazione =
        bottone("v_in_lavorazione", "quantità in lavorazione", "manda in lavorazione altri pezzi della fase",
                [this] { prepara_inizio_fase(operazione_fase::in_lavorazione); });
    ui::Button& v_quantita_prodotta =
        bottone("v_quantita_prodotta", "quantità prodotta", "registra pezzi prodotti e scarti della fase",
                [this] { prepara_quantita_prodotta(operazione_fase::consegnata, false); });
    ui::Button& v_sospendi = bottone("v_sospendi", "sospendi lavoro", "ferma la rilevazione del tempo della fase",
                                     [this] { v_sospendiClick(); });
    ui::Button& v_riprendi = bottone("v_riprendi", "riprendi lavoro", "avvia la rilevazione del tempo della fase",
                                     [this] { v_riprendiClick(); });
    ui::Button& v_ddt_fornitore =
        bottone("v_ddt_fornitore", "ddt fornitore", "emette il ddt di conto lavoro al fornitore della fase",
                [this] { v_ddt_fornitoreClick(); });
    ui::Button& v_ddt_materiali =
        bottone("v_ddt_materiali", "ddt materiali", "emette il ddt dei materiali per il fornitore della fase",
                [this] { v_ddt_materialiClick(); });

    ui::Panel& pannello_quantita =
        add<ui::Panel>("pannello_quantita", {.hint = "quantità movimentate [Ctrl+Invio = registra, Esc = annulla]",
                                             .framed = true,
                                             .on_enter = [this] { pannello_bottoni.set_enabled(false); },
                                             .on_exit = [this] { pannello_quantitaExit(); }});
    ui::Label& v_titolo_quantita =
        add<ui::Label>("v_titolo_quantita", {.caption = "quantità movimentate", .bold = true});
    ui::Label& l_iniziata = add<ui::Label>("l_iniziata", {.caption = "in lavorazione"});
    trznumericedit_zt& v_iniziata = quantita_movimentata(
        "v_iniziata", "quantità da mandare in lavorazione in aggiunta a quella inviata", l_iniziata);
    ui::Label& l_prodotta = add<ui::Label>("l_prodotta", {.caption = "prodotta"});
    trznumericedit_zt& v_prodotta =
        quantita_movimentata("v_prodotta", "quantità prodotta in aggiunta a quella già evasa", l_prodotta);
    ui::Label& l_scarti = add<ui::Label>("l_scarti", {.caption = "scarti"});
    trznumericedit_zt& v_scarti =
        quantita_movimentata("v_scarti", "quantità scarti in aggiunta a quelli già rilevati", l_scarti);
    trznumericedit_zt& v_consuntivo =
        add<trznumericedit_zt>("v_consuntivo", {.width = 12, .read_only = true, .visible = false});
    ui::Label& l_descrizione = add<ui::Label>("l_descrizione", {.caption = "descrizione"});
    trzedit_zt& v_descrizione =
        add<trzedit_zt>("v_descrizione", {.hint = "descrizione operazione",
                                          .max_length = 80,
                                          .on_enter = [this] { evidenzia(l_descrizione, true); },
                                          .on_exit = [this] { evidenzia(l_descrizione, false); }});
    trznumericedit_zt& v_fase_iniziata =
        add<trznumericedit_zt>("v_fase_iniziata", {.label = "totale iniziata", .width = 10, .read_only = true});
    trznumericedit_zt& v_fase_prodotti =
        add<trznumericedit_zt>("v_fase_prodotti", {.label = "totale prodotta", .width = 10, .read_only = true});
    trznumericedit_zt& v_fase_scarti =
        add<trznumericedit_zt>("v_fase_scarti", {.label = "totale scarti", .width = 10, .read_only = true});
    /// A label of its own, in the column of the entry fields' labels, so that the actual time lines up with them.
    ui::Label& l_fase_consuntivo = add<ui::Label>("l_fase_consuntivo", {.caption = "consuntivo"});
    trznumericedit_zt& v_fase_consuntivo =
        add<trznumericedit_zt>("v_fase_consuntivo", {.width = 10, .read_only = true});
    trznumericedit_zt& v_fase_preventivo =
        add<trznumericedit_zt>("v_fase_preventivo", {.label = "preventivo", .width = 10, .read_only = true});

    ui::ToolButton& tool_documenti =
        add<ui::ToolButton>("tool_documenti", {.caption = "documenti",
                                               .hint = "visualizza documenti collegati all'ordine di produzione",
                                               .icon = "paperclip",
                                               .enabled = false,
                                               .on_click = [this] { tool_documentiClick(); }});
    ui::ToolButton& tool_note = add<ui::ToolButton>("tool_note", {.caption = "note",
                                                                  .hint = "aggiunge annotazioni alla fase",
                                                                  .icon = "pencil-square",
                                                                  .enabled = false,
                                                                  .on_click = [this] { tool_noteClick(); }});
    ui::ToolButton& tool_visualizza_note =
        add<ui::ToolButton>("tool_visualizza_note", {.caption = "visualizza note",
                                                     .hint = "visualizza le annotazioni della fase",
                                                     .icon = "card-text",
                                                     .enabled = false,
                                                     .on_click = [this] { tool_visualizza_noteClick(); }});

    ui::Button& bottone(const QString& nome, const QString& testo, const QString& aiuto, ui::Handler azione);
    trznumericedit_zt& quantita_movimentata(const QString& nome, const QString& aiuto, ui::Label& etichetta);
    static void evidenzia(ui::Label& etichetta, bool attiva);
    void allinea_etichette();

    bool terminale() const { return pannello_testata.enabled(); }
    bool interna() const { return fasi["frn_codice"].text().isEmpty(); }
    bool timer_in_corso() const { return !fasi["data_ora_inizio_lavorazione"].date_time().empty(); }
    stato_letto letto() const;

    void carica_fasi();
    void abilita_operazioni();
    void mostra_movimenti();
    void mostra_decimali(int decimali);
    void v_id_faseExit();
    /// Enter with no phase id typed: the lookup of the phases to work, and the order of the one chosen.
    void scegli_fase();
    void v_grigliaEnter();
    void v_grigliaKeyDown(ui::Key& key);
    void apri_gestione();
    void colora_cella(ui::GridCell& cella) const;

    bool controllo_fasi_precedenti();
    void prepara_inizio_fase(const QString& operazione);
    void prepara_quantita_prodotta(const QString& operazione, bool completa);
    void acquisisci_dipendente_macchina(bool con_dialogo);
    /// The time dialog and the overrun check of a produced entry or a timer stop.
    void chiedi_tempo(double pezzi);
    void pannello_quantitaExit();
    void registra(const movimento_fase& movimento);
    void in_transazione(const std::function<void()>& lavoro);
    static void apri_campo(trzedit_zt& campo, bool aperto);
    void azzera_campi();
    void dopo_operazione();

    void v_stornaClick();
    void v_riprendiClick();
    void v_sospendiClick();
    void v_ordine_fornitoreClick();
    void v_ddt_fornitoreClick();
    void v_ddt_materialiClick();
    void apri_emissione_fornitore(const QString& programma);
    void tool_documentiClick();
    void tool_noteClick();
    void tool_visualizza_noteClick();
};

} // namespace zt
