#include "framework/barra_programmi.h"

namespace zt {
namespace {

barra_programmi* barra = nullptr;

} // namespace

barra_programmi::barra_programmi() {
    barra = this;
}

barra_programmi::~barra_programmi() {
    if (barra == this)
        barra = nullptr;
}

void taskbar_aggiungi_programma(const QString& nome_programma, const QString& descrizione_programma, ui::Form& form) {
    if (barra)
        barra->taskbar_aggiungi_programma(nome_programma, descrizione_programma, form);
}

void taskbar_attivazione(const ui::Form& form, bool attivazione) {
    if (barra)
        barra->taskbar_attivazione(form, attivazione);
}

void taskbar_rimuovi_programma(const ui::Form& form) {
    if (barra)
        barra->taskbar_rimuovi_programma(form);
}

} // namespace zt
