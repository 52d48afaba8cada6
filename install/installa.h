#pragma once

#include "core/configurazione.h"
#include "core/database.h"
#include "core/versione.h"
#include "framework/controlli.h"
#include "platform/ui/ui.h"

namespace zt {

/// The window of `setup`: brings an existing installation, its files and its databases, to the current release.
/// It makes the installation's "exe" folder the current one.
class tform1 : public ui::Form {
public:
    /// `archivio` is the installation archive, a ZIP file.
    explicit tform1(QByteArray archivio) : archivio(std::move(archivio)) {}

private:
    void FormCreate() override;
    void FormKeyDown(ui::Key& key) override;

    void avvia();
    bool controllo_installazione();
    bool rifiuta_installazione(const QString& motivo);
    void connetti();
    void controllo_versione_server();

    void v_installaClick();
    void sostituisci_programmi();
    bool cancella_programmi() const;
    void estrai_archivio() const;
    void azzera_aggiornamento_dati();
    void aggiorna_database();

    void apri_collegamento(const QString& impostazione, const QString& documento) const;
    QString in_exe(const QString& nome) const;

    QByteArray archivio;
    std::optional<tconfigurazione> configurazione;
    TMyConnection_zt arc;

    ui::Picture& Image1 = add<ui::Picture>("Image1", {.size = {240, 170}});
    trzmemo_zt& v_memo = add<trzmemo_zt>(
        "v_memo",
        {.width = 60,
         .lines = 9,
         .text =
             "Prima di eseguire l'aggiornamento è bene effettuare l'ottimizzazione del database ed il backup degli archivi e della cartella exe.\n\n"
             "Nel file modifiche_10.pdf sono indicate le migliorie rispetto alla versione precedente.\n\n"
             "Dopo l'aggiornamento verificare se è disponibile una versione di aggiornamento  successiva.",
         .read_only = true});
    ui::Label& RzLabel1 = add<ui::Label>(
        "RzLabel1", {.caption = "dalla versione 10.00 è richiesto l'utilizzo di MySQL 5.7 (o superiore) \r"
                                "per l'upgrade seguire le indicazioni delle note di aggiornamento"});
    ui::ToolButton& v_manuale = add<ui::ToolButton>(
        "v_manuale", {.caption = "Visualizza note aggiornamento", .icon = "journal-text", .on_click = [this] {
                          apri_collegamento("indirizzo_note_aggiornamento", "Manuale_aggiornamento_10.pdf");
                      }});
    ui::ToolButton& v_modifiche = add<ui::ToolButton>(
        "v_modifiche", {.caption = QString("Visualizza modifiche versione ") + release_corrente,
                        .icon = "list-check",
                        .on_click = [this] { apri_collegamento("indirizzo_modifiche", "modifiche_10.pdf"); }});
    ui::Button& v_installa = add<ui::Button>(
        "v_installa", {.caption = "Esegui aggiornamento", .icon = "download", .primary = true, .on_click = [this] {
                           v_installaClick();
                       }});
    ui::Button& v_esci =
        add<ui::Button>("v_esci", {.caption = "Esci", .icon = "x-lg", .on_click = [this] { Close(); }});
};

/// Whether a server that reports this version ("5.5.62", "10.11.6-MariaDB") is 5.5 or later.
bool versione_server_supportata(const QString& versione);

} // namespace zt
