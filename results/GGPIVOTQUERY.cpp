#include "results/GGPIVOTQUERY.h"

#include "core/excel.h"
#include "core/testi.h"
#include "platform/io/paths.h"

namespace zt {

ZT_REGISTER_FORM(TPIVOTQUERY);

namespace {

const QString formato_numeri = ",0.00";

} // namespace

void TPIVOTQUERY::FormCreate() {
    TBASE::FormCreate();
    set_caption("PIVOTQUERY Gestione griglia pivot per analisi OLAP");
    popup_griglia.add_item("esportazione dati in formato Excel / Open Office", [this] { esporta("xls"); });
    popup_griglia.add_item("esportazione dati in formato HTML", [this] { esporta("html"); });
    popup_griglia.add_item("esportazione dati in formato XML", [this] { esporta("xml"); });
    popup_griglia.add_item("esportazione dati in formato TXT", [this] { esporta("txt"); });
    popup_griglia.add_separator();
    popup_griglia.add_item(
        "salva impostazione", [this] { salva_impostazione(); }, "save");
    popup_griglia.add_item(
        "carica impostazione", [this] { carica_impostazione(); }, "folder2-open");
    v_griglia.set_popup_menu(&popup_griglia);
    set_layout(Column{Grow(v_griglia), statusbar});
    set_window_size(1000, 640);
}

void TPIVOTQUERY::FormShow() {
    TBASE::FormShow();
    set_caption(caption() + "   " + codice.text());
    set_maximized(true);
    if (!query_staquery)
        return;
    query.set_connection(query_staquery->connection());
    query.set_sql(query_staquery->sql());
    for (int posizione = 0; posizione < query_staquery->param_names().size(); ++posizione)
        query.param(posizione) = query_staquery->param(posizione);
    query.open();
    crea_campi();
    v_griglia.set_dataset(&query);
    v_griglia.set_focus();
}

void TPIVOTQUERY::crea_campi() {
    grid::PivotLayout impostazione;
    for (const sql::Column& colonna : query.columns())
        impostazione.fields.push_back({.name = "v_griglia_" + QString(colonna.name).remove(' '),
                                       .field = colonna.name,
                                       .caption = didascalia_campo(colonna.name),
                                       .format = colonna.is_numeric() ? formato_numeri : QString()});
    impostazione.fields.push_back(
        {.name = "v_griglia_conta", .caption = "numero record", .area = grid::PivotArea::data});
    v_griglia.set_layout(std::move(impostazione));
}

void TPIVOTQUERY::FormKeyDown(ui::Key& key) {
    TBASE::FormKeyDown(key);
    chiudi_con_esc(key);
}

QString TPIVOTQUERY::nome_impostazione() const {
    QString nome = codice.text() + "_";
    for (const QChar carattere : {u'/', u'.', u'\\'})
        nome.replace(carattere, '_');
    return nome;
}

void TPIVOTQUERY::salva_impostazione() {
    const QString file =
        ui::choose_file_to_save({.path = io::join_path(sessione.cartella_documenti_ditta, nome_impostazione()),
                                 .filter = "file INI (" + nome_impostazione() + "*.ini)",
                                 .default_suffix = "ini"});
    if (file.isEmpty())
        return;
    v_griglia.save_layout(file);
    statusbar.set_text(0, "scritto il file " + file);
}

void TPIVOTQUERY::carica_impostazione() {
    const QString file =
        ui::choose_file_to_open({.path = io::join_path(sessione.cartella_documenti_ditta, nome_impostazione()),
                                 .filter = "file INI (" + nome_impostazione() + "*.ini);;file INI (*.ini)"});
    if (!file.isEmpty())
        v_griglia.restore_layout(file);
}

void TPIVOTQUERY::esporta(const QString& estensione) {
    QString file;
    try {
        file = esporta_in_formato(codice.text(), estensione, [this, &estensione](const QString& scelto) {
            v_griglia.export_to(scelto, estensione);
        });
    } catch (const Error& errore) {
        messaggio(msg::avviso, "si è verificato il seguente problema:\r\n\r\n" + errore.message());
        return;
    }
    if (!file.isEmpty())
        statusbar.set_text(0, "scritto il file " + file);
}

} // namespace zt
