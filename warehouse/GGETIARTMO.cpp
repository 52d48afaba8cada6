#include "warehouse/GGETIARTMO.h"

#include "core/lookup.h"
#include "core/messaggi.h"
#include "core/numeri.h"
#include "core/record.h"
#include "core/transazioni.h"
#include "warehouse/GGGESMOV/calcoli.h"

#include <algorithm>
#include <cmath>

namespace zt {

ZT_REGISTER_FORM(TETIARTMO);

namespace {

const QString tabella_elenco = "etiartmo";

/// The documents of each kind, in the order that the type combo offers them, the first proposed: the header and rows
/// tables, and the lookup of the headers.
constexpr documento_elenco documenti[] = {
    {"magazzino", "magazzino", "mmt", "mmr", "MMT"},
    {"acquisti", "ddt", "dat", "dar", "DATDDT"},
    {"acquisti", "fattura", "fat", "far", "FATFAT"},
    {"acquisti", "ordine", "oat", "oar", "OATORD"},
    {"vendite", "ddt", "dvt", "dvr", "DVTDDT"},
    {"vendite", "bolla", "bvt", "bvr", "BVTBOL"},
    {"vendite", "fattura immediata", "fvt", "fvr", "FVTFAI"},
    {"vendite", "fattura accompagnatoria", "fvt", "fvr", "FVTFAA"},
    {"vendite", "corrispettivo", "cvt", "cvr", "CVTCOR"},
    {"vendite", "ordine", "ovt", "ovr", "OVTORD"},
};

/// A kind that is neither purchases nor sales is the movements.
QString modulo_elenco(const QString& modulo) {
    return modulo == "acquisti" || modulo == "vendite" ? modulo : QString("magazzino");
}

QStringList tipi_documento(const QString& modulo) {
    QStringList tipi;
    for (const auto& documento : documenti)
        if (documento.modulo == modulo_elenco(modulo))
            tipi << documento.tipo;
    return tipi;
}

constexpr auto lotti_riga = R"(
    select lotto, quantita
    from ltm
    where documento_origine = :origine and doc_progressivo_origine = :progressivo and doc_riga_origine = :riga
    order by id)";

} // namespace

int etichette_elenco(double quantita, int confezioni, bool vendite, bool etichetta_singola) {
    if (vendite && confezioni != 0)
        return std::max(confezioni, 0);
    return movimenti::etichette_riga(quantita, vendite && etichetta_singola);
}

ui::Layout TETIARTMO::disposizione() {
    return Column{pannello_parametri, Grow{pannello_codice}, pannello_totali,
                  Row{Grow{pannello_campi}, pannello_bottoni_nuovi}, Row{Stretch{}, v_annulla, v_conferma}};
}

void TETIARTMO::FormCreate() {
    tabella.set_connection(ARC.arcsor);
    tabella.set_sql("select * from etiartmo where id = :id");
    query_codice.set_connection(ARC.arcsor);
    testo_query_codice = "select id, codice, art_descrizione1, art_descrizione2, art_tum_codice, quantita, colli, "
                         "confezioni, etichette, lot_codice, tmr_descrizione, riga from etiartmo "
                         "where utn_codice = :utente";
    no_inserimento_record = true;
    const QString quantita = formato_numero(sessione.decimali_max_quantita);
    v_griglia.set_columns({{.field = "codice", .title = "articolo", .width = 16},
                           {.field = "art_descrizione1", .title = "descrizione", .width = 28},
                           {.field = "art_tum_codice", .title = "u.m.", .width = 4},
                           {.field = "quantita", .title = "quantità", .format = quantita},
                           {.field = "etichette", .title = "etichette", .format = "#0;-#0;0"},
                           {.field = "lot_codice", .title = "lotto", .width = 14},
                           {.field = "colli", .title = "colli", .format = "#0;-#0;#"},
                           {.field = "confezioni", .title = "confezioni", .format = "#0;-#0;#"},
                           {.field = "art_descrizione2", .title = "seconda descrizione", .width = 20},
                           {.field = "tmr_descrizione", .title = "marca", .width = 16},
                           {.field = "riga", .title = "riga", .format = "#0;-#0;#"}});
    v_griglia.set_hint("righe del documento con il numero di etichette da stampare per ciascuna");
    v_totale_etichette.set_format("#0;#0;0");
    v_etichette.set_format("#0;#0;0");
    pannello_parametri.set_layout(
        Column{Row{v_tipo_documento, v_progressivo}, Row{Grow{v_mmt_descrizione}}, Row{Grow{v_nom_descrizione}}});
    pannello_totali.set_layout(Row{v_totale_etichette, Stretch{}, v_etichetta_singola, v_azzera_eti});
    tab_pagina1.set_layout(v_etichette);
    v_progressivo.set_format("#0;-#0;#");
    TGESGRD::FormCreate();
    ordinamento = "codice";
    secondo_campo_ordinamento = "id";
    if (!esegui_form)
        return;
    elenco = uso_elenco_etichette::prendi();
    if (!elenco) {
        esegui_form = false;
        return;
    }
    svuota_tabella_utente(tabella_elenco);
}

