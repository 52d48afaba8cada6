#include "framework/GGSTAMPAORDER.h"

namespace zt {

scelta_testo_stampa::scelta_testo_stampa(const QString& tabella, QString titolo, QString& risultato)
    : query(ARC.arc, "select * from " + tabella + " where prg_codice = :prg_codice order by descrizione"),
      titolo(std::move(titolo)), risultato(risultato) {}

void scelta_testo_stampa::FormShow() {
    TSCELTA::FormShow();
    query.open(programma_passato);
    imposta_scelta(titolo, query, {{.field = "descrizione", .width = 50}});
}

void scelta_testo_stampa::FormClose() {
    TSCELTA::FormClose();
    risultato = confermato ? query["testo"].text() : QString();
}

} // namespace zt
