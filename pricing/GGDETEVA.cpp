#include "pricing/GGDETEVA.h"

#include "core/numeri.h"
#include "pricing/vista_prezzi.h"

namespace zt {

ZT_REGISTER_FORM(TDETEVA);

namespace {

/// Where the rows made from a source are: the rows tables, and the source's kind as they store it.
struct tabelle_evasione {
    QStringList righe;
    QString documento_origine;
};

std::optional<tabelle_evasione> tabelle_di(bool vendite, const QString& origine, bool differite) {
    if (vendite) {
        if (origine == "ordine")
            return tabelle_evasione{{"fvr", "dvr", "bvr", "cvr"}, "ordine ven"};
        if (origine == "preventivo")
            return tabelle_evasione{{"ovr", "fvr", "dvr", "bvr", "cvr"}, "preventivo ven"};
        if (origine == "ddt")
            return differite ? tabelle_evasione{{"fvr"}, "ddt ven"} : tabelle_evasione{{"fvr", "dar"}, "ddt ven"};
        if (origine == "bolla")
            return tabelle_evasione{{"fvr"}, "bolla ven"};
        return std::nullopt;
    }
    if (origine == "ordine")
        return tabelle_evasione{{"far", "dar"}, "ordine acq"};
    // Every purchase DDT is invoiced: its rows are never those of a quote that happens to have its numbers.
    if (origine == "ddt")
        return tabelle_evasione{{"far"}, "ddt acq"};
    if (origine == "preventivo")
        return tabelle_evasione{{"oar"}, "preventivo acq"};
    return std::nullopt;
}

/// The program of a listed row's document; empty for none.
QString programma_riga(bool vendite, const QString& origine, const QString& tabella, const QString& tipo) {
    if (vendite) {
        // A purchase DDT made from a sales DDT is a customer's return.
        if (tabella == "dar")
            return tipo == "ddt clienti" ? "GESDDTC" : QString();
        static const std::map<QString, QString> programmi{{"bolla", "GESBOLV"},
                                                          {"corrispettivo", "GESCORV"},
                                                          {"ddt", "GESDDTV"},
                                                          {"fattura immediata", "GESFAIV"},
                                                          {"fattura accompagnatoria", "GESFAAV"},
                                                          {"fattura differita", "GESFADV"},
                                                          {"ordine", "GESORDV"}};
        const auto trovato = programmi.find(tipo);
        return trovato == programmi.end() ? QString() : trovato->second;
    }
    if (origine == "ordine")
        return tipo == "ddt" ? "GESDDTA" : tipo == "fattura" ? "GESFATA" : QString();
    return origine == "ddt" ? "GESFATA" : "GESORDA";
}

/// The rows of those tables whose source link names the row `:progressivo`, `:riga` of `:documento_origine`.
QString select_righe(const QStringList& tabelle) {
    QStringList blocchi;
    for (const QString& righe : tabelle)
        blocchi
            << QString(
                   "select t.progressivo, r.riga, t.tipo_documento, t.data_documento, t.numero_documento,"
                   " t.serie_documento, t.situazione, r.art_codice, r.descrizione1, r.descrizione2, r.quantita,"
                   " r.prezzo, r.tsm_codice, r.tsm_codice_art, r.tipo_movimento, r.importo, '%1' tabella"
                   " from %1 r join %2t t on t.progressivo = r.progressivo where r.documento_origine = :documento_origine"
                   " and r.doc_progressivo_origine = :progressivo and r.doc_riga_origine = :riga")
                   .arg(righe, righe.left(2));
    return blocchi.join(" union all ") + " order by 3, 2, 1";
}

} // namespace

TDETEVA::TDETEVA()
    : v_griglia(add<trzdbgrid_zt>("v_griglia", {.hint = "[Invio o doppio click = esegue gestione documento]",
                                                .dataset = &query,
                                                .on_double_click = [this] { apri_documento(); }})) {}

void TDETEVA::FormCreate() {
    TFORMBASE::FormCreate();
    v_griglia.set_columns({{.field = "tipo_documento", .title = "documento", .width = 20},
                           {.field = "data_documento", .title = "data"},
                           {.field = "numero_documento", .title = "numero", .width = 6},
                           {.field = "serie_documento", .title = "serie", .width = 4},
                           {.field = "quantita", .title = "quantità", .width = 10},
                           {.field = "prezzo", .width = 11},
                           {.field = "tsm_codice", .width = 7},
                           {.field = "tsm_codice_art", .title = "sc.art.", .width = 7},
                           {.field = "tipo_movimento", .title = "movimento", .width = 12},
                           {.field = "importo", .width = 12}});
    corpo.set_layout(
        Column{Table{Row{v_cfg_codice, v_cfg_descrizione}, Row{v_art_codice, v_art_descrizione}}, v_griglia});
    set_window_size(1060, 460);
}

void TDETEVA::FormShow() {
    TFORMBASE::FormShow();
    v_cfg_codice.set_label(vendite() ? "cliente" : "fornitore");
    v_griglia.edit_column(6).title = vendite() ? "sc.cli." : "sc.for.";
    const bool nascosti = ARC.utn[vendite() ? "importi_vendite" : "importi_acquisti"] == "nascondi";
    for (const char* campo : {"prezzo", "tsm_codice", "tsm_codice_art", "importo"})
        v_griglia.edit_column(v_griglia.column_index(campo)).visible = !nascosti;
    v_cfg_codice.set_text(cfg_codice);
    v_cfg_descrizione.set_text(cfg_descrizione);
    v_art_codice.set_text(art_codice);
    v_art_descrizione.set_text(art_descrizione);

    const auto tabelle = tabelle_di(vendite(), origine, !differite.isEmpty());
    if (!tabelle) {
        messaggio(msg::errore, "l'evasione si segue dalle righe di preventivi, ordini, ddt e bolle: il documento di "
                               "origine [" +
                                   origine + "] non ne ha");
        Close();
        return;
    }
    query.set_sql(select_righe(tabelle->righe));
    query.param("documento_origine") = tabelle->documento_origine;
    query.param("progressivo") = progressivo;
    query.param("riga") = riga;
    query.open();
    const auto formato = [this](const char* campo, int decimali) {
        v_griglia.edit_column(v_griglia.column_index(campo)).format = formato_numero_vuoto(decimali);
    };
    formato("quantita", sessione.decimali_max_quantita);
    formato("prezzo", vendite() ? sessione.decimali_max_prezzo : sessione.decimali_max_prezzo_acq);
    formato("importo", sessione.decimali_importo);
}

void TDETEVA::FormKeyDown(ui::Key& key) {
    TFORMBASE::FormKeyDown(key);
    if (v_griglia.focused() && key.take(Qt::Key_Return))
        apri_documento();
}

void TDETEVA::apri_documento() {
    if (!query.is_open() || query["progressivo"].integer() == 0)
        return;
    const QString programma =
        programma_riga(vendite(), origine, query["tabella"].text(), query["tipo_documento"].text());
    if (!programma.isEmpty())
        apri_documento_alla_riga(programma, query["progressivo"].integer(), query["riga"].integer());
}

} // namespace zt
