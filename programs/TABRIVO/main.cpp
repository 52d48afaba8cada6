#include "core/eccezioni.h"
#include "install/GGRELEASE.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    return zt::ui::run_application(argc, argv, "TABRIVO", [] {
        zt::installa_gestione_eccezioni();
        // Started from elsewhere, it upgrades the installation that it belongs to.
        if (!QFile::exists("zt.cfg"))
            QDir::setCurrent(QCoreApplication::applicationDirPath());
        return zt::ui::create<zt::trelease>();
    });
}
