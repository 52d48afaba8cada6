#include "styleview/GGZT_SKIN.h"

#include "platform/io/paths.h"
#include "platform/ui/style.h"

namespace zt {

TForm2::TForm2(QString cartella_stili, QString skin)
    : cartella_stili(std::move(cartella_stili)), skin(std::move(skin)) {}

void TForm2::FormCreate() {
    carica_stile();
    for (int n = 1; n <= 5; ++n) {
        const QString codice = QString::number(n).rightJustified(4, '0');
        vt.add({codice, "DESCRIZIONE " + codice, n, n * 1.1, Date(2019, n, n)});
    }
    vt.first();

    auto& pannello_stile = add<ui::Panel>("pannello_stile", {.framed = true});
    auto& pannello_standard = add<ui::Panel>("pannello_standard");
    auto& gruppo = add<ui::GroupBox>("gruppo", {.caption = "Testo"});
    const ui::Layout sulla_finestra = controlli_campione(1);
    pannello_stile.set_layout(controlli_campione(2));
    pannello_standard.set_layout(controlli_campione(3));
    gruppo.set_layout(controlli_campione(4));

    set_caption("Form2");
    set_window_size(657, 445);
    set_layout(Column{Row{sulla_finestra, pannello_stile, pannello_standard, gruppo}, v_griglia, bottoni_chiudi()});
}

void TForm2::carica_stile() {
    const QString nome_file = skin + ".vsf";
    if (const auto stile = ui::read_style(io::resolve_path(cartella_stili + nome_file)))
        return ui::apply_style(*stile);
    ui::show_message(
        {.severity = ui::Severity::error,
         .text = "lo stile [" + nome_file + "]\r\nnon è presente nella cartella [" + cartella_stili + "]"});
    throw Abort{};
}

ui::Layout TForm2::controlli_campione(int gruppo) {
    const auto nome = [gruppo](const char* controllo) { return controllo + QString::number(gruppo); };
    const QStringList voci{"testo_01", "testo_02", "testo_03", "testo_04", "testo_05", "testo_06"};
    return Column{
        Row{"Testo_01", add<ui::Label>(nome("v_etichetta"), {.caption = "Testo_02", .bold = true})},
        add<trzedit_zt>(nome("v_testo"), {.width = 10, .text = "Testo", .grows = true}),
        add<trzdatetimeedit_zt>(nome("v_data"), {.hint = "[Alt+Giù=apre calendario]", .grows = true}),
        add<trzcombobox_zt>(nome("v_lista"), {.items = voci, .grows = true}),
        add<trzmemo_zt>(nome("v_note"), {.width = 10, .lines = 2, .text = voci.join('\r')}),
        add<ui::CheckBox>(nome("v_spunta"), {.caption = "Testo", .checked = gruppo % 2 == 0}),
    };
}

ui::Layout TForm2::bottoni_chiudi() {
    const auto chiudi = [this] { Close(); };
    return Row{
        Stretch{},
        add<ui::Button>("v_chiudi1", {.caption = "Chiudi", .icon = "x-lg", .on_click = chiudi}),
        add<ui::Button>("v_chiudi2", {.caption = "Chiudi", .icon = "x-lg", .primary = true, .on_click = chiudi}),
        add<ui::ToolButton>("v_chiudi3", {.caption = "Chiudi", .icon = "box-arrow-right", .on_click = chiudi}),
        add<ui::ToolButton>("v_chiudi4", {.caption = "Chiudi", .on_click = chiudi}),
    };
}

void TForm2::FormKeyDown(ui::Key& key) {
    if (key.code() == Qt::Key_Escape)
        Close();
}

} // namespace zt
