#include "production/GGDIFFORDP.h"

#include "core/messaggi.h"
#include "core/numeri.h"
#include "core/programmi.h"

namespace zt {
namespace {

/// The server's refusal of a subquery that finds more than one row.
constexpr int piu_righe_nella_sottoquery = 1242;

/// The linked supplier-order rows whose component row is gone or differs in article or quantity; the component's
/// quantity is shown only when the article is the same. Nothing while the order has no component row.
const char* const differenze = R"(
    select oar.progressivo, oar.riga, oar.art_codice,
        concat(trim(oar.descrizione1), ' ', oar.descrizione2) art_descrizione, oar.quantita quantita_ordinata,
        oar.situazione, oat.stampato,
        if(opr.art_codice = oar.art_codice and opr.quantita <> oar.quantita, opr.quantita, null) quantita_fabbisogno
    from oar join oat on oat.progressivo = oar.progressivo
    join art on art.codice = oar.art_codice
    left join opr on opr.progressivo = oar.ovr_progressivo and opr.riga = oar.ovr_riga
    where oar.ovr_tipo = 'produzione' and oar.ovr_progressivo = :progressivo
        and exists(select 1 from opr componenti where componenti.progressivo = :progressivo)
        and (opr.id is null or opr.art_codice <> oar.art_codice or opr.quantita <> oar.quantita)
    order by oar.art_codice, oar.progressivo, oar.riga)";

} // namespace

bool riallinea_ordini_acquisto(sql::Connection& arcdit, int progressivo) {
    bool riallineati = true;
    try {
        arcdit.execute("update oar set ovr_riga = coalesce((select opr.riga from opr where opr.progressivo ="
                       " :progressivo and opr.art_codice = oar.art_codice), 0)"
                       " where oar.ovr_tipo = 'produzione' and oar.ovr_progressivo = :progressivo",
                       progressivo);
    } catch (const sql::ServerError& errore) {
        if (errore.number() != piu_righe_nella_sottoquery)
            throw;
        riallineati = false;
    }
    arcdit.execute("update oar set ovr_tipo = '', ovr_progressivo = 0 where ovr_tipo = 'produzione' and"
                   " ovr_progressivo = :progressivo and ovr_riga = 0",
                   progressivo);
    return riallineati;
}

ZT_REGISTER_FORM(TDIFFORDP);

void TDIFFORDP::FormCreate() {
    query.set_sql(differenze);
    TFORMBASE::FormCreate();
    set_caption("DIFFORDP  Analisi differenze articoli ordinati da ordine produzione");
    const QString quantita = formato_numero_vuoto(sessione.decimali_max_quantita);
    v_griglia.set_columns({{.field = "art_codice", .title = "articolo", .width = 16},
                           {.field = "art_descrizione", .title = "descrizione", .width = 34},
                           {.field = "quantita_ordinata", .title = "ordinato", .width = 10, .format = quantita},
                           {.field = "quantita_fabbisogno", .title = "fabbisogno", .width = 10, .format = quantita},
                           {.field = "situazione", .title = "situazione", .width = 14},
                           {.field = "stampato", .title = "stampato", .width = 9}});
    v_griglia.set_read_only(true);
    corpo.set_layout(v_griglia);
    set_window_size(900, 420);
}

void TDIFFORDP::FormShow() {
    if (progressivo == 0)
        progressivo = codice.integer();
    TFORMBASE::FormShow();
    if (!riallinea_ordini_acquisto(ARC.arcdit, progressivo))
        messaggio(msg::avviso, "aggiornamento automatico non possibile perché lo stesso componente\r\n"
                               "è stato assegnato a più righe ordini fornitori\r\n\r\n"
                               "eseguire l'operazione manualmente");
    if (!elenca_differenze()) {
        Close();
        return;
    }
    v_griglia.set_focus();
}

bool TDIFFORDP::elenca_differenze() {
    query.open(progressivo);
    return !query.empty();
}

void TDIFFORDP::FormKeyDown(ui::Key& key) {
    TFORMBASE::FormKeyDown(key);
    if (!v_griglia.focused() || key.modifiers() != Qt::NoModifier)
        return;
    if (key.take(Qt::Key_Return))
        apri_ordine();
    else if (key.take(Qt::Key_Escape))
        Close();
}

/// The supplier order opens on the row, which it finds as the 30th passed value; the list follows what was changed.
void TDIFFORDP::apri_ordine() {
    if (!query.is_open() || query.empty())
        return;
    sessione.valori_passati[29] = query["riga"].integer();
    esegui_programma("GESORDA", query["progressivo"].integer(), true);
    if (!elenca_differenze())
        Close();
}

} // namespace zt
