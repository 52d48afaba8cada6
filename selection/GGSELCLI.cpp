#include "selection/GGSELCLI.h"

#include "core/lookup.h"

namespace zt {
namespace {

using tipo = tipo_campo_selezione;

dialogo_selezione crea_selcli() {
    const auto codice = [](campo_selezione campo) {
        campo.attende_controllo = true;
        campo.invio_modo = campo.tipo == tipo::codice;
        return campo;
    };
    return {
        .gruppo = "v_selcli",
        .titolo_gruppo = "selezione clienti",
        .campi = {codice({.stem = "cli_codice",
                          .etichetta = "codice cliente",
                          .soggetto = "codice cliente",
                          .hint_modo = "modalità di selezione del codice cliente",
                          .lunghezza = 8,
                          .fine = QString(8, 'z'),
                          .archivio = archivio_ditta("CLI", "CLI", "GESNOM", pop_arc_cli),
                          .ins_tabella = "CLI",
                          .ins_programma = "GESNOM",
                          .zeri = 8,
                          .numerico = "codice_nom_numerico"}),
                  codice({.stem = "cli_tna_codice",
                          .etichetta = "nazione",
                          .soggetto = "codice nazione",
                          .hint_modo = "modalità di selezione del codice nazione",
                          .archivio = archivio_ditta("TNA", "TNA", "GESTNA"),
                          .ins_tabella = "TNA",
                          .ins_programma = "gestna",
                          .colonna = 1}),
                  codice({.stem = "cli_descrizione",
                          .etichetta = "descrizione cliente",
                          .tipo = tipo::testo,
                          .soggetto = "descrizione cliente",
                          .hint_modo = "modalità di selezione della descrizione cliente",
                          .lunghezza = 40,
                          .fine = QString(30, 'z'),
                          .archivio = archivio_ditta("CLI", "CLIDES", {}, pop_arc_cli)}),
                  codice({.stem = "cli_tzo_codice",
                          .etichetta = "zona",
                          .soggetto = "codice zona",
                          .hint_modo = "modalità di selezione del codice zona",
                          .archivio = archivio_ditta("TZO", "TZO", "GESTZO"),
                          .ins_tabella = "TZO",
                          .ins_programma = "gestzo",
                          .colonna = 1}),
                  codice({.stem = "cli_gen_codice",
                          .etichetta = "codice sottoconto",
                          .soggetto = "codice sottoconto",
                          .hint_modo = "modalità di selezione del codice sottoconto contabile",
                          .lunghezza = 8,
                          .fine = QString(8, 'z'),
                          .archivio = archivio_ditta("GEN", "GEN", "GESGEN", pop_arc_gen),
                          .ins_tabella = "GEN",
                          .ins_programma = "gesgen"}),
                  codice({.stem = "cli_tag_codice",
                          .etichetta = "agente",
                          .soggetto = "codice agente",
                          .hint_modo = "modalità di selezione del codice agente",
                          .archivio = archivio_ditta("TAG", "TAG", "GESTAG"),
                          .ins_tabella = "TAG",
                          .ins_programma = "gestag",
                          .colonna = 1}),
                  codice({.stem = "cli_tcc_codice",
                          .etichetta = "categoria contabile",
                          .soggetto = "categoria contabile",
                          .hint_modo = "modalità di selezione della categoria contabile",
                          .archivio = archivio_ditta("TCC", "TCC", "GESTCC"),
                          .ins_tabella = "TCC",
                          .ins_programma = "gestcc"}),
                  codice({.stem = "cli_tsc_codice",
                          .etichetta = "categoria statistica",
                          .soggetto = "categoria statistica",
                          .hint_modo = "modalità di selezione della categoria statistica",
                          .archivio = archivio_ditta("TSC", "TSC", "GESTSC"),
                          .ins_tabella = "TSC",
                          .ins_programma = "gestsc",
                          .colonna = 1}),
                  codice({.stem = "cli_tar_codice",
                          .etichetta = "codice area",
                          .soggetto = "codice area",
                          .hint_modo = "modalità di selezione area clienti",
                          .archivio = archivio_ditta("TAR", "TAR", "GESTAR"),
                          .ins_tabella = "tar",
                          .ins_programma = "gestar"}),
                  codice({.stem = "cli_tcg_codice",
                          .etichetta = "codice categoria",
                          .soggetto = "codice categoria",
                          .hint_modo = "modalità di selezione categoria clienti",
                          .archivio = archivio_ditta("TCG", "TCG", "GESTCG"),
                          .ins_tabella = "tcg",
                          .ins_programma = "gestcg",
                          .colonna = 1})},
        .spunte = {{.nome = "escludi_obsoleti", .caption = "escludi obsoleti"}},
        .colonne = 2,
    };
}

const dialogo_selezione& tabella_selind() {
    static const dialogo_selezione tabella{.campi = {{.stem = "ind_codice",
                                                      .etichetta = "codice filiale",
                                                      .soggetto = "codice filiale",
                                                      .hint_modo = "modalità di selezione del codice filiale",
                                                      .lunghezza = 8,
                                                      .fine = QString(8, 'z'),
                                                      .archivio = archivio_ditta("IND", "INDCLI", "GESIND"),
                                                      .ins_tabella = "ind",
                                                      .ins_lookup = "indcli",
                                                      .ins_programma = "gesind"}}};
    return tabella;
}

const dialogo_selezione& tabella_seltcc() {
    static const dialogo_selezione tabella{.campi = {{.stem = "tcc_codice",
                                                      .etichetta = "categoria contabile documento",
                                                      .soggetto = "codice documento",
                                                      .hint_modo = "modalità di selezione del codice documento",
                                                      .archivio = archivio_ditta("tcc", "tcc", "GEStcc"),
                                                      .ins_tabella = "tcc",
                                                      .ins_programma = "gestcc"}}};
    return tabella;
}

} // namespace

const dialogo_selezione& TSELCLI::campi_tabella() {
    static const dialogo_selezione tabella = crea_selcli();
    return tabella;
}

TSELCLI::TSELCLI() : TSELEZIONE(campi_tabella()) {}

TSELIND::TSELIND()
    : TSELEZIONE(tabella_selind()),
      v_cli_codice(add<trzedit_zt>(
          "v_cli_codice", {.max_length = 8, .lookcoll = archivio_ditta("IND", "INDCLI", "GESIND"), .visible = false})) {
    riga_selezione& filiale = riga("ind_codice");
    for (trzedit_zt* campo : {filiale.da, filiale.a})
        campo->on_enter.connect([this] { visarc_filtro_01 = cli_codice; });
}

void TSELIND::FormShow() {
    TSELEZIONE::FormShow();
    v_cli_codice.set_text(cli_codice);
}

trzedit_zt* TSELIND::codice_filiale_attivo() const {
    const riga_selezione& filiale = const_cast<TSELIND*>(this)->riga("ind_codice");
    const ui::Control* attivo = active_control();
    return attivo == filiale.da ? filiale.da : attivo == filiale.a ? filiale.a : nullptr;
}

void TSELIND::set_codice_archivio() {
    TSELEZIONE::set_codice_archivio();
    if (const trzedit_zt* campo = codice_filiale_attivo())
        codice_archivio = Variant::List{v_cli_codice.text(), campo->text()};
}

void TSELIND::get_codice_archivio() {
    if (trzedit_zt* campo = codice_filiale_attivo(); campo && codice_archivio.is_list()) {
        const Variant::List chiave = codice_archivio.list();
        if (chiave.size() > 1)
            campo->set_text(chiave[1].text());
    }
    TSELEZIONE::get_codice_archivio();
}

void TSELIND::inserisci(riga_selezione& riga) {
    codice_archivio = Variant::List{v_cli_codice.text(), QString()};
    lookup_archivio_lista(ARC.arcdit, "ind", "indcli", codice_archivio,
                          {.filtro_01 = cli_codice,
                           .filtro_02 = QString(),
                           .filtro_03 = QString(),
                           .multiselezione = true,
                           .programma_gestione = "gesind"},
                          lista_multiselezione);
    aggiungi_codici(*riga.lista, lista_multiselezione);
}

TSELTCC::TSELTCC() : TSELEZIONE(tabella_seltcc()) {}

ZT_REGISTER_FORM(TSELCLI);
ZT_REGISTER_FORM(TSELCLI01);
ZT_REGISTER_FORM(TSELIND);
ZT_REGISTER_FORM(TSELTCC);

} // namespace zt
