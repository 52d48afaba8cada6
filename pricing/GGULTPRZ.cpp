#include "pricing/GGULTPRZ.h"

#include "core/controlli.h"
#include "core/numeri.h"
#include "platform/base/scoped.h"

#include <cmath>

namespace zt {

ZT_REGISTER_FORM(TULTPRZ);

namespace {

/// A kind of document in the list of one mode: its entry, the prefix of its tables and what it leaves out.
struct famiglia_prezzi {
    const char* voce;
    const char* sigla;
    const char* esclusione;
};

constexpr const char* senza_note_credito = " and t.tipo_documento <> 'nota credito'";
constexpr const char* senza_annullati = " and r.situazione <> 'annullato'";

constexpr std::array famiglie_vendite{
    famiglia_prezzi{"fatture", "fv", senza_note_credito},
    famiglia_prezzi{"preventivi", "pv", " and r.situazione not in ('revisionato', 'annullato')"},
    famiglia_prezzi{"ordini", "ov", senza_annullati},
    famiglia_prezzi{"ddt", "dv", ""},
    famiglia_prezzi{"bolle", "bv", ""},
    famiglia_prezzi{"corrispettivi", "cv", ""},
};
constexpr std::array famiglie_acquisti{
    famiglia_prezzi{"fatture", "fa", senza_note_credito},
    famiglia_prezzi{"ordini", "oa", senza_annullati},
    famiglia_prezzi{"ddt", "da", ""},
};
constexpr famiglia_prezzi famiglia_magazzino{"magazzino", "mm", ""};
constexpr const char* voce_tutti = "tutti";

std::vector<famiglia_prezzi> famiglie_del_modulo(const QString& modulo) {
    if (modulo == "vendite")
        return {famiglie_vendite.begin(), famiglie_vendite.end()};
    std::vector<famiglia_prezzi> famiglie(famiglie_acquisti.begin(), famiglie_acquisti.end());
    if (modulo == "articoli")
        famiglie.push_back(famiglia_magazzino);
    return famiglie;
}

bool modulo_noto(const QString& modulo) {
    return modulo == "vendite" || modulo == "acquisti" || modulo == "articoli";
}

/// How the blocks work out their two prices.
struct scelte_prezzi {
    bool converti = false;
    bool costi = false;
};

/// `prezzo` and `prezzo_netto` of the rows `r` of the headers `t`, rounded to `:decimali`: the price, converted at
/// `cambio` when asked, and `importo_netto` shared over the quantity.
QString colonne_prezzo(bool converti, const QString& cambio, const QString& importo_netto) {
    const QString prezzo = converti ? "round(r.prezzo / " + cambio + ", :decimali)" : QString("r.prezzo");
    return prezzo + " prezzo, r.tsm_codice, r.tsm_codice_art, if(r.quantita = 0, " + prezzo + ", round(" +
           importo_netto + " / r.quantita, :decimali)) prezzo_netto";
}

QString prezzi_documento(const scelte_prezzi& scelte) {
    return colonne_prezzo(scelte.converti, "t.cambio", scelte.converti ? "r.importo_euro" : "r.importo");
}

/// A purchase invoice converts at its commercial rate when it has one, and may add to each row its share of the
/// document's charges.
QString prezzi_fattura_acquisto(const scelte_prezzi& scelte) {
    constexpr const char* cambio = "if(t.cambio_commerciale <> 0, t.cambio_commerciale, t.cambio)";
    QString importo = "r.importo";
    if (scelte.costi) {
        constexpr const char* spese = "(t.importo_spese_01 + t.importo_spese_02 + t.importo_spese_03 + "
                                      "t.importo_spese_04)";
        importo = QString("(r.importo + coalesce(cast(%1 + t.importo_spese_extra as double) * r.importo / "
                          "nullif(t.importo_totale_imponibile - %1, 0), 0))")
                      .arg(spese);
    }
    if (!scelte.converti)
        return colonne_prezzo(false, cambio, importo);
    const QString convertito = "round(r.prezzo / " + QString(cambio) + ", :decimali)";
    return convertito + " prezzo, r.tsm_codice, r.tsm_codice_art, if(r.quantita = 0, " + convertito + ", round((" +
           importo + " / r.quantita) / " + cambio + ", :decimali)) prezzo_netto";
}

/// A load's converted net price carries its charges.
QString prezzi_magazzino(const scelte_prezzi& scelte) {
    return colonne_prezzo(scelte.converti, "t.cambio",
                          scelte.converti ? "(r.importo_euro + r.importo_spese_euro)" : "r.importo");
}

constexpr const char* riga_esclusa =
    " and not (t.tipo_documento = :tipo_documento and r.progressivo = :progressivo and r.riga = :riga)";

/// Without a customer or supplier to start from, the rows of the article lead: the server would otherwise go through
/// every party's documents.
QString unione(bool dalle_righe) {
    return dalle_righe ? " straight_join " : " join ";
}

QString blocco_vendite(const famiglia_prezzi& famiglia, const scelte_prezzi& scelte, bool tutti) {
    return QString("select t.data_documento, t.serie_documento, t.numero_documento, r.quantita, %1, t.tva_codice,"
                   " t.tipo_documento, '' descrizione1, 'C' cfg_tipo, t.cli_codice cfg_codice,"
                   " cli.descrizione1 cfg_descrizione, r.tipo_movimento, r.progressivo, r.riga"
                   " from %2r r%6%2t t on t.progressivo = r.progressivo%6cli on cli.codice = t.cli_codice"
                   " where r.art_codice = :art_codice%3 and r.importo <> 0%4%5")
        .arg(prezzi_documento(scelte), famiglia.sigla, tutti ? "" : " and t.cli_codice = :cfg_codice", riga_esclusa,
             famiglia.esclusione, unione(tutti));
}

QString blocco_acquisti(const famiglia_prezzi& famiglia, const scelte_prezzi& scelte, bool un_fornitore) {
    const bool fattura = QString(famiglia.sigla) == "fa";
    return QString("select t.data_registrazione, t.data_documento, t.serie_documento, t.numero_documento, r.quantita,"
                   " %1, t.tva_codice, t.tipo_documento, %2 descrizione1, 'F' cfg_tipo, t.frn_codice cfg_codice,"
                   " frn.descrizione1 cfg_descrizione, r.tipo_movimento, r.progressivo, r.riga"
                   " from %3r r%7%3t t on t.progressivo = r.progressivo%7frn on frn.codice = t.frn_codice"
                   " where r.art_codice = :art_codice%4 and r.importo <> 0%5%6")
        .arg(fattura ? prezzi_fattura_acquisto(scelte) : prezzi_documento(scelte),
             un_fornitore ? "''" : "frn.descrizione1", famiglia.sigla,
             un_fornitore ? " and t.frn_codice = :cfg_codice" : "", riga_esclusa, famiglia.esclusione,
             unione(!un_fornitore));
}

QString blocco_magazzino(const scelte_prezzi& scelte) {
    return "select t.data_registrazione, coalesce(t.data_documento, t.data_registrazione) data_documento,"
           " t.serie_documento, t.numero_documento, r.quantita, " +
           prezzi_magazzino(scelte) +
           ", t.tva_codice, 'magazzino' tipo_documento, coalesce(frn.descrizione1, '') descrizione1, t.cfg_tipo,"
           " t.cfg_codice, '' cfg_descrizione, r.tipo_movimento, r.progressivo, r.riga"
           " from mmr r join mmt t on t.progressivo = r.progressivo join tmo on tmo.codice = t.tmo_codice"
           " left join frn on t.cfg_tipo = 'F' and frn.codice = t.cfg_codice"
           " where r.art_codice = :art_codice and r.importo <> 0 and tmo.valorizzazione = 'incrementa'";
}

/// The program of a row's document, by the mode and the header's kind; empty for none.
QString programma_documento(const QString& modulo, const QString& tipo) {
    static const std::map<QString, QString> vendite{{"preventivo", "GESPREV"},
                                                    {"ordine", "GESORDV"},
                                                    {"bolla", "GESBOLV"},
                                                    {"ddt", "GESDDTV"},
                                                    {"corrispettivo", "GESCORV"},
                                                    {"fattura immediata", "GESFAIV"},
                                                    {"fattura accompagnatoria", "GESFAAV"},
                                                    {"fattura differita", "GESFADV"},
                                                    {"nota credito", "GESNOCV"}};
    static const std::map<QString, QString> acquisti{
        {"preventivo", "GESPREA"},        {"ordine", "GESORDA"},       {"ddt", "GESDDTA"},     {"fattura", "GESFATA"},
        {"fattura differita", "GESFADA"}, {"nota credito", "GESNOCA"}, {"magazzino", "GESMOV"}};
    const auto& programmi = modulo == "vendite" ? vendite : acquisti;
    const auto trovato = programmi.find(tipo);
    return trovato == programmi.end() ? QString() : trovato->second;
}

} // namespace

TULTPRZ::TULTPRZ()
    : vista_prezzi(
          {.hint = "[Invio = assegna prezzi a documento] [doppio click = esegui gestione documento selezionato]",
           .on_double_click = [this] { apri_documento(); }}) {}

void TULTPRZ::FormCreate() {
    TFORMBASE::FormCreate();
    const QString quantita = formato_numero_vuoto(sessione.decimali_max_quantita);
    const QString prezzi =
        formato_numero_vuoto(std::max(sessione.decimali_max_prezzo, sessione.decimali_max_prezzo_acq));
    v_griglia.set_columns({{.field = "data_documento", .title = "data"},
                           {.field = "numero_documento", .title = "numero", .width = 6},
                           {.field = "serie_documento", .title = "serie", .width = 4},
                           {.field = "quantita", .title = "quantità", .width = 9, .format = quantita},
                           {.field = "prezzo", .width = 11, .format = prezzi},
                           {.field = "tsm_codice", .title = "s/m", .width = 4},
                           {.field = "tsm_codice_art", .title = "s/m", .width = 4},
                           {.field = "prezzo_netto", .title = "prezzo netto", .width = 11, .format = prezzi},
                           {.field = "tva_codice", .title = "valuta", .width = 5},
                           {.field = "tipo_documento", .title = "tipo documento", .width = 15},
                           {.field = "descrizione1", .title = "fornitore", .width = 18},
                           {.field = "cfg_codice", .title = "codice", .width = 7},
                           {.field = "cfg_descrizione", .title = "descrizione", .width = 22},
                           {.field = "tipo_movimento", .title = "tipo movimento", .width = 11}});
    Panel1.set_layout(Row{v_tipo_documento, v_spese, v_converti_euro, v_data_registrazione, v_numero_record,
                          v_tutti_cli_for, Stretch{}});
    corpo.set_layout(Column{Panel1, v_griglia});
    set_window_size(1240, 560);
}

void TULTPRZ::FormShow() {
    const auto& passati = sessione.valori_passati;
    const auto prendi = [&](std::size_t indice, QString& campo) {
        if (!passati[indice].is_null())
            campo = passati[indice].text();
    };
    prendi(0, tipo_modulo);
    prendi(1, programma_chiamante);
    prendi(2, cfg_codice);
    prendi(3, art_codice);
    if (!passati[4].is_null())
        progressivo = passati[4].number();

    const bool vendite = tipo_modulo == "vendite";
    if (!cfg_codice.isEmpty() && (vendite || tipo_modulo == "acquisti")) {
        v_tutti_cli_for.set_visible(true);
        v_tutti_cli_for.set_caption(vendite ? "tutti i clienti" : "tutti i fornitori");
    }
    TFORMBASE::FormShow();
    set_caption(caption() + " " + tipo_modulo);
    azzera_prezzo();
    v_tipo_documento.set_items({});

    if (!modulo_noto(tipo_modulo)) {
        messaggio(msg::errore, "tipo di analisi non indicato: l'ultimo prezzo praticato si apre dalla riga di un "
                               "documento di vendita, di acquisto o di magazzino");
        Close();
        return;
    }
    if (importi_nascosti(vendite ? "importi_vendite" : "importi_acquisti")) {
        abilita_contenitore(Panel1, false);
        return;
    }
    QStringList voci;
    for (const famiglia_prezzi& famiglia : famiglie_del_modulo(tipo_modulo))
        voci << famiglia.voce;
    voci << voce_tutti;
    v_tipo_documento.set_items(voci);
    if (vendite) {
        v_data_registrazione.set_visible(false);
        v_spese.set_visible(false);
    }
    v_griglia.edit_column(v_griglia.column_index("descrizione1")).visible = tipo_modulo == "articoli";
    {
        const ScopedValue quieto(in_caricamento, true);
        v_tipo_documento.set_index(0);
    }
    carica_prezzi();
}

void TULTPRZ::azzera_prezzo() {
    vista_prezzi::azzera_prezzo();
    tsm_codice.clear();
}

void TULTPRZ::prendi_prezzo() {
    prezzo = query["prezzo"].number();
    tsm_codice = query["tsm_codice"].text();
    tsm_codice_art = query["tsm_codice_art"].text();
}

void TULTPRZ::ricarica() {
    if (!in_caricamento)
        carica_prezzi();
}

void TULTPRZ::v_speseClick() {
    if (in_caricamento)
        return;
    if (v_spese.checked() && v_tipo_documento.index() != 0 && v_tipo_documento.index() != 3) {
        const ScopedValue quieto(in_caricamento, true);
        v_tipo_documento.set_index(0);
    }
    carica_prezzi();
}

void TULTPRZ::carica_prezzi() {
    const ScopedValue quieto(in_caricamento, true);
    const QString voce = v_tipo_documento.text();
    const bool vendite = tipo_modulo == "vendite";
    if (!vendite && v_spese.checked() && voce != "fatture" && voce != "magazzino")
        v_spese.set_checked(false);

    const scelte_prezzi scelte{.converti = v_converti_euro.checked(), .costi = v_spese.checked()};
    const bool tutti = v_tutti_cli_for.checked();
    QStringList blocchi;
    for (const famiglia_prezzi& famiglia : famiglie_del_modulo(tipo_modulo)) {
        if (voce != voce_tutti && voce != famiglia.voce)
            continue;
        if (vendite)
            blocchi << blocco_vendite(famiglia, scelte, tutti);
        else if (QString(famiglia.sigla) == famiglia_magazzino.sigla)
            blocchi << blocco_magazzino(scelte);
        else
            blocchi << blocco_acquisti(famiglia, scelte, tipo_modulo == "acquisti" && !tutti);
    }
    if (!modulo_noto(tipo_modulo) || blocchi.isEmpty()) {
        query.close();
        return;
    }
    const char* ordine = vendite || !v_data_registrazione.checked() ? "data_documento" : "data_registrazione";
    QString testo = blocchi.join(" union all ") + " order by " + ordine + " desc, progressivo desc, riga";
    if (!v_numero_record.checked())
        testo += " limit 15";

    query.set_sql(testo);
    const auto imposta = [&](const char* nome, const Variant& valore) {
        if (query.has_param(nome))
            query.param(nome) = valore;
    };
    imposta("art_codice", art_codice);
    imposta("cfg_codice", cfg_codice);
    imposta("tipo_documento", tipo_documento);
    imposta("progressivo", static_cast<qint64>(std::trunc(progressivo)));
    imposta("riga", riga);
    imposta("decimali", vendite ? sessione.decimali_prezzo : sessione.decimali_prezzo_acq);
    query.open();
}

void TULTPRZ::apri_documento() {
    if (!query.is_open() || query.empty())
        return;
    const QString programma = programma_documento(tipo_modulo, query["tipo_documento"].text());
    if (!programma.isEmpty())
        apri_documento_alla_riga(programma, query["progressivo"].integer(), query["riga"].integer());
}

} // namespace zt
