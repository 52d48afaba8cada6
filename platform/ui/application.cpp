#include "platform/ui/application.h"

#include "platform/ui/internal/input_router.h"
#include "platform/ui/internal/look.h"
#include "platform/ui/style.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zt::ui {

void prepare_application() {
    static QPointer<QTranslator> translator;
    if (translator)
        return;
    translator = new QTranslator(qApp);
    if (translator->load("qtbase_it", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));

    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(make_flat_style());
    QApplication::setFont(QFont("Liberation Sans", 10));
    apply_style(default_style());
    InputRouter::instance();
}

int run_application(int& argc, char** argv, const QString& name, const std::function<FormPtr<>()>& start) {
    const QApplication application(argc, argv);
    QApplication::setApplicationName(name);
    prepare_application();

    FormPtr<> main_form;
    guarded([&] { main_form = start(); });
    if (main_form) {
        main_form->on_closed.connect([] { QApplication::exit(); });
        main_form->Show();
        if (main_form->is_open())
            QApplication::exec();
    }
    destroy_detached_forms();
    return main_form ? 0 : 1;
}

void repaint_windows() {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void process_events() {
    QApplication::processEvents();
}

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace zt::ui
