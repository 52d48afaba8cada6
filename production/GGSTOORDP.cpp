#include "production/GGSTOORDP.h"

#include "core/arc.h"
#include "core/messaggi.h"
#include "core/numeri.h"
#include "core/sessione.h"
#include "core/transazioni.h"
#include "platform/base/number.h"
#include "production/storno_evasione.h"

namespace zt {

ZT_REGISTER_FORM(TSTOORDP);

namespace {

QString quantita_testo(double quantita) {
    return number_text(quantita);
}

/// What the confirmation will reverse, in the user's words.
QString da_stornare(const std::vector<evasione_registrata>& evasioni, int mmt_progressivo) {
    if (evasioni.empty())
        return "l'ordine non ha evasioni da stornare";
    if (mmt_progressivo != 0) {
        for (const evasione_registrata& evasione : evasioni)
            if (evasione.mmt_carico == mmt_progressivo)
                return "verrà stornata l'evasione del " + evasione.data_registrazione.text() + ", quantità " +
                       quantita_testo(evasione.quantita) + ": il movimento di carico " +
                       QString::number(evasione.mmt_carico) +
                       (evasione.mmt_scarico != 0
                            ? " e il movimento di scarico dei componenti " + QString::number(evasione.mmt_scarico) +
                                  ",\rcon i loro lotti, ubicazioni e commesse; i lotti approntati tornano all'ordine"
                            : ",\rcon i suoi lotti, ubicazioni e commesse");
        return "il movimento " + QString::number(mmt_progressivo) + " non è un carico di produzione dell'ordine";
    }
    double totale = 0;
    for (const evasione_registrata& evasione : evasioni)
        totale += evasione.quantita;
    return "verrà stornata tutta la produzione dell'ordine: " + QString::number(evasioni.size()) +
           (evasioni.size() == 1 ? " evasione" : " evasioni") + " per una quantità di " + quantita_testo(totale) +
           ", dall'ultima alla prima,\rcon i loro movimenti di carico e di scarico, lotti, ubicazioni e"
           " commesse; i lotti approntati tornano all'ordine";
}

} // namespace

void TSTOORDP::FormCreate() {
    TBASE::FormCreate();
    set_caption("STOORDP  Storno evasione ordine di produzione");
    pannello_ordine.set_layout(Table{Row{v_numero_documento, v_data_documento, v_situazione},
                                     Row{v_art_codice, v_art_descrizione}, Row{v_quantita, v_quantita_evasa}});
    set_layout(Column{pannello_ordine, v_testo, Stretch{}, Row{Stretch{}, v_conferma, v_esci}});
    set_window_size(760, 300);
}

void TSTOORDP::FormShow() {
    progressivo = codice.integer();
    mmt_progressivo = sessione.valori_passati[1].integer();
    stornate = 0;
    TBASE::FormShow();

    const auto opt = ARC.arcdit.select(
        "select opt.numero_documento, opt.data_documento, opt.situazione, opt.art_codice, opt.quantita,"
        " opt.quantita_evasa, concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione"
        " from opt left join art on art.codice = opt.art_codice where opt.progressivo = :progressivo",
        progressivo);
    v_numero_documento.set_text(number_text(opt["numero_documento"].number(), 0));
    v_data_documento.set_text(opt["data_documento"].date().text());
    v_situazione.set_text(opt["situazione"].text());
    v_art_codice.set_text(opt["art_codice"].text());
    v_art_descrizione.set_text(opt["art_descrizione"].text());
    v_quantita.set_text(quantita_testo(opt["quantita"].number()));
    v_quantita_evasa.set_text(quantita_testo(opt["quantita_evasa"].number()));

    const std::vector<evasione_registrata> evasioni =
        opt.empty() ? std::vector<evasione_registrata>{} : evasioni_ordine(progressivo);
    v_testo.set_caption(opt.empty() ? "l'ordine di produzione " + QString::number(progressivo) + " non esiste"
                                    : da_stornare(evasioni, mmt_progressivo));
    evasioni_lette = static_cast<int>(evasioni.size());
    v_conferma.set_enabled(!evasioni.empty());
    (evasioni.empty() ? v_esci : v_conferma).set_focus();
}

void TSTOORDP::FormKeyDown(ui::Key& key) {
    TBASE::FormKeyDown(key);
    if (key.take(Qt::Key_Return, ui::Ctrl) && v_conferma.can_focus())
        v_conferma.set_focus();
    chiudi_con_esc(key);
}

void TSTOORDP::v_confermaClick() {
    int quante = 0;
    // "tutta la produzione" is what the user read: a fulfilment that another user has added since is not reversed
    // unseen.
    const bool stornato = esegui_in_transazione([&] {
        quante = storna_evasione(progressivo, mmt_progressivo);
        if (mmt_progressivo == 0 && quante != evasioni_lette)
            throw Error("l'ordine è stato evaso o stornato da un altro utente dopo la lettura: le evasioni sono ora " +
                        QString::number(quante) + "\ruscire e ripetere lo storno");
    });
    if (!stornato)
        return;
    stornate = quante;
    messaggio(msg::informazione, quante == 1
                                     ? QString("è stata stornata l'evasione dell'ordine")
                                     : "sono state stornate " + QString::number(quante) + " evasioni dell'ordine");
    Close();
}

} // namespace zt
