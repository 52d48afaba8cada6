#include "selection/GGSELCMS.h"

#include "core/controlli.h"
#include "core/lookup.h"

namespace zt {
namespace {

using tipo = tipo_campo_selezione;

campo_selezione data(QString stem, const QString& etichetta) {
    return {.stem = std::move(stem),
            .etichetta = etichetta,
            .tipo = tipo::data,
            .soggetto = etichetta,
            .hint_modo = "modalità di selezione della " + etichetta,
            .attende_controllo = true};
}

/// In the order of the field check; the dialog lays them out in its own.
dialogo_selezione crea_selcms() {
    return {
        .campi = {{.stem = "cms_codice",
                   .etichetta = "codice commessa",
                   .soggetto = "codice commessa",
                   .hint_modo = "modalità di selezione del codice commessa",
                   .lunghezza = 20,
                   .larghezza = 16,
                   .fine = QString(20, 'z'),
                   .archivio = archivio_ditta("CMS", "CMS", "GESCMS", pop_arc_cms),
                   .ins_tabella = "CMS",
                   .ins_programma = "gescms",
                   .zeri = 9,
                   .numerico = "codice_commesse_numerico"},
                  data("cms_data", "data assegnazione commessa"),
                  data("cms_data_chiusura", "data chiusura commessa"),
                  data("cms_data_consegna", "data consegna commessa"),
                  {.stem = "cmt_codice",
                   .etichetta = "codice sottocommessa",
                   .soggetto = "codice sottocommessa",
                   .hint_modo = "modalità di selezione del codice sottocommessa",
                   .lunghezza = 20,
                   .larghezza = 16,
                   .fine = QString(10, 'z'),
                   .archivio = archivio_ditta("CMT", "CMT", "GESCMT"),
                   .ins_tabella = "CMT",
                   .ins_programma = "gescmt"},
                  {.stem = "cms_responsabile",
                   .etichetta = "responsabile",
                   .tipo = tipo::testo,
                   .soggetto = "responsabile della commessa",
                   .hint_modo = "modalità di selezione del responsabile della commessa",
                   .lunghezza = 40,
                   .larghezza = 16,
                   .fine = QString(40, 'z'),
                   .attende_controllo = true},
                  {.stem = "cms_tcms_codice",
                   .etichetta = "codice tipologia",
                   .soggetto = "codice tipologia commessa",
                   .hint_modo = "modalità di selezione della tipologia commessa",
                   .archivio = archivio_ditta("TCMS", "TCMS", "GESTCMS"),
                   .ins_tabella = "TCMS",
                   .ins_programma = "GESTCMS",
                   .attende_controllo = true,
                   .vuoto_senza_caratteri = true}},
        .scelte = {{.nome = "cms_chiusa", .etichetta = "situazione commesse", .voci = {"aperte", "chiuse", "tutte"}},
                   {.nome = "cmt_situazione",
                    .etichetta = "situazione sottocommesse",
                    .voci = {"solo inserite", "aperto SAL", "ultimate", "tutte"},
                    .iniziale = 3}},
    };
}

} // namespace

const dialogo_selezione& TSELCMS::campi_tabella() {
    static const dialogo_selezione tabella = crea_selcms();
    return tabella;
}

TSELCMS::TSELCMS() : TSELEZIONE(campi_tabella()), commessa(riga("cms_codice")), sottocommessa(riga("cmt_codice")) {
    // The fixed-value combos carry their labels above them, as the fields do.
    auto& situazione_commesse = *find<trzcombobox_zt>("v_cms_chiusa");
    auto& situazione_sottocommesse = *find<trzcombobox_zt>("v_cmt_situazione");
    v_sottocommesse.set_layout(Column{disposizione_riga(sottocommessa), LabelsAbove{situazione_sottocommesse}});
    pannello_parametri.set_layout(
        Row{Column{disposizione_riga(commessa), disposizione_riga(riga("cms_data")),
                   disposizione_riga(riga("cms_data_chiusura")), disposizione_riga(riga("cms_data_consegna"))},
            Column{LabelsAbove{situazione_commesse}, disposizione_riga(riga("cms_tcms_codice")),
                   disposizione_riga(riga("cms_responsabile")), v_sottocommesse}});
    for (trzedit_zt* campo : {sottocommessa.da, sottocommessa.a})
        campo->on_enter.connect([this] { visarc_filtro_01 = commessa.da->text(); });
}

void TSELCMS::FormCreate() {
    TSELEZIONE::FormCreate();
    aggiorna_sottocommesse();
}

void TSELCMS::FormShow() {
    TSELEZIONE::FormShow();
    esci_modo(commessa);
}

void TSELCMS::tool_leggi_parselClick() {
    TSELEZIONE::tool_leggi_parselClick();
    aggiorna_sottocommesse();
}

void TSELCMS::aggiorna_sottocommesse() {
    // The very codes that the filter takes for a single job: one with a blank more is a range.
    const QString da = commessa.da->text();
    const bool una_commessa =
        commessa.modo.text() == modo_selezione::incluso_in && !da.isEmpty() && da == commessa.a->text();
    abilita_contenitore(v_sottocommesse, una_commessa);
    if (una_commessa)
        return;
    sottocommessa.modo.set_index(0);
    sottocommessa.da->clear();
    sottocommessa.a->set_text(sottocommessa.campo.fine);
    sottocommessa.lista->set_items({});
    disponi(sottocommessa);
}

void TSELCMS::esci_modo(riga_selezione& riga) {
    TSELEZIONE::esci_modo(riga);
    if (&riga == &commessa)
        aggiorna_sottocommesse();
}

void TSELCMS::esci_da(riga_selezione& riga) {
    TSELEZIONE::esci_da(riga);
    if (&riga == &commessa)
        aggiorna_sottocommesse();
}

void TSELCMS::esci_a(riga_selezione& riga, int parte) {
    TSELEZIONE::esci_a(riga, parte);
    if (&riga == &commessa)
        aggiorna_sottocommesse();
}

const trzedit_zt* TSELCMS::sottocommessa_attiva() {
    const ui::Control* attivo = active_control();
    return attivo == sottocommessa.da || attivo == sottocommessa.a ? static_cast<const trzedit_zt*>(attivo) : nullptr;
}

void TSELCMS::set_codice_archivio() {
    TSELEZIONE::set_codice_archivio();
    if (const trzedit_zt* campo = sottocommessa_attiva())
        codice_archivio = Variant::List{commessa.da->text(), campo->text()};
}

void TSELCMS::inserisci(riga_selezione& riga) {
    if (&riga != &sottocommessa)
        return TSELEZIONE::inserisci(riga);
    if (riga.lista->read_only())
        return;
    codice_archivio = Variant::List{commessa.da->text(), QString()};
    lookup_archivio_lista(ARC.arcdit, "CMT", "CMT", codice_archivio,
                          {.filtro_01 = commessa.da->text(),
                           .filtro_02 = QString(),
                           .filtro_03 = QString(),
                           .multiselezione = true,
                           .programma_gestione = "gescmt"},
                          lista_multiselezione);
    aggiungi_codici(*riga.lista, lista_multiselezione);
}

ZT_REGISTER_FORM(TSELCMS);

} // namespace zt
