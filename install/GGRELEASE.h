#pragma once

#include "framework/controlli.h"
#include "install/upgrade/ZZRELEASE.h"
#include "install/upgrade/avanzamento.h"
#include "platform/ui/ui.h"

#include <QDeadlineTimer>

namespace zt {

/// Runs the release upgrade of the installation whose "exe" folder is the current one, and shows its progress.
/// It is the main form of TABRIVO, and the last step of the installer. It reads the tags `utente`, `ditta`,
/// `trigger` and `versione_procedura` (docs/installing.md). An error is reported and closes it.
class trelease : public ui::Form, private Avanzamento {
public:
    /// The database account of the run. With both empty the form finds one.
    QString utente_aggiornamento, password_aggiornamento;
    /// The run starts by itself, replaces only the changed objects, and cannot be left with Esc.
    bool avvio_automatico = false;
    /// Upgrades this company alone, whatever the `ditta` tag says.
    QString parametro_ditta_passato;
    /// The run reached its end.
    bool completato = false;

private:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    bool FormCloseQuery() override { return !in_corso; }

    void prepara();
    void imposta_connessioni();
    void accedi_come_manutentore();
    bool controllo_utenti_collegati();
    /// On a server that gives rights to every account, asks whether the run is to take them away, and refuses the run
    /// otherwise.
    void chiedi_diritti_pubblici();
    void v_collationChange();
    void esegui_release();
    void abilita_comandi(bool abilita);

    void gruppo(const QString& testo) override;
    void archivio(const QString& testo) override;
    void messaggio(const QString& testo) override;
    void avviso(const QString& testo) override;
    void concluso() override;

    QString cartella_installazione;
    QString codice_utente_passato, parametro_ditta, parametro_trigger, versione_procedura;
    Connessioni connessioni;
    bool in_corso = false;
    bool togli_diritti_pubblici = false;
    QDeadlineTimer prossimo_disegno;

    /// In the order of `OperazioneOggetti`.
    const QStringList operazioni{"aggiornamento", "cancella tutti", "cancella e ricrea tutti"};

    ui::Label& Label2 = add<ui::Label>("Label2", {.caption = "archivio in aggiornamento"});
    ui::Label& v_archivio = add<ui::Label>("v_archivio", {.bold = true});
    ui::ProgressBar& v_avanzamento = add<ui::ProgressBar>("v_avanzamento");
    ui::GroupBox& v_impostazioni = add<ui::GroupBox>("v_impostazioni", {.caption = "impostazioni avanzate"});
    trzcombobox_zt& v_operazioni_trigger_stored = add<trzcombobox_zt>(
        "v_operazioni_trigger_stored", {.label = "operazioni trigger / stored / function", .items = operazioni});
    trzcombobox_zt& v_operazioni_foreign =
        add<trzcombobox_zt>("v_operazioni_foreign", {.label = "operazioni foreign key", .items = operazioni});
    trzcombobox_zt& v_collation = add<trzcombobox_zt>("v_collation", {.label = "modifica set caratteri",
                                                                      .items = {"no", "latin1", "utf8"},
                                                                      .on_change = [this] { v_collationChange(); }});
    trzmemo_zt& v_note = add<trzmemo_zt>(
        "v_note", {.label = "settaggio del file di configurazione di MySQL", .lines = 7, .read_only = true});
    ui::Button& v_conferma = add<ui::Button>(
        "v_conferma",
        {.caption = "conferma", .icon = "check-lg", .primary = true, .on_click = [this] { esegui_release(); }});
    ui::Button& v_annulla =
        add<ui::Button>("v_annulla", {.caption = "annulla", .icon = "x-lg", .on_click = [this] { Close(); }});
    ui::Timer& Timer1 = add<ui::Timer>(
        "Timer1",
        {.interval = std::chrono::milliseconds(500), .single_shot = true, .on_timer = [this] { esegui_release(); }});
};

} // namespace zt
