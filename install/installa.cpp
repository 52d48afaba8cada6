#include "install/installa.h"

#include "core/messaggi.h"
#include "core/programmi.h"
#include "framework/GGPASSWD.h"
#include "install/GGLOGAGG.h"
#include "install/GGRELEASE.h"
#include "platform/io/files.h"
#include "platform/io/ini_file.h"
#include "platform/io/paths.h"
#include "platform/io/process.h"
#include "platform/io/zip.h"

#include <QCoreApplication>
#include <QVersionNumber>
#include <QWidget>

namespace zt {
namespace {

constexpr const char* release_minima = "10.00.00";

/// The upgrade creates accounts and names the suite's own as the definer of its routines and triggers.
constexpr const char* avvertenza_amministratore =
    "l'aggiornamento richiede l'account di un amministratore del server, con i diritti CREATE USER e SET USER (o SUPER)";

/// A program that is running can be deleted here, under the feet of whoever is using it.
bool cancella_programma(const QString& percorso) {
    return !io::is_running(percorso) && io::remove_file(percorso);
}

/// The installer is stricter than the suite about registro.zt: its keys count only in lower case.
QString versione_registrata(const QString& registro) {
    QString versione;
    for (const QString& riga : io::read_lines(registro))
        if (riga.section('=', 0, 0).contains("versione"))
            versione = riga.section('=', 1).trimmed();
    return versione;
}

} // namespace

bool versione_server_supportata(const QString& versione) {
    return QVersionNumber::fromString(versione) >= QVersionNumber(5, 5);
}

void tform1::FormCreate() {
    set_caption(QString("Aggiornamento alla versione ") + release_corrente);
    set_layout(Column{Row{Image1, v_memo}, RzLabel1, Row{v_manuale, v_modifiche}, Row{Stretch{}, v_installa, v_esci}});
    if (!guarded([this] { avvia(); }))
        v_installa.set_enabled(false);
    arc.disconnect();
}

void tform1::FormKeyDown(ui::Key& key) {
    if (key.code() == Qt::Key_Escape)
        Close();
}

QString tform1::in_exe(const QString& nome) const {
    return io::join_path(configurazione.value().cartella_installazione, "exe/" + nome);
}

void tform1::avvia() {
    configurazione.emplace();
    Image1.set_image(QImage(configurazione->bitmap_login));
    Image1.set_visible(!Image1.image().isNull());
    if (!controllo_installazione())
        return;
    if (!QDir::setCurrent(in_exe({})))
        throw Error("la cartella " + in_exe({}) + " non esiste");
    connetti();
    controllo_versione_server();
}

bool tform1::controllo_installazione() {
    const QString titolo = QString("Aggiornamento ") + release_corrente + " - ";
    if (configurazione->pathname_registro.isEmpty()) {
        messaggio(msg::errore, "non è possibile eseguire l'aggiornamento\rperchè il programma non risulta installato\r"
                               "verificare la presenza del file di registro c:\\zt\\Registro.zt\r(" +
                                   io::join_path(configurazione->cartella_installazione, "registro.zt") + ")");
        set_caption(titolo + " il programma non risulta installato");
        return rifiuta_installazione("Programma non installato");
    }
    if (configurazione->server.isEmpty() && QDir(in_exe({})) != QDir(QCoreApplication::applicationDirPath())) {
        messaggio(msg::errore, "il file di setup per la versione EMBEDDED deve essere\r\n"
                               "copiato nella cartella [exe] dell'installazione\r\ned eseguito da quella cartella");
        return rifiuta_installazione("Aggiornamento non eseguibile");
    }
    const QString versione_installata = versione_registrata(configurazione->pathname_registro);
    set_caption(titolo + "Versione installata: " + versione_installata +
                " in: " + configurazione->cartella_installazione);
    if (versione_installata.isEmpty()) {
        v_installa.set_font_size(12);
        return rifiuta_installazione("registro.zt non indica la versione installata: manca la chiave versione");
    }
    if (versione_installata >= release_minima && versione_installata.startsWith('1'))
        return true;
    v_installa.set_font_size(12);
    return rifiuta_installazione("La versione installata: " + versione_installata + " non è compatibile. " +
                                 "Aggiornare alla versione " + release_minima);
}

bool tform1::rifiuta_installazione(const QString& motivo) {
    v_installa.set_caption(motivo);
    v_installa.set_enabled(false);
    return false;
}

void tform1::connetti() {
    const QString& cloud = configurazione->codice_cliente_cloud;
    const bool embedded = configurazione->server.isEmpty();
    arc.configure({.host = configurazione->server,
                   .port = configurazione->porta,
                   .database = cloud.isEmpty() ? configurazione->archivi_sistema : "arc_" + cloud,
                   .embedded_folder = embedded ? in_exe("../database") : QString()});
    arc.imposta_suffisso(cloud);
    RzLabel1.set_visible(!embedded);
    if (!cloud.isEmpty()) {
        ui::create<TLOGAGG>(arc, configurazione->bitmap_login)->ShowModal();
    } else if (!embedded) {
        const auto richiesta = ui::create<TPASSWD>();
        richiesta->avvertenza = avvertenza_amministratore;
        richiesta->ShowModal();
        assegna_account(arc, richiesta->v_utente.text(), richiesta->v_password.text());
    }
    if (!embedded && arc.settings().user.isEmpty())
        throw Error("impossibile collegarsi al database");
    arc.connect();
}

void tform1::controllo_versione_server() {
    QString versione;
    try {
        versione = arc.value("select @@version versione").text();
    } catch (const sql::ServerError&) {
        versione.clear();
    }
    if (!versione_server_supportata(versione))
        messaggio(msg::avviso,
                  "versione database: " + versione + " non supportata\raggiornare almeno alla 5.6.xx\r" +
                      "per dettagli vedere il file \"Aggiornare ZT 10.pdf\" presente nel file zip di aggiornamento");
}

void tform1::v_installaClick() {
    messaggio(msg::informazione,
              "se sono attivi dei servizi sul database di ZT\r\ncome ZT_WEB o ZT_API vanno arrestati\r\n"
              "perché l'aggiornamento si blocca");
    v_installa.set_enabled(false);
    v_esci.set_enabled(false);
    guarded([this] {
        if (messaggio(msg::domanda, "è stato eseguito il backup degli archivi?") != msg::si)
            return;
        sostituisci_programmi();
        aggiorna_database();
    });
    Close();
}

void tform1::sostituisci_programmi() {
    const ui::WaitCursor clessidra;
    content().set_enabled(false);
    v_installa.set_caption("Installazione in corso");
    ui::repaint_windows();

    const QString copia = in_exe("ZT_" + QString(release_minima).replace('.', '_'));
    io::copy_file(in_exe("ZT"), copia);
    try {
        if (!cancella_programmi())
            throw Abort{};
        estrai_archivio();
    } catch (...) {
        if (!io::is_running(in_exe("ZT")))
            io::copy_file(copia, in_exe("ZT"));
        throw;
    }
    azzera_aggiornamento_dati();
}

bool tform1::cancella_programmi() const {
    const bool zt_cancellato = cancella_programma(in_exe("ZT"));
    if (!zt_cancellato)
        messaggio(msg::errore, "l'aggiornamento non è eseguibile perché il file ZT.exe è protetto\r\n"
                               "verificare che non ci siano utenti che lo stanno utilizzando");
    const bool tabrivo_cancellato = cancella_programma(in_exe("TABRIVO"));
    if (!tabrivo_cancellato)
        messaggio(msg::errore, "l'aggiornamento non è eseguibile perché il file TABRIVO.exe è protetto");
    return zt_cancellato && tabrivo_cancellato;
}

void tform1::estrai_archivio() const {
    io::remove_file(in_exe("ZT_DICHIARATIVI"));
    const QString temporaneo = in_exe("temporany_zt.zip");
    const auto pulizia = qScopeGuard([&] { io::remove_file(temporaneo); });
    io::write_file(temporaneo, archivio);
    io::ZipArchive::from_file(temporaneo).extract_to(in_exe(".."), [](const QString&) { ui::repaint_windows(); });
}

void tform1::azzera_aggiornamento_dati() {
    auto ggg = arc.select("select * from ggg where codice = 'G'");
    ggg.edit();
    ggg["codice"] = "G";
    if (ggg.has_field("versione_aggiornamento"))
        ggg["versione_aggiornamento"] = 0;
    ggg.post();
    arc.disconnect();
}

void tform1::aggiorna_database() {
    window().hide();
    const auto release = ui::create<trelease>();
    release->utente_aggiornamento = arc.settings().user;
    release->password_aggiornamento = arc.settings().password;
    release->avvio_automatico = true;
    release->ShowModal();
    if (!release->completato) {
        messaggio(msg::avviso, "i database non sono stati aggiornati\r\neseguire di nuovo l'aggiornamento");
        return;
    }
    scrivi_registro(configurazione->pathname_registro, {release_corrente, configurazione->cartella_installazione});
    messaggio(msg::informazione,
              "\r\rper visualizzare le modifiche rispetto alla versione precedente\r\n"
              "utilizzare il bottone \"file modifiche\" presente\r\n"
              "sulla barra degli strumenti del MENU principale\r\n\r\naggiornare tutti i moduli aggiuntivi");
}

void tform1::apri_collegamento(const QString& impostazione, const QString& documento) const {
    apri_documento(io::IniFile(in_exe("zt.cfg")).value(sezione_funzioni_varie, impostazione, in_exe(documento)));
}

} // namespace zt
