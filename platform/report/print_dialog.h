#pragma once

#include "platform/report/devices.h"
#include "platform/ui/ui.h"

namespace zt::report {

struct PrintChoice {
    PrinterSetup printer;
    /// The printer, or the file type chosen under "print to file".
    Device device = Device::printer;
    QString file_name;
};

/// Asks for a printer and copies, or for a file and its type. The whole report always prints.
class PrintDialog : public ui::Form {
public:
    explicit PrintDialog(PrintChoice preset) : preset_(std::move(preset)) {}

    /// Nothing when it was not confirmed. The file's name ends in its type's extension.
    const std::optional<PrintChoice>& choice() const { return choice_; }

private:
    void FormCreate() override;
    void FormKeyDown(ui::Key& key) override;
    void enable_controls();
    const FileType& file_type() const;
    void browse();
    void confirm();

    PrintChoice preset_;
    std::optional<PrintChoice> choice_;

    ui::ComboBox& printer_ = add<ui::ComboBox>("printer", {.label = "stampante"});
    ui::Edit& copies_ = add<ui::Edit>("copies", {.label = "copie"});
    ui::CheckBox& collate_ = add<ui::CheckBox>("collate", {.caption = "fascicola"});
    ui::CheckBox& to_file_ =
        add<ui::CheckBox>("to_file", {.caption = "stampa su file", .on_click = [this] { enable_controls(); }});
    ui::ComboBox& file_type_ = add<ui::ComboBox>("file_type", {.label = "tipo di file"});
    ui::Edit& file_name_ = add<ui::Edit>("file_name", {.label = "nome del file"});
    ui::ToolButton& browse_ = add<ui::ToolButton>(
        "browse", {.hint = "scegli il file", .icon = "folder2-open", .on_click = [this] { browse(); }});
    ui::Button& ok_ = add<ui::Button>(
        "ok", {.caption = "Stampa", .icon = "printer", .primary = true, .on_click = [this] { confirm(); }});
    ui::Button& cancel_ = add<ui::Button>("cancel", {.caption = "Annulla", .on_click = [this] { Close(); }});
};

/// Shows a PrintDialog.
std::optional<PrintChoice> ask_print_choice(const PrintChoice& preset);

} // namespace zt::report
