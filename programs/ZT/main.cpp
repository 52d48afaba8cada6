#include "core/eccezioni.h"
#include "platform/ui/application.h"
#include "shell/avvio.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    return zt::ui::run_application(argc, argv, "ZT", [] {
        zt::installa_gestione_eccezioni();
        return zt::avvia_zt(QCoreApplication::arguments());
    });
}
