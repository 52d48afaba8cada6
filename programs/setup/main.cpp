#include "core/eccezioni.h"
#include "install/installa.h"
#include "programs/archive/archive.h"

int main(int argc, char** argv) {
    return zt::ui::run_application(argc, argv, "setup", [] {
        zt::installa_gestione_eccezioni();
        return zt::ui::create<zt::tform1>(zt::archivio_installazione());
    });
}
