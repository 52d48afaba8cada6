#include "selection/GGSELOPT.h"

#include "core/lookup.h"
#include "core/numeri.h"

namespace zt {
namespace {

const QString progressivo_minimo = "0";
const QString progressivo_massimo = "999999999";

const dialogo_selezione& tabella_selopt() {
    static const dialogo_selezione tabella{
        .campi = {{.stem = "opt_codice",
                   .etichetta = "progressivo ordine",
                   .soggetto = "progressivo ordine di produzione",
                   .hint_modo = "modalità di selezione del progressivo ordine di produzione",
                   .lunghezza = 9,
                   .larghezza = 10,
                   .fine = progressivo_massimo,
                   .fine_elenco = "zzzz",
                   .archivio = archivio_ditta("OPT", "OPT", "GESORDP"),
                   .ins_tabella = "opt",
                   .ins_programma = "gesordp",
                   .modi = {modo_selezione::incluso_in, modo_selezione::escluso_da, modo_selezione::in_elenco,
                            modo_selezione::non_in_elenco}}}};
    return tabella;
}

} // namespace

TSELOPT::TSELOPT() : TSELEZIONE(tabella_selopt()) {}

void TSELOPT::esci_da(riga_selezione& riga) {
    if (riga.da->enabled() && !controllo_numerico(riga.da->text()))
        riga.da->set_text(progressivo_minimo);
}

void TSELOPT::completa(riga_selezione& riga, int /*parte*/) {
    if (riga.a->enabled() && !controllo_numerico(riga.a->text()))
        riga.a->set_text(progressivo_massimo);
}

void TSELOPT::esci_lista(riga_selezione& riga) {
    QStringList codici = riga.lista->items();
    if (std::ranges::all_of(codici, controllo_numerico))
        return;
    for (QString& codice : codici)
        if (!controllo_numerico(codice))
            codice = progressivo_minimo;
    riga.lista->set_items(codici);
    if (riga.lista->index() < 0)
        riga.lista->set_index(0);
}

ZT_REGISTER_FORM(TSELOPT);

} // namespace zt
