#include "platform/report/print_dialog.h"

#include "platform/io/paths.h"

#include <QFileInfo>

#include <algorithm>

namespace zt::report {

namespace {

constexpr int most_copies = 999;

/// Keeps an extension that suits the type, replaces that of another type, and adds one to any other name.
QString with_extension(const QString& path, const FileType& type) {
    static const std::map<QString, QString> variants = {{"xls", "xlsx"}, {"csv", "txt"}, {"htm", "html"},
                                                        {"jpeg", "jpg"}, {"tif", "bmp"}, {"tiff", "bmp"}};
    const QString suffix = QFileInfo(path).suffix().toLower();
    const QString usual = variants.contains(suffix) ? variants.at(suffix) : suffix;
    if (usual == type.extension)
        return path;
    const bool of_another = std::ranges::any_of(file_types(), [&](const FileType& t) { return usual == t.extension; });
    return (of_another ? path.chopped(suffix.size() + 1) : path) + "." + type.extension;
}

[[noreturn]] void refuse(ui::Control& control, const QString& reason) {
    ui::show_message({.severity = ui::Severity::error, .text = reason});
    control.set_focus();
    throw Abort{};
}

} // namespace

void PrintDialog::FormCreate() {
    set_caption("Stampa");
    QStringList printers = QStringList{"Default"} + printer_names();
    if (!preset_.printer.name.isEmpty() && !printers.contains(preset_.printer.name))
        printers << preset_.printer.name;
    printer_.set_items(printers);
    printer_.set_index(static_cast<int>(std::max<qsizetype>(0, printers.indexOf(preset_.printer.name))));
    printer_.set_width(32);
    copies_.set_max_length(3);
    copies_.set_value(preset_.printer.copies);
    collate_.set_checked(preset_.printer.collate);

    for (const FileType& type : file_types())
        file_type_.add_item(type.caption);
    file_type_.set_index(0);
    file_name_.set_width(56);
    file_name_.set_grows(true);
    file_name_.set_text(preset_.file_name);

    set_layout(Column{Group{"carta", Column{Row{printer_}, Row{copies_, collate_}}},
                      Group{"file", Column{Row{to_file_}, Row{file_type_}, Row{file_name_, browse_}}},
                      Row{Stretch{}, ok_, cancel_}});
    enable_controls();
}

void PrintDialog::FormKeyDown(ui::Key& key) {
    if (key.take(Qt::Key_Escape))
        Close();
    else if (key.take(Qt::Key_Return, ui::Ctrl))
        confirm();
}

void PrintDialog::enable_controls() {
    for (ui::Control* control : std::initializer_list<ui::Control*>{&printer_, &copies_, &collate_})
        control->set_enabled(!to_file_.checked());
    for (ui::Control* control : std::initializer_list<ui::Control*>{&file_type_, &file_name_, &browse_})
        control->set_enabled(to_file_.checked());
}

const FileType& PrintDialog::file_type() const {
    return file_types()[std::max(0, file_type_.index())];
}

void PrintDialog::browse() {
    const FileType& type = file_type();
    const QString path = ui::choose_file_to_save({.title = "Stampa su file",
                                                  .path = io::resolve_path(with_extension(file_name_.text(), type)),
                                                  .filter = QString("%1 (*.%2)").arg(type.caption, type.extension),
                                                  .default_suffix = type.extension});
    if (!path.isEmpty())
        file_name_.set_text(path);
}

void PrintDialog::confirm() {
    PrintChoice choice{.printer = {printer_.text(), copies_.text().toInt(), collate_.checked()},
                       .file_name = file_name_.text().trimmed()};
    if (to_file_.checked()) {
        if (choice.file_name.isEmpty())
            refuse(file_name_, "indicare il nome del file");
        choice.device = file_type().device;
        choice.file_name = with_extension(choice.file_name, file_type());
        choice.printer.copies = 1;
    } else if (choice.printer.copies < 1 || choice.printer.copies > most_copies) {
        refuse(copies_, QString("il numero delle copie deve essere compreso tra 1 e %1").arg(most_copies));
    }
    choice_ = choice;
    Close();
}

std::optional<PrintChoice> ask_print_choice(const PrintChoice& preset) {
    const auto dialog = ui::create<PrintDialog>(preset);
    dialog->ShowModal();
    return dialog->choice();
}

} // namespace zt::report
