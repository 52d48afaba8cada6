#include "forms/ppPrvDlg2.h"

#include "platform/base/refusal.h"
#include "platform/base/scoped.h"
#include "platform/io/paths.h"
#include "platform/report/designer/designer.h"
#include "platform/report/print_dialog.h"

#include <QFileInfo>

namespace zt {

namespace {

using report::Zoom;

constexpr int passo_zoom = 10;
constexpr int zoom_massimo = 250;
constexpr int zoom_minimo = 30;

/// The number that a text starts with; 0 when it starts with no digit.
int numero_iniziale(const QString& testo) {
    const QString pulito = testo.trimmed();
    const auto fine = std::ranges::find_if_not(pulito, [](QChar carattere) { return carattere.isDigit(); });
    return pulito.left(fine - pulito.begin()).toInt();
}

/// Print models are changed by supervisors and maintainers alone, as the user's row says now; empty when it may.
QString rifiuto_personalizzazione() {
    const TARC::ruoli_utente ruoli = ARC.ruoli_attuali();
    if (ruoli.supervisore || ruoli.manutentore)
        return {};
    return "solo un supervisore o un manutentore può personalizzare i modelli di stampa";
}

[[maybe_unused]] const bool anteprima_registrata = [] {
    report::register_previewer([](report::Report& stampa, const report::Document& pagine) {
        ui::create<TPrintPreview2>(stampa, pagine)->ShowModal();
    });
    return true;
}();

} // namespace

void TPrintPreview2::FormCreate() {
    TBASE::FormCreate();
    set_caption(pagine.info.title.isEmpty() ? "Anteprima di stampa" : pagine.info.title);
    componi_toolbar();
    for (const report::Bookmark& voce : pagine.bookmarks)
        v_indice.add_item(voce.title);
    v_indice.set_visible(pagine.bookmarks.size() > 1 && pagine.pages.size() > 1);
    v_indice.widget().setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    v_indice.widget().setFixedWidth(v_indice.widget().fontMetrics().averageCharWidth() * 30);
    set_layout(Column{toolbar, Row{v_cerca}, Grow(Row{v_indice, Grow(v_pagine)}), FStatusBar});
    set_window_size(1100, 850);

    viewer().changed.connect([this] { mostra_posizione(); });
    viewer().set_single_page(stampa.preview.single_page);
    viewer().show_document(&pagine);
}

ui::ToolButton& TPrintPreview2::aggiungi_strumento(const QString& nome, const ui::ToolButton::Options& opzioni) {
    auto& strumento = add<ui::ToolButton>(nome, opzioni);
    toolbar.append(strumento);
    return strumento;
}

void TPrintPreview2::componi_toolbar() {
    const auto sfoglia = [this](const QString& nome, const QString& icona, const QString& hint, int passo) {
        aggiungi_strumento(nome, {.hint = hint, .icon = icona, .on_click = [this, passo] {
                                      viewer().go_to_page(viewer().current_page() + passo);
                                  }});
    };
    const auto adatta = [this](const QString& nome, const QString& icona, const QString& hint, Zoom zoom) {
        const auto on_click = [this, zoom] { viewer().set_zoom(zoom); };
        tool_zoom.emplace_back(
            &aggiungi_strumento(nome, {.hint = hint, .icon = icona, .toggle = true, .on_click = on_click}), zoom);
    };
    const int tutte = static_cast<int>(pagine.pages.size());

    aggiungi_strumento("tool_stampa", {.hint = "stampa [Ctrl+P]",
                                       .icon = "printer",
                                       .enabled = stampa.preview.printing,
                                       .on_click = [this] { tool_stampaClick(); }});
    toolbar.append_separator();
    sfoglia("tool_prima", "chevron-bar-left", "prima pagina [Ctrl+Home]", -tutte);
    sfoglia("tool_precedente", "chevron-left", "pagina precedente [PagSu]", -1);
    toolbar.append(v_pagina);
    sfoglia("tool_successiva", "chevron-right", "pagina successiva [PagGiù]", 1);
    sfoglia("tool_ultima", "chevron-bar-right", "ultima pagina [Ctrl+Fine]", tutte);
    toolbar.append_separator();
    adatta("tool_pagina_intera", "arrows-fullscreen", "pagina intera", Zoom::whole_page);
    adatta("tool_larghezza", "arrow-left-right", "larghezza della pagina", Zoom::page_width);
    adatta("tool_100", "file-earmark", "dimensioni originali", Zoom::actual_size);
    toolbar.append(v_zoom);
    aggiungi_strumento("ingrandisci",
                       {.hint = "Ingrandisci (+)", .icon = "zoom-in", .on_click = [this] { ingrandisciClick(); }});
    aggiungi_strumento("rimpicciolisci", {.hint = "Rimpicciolisci (-)", .icon = "zoom-out", .on_click = [this] {
                                              rimpicciolisciClick();
                                          }});
    toolbar.append_separator();
    toolbar.append(tool_cerca);
    if (rifiuto_personalizzazione().isEmpty())
        aggiungi_strumento("personalizza",
                           {.caption = "Personalizza", .icon = "pencil", .on_click = [this] { personalizzaClick(); }});
    aggiungi_strumento("tool_chiudi",
                       {.hint = "chiude l'anteprima [Esc]", .icon = "x-lg", .on_click = [this] { Close(); }});
}

void TPrintPreview2::FormShow() {
    TBASE::FormShow();
    set_maximized(true);
    imposta_zoom_iniziale();
    v_cerca.set_placeholder(stampa.preview.search_prompt);
    tool_cerca.set_down(stampa.preview.search_visible);
    tool_cercaClick();
    v_pagine.set_focus();
}

void TPrintPreview2::imposta_zoom_iniziale() {
    static const std::map<QString, Zoom> modi = {{"visualizza tutto il documento", Zoom::whole_page},
                                                 {"visualizza a pieno video", Zoom::page_width},
                                                 {"visualizza con dimensioni originali", Zoom::actual_size}};
    const QString tipo_anteprima = ARC.utn["tipo_anteprima"].text();
    const int percentuale = numero_iniziale(tipo_anteprima);
    if (modi.contains(tipo_anteprima))
        viewer().set_zoom(modi.at(tipo_anteprima));
    else
        viewer().set_percentage(percentuale == 0 ? 100 : percentuale);
}

void TPrintPreview2::mostra_posizione() {
    const int pagina = viewer().current_page() + 1;
    v_pagina.set_text(QString::number(pagina));
    v_zoom.set_text(QString::number(viewer().percentage()) + "%");
    FStatusBar.set_text(0, QString("pagina %1 di %2").arg(pagina).arg(viewer().page_count()));
    for (const auto& [strumento, zoom] : tool_zoom)
        strumento->set_down(zoom == viewer().zoom());
}

void TPrintPreview2::FormKeyDown(ui::Key& key) {
    TBASE::FormKeyDown(key);
    if (tasto_campi(key))
        return;
    // On some keyboards "+" needs Shift.
    const auto segno = [&](Qt::Key codice) {
        return !v_cerca.focused() && (key.take(codice) || key.take(codice, ui::Shift));
    };
    if (std::ranges::any_of(std::array{Qt::Key_Return, Qt::Key_F1, Qt::Key_P, Qt::Key_Plus},
                            [&](Qt::Key codice) { return key.take(codice, ui::Ctrl); })) {
        tool_stampaClick();
    } else if (key.take(Qt::Key_Home, ui::Ctrl)) {
        viewer().go_to_page(0);
    } else if (key.take(Qt::Key_End, ui::Ctrl)) {
        viewer().go_to_page(viewer().page_count());
    } else if (key.take(Qt::Key_PageUp)) {
        viewer().go_to_page(viewer().current_page() - 1);
    } else if (key.take(Qt::Key_PageDown)) {
        viewer().go_to_page(viewer().current_page() + 1);
    } else if (segno(Qt::Key_Plus)) {
        ingrandisciClick();
    } else if (segno(Qt::Key_Minus)) {
        rimpicciolisciClick();
    } else if (key.take(Qt::Key_F, ui::Ctrl)) {
        tool_cerca.set_down(true);
        tool_cercaClick();
    } else {
        chiudi_con_esc(key);
    }
}

/// Enter in one of the tool bar's edits.
bool TPrintPreview2::tasto_campi(ui::Key& key) {
    if (v_cerca.focused() && (key.is(Qt::Key_Return) || key.is(Qt::Key_Return, ui::Shift)))
        cerca(key.modifiers() == ui::Shift);
    else if (v_pagina.focused() && key.is(Qt::Key_Return))
        viewer().go_to_page(numero_iniziale(v_pagina.text()) - 1);
    else if (v_zoom.focused() && key.is(Qt::Key_Return))
        viewer().set_percentage(numero_iniziale(v_zoom.text()) > 0 ? numero_iniziale(v_zoom.text())
                                                                   : viewer().percentage());
    else
        return false;
    key.consume();
    return true;
}

void TPrintPreview2::ingrandisciClick() {
    if (const int zoom = viewer().percentage(); zoom <= zoom_massimo - passo_zoom)
        viewer().set_percentage(zoom - zoom % passo_zoom + passo_zoom);
}

void TPrintPreview2::rimpicciolisciClick() {
    if (const int zoom = viewer().percentage(); zoom >= zoom_minimo + passo_zoom)
        viewer().set_percentage(zoom - zoom % passo_zoom - passo_zoom);
}

void TPrintPreview2::v_indiceChange() {
    if (v_indice.index() >= 0)
        viewer().go_to_page(pagine.bookmarks.at(v_indice.index()).page);
}

void TPrintPreview2::tool_cercaClick() {
    v_cerca.set_visible(tool_cerca.down());
    tool_cerca.set_hint(tool_cerca.down() ? "" : "cerca un testo [Ctrl+F]");
    if (!v_cerca.set_focus())
        v_pagine.set_focus();
}

void TPrintPreview2::cerca(bool indietro) {
    FStatusBar.set_text(1, viewer().find(v_cerca.text(), indietro) ? "" : "testo non trovato");
}

/// The report runs again for the chosen device, so that a paper copy is counted and captioned as such.
void TPrintPreview2::tool_stampaClick() {
    if (!stampa.preview.printing || occupato)
        return;
    const auto scelta = report::ask_print_choice({.printer = stampa.printer, .file_name = stampa.file_name});
    if (!scelta)
        return;
    const ScopedValue in_stampa(occupato, true);
    const ScopedValue dispositivo(stampa.device, scelta->device);
    const ScopedValue stampante(stampa.printer, scelta->printer);
    const ScopedValue file(stampa.file_name, io::resolve_path(scelta->file_name));
    try {
        const ui::WaitCursor attesa;
        const bool su_file = stampa.device != report::Device::printer;
        if (su_file)
            io::make_folder(QFileInfo(stampa.file_name).path());
        stampa.print();
        FStatusBar.set_text(1, su_file ? "scritto il file " + stampa.file_name
                                       : QString("stampa inviata a ") + stampa.printer.name);
    } catch (const Refusal& rifiuto) {
        messaggio(msg::avviso, rifiuto.message());
    } catch (const Error& errore) {
        messaggio(msg::errore, errore.message());
    }
}

void TPrintPreview2::personalizzaClick() {
    if (const QString rifiuto = rifiuto_personalizzazione(); !rifiuto.isEmpty()) {
        messaggio(msg::errore, rifiuto);
        return;
    }
    const auto designer =
        ui::create<report::Designer>(stampa, io::join_path(installazione.cartella_temp, "designer.ini"));
    designer->save_refusal = rifiuto_personalizzazione;
    designer->ShowModal();
    Close();
}

} // namespace zt
