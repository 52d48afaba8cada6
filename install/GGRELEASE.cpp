#include "install/GGRELEASE.h"

#include "core/arc.h"
#include "core/configurazione.h"
#include "core/credenziali.h"
#include "core/messaggi.h"
#include "core/sessione.h"
#include "core/versione.h"
#include "framework/GGLOGIN.h"
#include "framework/GGPASSWD.h"
#include "install/stima.h"
#include "install/upgrade/aggiornamento.h"
#include "install/upgrade/diritti/procedura.h"
#include "install/upgrade/diritti/pubblici.h"
#include "platform/base/scoped.h"
#include "platform/io/ini_file.h"
#include "platform/io/paths.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>

namespace zt {
namespace {

/// How long a user's link may still be listed once its program has closed it, before the upgrade refuses to start.
constexpr int attesa_sessioni_in_chiusura = 3000;

QString password_manutenzione(const QString& cartella_installazione) {
    const QString password =
        io::IniFile(io::join_path(cartella_installazione, "zt.cfg")).value(sezione_archivi, "password_manutenzione");
    return password.isEmpty() ? password_manutenzione_predefinita() : password;
}

bool debugger_collegato() {
    QFile stato("/proc/self/status");
    return stato.open(QFile::ReadOnly) && !stato.readAll().contains("TracerPid:\t0\n");
}

Connessioni::Credenziali login_cloud() {
    leggi_configurazione();
    const auto login = ui::create<TLOGIN>();
    login->ShowModal();
    ARC.disconnetti();
    return {login->accesso.utente, login->accesso.password};
}

} // namespace

ZT_REGISTER_FORM(trelease);

void trelease::FormCreate() {
    cartella_installazione = QDir::currentPath();
    codice_utente_passato = valore_tag("utente");
    parametro_ditta = valore_tag("ditta");
    parametro_trigger = valore_tag("trigger");
    versione_procedura = valore_tag("versione_procedura") == "no" ? "" : release_corrente;
    connessioni.login_cloud = login_cloud;

    set_caption("Aggiornamento struttura tabelle");
    // The captions change thousands of times, and the window must not follow their width.
    for (const ui::Label* didascalia : {&Label2, &v_archivio})
        didascalia->widget().setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    v_avanzamento.widget().setMinimumWidth(600);
    v_impostazioni.set_layout(Column{v_operazioni_trigger_stored, v_operazioni_foreign, v_collation, v_note});
    set_layout(Column{Label2, v_archivio, v_avanzamento, v_impostazioni, Row{Stretch{}, v_conferma, v_annulla}});
}

void trelease::FormShow() {
    if (!guarded([this] { prepara(); }))
        Close();
    connessioni.arc.disconnect();
}

void trelease::prepara() {
    io::remove_file(io::join_path(cartella_installazione, "../trigger_arcdit_mysql/T_PAT_AU.sql"));
    const auto operazione = avvio_automatico || debugger_collegato() ? OperazioneOggetti::aggiornamento
                                                                     : OperazioneOggetti::cancella_e_ricrea_tutti;
    v_operazioni_trigger_stored.set_index(static_cast<int>(operazione));
    v_operazioni_foreign.set_index(static_cast<int>(operazione));
    if (!parametro_ditta_passato.isEmpty())
        parametro_ditta = parametro_ditta_passato;

    imposta_connessioni();
    const bool embedded = connessioni.embedded();
    if (!embedded && connessioni.codice_cloud().isEmpty() && (utente_aggiornamento + password_aggiornamento).isEmpty())
        accedi_come_manutentore();
    set_caption(caption() + "  " + versione_procedura + "  [Database: " + connessioni.nome_server() + "]");
    connessioni.arc.connect();

    v_collationChange();
    v_collation.set_visible(!embedded);
    v_note.set_visible(!embedded);
    if (!embedded && !controllo_utenti_collegati())
        return Close();
    chiedi_diritti_pubblici();
    if (avvio_automatico || parametro_trigger == "si") {
        abilita_comandi(false);
        Timer1.start();
    }
}

void trelease::chiedi_diritti_pubblici() {
    TMyConnection_zt& arc = connessioni.arc;
    if (!definisce_la_procedura(arc))
        return;
    const QStringList istruzioni = istruzioni_diritti_pubblici(arc);
    if (istruzioni.isEmpty())
        return;
    togli_diritti_pubblici =
        zt::messaggio(msg::domanda_no,
                      "il server dà dei diritti a tutti gli account, o ha degli account anonimi: ogni utente della "
                      "procedura li avrebbe oltre ai propri. L'aggiornamento può toglierli prima di iniziare, con\r\r" +
                          istruzioni.join(";\r") + ";\r\rtoglierli?") == msg::si;
    if (!togli_diritti_pubblici)
        controlla_diritti_pubblici(arc, false, "e ripetere l'aggiornamento");
}

void trelease::imposta_connessioni() {
    connessioni.imposta_connessioni(cartella_installazione, {utente_aggiornamento, password_aggiornamento});
}

void trelease::accedi_come_manutentore() {
    utente_aggiornamento = utente_manutenzione();
    password_aggiornamento = password_manutenzione(cartella_installazione);
    try {
        imposta_connessioni();
        connessioni.arc.connect();
    } catch (const sql::ServerError&) {
        const auto richiesta = ui::create<TPASSWD>();
        richiesta->avvertenza = "l'aggiornamento richiede l'account di un amministratore del server, con i diritti "
                                "CREATE USER e SET USER (o SUPER)";
        richiesta->ShowModal();
        utente_aggiornamento = richiesta->v_utente.text();
        password_aggiornamento = richiesta->v_password.text();
        imposta_connessioni();
    }
}

bool trelease::controllo_utenti_collegati() {
    TMyConnection_zt& arc = connessioni.arc;
    const auto collegati = [&] {
        return arc.select("select distinct information_schema.processlist.user utn_codice, utn.descrizione "
                          "from information_schema.processlist "
                          "inner join arc.utn on arc.utn.codice = information_schema.processlist.user "
                          "where information_schema.processlist.user <> :utente "
                          "and information_schema.processlist.id <> connection_id() "
                          "and information_schema.processlist.command not in ('Quit', 'Killed') order by 1",
                          connessioni.codice_cloud().isEmpty() ? codice_utente_passato : arc.settings().user);
    };
    // A link that its program has just closed is still listed for a moment, while the server ends its session.
    auto utenti_collegati = collegati();
    for (QDeadlineTimer attesa(attesa_sessioni_in_chiusura); !utenti_collegati.empty() && !attesa.hasExpired();) {
        QThread::msleep(100);
        utenti_collegati = collegati();
    }
    if (utenti_collegati.empty())
        return true;
    QString testo = "utenti collegati che impediscono l'esecuzione del programma\r";
    for (const auto& utente : utenti_collegati)
        testo += '\r' + utente["utn_codice"].text() + "    " + utente["descrizione"].text();
    messaggio(testo + '\r');
    return false;
}

void trelease::FormKeyDown(ui::Key& key) {
    if (key.take(Qt::Key_Escape) && !avvio_automatico)
        Close();
}

void trelease::v_collationChange() {
    const QString note = "[mysql]\ndefault-character-set=%1\ncollation_database=%1_bin\n\n"
                         "[mysqld]\ncharacter-set-server=%1\ncollation_server=%1_bin";
    v_note.set_text(v_collation.text() == "no" ? "nessuna modifica" : note.arg(v_collation.text()));
}

void trelease::abilita_comandi(bool abilita) {
    v_impostazioni.set_enabled(abilita);
    v_conferma.set_enabled(abilita);
    v_annulla.set_enabled(abilita);
}

void trelease::esegui_release() {
    abilita_comandi(false);
    completato = guarded([this] {
        const ScopedValue occupato(in_corso, true);
        imposta_connessioni();
        v_avanzamento.set_maximum(passi_previsti(connessioni, parametro_ditta));
        Aggiornamento(connessioni,
                      {.cartella_installazione = cartella_installazione,
                       .ditta = parametro_ditta,
                       .set_caratteri = v_collation.text() == "no" ? QString() : v_collation.text(),
                       .trigger_stored = static_cast<OperazioneOggetti>(v_operazioni_trigger_stored.index()),
                       .foreign = static_cast<OperazioneOggetti>(v_operazioni_foreign.index()),
                       .togli_diritti_pubblici = togli_diritti_pubblici,
                       .versione_procedura = versione_procedura},
                      *this)
            .esegui_release();
    });
    Close();
}

void trelease::gruppo(const QString& testo) {
    Label2.set_caption(testo);
}

void trelease::archivio(const QString& testo) {
    v_archivio.set_caption(testo);
    v_avanzamento.set_position(std::min(v_avanzamento.position() + 1, v_avanzamento.maximum()));
    if (prossimo_disegno.hasExpired()) {
        ui::repaint_windows();
        prossimo_disegno.setRemainingTime(50);
    }
}

void trelease::concluso() {
    v_avanzamento.set_position(v_avanzamento.maximum());
    ui::repaint_windows();
}

void trelease::messaggio(const QString& testo) {
    zt::messaggio(msg::informazione, testo);
}

void trelease::avviso(const QString& testo) {
    zt::messaggio(msg::avviso, testo);
}

} // namespace zt
