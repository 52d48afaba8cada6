#pragma once

#include "framework/GGELABORA.h"
#include "production/pianificazione_fasi.h"

#include <set>

namespace zt {

/// DATCONFAS: plans the phases of the production orders that follow their phases onto the working days of each
/// phase code, by daily capacity and priority.
///
/// "Conferma" is a preview: it plans in memory against the stored plan of the phases that are not planned again,
/// and writes the result as the user's rows of the work table `datconfas`, shown phase by phase and day by day.
/// "confronto con situazione precedente" adds beside each day the time of the stored plan, and the stored days the
/// new plan drops with time 0. "aggiorna fasi" asks first about every delivery date the plan would postpone, then in
/// one transaction writes the listed phases' stored plan, their start, end and delivery dates, the priorities and
/// the end of the completed phases, and closes.
///
/// The order form creates it, sets `progressivo` and shows it modally: the plan then concerns that order, against
/// the stored plan of all the others.
class TDATCONFAS : public TELABORA {
public:
    TDATCONFAS();

    /// The order passed by the caller; 0 from the menu.
    int progressivo = 0;

    /// The user's rows joined with their phase and order, in the order of `ordinamento`.
    TMyQuery_zt dettaglio{ARC.arcdit};
    /// Day by day, what each phase code has booked.
    TMyQuery_zt riepilogo{ARC.arcdit};

    static inline const QColor titolo_colonna{0, 255, 255}, titolo_ordinamento{0, 255, 0};

    /// The items of the combo.
    static inline const QString elabora_tutti = "elabora tutti gli ordini di produzione";
    static inline const QString elabora_ordine = "elabora solo ordine selezionato";
    static inline const QString elaborazione_precedente = "situazione elaborazione precedente";

private:
    trzcombobox_zt& v_tipo_elaborazione = add<trzcombobox_zt>(
        "v_tipo_elaborazione", {.label = "tipo elaborazione", .hint = "ordini da pianificare", .width = 40});

    ui::Button& v_precedente =
        add<ui::Button>("v_precedente", {.caption = "confronto con situazione precedente",
                                         .hint = "affianca ad ogni giorno il tempo della pianificazione memorizzata",
                                         .icon = "arrow-left-right",
                                         .on_click = [this] { v_precedenteClick(); }});
    ui::Button& v_aggiorna = add<ui::Button>("v_aggiorna", {.caption = "aggiorna fasi",
                                                            .hint = "aggiorna ciclo di lavorazione",
                                                            .icon = "save",
                                                            .primary = true,
                                                            .on_click = [this] { v_aggiornaClick(); }});
    ui::Pages& tab_griglie = add<ui::Pages>("tab_griglie");
    ui::Page& pagina_dettaglio = add<ui::Page>("pagina_dettaglio", {.pages = tab_griglie, .caption = "dettaglio fasi"});
    ui::Page& pagina_riepilogo =
        add<ui::Page>("pagina_riepilogo",
                      {.pages = tab_griglie, .caption = "riepilogo fasi", .on_enter = [this] { apri_riepilogo(); }});
    trzdbgrid_zt& v_griglia;
    trzdbgrid_zt& v_griglia_fasi;

    /// The 1-based column of the detail grid that orders its rows.
    int ordinamento = 1;
    /// The run shown: what "aggiorna fasi" writes.
    QString elaborazione;
    unita_lavoro unita = unita_lavoro::secondi;
    /// The rows that the comparison added for stored days the new plan drops: shown, never written.
    std::set<std::pair<int, Date>> aggiunti_dal_confronto;
    /// The new priorities of the orders the run recomputed.
    std::map<int, qint64> priorita_calcolate;

    void FormCreate() override;
    void FormShow() override;
    void pannello_parametriEnter() override;
    void v_confermaClick() override;

    /// The order's plan or priority changes the plan of all others: only they may be planned again.
    bool ordine_gia_pianificato() const;
    /// The orders whose priority the run recomputes, in `progressivo` order, and the new values.
    std::map<int, qint64> nuove_priorita() const;
    /// The user's rows of the stored plan of the phases in that state, with their capacity now.
    std::vector<prenotazione> piano_memorizzato(const QString& condizione_fase) const;
    /// Plans the phases of the run against the fixed load; the phase codes it could not plan.
    QStringList pianifica(const std::vector<prenotazione>& carico_fisso, bool solo_ordine, bool senza_piano);
    void scrivi_righe(const std::vector<prenotazione>& righe) const;

    void visualizza_dettaglio();
    void v_grigliaTitleClick(int colonna);
    void v_grigliaKeyDown(ui::Key& key);
    void v_grigliaDoubleClick();
    void v_grigliaDrawCell(ui::GridCell& cella) const;
    void apri_riepilogo();
    static void v_griglia_fasiDrawCell(ui::GridCell& cella);

    void v_precedenteClick();
    void v_aggiornaClick();
};

} // namespace zt
