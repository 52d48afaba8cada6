#include "production/GGDDTLAVFAS.h"

#include "core/arc.h"
#include "core/lookup.h"
#include "core/messaggi.h"
#include "core/numeri.h"
#include "core/programmi.h"
#include "core/sessione.h"
#include "core/transazioni.h"
#include "platform/base/number.h"
#include "platform/ui/application.h"
#include "selection/ZZSELEZIONE.h"
#include "selection/filtri.h"

namespace zt {

ZT_REGISTER_FORM(TDDTLAVFAS);

namespace {

const QColor lime(0x00, 0xFF, 0x00);

/// The open external phases of phase-tracked orders that have no DDT row of the order's article yet (raw-material
/// rows point to a material row, not to a phase), listed once the supplier order exists unless the order's type
/// writes it with the DDT. The reason of a phase without supplier order is the company's subcontracting one.
const char* const sql_fasi =
    "select opc.id, opc.frn_codice, concat(trim(frn.descrizione1), ' ', frn.citta) frn_descrizione, opt.art_codice,"
    " concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione, frn.tma_codice_conto_terzi,"
    " opc.quantita, opc.data_consegna, opt.data_documento, opt.numero_documento, opt.cms_codice,"
    " opt.tipologia cmt_codice, ovt.cli_codice, concat(trim(cli.descrizione1), ' ', cli.citta) cli_descrizione,"
    " opc.progressivo, opc.costo_totale,"
    " coalesce(nullif(tda.tdo_codice_presso_terzi, ''), tda_ditta.tdo_codice_presso_terzi, '')"
    " tdo_codice_presso_terzi, tcd_a.note note_apertura, tcd_c.note note_chiusura,"
    " coalesce(top.creazione_ddt_ordini, 'no') creazione_ddt_ordini, frn.inf_codice,"
    " art.descrizione1 art_descrizione1, art.descrizione2 art_descrizione2, opt.tma_codice_finiti, opc.fas_codice,"
    " fas.descrizione fas_descrizione, oat.data_documento oat_data_documento,"
    " oat.serie_documento oat_serie_documento, oat.numero_documento oat_numero_documento,"
    " coalesce(oar.id, 0) id_oar"
    " from opc"
    " inner join opt on opt.progressivo = opc.progressivo"
    " inner join fas on fas.codice = opc.fas_codice"
    " inner join art on art.codice = opt.art_codice"
    " inner join frn on frn.codice = opc.frn_codice"
    " left join oar on oar.id = (select min(o.id) from oar o where o.documento_origine = 'produzione' and"
    " o.doc_progressivo_origine = opc.progressivo and o.doc_riga_origine = opc.id)"
    " left join oat on oat.progressivo = oar.progressivo"
    " left join tda on tda.codice = if(oat.progressivo is null, :tda_produzione, oat.tda_codice)"
    " left join tda tda_ditta on tda_ditta.codice = :tda_produzione"
    " left join top on top.codice = opt.top_codice"
    " left join ovt on ovt.progressivo = opt.ovr_progressivo and opt.ovr_progressivo <> 0"
    " left join cli on cli.codice = ovt.cli_codice"
    " left join tcd tcd_a on tcd_a.codice = tda.tcd_codice_apertura_presso_ter"
    " left join tcd tcd_c on tcd_c.codice = tda.tcd_codice_chiusura_presso_ter"
    " where opt.avanzamento_fasi = 'si' and opt.situazione = 'inserito' and opc.frn_codice <> ''"
    " and opc.situazione <> 'completata'"
    " and not exists (select 1 from dvr where dvr.documento_origine = 'produzione' and"
    " dvr.doc_progressivo_origine = opc.progressivo and dvr.doc_riga_origine = opc.id and"
    " dvr.art_codice = opt.art_codice)"
    " and (top.creazione_ddt_ordini = 'si' or oar.id is not null)";

} // namespace

fase_esterna leggi_fase_esterna(const sql::Dataset& q) {
    return {.id = q["id"].integer(),
            .progressivo = q["progressivo"].integer(),
            .frn_codice = q["frn_codice"].text(),
            .tma_codice_conto_terzi = q["tma_codice_conto_terzi"].text(),
            .inf_codice = q["inf_codice"].text(),
            .art_codice = q["art_codice"].text(),
            .art_descrizione1 = q["art_descrizione1"].text(),
            .art_descrizione2 = q["art_descrizione2"].text(),
            .quantita = q["quantita"].number(),
            .costo_totale = q["costo_totale"].number(),
            .data_consegna = q["data_consegna"].date(),
            .cms_codice = q["cms_codice"].text(),
            .cmt_codice = q["cmt_codice"].text(),
            .tma_codice_finiti = q["tma_codice_finiti"].text(),
            .fas_codice = q["fas_codice"].text(),
            .fas_descrizione = q["fas_descrizione"].text(),
            .tdo_codice_presso_terzi = q["tdo_codice_presso_terzi"].text(),
            .note_apertura = q["note_apertura"].text(),
            .note_chiusura = q["note_chiusura"].text(),
            .creazione_ddt_ordini = q["creazione_ddt_ordini"].text(),
            .id_oar = q["id_oar"].integer(),
            .oat_numero_documento = q["oat_numero_documento"].number(),
            .oat_serie_documento = q["oat_serie_documento"].text(),
            .oat_data_documento = q["oat_data_documento"].date()};
}

namespace {

QString elenco_fasi(const std::vector<fase_esterna>& fasi) {
    QStringList righe;
    for (const fase_esterna& fase : fasi)
        righe.append("fase " + fase.fas_codice + " dell'ordine di produzione " + QString::number(fase.progressivo) +
                     ", fornitore " + fase.frn_codice);
    return righe.join('\r');
}

} // namespace

void apri_fasi_esterne(TMyQuery_zt& query, int progressivo, int id, const selezione_archivio* selezione) {
    query.close();
    query.set_sql(sql_fasi);
    if (progressivo != 0)
        query.add_sql("and opc.progressivo = :progressivo");
    if (id != 0)
        query.add_sql("and opc.id = :id");
    if (selezione != nullptr)
        filtro_fornitori(query, *selezione);
    query.add_sql("order by opc.frn_codice, opt.art_codice, opc.progressivo, opc.sequenza, opc.id");
    query.param("tda_produzione") = ARC.dit["tda_codice_produzione_presso_te"].text();
    if (progressivo != 0)
        query.param("progressivo") = progressivo;
    if (id != 0)
        query.param("id") = id;
    query.open();
}

QString causale_mancante(const QString& frn_codice) {
    return "nel codice documento ordine a fornitore o in anagrafica ditta non è stato indicato il codice del ddt di "
           "conto/lavoro\rfornitore [" +
           frn_codice + "]: nessun ddt è stato generato";
}

void TDDTLAVFAS::FormCreate() {
    TFORMBASE::FormCreate();
    const QString formato = formato_numero_vuoto(sessione.decimali_max_quantita);
    v_griglia.set_columns({{.field = "frn_codice", .title = "fornitore", .width = 8},
                           {.field = "frn_descrizione", .title = "descrizione", .width = 20},
                           {.field = "art_codice", .title = "articolo", .width = 10},
                           {.field = "art_descrizione", .title = "descrizione", .width = 20},
                           {.field = "quantita", .title = "quantità", .width = 8, .format = formato},
                           {.field = "data_consegna", .title = "consegna", .width = 8},
                           {.field = "data_documento", .title = "data ordine", .width = 8},
                           {.field = "numero_documento", .title = "numero ordine", .width = 6, .format = "0;0;#"},
                           {.field = "cms_codice", .title = "commessa", .width = 8},
                           {.field = "cmt_codice", .title = "sottocommessa", .width = 8},
                           {.field = "cli_codice", .title = "cliente", .width = 7},
                           {.field = "cli_descrizione", .title = "descrizione", .width = 20}});
    corpo.set_layout(Column{v_griglia, Row{Stretch{}, v_conferma, v_esci}});
}

void TDDTLAVFAS::FormShow() {
    TFORMBASE::FormShow();
    set_maximized(true);
    selezione_fornitori(selezione_frn, cfg_codice_passato);
    if (selezione_frn.tasto_escape)
        esci();
    {
        const ui::WaitCursor clessidra;
        carica_fasi();
    }
    if (v_griglia.can_focus())
        v_griglia.set_focus();
}

void TDDTLAVFAS::carica_fasi() {
    apri_fasi_esterne(query, progressivo, 0, &selezione_frn);
    vt.clear();
    for (; !query.eof(); query.next())
        vt.add({query["id"].value(), query["frn_codice"].value(), query["frn_descrizione"].value(),
                query["art_codice"].value(), query["art_descrizione"].value(), query["quantita"].value(),
                query["data_documento"].value(), query["numero_documento"].value(), query["cms_codice"].value(),
                query["cmt_codice"].value(), query["cli_codice"].value(), query["cli_descrizione"].value(),
                query["data_consegna"].value(), query["progressivo"].value(), QString(), query["fas_codice"].value()});
    vt.first();
}

void TDDTLAVFAS::FormKeyDown(ui::Key& key) {
    TFORMBASE::FormKeyDown(key);
    if (!v_griglia.focused() || vt.empty() || !key.take(Qt::Key_Return))
        return;
    vt.edit();
    vt["situazione"] = vt["situazione"] == "selezionata" ? QString() : QString("selezionata");
    vt.post();
}

void TDDTLAVFAS::v_grigliaDrawCell(ui::GridCell& cella) {
    if (cella.column.field == "frn_codice" && cella.record["situazione"] == "selezionata") {
        cella.color = lime;
        cella.text_color = Qt::black;
    }
}

void TDDTLAVFAS::apri_ordine() {
    if (!vt.empty())
        esegui_programma("GESORDP", vt["progressivo"].integer(), true);
}

bool TDDTLAVFAS::prepara_richiesta(richiesta_ddt_fasi& richiesta) {
    // The phases gone are named as the list shows them.
    QStringList sparite;
    for (int indice = 0; indice < vt.record_count(); ++indice) {
        const auto& riga = vt.row(indice);
        if (riga["situazione"] != "selezionata")
            continue;
        apri_fasi_esterne(query, progressivo, riga["id"].integer(), &selezione_frn);
        if (query.empty()) {
            sparite.append("fase " + riga["fas_codice"].text() + " dell'ordine di produzione n. " +
                           number_text(riga["numero_documento"].number(), 0) + ", fornitore " +
                           riga["frn_codice"].text());
            continue;
        }
        richiesta.fasi.push_back(leggi_fase_esterna(query));
    }
    query.close();
    if (!sparite.empty())
        messaggio(msg::avviso, "le fasi seguenti sono state spedite o completate da un altro utente e non verranno "
                               "inserite nel ddt:\r" +
                                   sparite.join('\r'));
    // Each supplier's reason is that of its first phase, as the run takes it.
    for (const fase_esterna& fase : richiesta.fasi) {
        if (richiesta.causali.contains(fase.frn_codice))
            continue;
        Variant causale = fase.tdo_codice_presso_terzi;
        if (causale.text().isEmpty())
            lookup_archivio(ARC.arcdit, "tdo", "TDV", causale, {.filtro_01 = "ddt fornitori"});
        if (causale.text().isEmpty()) {
            messaggio(msg::errore, causale_mancante(fase.frn_codice));
            return false;
        }
        richiesta.causali[fase.frn_codice] = causale.text();
    }
    return true;
}

void TDDTLAVFAS::v_confermaClick() {
    if (today() < sessione.data_inizio || today() > sessione.data_fine) {
        messaggio(msg::errore, "data odierna non compresa nell'esercizio fiscale");
        return;
    }
    richiesta_ddt_fasi richiesta;
    if (!prepara_richiesta(richiesta))
        return;
    // Nothing to send: the run writes nothing and ends like any other.
    if (richiesta.fasi.empty()) {
        Close();
        return;
    }
    esito_ddt_fasi esito;
    const bool scritto = esegui_in_transazione([&] { esito = scrivi_ddt_fasi(richiesta); });
    if (scritto) {
        // Said first, so the user knows what to print also where the documents' own programs are not at hand.
        messaggio(msg::informazione, "emessi i ddt di conto lavoro:\r" + esito.documenti.join('\r'));
        for (const QString& avviso : esito.avvisi)
            messaggio(msg::informazione, avviso);
        if (!esito.saltate.empty())
            messaggio(msg::avviso, "le fasi seguenti sono state spedite o completate da un altro utente e non sono "
                                   "state inserite nel ddt:\r" +
                                       elenco_fasi(esito.saltate));
        if (esito.fornitori == 1) {
            esegui_programma("GESDDTF", esito.progressivo_ddt, true);
            if (!esito.esiste_ordine)
                esegui_programma("GESORDA", esito.progressivo_ordine, true);
        }
    }
    Close();
}

} // namespace zt