void TETIARTMO::FormShow() {
    tasto_esc = true;
    v_tipo_documento.set_items(tipi_documento(tipo_documento));
    v_tipo_documento.set_index(0);
    const bool magazzino = tipo_documento != "acquisti" && tipo_documento != "vendite";
    v_tipo_documento.set_tab_stop(!magazzino);
    prepara_query_documento();
    TGESGRD::FormShow();
    if (magazzino)
        v_progressivo.set_focus();
    else
        v_tipo_documento.set_focus();
}

void TETIARTMO::esci() {
    // The strip is in use until it is left, and disabled after.
    if (pannello_parametri.enabled())
        Close();
    else
        TGESGRD::esci();
}

void TETIARTMO::assegna_codice() {
    codice = query_codice["id"].integer();
}

const documento_elenco& TETIARTMO::documento() const {
    const QString modulo = modulo_elenco(tipo_documento);
    const auto trovato = std::find_if(std::begin(documenti), std::end(documenti), [&](const documento_elenco& voce) {
        return voce.modulo == modulo && voce.tipo == v_tipo_documento.text();
    });
    return trovato != std::end(documenti) ? *trovato : documenti[0];
}

QString documento_elenco::tabella_tipo() const {
    return movimenti() ? "tmo" : QString(modulo) == "acquisti" ? "tda" : "tdo";
}

QString documento_elenco::intestatario() const {
    return movimenti() ? "cfg_codice" : QString(modulo) == "acquisti" ? "frn_codice" : "cli_codice";
}

void TETIARTMO::prepara_query_documento() {
    const documento_elenco& scelto = documento();
    const QString testata_documento = scelto.testata, tipo = scelto.tabella_tipo();
    QString colonne = testata_documento + ".*, " + tipo + ".stampa_lotto_etichette, " + tipo +
                      ".descrizione tipo_descrizione, nom.descrizione1 nom_descrizione1";
    QString join = " left join " + tipo + " on " + tipo + ".codice = " + testata_documento + "." + tipo + "_codice";
    if (scelto.movimenti()) {
        colonne += ", tma.descrizione tma_descrizione";
        join += " left join tma on tma.codice = mmt.tma_codice";
    }
    join += " left join nom on nom.codice = " + testata_documento + "." + scelto.intestatario();
    testata.set_sql("select " + colonne + " from " + testata_documento + join + " where " + testata_documento +
                    ".progressivo = :progressivo");
    righe.set_sql(QString("select * from ") + scelto.righe + " where progressivo = :progressivo order by riga");
    apri_query(testata, 0);
    apri_query(righe, 0);
    v_progressivo.lookcoll = {.table = testata_documento, .visname = scelto.lookup};
}

void TETIARTMO::visualizza_collegato(bool obbligatorio) {
    if (active_control() != &v_progressivo)
        return TGESGRD::visualizza_collegato(obbligatorio);
    const documento_elenco& scelto = documento();
    Variant risultato = v_progressivo.value();
    opzioni_lookup opzioni;
    if (!scelto.movimenti())
        opzioni.filtro_01 = v_tipo_documento.text();
    lookup_archivio(ARC.arcdit, scelto.testata, scelto.lookup, risultato, opzioni);
    if (risultato.is_blank() || risultato.integer() == 0)
        return;
    v_progressivo.set_value(risultato.integer());
    if (apri_query(testata, risultato.integer()))
        visualizza_documento();
}

void TETIARTMO::visualizza_documento() {
    v_nom_descrizione.set_value(testata["nom_descrizione1"].text());
    if (documento().movimenti()) {
        v_mmt_descrizione.set_value(
            "movimento: " + testata["tmo_codice"].text() + " " + testata["tipo_descrizione"].text() + " del " +
            testata["data_registrazione"].text() + "  deposito: " + testata["tma_codice"].text() + " " +
            testata["tma_descrizione"].text() + "  " + testata["tipo_documento"].text() + " " +
            testata["numero_documento"].text() + "  " + testata["data_documento"].text());
        return;
    }
    const QString codice_tipo = documento().tabella_tipo() + "_codice";
    v_mmt_descrizione.set_value(v_tipo_documento.text().trimmed() + ": " + testata[codice_tipo].text() + " " +
                                testata["tipo_descrizione"].text() + "  " + testata["numero_documento"].text() +
                                "  del " + testata["data_documento"].text());
}

