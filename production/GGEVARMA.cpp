#include "production/GGEVARMA.h"

namespace zt {

ZT_REGISTER_FORM(TEVARMA);

namespace {

/// The kinds of last step that put a return at each stage of its way back.
Variant::List passi_dello_stato(const QString& stato) {
    if (stato == "reso da cliente")
        return {"ddt da cliente"};
    if (stato == "reso da fornitore")
        return {"ddt da fornitore", "fattura da fornitore", "n.credito fornitore"};
    if (stato == "inviato a fornitore")
        return {"ddt a fornitore"};
    return {};
}

QString stato_iniziale(const QString& modulo, const QString& tipo_documento) {
    if (modulo == "vendite")
        return tipo_documento == "ddt fornitori" ? "reso da cliente" : "reso da fornitore";
    if (modulo == "acquisti" && tipo_documento != "ddt clienti")
        return "inviato a fornitore";
    return "tutti";
}

} // namespace

void TEVARMA::FormCreate() {
    TSCELTA::FormCreate();
    v_annulla.set_caption("Esci");
    v_lista.on_enter.connect([this] { set_maximized(true); });
    query.set_sql(R"(
        select rmt.progressivo, rmt.data_registrazione, rmt.art_codice, rmt.lot_codice, rmt.cli_codice,
            concat(trim(cli.descrizione1), ' ', cli.citta) cli_descrizione,
            concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione,
            rmt.note, rmt.note_documento, ultimo.tipo_documento situazione
        from rmt
        inner join cli on cli.codice = rmt.cli_codice
        inner join art on art.codice = rmt.art_codice
        left join rmr ultimo on ultimo.progressivo = rmt.progressivo
            and ultimo.riga = (select max(riga) from rmr where rmr.progressivo = rmt.progressivo)
        where rmt.chiuso = 'no' and (:tutti_articoli or rmt.art_codice = :art_codice)
            and (not :del_cliente or rmt.cli_codice = :cfg_codice)
            and (not :del_fornitore or exists (select id from rmr where rmr.progressivo = rmt.progressivo
                and rmr.intestatario = 'fornitore' and rmr.cfg_codice = :cfg_codice))
            and (:tutti_stati or ultimo.tipo_documento in (:passi))
        order by rmt.progressivo)");
    v_lista.set_columns({{.field = "progressivo", .width = 10},
                         {.field = "data_registrazione", .title = "data"},
                         {.field = "situazione", .width = 20},
                         {.field = "art_codice", .title = "articolo", .width = 14},
                         {.field = "art_descrizione", .title = "descrizione", .width = 32},
                         {.field = "lot_codice", .title = "lotto", .width = 14},
                         {.field = "cli_codice", .title = "cliente", .width = 9},
                         {.field = "cli_descrizione", .title = "ragione sociale", .width = 30},
                         {.field = "note_documento", .title = "note documento", .width = 24},
                         {.field = "note", .title = "note interne", .width = 24}});
    v_lista.set_dataset(&query);
    imposta_dialogo("EVARMA Ricerca articoli Reso Merce Autorizzato ", Column{v_stato, v_lista});
}

void TEVARMA::FormShow() {
    TSCELTA::FormShow();
    progressivo = 0;
    const bool produzione = modulo == "produzione";
    v_stato.set_text(produzione ? QString("tutti") : stato_iniziale(modulo, tipo_documento));
    v_stato.set_enabled(!produzione);
    carica();
}

void TEVARMA::carica() {
    const bool del_cliente = (modulo == "acquisti" && tipo_documento == "ddt clienti") ||
                             (modulo == "vendite" && tipo_documento != "ddt fornitori");
    const bool del_fornitore = modulo == "acquisti" && tipo_documento != "ddt clienti";
    const Variant::List passi = passi_dello_stato(modulo == "produzione" ? QString("tutti") : v_stato.text());
    query.bind_named({{"tutti_articoli", art_codice.isEmpty()},
                      {"art_codice", art_codice},
                      {"del_cliente", del_cliente},
                      {"del_fornitore", del_fornitore},
                      {"cfg_codice", cfg_codice},
                      {"tutti_stati", passi.empty()},
                      {"passi", passi.empty() ? Variant::List{""} : passi}});
    query.open();
}

void TEVARMA::v_confermaClick() {
    if (query.empty())
        return;
    progressivo = query["progressivo"].integer();
    art_codice = query["art_codice"].text();
    lot_codice = query["lot_codice"].text();
    note_documento = query["note_documento"].text();
    note_interne = query["note"].text();
    TSCELTA::v_confermaClick();
}

} // namespace zt
