#include "core/messaggi.h"

#include "platform/sql/open_transactions.h"
#include "platform/ui/dialogs.h"

#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

namespace zt {

namespace {

ui::Severity gravita(int codice) {
    if (codice >= msg::domanda)
        return ui::Severity::question;
    if (codice >= msg::avviso)
        return ui::Severity::warning;
    return codice >= msg::informazione ? ui::Severity::information : ui::Severity::error;
}

QString testo_completo(int codice, const QString& testo) {
    switch (codice) {
    case msg::codice_inesistente: return "codice inesistente\r" + testo;
    case msg::valore_non_consentito: return "il valore utilizzato per il campo\r[" + testo + "]\rnon è consentito";
    case msg::inizio_archivio: return "raggiunto l'inizio dell'archivio";
    case msg::fine_archivio: return "raggiunta la fine dell'archivio";
    case msg::conferma_cancellazione:
        return "conferma cancellazione del codice\r" + (testo.trimmed().isEmpty() ? QString() : "\r" + testo);
    default: return testo;
    }
}

std::vector<std::function<void()>> rinviati;

void esegui_rinviati() {
    if (sql::open_transactions() > 0) {
        QTimer::singleShot(10, esegui_rinviati);
        return;
    }
    for (const auto& azione : std::exchange(rinviati, {}))
        azione();
}

} // namespace

void dopo_transazione(std::function<void()> azione) {
    if (sql::open_transactions() == 0 && rinviati.empty()) {
        azione();
        return;
    }
    if (rinviati.empty())
        QTimer::singleShot(0, esegui_rinviati);
    rinviati.push_back(std::move(azione));
}

void messaggio_dopo_transazione(int codice_messaggio, const QString& testo) {
    dopo_transazione([codice_messaggio, testo] { messaggio(codice_messaggio, testo); });
}

int messaggio(int codice_messaggio, const QString& testo) {
    ui::Message finestra{.severity = gravita(codice_messaggio), .text = testo_completo(codice_messaggio, testo)};
    if (codice_messaggio == msg::domanda_tutti)
        finestra.buttons = {ui::Answer::yes, ui::Answer::no, ui::Answer::yes_to_all};
    if (codice_messaggio == msg::domanda_no)
        finestra.default_answer = ui::Answer::no;

    switch (ui::show_message(finestra).answer) {
    case ui::Answer::yes: return msg::si;
    case ui::Answer::yes_to_all: return msg::si_a_tutti;
    default: return msg::no;
    }
}

int messaggio_nuovo(int codice_messaggio, const QString& testo, int opzione_predefinita, const QString& opzioni) {
    const QStringList scelte = opzioni.split(';', Qt::SkipEmptyParts);
    if (scelte.isEmpty())
        return messaggio(codice_messaggio, testo);
    const ui::Reply risposta = ui::show_message({.severity = gravita(codice_messaggio),
                                                 .text = testo,
                                                 .buttons = {ui::Answer::ok},
                                                 .choices = scelte,
                                                 .choices_caption = "Selezione tipo operazione",
                                                 .default_choice = opzione_predefinita - 1});
    return risposta.dismissed ? 0 : risposta.choice + 1;
}

} // namespace zt