void TETIARTMO::carica_documento() {
    const int progressivo = v_progressivo.value().integer();
    // Going back to the type with no number chooses again, and Annulla closes the form; the document is asked for on
    // the way out of the strip.
    if (progressivo == 0 && (active_control() == &v_tipo_documento || active_control() == &v_annulla))
        return;
    if (progressivo == 0 || !apri_query(testata, progressivo)) {
        messaggio(msg::codice_inesistente, "progressivo");
        throw Abort{};
    }
    visualizza_documento();
    apri_query(righe, progressivo);

    const documento_elenco& scelto = documento();
    const bool vendite = tipo_documento == "vendite";
    const bool per_lotto = testata["stampa_lotto_etichette"] == "si";
    const QString origine = scelto.movimenti() ? QString("movimenti magazzino")
                                               : testata["tipo_documento"].text() + (vendite ? " ven" : " acq");
    std::vector<sql::Values> linee;
    for (righe.first(); !righe.eof(); righe.next()) {
        const QString art_codice = righe["art_codice"].text();
        if (art_codice.isEmpty())
            continue;
        apri_query(articolo, art_codice);
        const int colli = vendite ? righe["numero_colli"].integer() : 0;
        const int confezioni = vendite ? righe["numero_confezioni"].integer() : 0;
        const bool singola = articolo["etichetta_singola"] == "si";
        const auto aggiungi = [&](double quantita, const QString& lotto) {
            linee.push_back({{"utn_codice", sessione.utente_corrente},
                             {"riga", righe["riga"].value()},
                             {"progressivo", progressivo},
                             {"codice", art_codice},
                             {"art_descrizione1", articolo["descrizione1"].text()},
                             {"art_descrizione2", articolo["descrizione2"].text()},
                             {"art_tum_codice", articolo["tum_codice"].text()},
                             {"quantita", std::trunc(quantita)},
                             {"colli", colli},
                             {"confezioni", confezioni},
                             {"etichette", etichette_elenco(quantita, confezioni, vendite, singola)},
                             {"tmr_descrizione", articolo["tmr_descrizione"].text()},
                             {"lot_codice", lotto},
                             {"modulo", modulo_elenco(tipo_documento)},
                             {"tipo_documento", v_tipo_documento.text()}});
        };
        bool con_lotti = false;
        if (per_lotto)
            for (const auto& lotto : ARC.arcdit.select(lotti_riga, origine, progressivo, righe["riga"].value())) {
                aggiungi(lotto["quantita"].number(), lotto["lotto"].text());
                con_lotti = true;
            }
        if (!con_lotti)
            aggiungi(righe["quantita"].number(), {});
    }

    // The list is this document's alone, however often the field is left.
    sql::Transaction transazione(ARC.arcsor);
    svuota_tabella_utente(tabella_elenco);
    for (const auto& valori : linee)
        ARC.arcsor.insert(tabella_elenco, valori);
    transazione.commit();
    esegui_query_codice();
    totale_etichette();
}

void TETIARTMO::pannello_parametriExit() {
    if (active_control() == &v_annulla)
        return;
    totale_etichette();
    pannello_parametri.set_enabled(false);
    query_codice.first();
    v_conferma.set_enabled(true);
    v_griglia.set_focus();
}

void TETIARTMO::esegui_query_codice() {
    query_codice.bind_named({{"utente", sessione.utente_corrente}});
    TGESGRD::esegui_query_codice();
}

void TETIARTMO::v_grigliaEnter() {
    TGESGRD::v_grigliaEnter();
    abilita_etichette();
}

void TETIARTMO::query_codiceAfterScroll() {
    TGESGRD::query_codiceAfterScroll();
    abilita_etichette();
}

void TETIARTMO::abilita_etichette() {
    const bool libera = query_codice.is_open() && !query_codice.empty() && query_codice["lot_codice"].text().isEmpty();
    v_etichette.set_read_only(!libera);
    v_etichette.set_tab_stop(libera);
}

void TETIARTMO::imposta_etichette(int numero) {
    if (parte_attiva == "pannello_campi")
        v_griglia.set_focus();
    ARC.arcsor.execute("update etiartmo set etichette = :etichette where utn_codice = :utente", numero,
                       sessione.utente_corrente);
    const Variant corrente = query_codice.is_open() && !query_codice.empty() ? query_codice["id"] : Variant();
    esegui_query_codice();
    if (!corrente.is_blank())
        query_codice.locate("id", corrente);
    totale_etichette();
}

void TETIARTMO::totale_etichette() {
    apri_query(totale, sessione.utente_corrente);
}

void TETIARTMO::after_post() {
    TGESGRD::after_post();
    totale_etichette();
}

void TETIARTMO::after_delete() {
    TGESGRD::after_delete();
    totale_etichette();
}

void TETIARTMO::v_confermaClick() {
    tasto_esc = false;
    Close();
}

} // namespace zt
