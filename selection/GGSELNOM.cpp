#include "selection/GGSELNOM.h"

#include "core/lookup.h"
#include "core/record.h"

namespace zt {
namespace {

using tipo = tipo_campo_selezione;

/// A code of four characters of a table of the company.
campo_selezione tabella_nominativi(const QString& stem, const QString& etichetta, const QString& soggetto,
                                   const QString& hint_modo, const QString& tabella, int colonna) {
    return {.stem = stem,
            .etichetta = etichetta,
            .soggetto = soggetto,
            .hint_modo = hint_modo,
            .archivio = archivio_ditta(tabella, tabella, "GES" + tabella),
            .ins_tabella = tabella,
            .ins_programma = "ges" + tabella.toLower(),
            .colonna = colonna};
}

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
        tabella_nominativi("nom_tna_codice", "nazione", "codice nazione", "modalità di selezione del codice nazione",
                           "TNA", 1),
        {.stem = "nom_descrizione",
         .etichetta = "descrizione nominativo",
         .tipo = tipo::testo,
         .soggetto = "descrizione nominativo",
         .hint_modo = "modalità di selezione della descrizione nominativo",
         .lunghezza = 40,
         .fine = QString(30, 'z'),
         .archivio = archivio_ditta("NOM", "NOMDES", {}, pop_arc_nom)},
        tabella_nominativi("nom_tzo_codice", "zona", "codice zona", "modalità di selezione della zona", "TZO", 1),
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
        tabella_nominativi("nom_tsc_codice", "categoria statistica", "categoria statistica",
                           "modalità di selezione della categoria statistica", "TSC", 1),
        tabella_nominativi("nom_toc_codice", "origine contatto", "codice", "modalità di selezione", "TOC", 0),
        tabella_nominativi("nom_tccn_codice", "categoria contatto", "codice", "modalità di selezione", "TCCN", 1),
        tabella_nominativi("nom_tbl01_codice", "l_tbl01", "codice", "modalità di selezione", "TBL01", 0),
        tabella_nominativi("nom_tbl02_codice", "l_tbl01", "codice", "modalità di selezione", "TBL02", 1),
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
