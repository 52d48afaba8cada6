#include "styleview/GGZT_SKIN.h"

/// ZT_SKIN STYLES_FOLDER/ STYLE_NAME
int main(int argc, char** argv) {
    // Read before Qt takes out the arguments that it thinks are its own.
    const auto argomento = [&](int n) { return n < argc ? QString::fromLocal8Bit(argv[n]) : QString(); };
    const QString cartella_stili = argomento(1);
    const QString skin = argomento(2);
    return zt::ui::run_application(argc, argv, "ZT_SKIN",
                                   [&] { return zt::ui::create<zt::TForm2>(cartella_stili, skin); });
}
