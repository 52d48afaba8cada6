#include "production/GGSTOMOVORDP.h"

#include "core/messaggi.h"
#include "core/numeri.h"
#include "core/transazioni.h"
#include "production/trasferimento_materie.h"

namespace zt {

ZT_REGISTER_FORM(TSTOMOVORDP);

TSTOMOVORDP::TSTOMOVORDP()
    : v_griglia(add<trzdbgrid_zt>("v_griglia", {.hint = "movimenti di trasferimento dell'ordine nell'esercizio",
                                                .dataset = &query,
                                                .on_double_click = [this] { v_storna_rigaClick(); }})) {}

void TSTOMOVORDP::FormCreate() {
    query.set_sql("select mmt.*, tmo.descrizione tmo_descrizione, tma.descrizione tma_descrizione,"
                  " collegato.descrizione tma_descrizione_collegato from mmt"
                  " left join tmo on tmo.codice = mmt.tmo_codice"
                  " left join tma on tma.codice = mmt.tma_codice"
                  " left join tma collegato on collegato.codice = mmt.tma_codice_collegato"
                  " where mmt.documento_origine = :documento_origine and mmt.doc_progressivo_origine = :progressivo"
                  " and mmt.ese_codice = :ese_codice order by mmt.data_registrazione, mmt.progressivo");
    TFORMBASE::FormCreate();
    set_caption("STOMOVORDP Selezione movimento di magazzino da stornare");
    v_griglia.set_columns({{.field = "data_registrazione", .title = "data"},
                           {.field = "progressivo", .title = "movimento", .width = 9},
                           {.field = "tmo_codice", .title = "causale", .width = 7},
                           {.field = "tmo_descrizione", .title = "descrizione causale", .width = 24},
                           {.field = "tma_codice", .title = "da deposito", .width = 7},
                           {.field = "tma_descrizione", .title = "descrizione", .width = 17},
                           {.field = "tma_codice_collegato", .title = "a deposito", .width = 7},
                           {.field = "tma_descrizione_collegato", .title = "descrizione", .width = 17}});
    corpo.set_layout(Column{v_griglia, Row{Stretch{}, v_storna_riga, v_storna_tutto, v_esci}});
    set_window_size(1000, 420);
}

void TSTOMOVORDP::FormShow() {
    TFORMBASE::FormShow();
    if (progressivo == 0)
        progressivo = codice.integer();
    if (sessione.esercizio_chiuso_magazzino) {
        messaggio(msg::avviso, "l'esercizio è stato dichiarato chiuso\r\nnon si possono stornare movimenti");
        Close();
        return;
    }
    if (!carica_movimenti()) {
        messaggio(msg::avviso, "non ci sono movimenti da stornare");
        Close();
        return;
    }
    v_griglia.set_focus();
}

bool TSTOMOVORDP::carica_movimenti() {
    query.open(origine_trasferimento, progressivo, sessione.esercizio_corrente);
    v_storna_tutto.set_enabled(query.record_count() > 1);
    return !query.empty();
}

namespace {

/// What a committed reversal took back: "stornato il trasferimento del movimento di magazzino n. 7 con il suo carico
/// collegato", or the same of several movements.
QString testo_stornati(const std::vector<int>& movimenti) {
    if (movimenti.size() == 1)
        return QString("stornato il trasferimento del movimento di magazzino n. %1 con il suo carico collegato")
            .arg(movimenti.front());
    QStringList numeri;
    for (const int movimento : movimenti)
        numeri << QString::number(movimento);
    return "stornati i trasferimenti dei movimenti di magazzino n. " + numeri.join(", ") +
           " con i loro carichi collegati";
}

} // namespace

/// Takes back the transfers in one transaction and, once it is committed, says which.
bool TSTOMOVORDP::storna(const std::vector<int>& movimenti) {
    const bool stornati = esegui_in_transazione([&] {
        for (const int movimento : movimenti)
            storna_trasferimento(ARC.arcdit, movimento);
    });
    if (stornati)
        messaggio(msg::informazione, testo_stornati(movimenti));
    return stornati;
}

void TSTOMOVORDP::v_storna_rigaClick() {
    if (!query.is_open() || query.empty())
        return;
    storna({query["progressivo"].integer()});
    if (!carica_movimenti())
        Close();
}

void TSTOMOVORDP::v_storna_tuttoClick() {
    if (!query.is_open() || query.empty())
        return;
    std::vector<int> movimenti;
    for (const sql::Record& riga : query)
        movimenti.push_back(riga["progressivo"].integer());
    storna(movimenti);
    Close();
}

} // namespace zt
