#include "production/GGEVAORDPINT.h"

#include "core/controlli.h"
#include "core/numeri.h"
#include "platform/base/scoped.h"

namespace zt {

ZT_REGISTER_FORM(TEVAORDPINT);

namespace {

const QColor rosso(0xE5, 0x39, 0x35);

} // namespace

bool modifica_quantita_materie_prime(std::vector<materia_prima>& materie_prime) {
    const auto dialogo = ui::create<TEVAORDPINT>();
    if (!dialogo->esegui_form)
        return false;
    dialogo->materie_prime = materie_prime;
    dialogo->ShowModal();
    materie_prime = dialogo->materie_prime;
    return true;
}

TEVAORDPINT::TEVAORDPINT()
    : righe({{"art_codice_finito", sql::FieldKind::text, 50},
             {"art_codice", sql::FieldKind::text, 50},
             {"art_descrizione", sql::FieldKind::text, 81},
             {"quantita_calcolata", sql::FieldKind::number},
             {"quantita", sql::FieldKind::number},
             {"quantita_evasa", sql::FieldKind::number},
             {"tma_codice", sql::FieldKind::text, 4},
             {"progressivo", sql::FieldKind::integer},
             {"riga", sql::FieldKind::integer},
             {"ignora_articoli_produzione", sql::FieldKind::text, 2}}),
      v_griglia(add<trzdbgrid_zt>("v_griglia",
                                  {.hint = "quantità da scaricare di ogni componente [Ctrl+Invio=conferma]",
                                   .dataset = &righe,
                                   .rows = 14,
                                   .row_select = false,
                                   .read_only = false,
                                   .on_key_down = [this](ui::Key& key) { v_grigliaKeyDown(key); },
                                   .on_draw_cell = [this](ui::GridCell& cella) { v_grigliaDrawCell(cella); }})) {}

void TEVAORDPINT::FormCreate() {
    TFORMBASE::FormCreate();
    const QString formato = formato_numero_vuoto(sessione.decimali_max_quantita);
    v_griglia.set_columns(
        {{.field = "art_codice_finito", .title = "articolo finito", .width = 10, .read_only = true},
         {.field = "art_codice", .title = "componente", .width = 10, .read_only = true},
         {.field = "art_descrizione", .title = "descrizione", .width = 16, .read_only = true},
         {.field = "quantita_calcolata",
          .title = "quantità calcolata",
          .width = 12,
          .format = formato,
          .read_only = true},
         {.field = "quantita", .title = "quantità", .width = 12, .format = formato},
         {.field = "quantita_evasa", .title = "quantità evasa", .width = 12, .format = formato, .read_only = true},
         {.field = "tma_codice", .title = "deposito", .width = 6, .read_only = true},
         {.field = "progressivo", .title = "ordine", .width = 6, .read_only = true},
         {.field = "riga", .width = 5, .read_only = true},
         {.field = "ignora_articoli_produzione", .title = "ignora produz.", .width = 6, .read_only = true}});
    v_griglia.on_column_change.connect([this] { v_grigliaColumnChange(); });
    righe.before_insert.connect([this] {
        if (!inserisci)
            throw Abort{};
    });
    righe.before_delete.connect([] { throw Abort{}; });
    righe.field_changed.connect([this](int colonna) { controlla_quantita(colonna); });
    corpo.set_layout(Column{v_griglia, Row{Stretch{}, v_conferma}});
    set_window_size(1000, 460);
}

void TEVAORDPINT::FormShow() {
    TFORMBASE::FormShow();
    {
        const ScopedValue riempimento(inserisci, true);
        righe.clear();
        for (const materia_prima& riga : materie_prime)
            righe.add({riga.art_codice_finito, riga.art_codice, riga.art_descrizione, riga.quantita_calcolata,
                       riga.quantita, riga.quantita_evasa, riga.tma_codice, riga.progressivo, riga.riga,
                       riga.ignora_articoli_produzione});
    }
    righe.first();
    v_griglia.set_selected_column(colonna_quantita());
    v_griglia.set_focus();
}

void TEVAORDPINT::FormKeyDown(ui::Key& key) {
    TFORMBASE::FormKeyDown(key);
    if (key.take(Qt::Key_Return, ui::Ctrl))
        setta_fuoco(v_conferma);
}

bool TEVAORDPINT::FormCloseQuery() {
    righe.store_input();
    righe.post();
    // The grid is neither sorted nor filtered: its rows are those of `materie_prime`, in their order.
    for (int indice = 0; indice < righe.record_count(); ++indice)
        materie_prime[indice].quantita = righe.row(indice)["quantita"].number();
    return TFORMBASE::FormCloseQuery();
}

void TEVAORDPINT::v_grigliaColumnChange() {
    if (v_griglia.selected_column() < colonna_quantita())
        v_griglia.set_selected_column(colonna_quantita());
}

void TEVAORDPINT::v_grigliaKeyDown(ui::Key& key) {
    const bool avanti = key.is(Qt::Key_Tab);
    if (!avanti && !key.is(Qt::Key_Tab, ui::Shift))
        return;
    const int colonna = v_griglia.selected_column() + (avanti ? 1 : -1);
    const int ultima = v_griglia.column_count() - 1;
    const int riga = righe.position() + (colonna > ultima ? 1 : colonna < colonna_quantita() ? -1 : 0);
    // Past the first and the last cell Tab leaves the grid as anywhere else.
    if (riga < 0 || riga >= righe.record_count())
        return;
    key.consume();
    righe.store_input();
    righe.move_to(riga);
    v_griglia.set_selected_column(colonna > ultima               ? colonna_quantita()
                                  : colonna < colonna_quantita() ? ultima
                                                                 : colonna);
}

void TEVAORDPINT::v_grigliaDrawCell(ui::GridCell& cella) {
    if (cella.column.field == "ignora_articoli_produzione" &&
        cella.record["ignora_articoli_produzione"].text() == "si") {
        cella.color = rosso;
        cella.text_color = Qt::black;
    }
}

void TEVAORDPINT::controlla_quantita(int colonna) {
    if (colonna != righe.column_index("quantita") || righe["quantita"].number() >= 0)
        return;
    messaggio(msg::errore, "la quantità da scaricare non può essere negativa");
    righe.cancel();
}

} // namespace zt
