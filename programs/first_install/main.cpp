#include "core/credenziali.h"
#include "install/prima_installazione.h"
#include "install/stima.h"
#include "install/upgrade/avanzamento.h"
#include "platform/io/paths.h"
#include "programs/archive/archive.h"

#include <QCommandLineParser>

#include <csignal>
#include <iostream>
#include <termios.h>
#include <unistd.h>

namespace zt {
namespace {

volatile std::sig_atomic_t interrotto = 0;

/// A percentage: on a terminal on one line, elsewhere a line for every ten.
class AvanzamentoConsole : public Avanzamento {
public:
    void archivio(const QString& /*testo*/) override {
        if (interrotto)
            throw Error("installazione interrotta");
        const int percentuale = std::min(99, ++passi * 100 / (passi_sistema + passi_ditta));
        if (percentuale != std::exchange(mostrata, percentuale) && (terminale || percentuale % 10 == 0))
            std::cout << "creazione degli archivi: " << percentuale << '%' << (terminale ? '\r' : '\n') << std::flush;
    }
    void concluso() override {
        std::cout << "creazione degli archivi: 100%\n" << std::flush;
        terminato = true;
    }
    void messaggio(const QString& testo) override {
        if (!terminato)
            ultimo_messaggio = testo;
    }
    void avviso(const QString& testo) override { std::cerr << qUtf8Printable(testo) << '\n'; }

    /// Before a failure, it names the script that caused it.
    QString ultimo_messaggio;

private:
    const bool terminale = isatty(STDOUT_FILENO) != 0;
    int passi = 0;
    int mostrata = -1;
    bool terminato = false;
};

QString chiedi_password(const QString& richiesta) {
    termios normale{};
    const bool terminale = tcgetattr(STDIN_FILENO, &normale) == 0;
    termios senza_eco = normale;
    senza_eco.c_lflag &= ~ECHO;
    if (terminale)
        tcsetattr(STDIN_FILENO, TCSANOW, &senza_eco);
    std::cout << qUtf8Printable(richiesta) << ": " << std::flush;
    std::string password;
    std::getline(std::cin, password);
    std::cout << '\n';
    if (terminale)
        tcsetattr(STDIN_FILENO, TCSANOW, &normale);
    return QString::fromStdString(password);
}

prima_installazione leggi_richiesta() {
    QCommandLineParser riga;
    riga.setApplicationDescription("Crea una nuova installazione di Zetra, con la ditta DEMO, in $ZT_HOME.");
    riga.addOptions(
        {{"server", "il server condiviso; senza, il database è incorporato", "nome"},
         {"porta", "la sua porta", "numero", "3306"},
         {"amministratore",
          "l'utente che vi crea i database e gli account; deve avere CREATE USER e SET USER (o SUPER)", "nome",
          utente_database_predefinito()},
         {"certificato-ca",
          "il certificato dell'autorità che ha firmato quello del server, se non è tra quelle del sistema", "file"},
         {"tls-facoltativo",
          "non richiede la connessione cifrata né verifica il certificato, anche se il server offre TLS"},
         {"togli-diritti-pubblici",
          "toglie prima di iniziare gli account anonimi del server e i diritti che dà a tutti gli account (PUBLIC); "
          "senza, un server che ne ha viene rifiutato"}});
    riga.addHelpOption();
    riga.process(QCoreApplication::arguments());
    if (!riga.positionalArguments().isEmpty())
        riga.showHelp(2);

    prima_installazione richiesta{
        .cartella = QDir(io::home()).absolutePath(), .archivio = archivio_installazione(), .demo = archivio_demo()};
    if (!riga.isSet("server"))
        return richiesta;
    const int porta = riga.value("porta").toUShort();
    if (porta == 0)
        throw Error("la porta " + riga.value("porta") + " non è valida");
    const QString amministratore = riga.value("amministratore");
    richiesta.server = {.host = riga.value("server"),
                        .port = porta,
                        .user = amministratore,
                        .password = chiedi_password("password dell'amministratore " + amministratore),
                        .tls_required = riga.isSet("certificato-ca"),
                        .tls_authority = riga.value("certificato-ca")};
    richiesta.tls_se_offerto = !riga.isSet("tls-facoltativo");
    richiesta.togli_diritti_pubblici = riga.isSet("togli-diritti-pubblici");
    richiesta.password_utente = chiedi_password("password per il primo utente, DEMO");
    if (chiedi_password("ripetere la password") != richiesta.password_utente)
        throw Error("le due password sono diverse");
    return richiesta;
}

} // namespace
} // namespace zt

int main(int argc, char** argv) {
    const QCoreApplication applicazione(argc, argv);
    zt::AvanzamentoConsole avanzamento;
    try {
        const zt::prima_installazione richiesta = zt::leggi_richiesta();
        for (const int segnale : {SIGINT, SIGTERM, SIGHUP})
            std::signal(segnale, [](int) { zt::interrotto = 1; });
        zt::installa(richiesta, avanzamento);
        std::cout << "Zetra è installato in " << qUtf8Printable(richiesta.cartella) << '\n';
        return 0;
    } catch (const std::exception& errore) {
        // A message breaks its lines with "\r", which a terminal takes for a return to the line's start.
        const QString testo = QString::fromUtf8(errore.what()).replace("\r\n", "\n").replace('\r', '\n');
        std::cerr << qUtf8Printable(avanzamento.ultimo_messaggio)
                  << "\ninstallazione non eseguita: " << qUtf8Printable(testo) << '\n';
        return 1;
    }
}
