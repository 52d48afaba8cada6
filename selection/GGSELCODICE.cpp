#include "selection/GGSELCODICE.h"

#include <map>

namespace zt {
namespace {

/// One dialog: its field's stem and label, the article of the hints ("del codice movimento"), the lookup of its
/// edits (the to-code's own where it differs), what Ins passes, and the length and open bound of its codes.
struct riga_codice {
    const char* stem;
    const char* etichetta;
    const char* articolo;
    collegamento_archivio archivio, archivio_a;
    const char* ins_tabella;
    const char* ins_programma;
    int lunghezza = 4;
};

const std::vector<riga_codice>& righe_codici() {
    static const std::vector<riga_codice> tutte{
        {"mtr_codice", "codice matricola", "del", archivio_ditta("MTR", "MTR", "GESMTR"), {}, "mtr", "gesmtr"},
        {"tcn_codice", "codice contratto", "del", archivio_ditta("TCN", "TCN", "GESTCN"), {}, "tcn", "gestcn"},
        {"tco_codice", "causale contabile", "della", archivio_ditta("TCO", "TCO", "GESTCO"), {}, "tco", "gestco"},
        {"tdo_codice", "codice documento", "del", archivio_ditta("TDO", "TDO", "GESTDO"), {}, "TDO", "gestdo"},
        {"tmo_codice", "codice movimento", "del", archivio_ditta("TMO", "TMO", "GESTMO"), {}, "tmo", "gestmo"},
        {"tpa_codice", "codice pagamento", "del", archivio_ditta("TPA", "TPA", "GESTPA"), {}, "tpa", "gestpa"},
        {"tda_codice", "codice documento", "del", archivio_ditta("TDA", "TDA", "GESTDA"), {}, "tda", "GESTDA"},
        {"top_codice", "codice documento", "del", archivio_ditta("top", "top", "GEStop"), {}, "top", "gestop"},
        {"tgm_codice", "gruppo merceologico", "del", archivio_ditta("tgm", "tgm", "GEStgm"), {}, "tgm", "gestgm"},
        {"vuo_codice", "codice vuoto", "del", archivio_ditta("VUO", "VUO", "GESVUO"), {}, "vuo", "gesvuo"},
        {"dip_codice", "dipendente", "del", archivio_ditta("dip", "dip", "GESdip"),
         archivio_ditta("DIP", "DIP", "GESDIP"), "dip", "gesdip", 8},
        {"tba_codice", "banca", "della", archivio_ditta("TBA", "TBA", "GESTBA"), {}, "TBA", "gestba"},
    };
    return tutte;
}

dialogo_selezione crea(const riga_codice& riga) {
    const QString soggetto = riga.etichetta;
    return {.campi = {{.stem = riga.stem,
                       .etichetta = soggetto,
                       .soggetto = soggetto,
                       .hint_modo = QString("modalità di selezione %1 %2").arg(riga.articolo, soggetto),
                       .lunghezza = riga.lunghezza,
                       .fine = QString(riga.lunghezza, 'z'),
                       .archivio = riga.archivio,
                       .archivio_a = riga.archivio_a,
                       .ins_tabella = riga.ins_tabella,
                       .ins_programma = riga.ins_programma,
                       .nome_etichetta = "Label5"}}};
}

} // namespace

const dialogo_selezione& TSELCODICE::campi_tabella(const QString& stem) {
    static const std::map<QString, dialogo_selezione> tabelle = [] {
        std::map<QString, dialogo_selezione> tutte;
        for (const riga_codice& riga : righe_codici())
            tutte.emplace(riga.stem, crea(riga));
        return tutte;
    }();
    return tabelle.at(stem);
}

ZT_REGISTER_FORM(TSELMTR);
ZT_REGISTER_FORM(TSELTCN);
ZT_REGISTER_FORM(TSELTCO);
ZT_REGISTER_FORM(TSELTDO);
ZT_REGISTER_FORM(TSELTMO);
ZT_REGISTER_FORM(TSELTPA);
ZT_REGISTER_FORM(TSELTDA);
ZT_REGISTER_FORM(TSELTOP);
ZT_REGISTER_FORM(TSELTGM);
ZT_REGISTER_FORM(TSELVUO);
ZT_REGISTER_FORM(TSELDIP);
ZT_REGISTER_FORM(TSELTBA);

} // namespace zt
