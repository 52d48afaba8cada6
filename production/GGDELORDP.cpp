#include "production/GGDELORDP.h"

#include "core/numeri.h"
#include "core/programmi.h"
#include "core/transazioni.h"

namespace zt {
namespace {

/// Why a sub-order stays: empty when it may go.
QString motivo_per_restare(const sql::Dataset& sottordine) {
    const int progressivo = sottordine["progressivo"].integer();
    if (sottordine["situazione"] != "inserito")
        return "ordine già elaborato";
    if (ARC.arcdit.exists("select id from oar where ovr_tipo = 'produzione' and ovr_progressivo = :progressivo and"
                          " situazione in ('inserito', 'evaso parziale')",
                          progressivo))
        return "emesso ordine a fornitore";
    if (ARC.arcdit.exists("select id from rda where tipo_richiesta = 'ordini produzione' and ovr_progressivo ="
                          " :progressivo and situazione = ''",
                          progressivo))
        return "emesso rda per ordine a fornitore";
    if (sottordine["avanzamento_fasi"] == "si" &&
        ARC.arcdit.exists("select id from opc where progressivo = :progressivo and situazione <> 'inserita'",
                          progressivo))
        return "fasi di lavorazione già iniziate";
    return {};
}

} // namespace

ZT_REGISTER_FORM(TDELORDP);

void TDELORDP::FormCreate() {
    TFORMBASE::FormCreate();
    v_griglia.set_columns({{.field = "progressivo", .title = "progr.", .width = 7, .format = "0;0;#"},
                           {.field = "numero_documento", .title = "numero", .width = 7, .format = "0;0;#"},
                           {.field = "serie_documento", .title = "serie", .width = 5},
                           {.field = "data_documento", .title = "data", .width = 10},
                           {.field = "art_codice", .title = "articolo", .width = 16},
                           {.field = "art_descrizione", .title = "descrizione articolo", .width = 28},
                           {.field = "descrizione", .title = "motivo", .width = 34}});
    corpo.set_layout(v_griglia);
}

void TDELORDP::FormShow() {
    // The base clears the passed values.
    if (progressivo == 0)
        progressivo = codice.integer();
    if (riga == 0)
        riga = sessione.valori_passati[29].integer();
    TFORMBASE::FormShow();
    set_maximized(true);
    vt.clear();
    const bool confermata = esegui_in_transazione([this] {
        vt.clear();
        cancella_sottordini(progressivo, riga);
        ARC.arcdit.execute("update opr set semilavorato = 'no' where progressivo = :progressivo and riga = :riga",
                           progressivo, riga);
    });
    if (!confermata)
        vt.clear();
    else if (vt.empty())
        vt.add(
            {0, 0, QString(), Variant(), QString(), QString(), QString("cancellati tutti gli ordini di produzione")});
    vt.first();
}

void TDELORDP::cancella_sottordini(int progressivo, int riga) {
    auto sottordini = ARC.arcdit.select(
        "select opt.progressivo, opt.numero_documento, opt.serie_documento, opt.data_documento, opt.art_codice,"
        " opt.situazione, opt.avanzamento_fasi, concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione"
        " from opt left join art on art.codice = opt.art_codice where opt.documento_origine = 'ordine produzione'"
        " and opt.doc_progressivo_origine = :progressivo and opt.doc_riga_origine = :riga order by opt.progressivo"
        " for update",
        progressivo, riga);
    for (; !sottordini.eof(); sottordini.next()) {
        const int sottordine = sottordini["progressivo"].integer();
        if (const QString motivo = motivo_per_restare(sottordini); !motivo.isEmpty()) {
            vt.add({sottordine, sottordini["numero_documento"].value(), sottordini["serie_documento"].text(),
                    sottordini["data_documento"].value(), sottordini["art_codice"].text(),
                    sottordini["art_descrizione"].text(), motivo});
            continue;
        }
        for (const auto& componente : ARC.arcdit.select(
                 "select riga from opr where progressivo = :progressivo order by riga for update", sottordine)) {
            cancella_sottordini(sottordine, componente["riga"].integer());
            ARC.arcdit.execute("delete from opr where progressivo = :progressivo and riga = :riga", sottordine,
                               componente["riga"]);
        }
        ARC.arcdit.execute("delete from opt where progressivo = :progressivo", sottordine);
    }
}

void TDELORDP::FormKeyDown(ui::Key& key) {
    TFORMBASE::FormKeyDown(key);
    if (v_griglia.focused() && key.modifiers() == Qt::NoModifier && key.take(Qt::Key_Return))
        apri_ordine();
}

void TDELORDP::apri_ordine() {
    if (vt.empty() || vt["progressivo"].integer() == 0)
        return;
    esegui_programma("GESORDP", vt["progressivo"].integer(), true);
}

} // namespace zt
