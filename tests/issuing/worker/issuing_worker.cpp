// One user of a shared installation who numbers the unnumbered immediate invoices of a range of dates, as the issuing
// does before it prints them, for the tests of many users. It logs in with its own account to the installation of
// $ZT_HOME, says "ready" on its output and starts when a line comes on its input. Any message shown to the user ends
// it, with the message on its error output, since nobody is at the screen.
//
//     issuing_worker --user U01 --password ... --from 10/03/2025 --to 12/03/2025 --runs 3

#include "core/arc.h"
#include "core/configurazione.h"
#include "issuing/GGSTAVEN.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>

using namespace zt;

namespace {

class numerazione_fatture : public TSTAVEN {
public:
    numerazione_fatture() {
        tipo_documento = "fattura immediata";
        tipo = &tipo_stampa(tipo_documento);
    }

    /// One run over the unnumbered invoices of those days.
    void numera(const QString& dalla_data, const QString& alla_data) {
        v_dal_numero_documento.set_text("0");
        v_al_numero_documento.set_text("0");
        v_dalla_serie_documento.set_text("");
        v_alla_serie_documento.set_text("zzzzzzzz");
        v_dalla_data_documento.set_text(dalla_data);
        v_alla_data_documento.set_text(alla_data);
        componi_selezione();
        apri_selezione();
        documenti_esclusi.clear();
        if (!numera_documenti())
            throw Error("the numbering stopped");
    }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir runtime_folder;
    qputenv("XDG_RUNTIME_DIR", runtime_folder.path().toUtf8());
    const QApplication application(argc, argv);
    ui::set_modal_driver({.run_form = [](ui::Form& form) {
        const auto* message = dynamic_cast<const ui::MessageForm*>(&form);
        throw Error("a window opened: " + (message ? message->message().text : form.class_name()));
    }});
    QCommandLineParser parser;
    const QCommandLineOption user("user", "", "code"), password("password", "", "text"), from("from", "", "date"),
        to("to", "", "date"), runs("runs", "", "n");
    parser.addOptions({user, password, from, to, runs});
    parser.process(application);
    try {
        leggi_configurazione();
        ARC.connetti(parser.value(user), parser.value(password));
        if (!ARC.carica_utente(parser.value(user)) || !ARC.carica_ditta_esercizio("DEMO", "2025"))
            throw Error("cannot log in as " + parser.value(user));
        auto form = ui::create<numerazione_fatture>();
        std::puts("ready");
        std::fflush(stdout);
        std::getchar();
        for (int run = 0; run < parser.value(runs).toInt(); ++run)
            form->numera(parser.value(from), parser.value(to));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
