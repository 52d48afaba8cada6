#include "selection/GGSELNOM.h"

#include "core/lookup.h"
#include "core/record.h"

namespace zt {
namespace {

using tipo = tipo_campo_selezione;

dialogo_selezione crea_selnom() {
    std::vector<campo_selezione> campi{
        {.stem = "nom_codice",
         .etichetta = "codice nominativo",
         .soggetto = "codice nominativo",
         .hint_modo = "modalità di selezione del codice nominativo",
         .lunghezza = 8,
         .fine = QString(8, 'z'),
         .archivio = archivio_ditta("nom", "nom", "GESNOM", pop_arc_nom),
         .ins_tabella = "nom",
         .ins_programma = "GESNOM",
         .zeri = 8,
         .numerico = "codice_nom_numerico"},
        campo_tabella({.stem = "nom_tna_codice",
                       .etichetta = "nazione",
                       .soggetto = "codice nazione",
                       .hint_modo = "modalità di selezione del codice nazione",
                       .tabella = "TNA",
                       .colonna = 1}),
        {.stem = "nom_descrizione",
         .etichetta = "descrizione nominativo",
         .tipo = tipo::testo,
         .soggetto = "descrizione nominativo",
         .hint_modo = "modalità di selezione della descrizione nominativo",
         .lunghezza = 40,
         .fine = QString(30, 'z'),
         .archivio = archivio_ditta("NOM", "NOMDES", {}, pop_arc_nom)},
        campo_tabella({.stem = "nom_tzo_codice",
                       .etichetta = "zona",
                       .soggetto = "codice zona",
                       .hint_modo = "modalità di selezione della zona",
                       .tabella = "TZO",
                       .colonna = 1}),
        {.stem = "nom_cap",
         .etichetta = "cap",
         .soggetto = "cap",
         .hint_modo = "modalità di selezione del cap",
         .lunghezza = 10,
         .fine = QString(10, 'z'),
         .archivio =
             {.database = "arc.arc", .table = "CAP", .visname = "CAP", .program = "GESCAP", .popupmenu = pop_arc},
         .ins_tabella = "cap",
         .ins_lookup = "cap01",
         .ins_programma = "gescap",
         .ins_sistema = true},
        campo_tabella({.stem = "nom_tsc_codice",
                       .etichetta = "categoria statistica",
                       .soggetto = "categoria statistica",
                       .hint_modo = "modalità di selezione della categoria statistica",
                       .tabella = "TSC",
                       .colonna = 1}),
        campo_tabella({.stem = "nom_toc_codice",
                       .etichetta = "origine contatto",
                       .soggetto = "codice",
                       .hint_modo = "modalità di selezione",
                       .tabella = "TOC"}),
        campo_tabella({.stem = "nom_tccn_codice",
                       .etichetta = "categoria contatto",
                       .soggetto = "codice",
                       .hint_modo = "modalità di selezione",
                       .tabella = "TCCN",
                       .colonna = 1}),
        campo_tabella({.stem = "nom_tbl01_codice",
                       .etichetta = "l_tbl01",
                       .soggetto = "codice",
                       .hint_modo = "modalità di selezione",
                       .tabella = "TBL01"}),
        campo_tabella({.stem = "nom_tbl02_codice",
                       .etichetta = "l_tbl01",
                       .soggetto = "codice",
                       .hint_modo = "modalità di selezione",
                       .tabella = "TBL02",
                       .colonna = 1}),
    };
    for (campo_selezione& campo : campi) {
        campo.attende_controllo = true;
        campo.invio_modo = campo.tipo == tipo::codice;
    }
    campi[8].nome_etichetta = "l_tbl01";
    campi[9].nome_etichetta = "l_tbl02";
    return {.gruppo = "v_limnom",
            .titolo_gruppo = "selezione nominativi",
            .campi = std::move(campi),
            .spunte = {{.nome = "escludi_obsoleti", .caption = "escludi obsoleti"}},
            .colonne = 2};
}

/// What the user reads for the maintenance program of a custom table: its own description, or the shipped one; the
/// table's name when the installation has neither, so that the field is never without a caption.
QString descrizione_tabella(const QString& programma, const QString& tabella) {
    const QString descrizione =
        ARC.arc
            .value("select coalesce(pgp.descrizione, prg.descrizione) from (select 1) sempre"
                   " left join prg on prg.codice = :codice left join pgp on pgp.prg_codice = :codice",
                   programma)
            .text();
    return descrizione.isEmpty() ? tabella : descrizione;
}

campo_selezione articoli(QString stem, QString etichetta, const QString& soggetto, collegamento_archivio archivio,
                         int lunghezza, int colonna) {
    QString ins = archivio.table.toLower();
    return {.stem = std::move(stem),
            .etichetta = std::move(etichetta),
            .soggetto = "codice " + soggetto,
            .hint_modo = "modalità di selezione del codice " + soggetto,
            .lunghezza = lunghezza,
            .larghezza = lunghezza > 4 ? 24 : 0,
            .fine = QString(8, 'z'),
            .archivio = std::move(archivio),
            .ins_tabella = ins,
            .ins_programma = "ges" + ins,
            .colonna = colonna};
}

const dialogo_selezione& tabella_selnomart() {
    static const dialogo_selezione tabella{
        .campi = {articoli("tcm_codice", "categoria merceologica", "categoria merceologica",
                           archivio_ditta("TCM", "TCM", "GESTCM"), 4, 0),
                  articoli("tgm_codice", "gruppo merceologico", "gruppo merceologico",
                           archivio_ditta("TGM", "TGM", "GESTGM"), 4, 1),
                  articoli("art_codice", "articolo", "articolo", archivio_ditta("ART", "ART", "GESART", pop_arc_art),
                           50, 0)},
        .colonne = 2,
        .disposti_dopo_parametri = QStringList{}};
    return tabella;
}

} // namespace

const dialogo_selezione& TSELNOM::campi_tabella() {
    static const dialogo_selezione tabella = crea_selnom();
    return tabella;
}

TSELNOM::TSELNOM() : TSELEZIONE(campi_tabella()) {}

void TSELNOM::FormShow() {
    TSELEZIONE::FormShow();
    riga("nom_tbl01_codice").etichetta.set_caption(descrizione_tabella("GESTBL01", "tabella generica 01"));
    riga("nom_tbl02_codice").etichetta.set_caption(descrizione_tabella("GESTBL02", "tabella generica 02"));
}

void TSELNOM::get_codice_archivio() {
    TSELEZIONE::get_codice_archivio();
    const riga_selezione& cap = riga("nom_cap");
    auto* campo = dynamic_cast<trzedit_zt*>(active_control());
    if ((campo == cap.da || campo == cap.a) && cerca_record(ARC.arc, "cap", "codice", campo->text()))
        campo->set_text(ARC.query_record_arc["cap"].text());
}

TSELNOMART::TSELNOMART() : TSELEZIONE(tabella_selnomart()) {}

void TSELNOMART::esci_modo(riga_selezione& /*riga*/) {
    TSELEZIONE::esci_modo(riga("tcm_codice"));
}

ZT_REGISTER_FORM(TSELNOM);
ZT_REGISTER_FORM(TSELNOM01);
ZT_REGISTER_FORM(TSELNOMART);

} // namespace zt
