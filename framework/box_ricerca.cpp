#include "framework/box_ricerca.h"

#include <QRubberBand>

namespace zt {
namespace {

bool corrisponde(const ui::Control& controllo, const QString& testo) {
    if (dynamic_cast<const ui::Container*>(&controllo))
        return false;
    for (const ui::Control* livello = &controllo; livello; livello = livello->parent())
        if (!livello->visible())
            return false;

    QStringList testi = {controllo.label(), controllo.hint()};
    if (const auto* campo = dynamic_cast<const ui::Field*>(&controllo))
        testi << campo->field_name();
    if (const auto* casella = dynamic_cast<const ui::CheckBox*>(&controllo))
        testi << casella->caption();
    else if (const auto* bottone = dynamic_cast<const ui::AbstractButton*>(&controllo))
        testi << bottone->caption();
    return !testi.filter(testo, Qt::CaseInsensitive).isEmpty();
}

void mostra_pagine_di(const ui::Control& controllo) {
    for (ui::Container* livello = controllo.parent(); livello; livello = livello->parent())
        if (auto* pagina = dynamic_cast<ui::Page*>(livello))
            pagina->pages().set_active_page(*pagina);
}

} // namespace

void tbox_ricerca::ricerca() {
    const QString testo = controlli.campo->text().trimmed();
    if (testo.isEmpty())
        return reset();
    risultati = controlli.pagine->descendants();
    std::erase_if(risultati, [&](const ui::Control* controllo) { return !corrisponde(*controllo, testo); });
    controlli.pannello->set_visible(true);
    mostra(0);
}

void tbox_ricerca::reset() {
    controlli.campo->clear();
    controlli.pannello->set_visible(false);
    risultati.clear();
    mostra(0);
}

ui::Control* tbox_ricerca::risultato() const {
    return risultati.empty() ? nullptr : risultati[posizione];
}

void tbox_ricerca::mostra(int indice) {
    const int totale = static_cast<int>(risultati.size());
    posizione = totale == 0 ? 0 : (indice + totale) % totale;
    const ui::Control* trovato = risultato();

    controlli.indice->set_caption(QString("%1 di %2").arg(trovato ? posizione + 1 : 0).arg(totale));
    controlli.suggerimento->set_caption(trovato ? trovato->hint() : QString());
    controlli.precedente->set_enabled(totale > 1);
    controlli.successivo->set_enabled(totale > 1);

    delete cornice;
    if (!trovato)
        return;
    mostra_pagine_di(*trovato);
    cornice = new QRubberBand(QRubberBand::Rectangle, &trovato->widget());
    cornice->setGeometry(trovato->widget().rect());
    cornice->show();
}

} // namespace zt
