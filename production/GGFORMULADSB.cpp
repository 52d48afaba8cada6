#include "production/GGFORMULADSB.h"

#include <algorithm>

namespace zt {
namespace {

/// A value that the evaluator reads as a number, once the binding has turned "," into ".".
bool valore_numerico(const QString& valore) {
    return std::all_of(valore.begin(), valore.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u',' || c == u'.';
    });
}

} // namespace

TFORMULADSB::TFORMULADSB(sql::Connection& connessione)
    : arv(connessione, "select variabile, descrizione from arv where art_codice = :art_codice "
                       "order by descrizione, variabile") {}

void TFORMULADSB::FormCreate() {
    TDIALOGO::FormCreate();
    v_conferma.set_hint("conferma l'elaborazione");
    imposta_dialogo("Assegna variabili per formula in distinta base", Column{v_formula, v_griglia_righe});
}

void TFORMULADSB::FormShow() {
    TDIALOGO::FormShow();
    v_formula.set_text(formula);
    arv.open(art_codice);
    v_formula.set_read_only(visualizza);
    v_formula.set_tab_stop(!visualizza);
}

void TFORMULADSB::v_formulaEnter() {
    if (visualizza || !v_formula.text().isEmpty() || arv.empty())
        return;
    QString proposta;
    for (arv.first(); !arv.eof(); arv.next())
        proposta += arv["variabile"].text() + "= ;";
    arv.first();
    v_formula.set_text(proposta);
    v_formula.set_caret(static_cast<int>(proposta.indexOf(u';')));
}

void TFORMULADSB::v_formulaKeyDown(ui::Key& key) {
    if (!key.take(Qt::Key_Return))
        return;
    // The character after the caret is passed over, so that from one value's place Enter reaches the next.
    const qsizetype prossimo = v_formula.text().indexOf(u';', v_formula.caret() + 1);
    if (prossimo >= 0)
        v_formula.set_caret(static_cast<int>(prossimo));
}

void TFORMULADSB::v_confermaClick() {
    const QString testo = v_formula.text();
    bool errore = false;
    if (!testo.isEmpty() && !testo.endsWith(u';')) {
        messaggio(msg::errore, R"(la formula deve terminare con il carattere ";" (punto e virgola))");
        errore = true;
    } else {
        qsizetype inizio = 0;
        for (qsizetype fine = testo.indexOf(u';'); fine >= 0; inizio = fine + 1, fine = testo.indexOf(u';', inizio)) {
            const QString assegnazione = testo.mid(inizio, fine + 1 - inizio);
            const qsizetype uguale = assegnazione.indexOf(u'=');
            const QString valore = uguale < 0 ? assegnazione.chopped(1) : assegnazione.mid(uguale + 1).chopped(1);
            if (!valore_numerico(valore.trimmed())) {
                messaggio(msg::errore, "valore assegnato all'espressione " + assegnazione + " non corretto");
                errore = true;
            }
        }
    }
    if (errore) {
        v_formula.set_focus();
        return;
    }
    formula = testo;
    TDIALOGO::v_confermaClick();
}

std::optional<QString> chiedi_formula_distinta(sql::Connection& connessione, const QString& art_codice,
                                               const QString& formula, bool formula_visualizza) {
    const auto dialogo = ui::create<TFORMULADSB>(connessione);
    dialogo->art_codice = art_codice;
    dialogo->formula = formula;
    dialogo->visualizza = formula_visualizza;
    dialogo->ShowModal();
    if (!dialogo->confermato)
        return std::nullopt;
    return dialogo->formula;
}

} // namespace zt
