#include "framework/GGPARSEL.h"

#include <QRegularExpression>

namespace zt {
namespace {

/// The sets that a user may pick.
QString insiemi_visibili() {
    return " from " + ARC.tabella_riservata("parsel") +
           " where prg_codice = :prg_codice"
           " and (utn_codice = :utn_codice or (utn_codice <> :utn_codice and privato = 'no'))";
}

/// Asks under which name, and for whom, a set is saved.
class TNOMEPARSEL : public TDIALOGO {
public:
    trzedit_zt& v_descrizione = add<trzedit_zt>("v_descrizione", {.label = "nome", .width = 40, .max_length = 40});
    ui::CheckBox& v_privato = add<ui::CheckBox>(
        "v_privato", {.caption = "privato", .hint = "gli altri utenti non vedono questi parametri", .checked = true});

private:
    void FormCreate() override {
        TDIALOGO::FormCreate();
        imposta_dialogo("Memorizzazione parametri di elaborazione", Column{v_descrizione, v_privato});
    }

    void v_confermaClick() override {
        if (v_descrizione.text().isEmpty())
            rifiuta(v_descrizione, "indicare un nome per i parametri");
        TDIALOGO::v_confermaClick();
    }
};

std::optional<QString> valore_memorizzato(const ui::Field& campo) {
    if (const auto* combo = dynamic_cast<const trzcombobox_zt*>(&campo)) {
        QString voci;
        for (const QString& voce : combo->items())
            voci += voce + "\r\n";
        return voci + "|" + combo->text();
    }
    if (dynamic_cast<const trzedit_zt*>(&campo) || dynamic_cast<const ui::CheckBox*>(&campo))
        return campo.value().text();
    return std::nullopt;
}

void assegna_valore(ui::Field& campo, const QString& valore) {
    if (auto* combo = dynamic_cast<trzcombobox_zt*>(&campo)) {
        // An item may hold a "|" of its own: the separator is the one after the last line break.
        const qsizetype separatore = valore.indexOf('|', std::max<qsizetype>(valore.lastIndexOf("\r\n"), 0));
        QStringList voci = valore.left(separatore).split("\r\n");
        if (voci.last().isEmpty())
            voci.removeLast();
        combo->set_items(voci);
        combo->set_text(valore.mid(separatore + 1).trimmed());
        combo->on_change();
    } else if (auto* casella = dynamic_cast<ui::CheckBox*>(&campo)) {
        casella->set_checked(valore == "si");
    } else if (dynamic_cast<trzedit_zt*>(&campo)) {
        campo.set_text(valore);
    }
}

} // namespace

QString leggi_campi_valori(const ui::Form& form) {
    QString campi_valori;
    for (const ui::Field* campo : form.components<ui::Field>())
        if (const auto valore = valore_memorizzato(*campo))
            campi_valori += campo->name() + "=" + *valore + ";";
    return campi_valori;
}

void assegna_campi_valori(const QString& campi_valori, ui::Container& contenitore) {
    // A value may hold a ";": only one that is followed by the next name, or by nothing, ends it.
    static const QRegularExpression coppia(R"((\w+)=(.*?);(?=\w+=|\z))",
                                           QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpressionMatch& trovata : coppia.globalMatch(campi_valori)) {
        auto* campo = contenitore.form().find<ui::Field>(trovata.captured(1));
        if (campo && campo->is_within(contenitore) && !campo->dataset())
            assegna_valore(*campo, trovata.captured(2));
    }
}

TPARSEL::TPARSEL(QString utente, const QString& prg_codice)
    : utn_codice(std::move(utente)),
      parsel(ARC.arc.select("select *" + insiemi_visibili() + " order by descrizione, utn_codice", prg_codice,
                            utn_codice)) {}

bool TPARSEL::esiste(const QString& utente, const QString& prg_codice) {
    return ARC.arc.exists("select id" + insiemi_visibili() + " limit 1", prg_codice, utente);
}

void TPARSEL::memorizza(const QString& utente, const QString& prg_codice, const ui::Form& form) {
    const auto nome = ui::create<TNOMEPARSEL>();
    nome->ShowModal();
    if (!nome->confermato)
        return;

    const QString descrizione = nome->v_descrizione.text();
    const Variant esistente = ARC.arc.value("select id from " + ARC.tabella_riservata("parsel") +
                                                " where prg_codice = :prg_codice and utn_codice = :utn_codice "
                                                "and descrizione = :nome",
                                            prg_codice, utente, descrizione);
    if (!esistente.is_null() && messaggio(msg::domanda_no, "i parametri [" + descrizione +
                                                               "] esistono già\rli si vuole sostituire?") != msg::si)
        return;
    const sql::Values insieme{{"prg_codice", prg_codice},
                              {"utn_codice", utente},
                              {"descrizione", descrizione},
                              {"privato", nome->v_privato.value()},
                              {"campi_valori", leggi_campi_valori(form)}};
    const sql::WriteTarget tabella = ARC.scrittura_riservata("parsel");
    if (esistente.is_null() || !tabella.update_row(ARC.arc, esistente, insieme))
        tabella.insert_row(ARC.arc, insieme);
}

bool TPARSEL::assegna(const QString& utente, const QString& prg_codice, ui::Form& form, bool automatico) {
    const auto elenco = ui::create<TPARSEL>(utente, prg_codice);
    if (!automatico || elenco->parsel.record_count() != 1) {
        elenco->ShowModal();
        if (!elenco->confermato)
            return false;
    }
    auto* parametri = form.find<ui::Container>("pannello_parametri");
    assegna_campi_valori(elenco->parsel["campi_valori"].text(), parametri ? *parametri : form.content());
    return true;
}

void TPARSEL::FormCreate() {
    TSCELTA::FormCreate();
    v_lista.set_hint(v_lista.hint() + " [Canc=cancella]");
    imposta_scelta("Parametri di elaborazione memorizzati", parsel,
                   {{.field = "descrizione", .title = "nome", .width = 40},
                    {.field = "utn_codice", .title = "utente", .width = 10},
                    {.field = "privato", .width = 8}});
}

void TPARSEL::FormKeyDown(ui::Key& key) {
    TSCELTA::FormKeyDown(key);
    if (!parsel.empty() && key.take(Qt::Key_Delete))
        cancella();
}

void TPARSEL::cancella() {
    if (parsel["utn_codice"] != utn_codice)
        messaggio(msg::errore, "si possono cancellare solo i propri parametri");
    else if (messaggio(msg::conferma_cancellazione, parsel["descrizione"].text()) == msg::si) {
        ARC.scrittura_riservata("parsel").delete_row(ARC.arc, parsel["id"]);
        parsel.refresh();
    }
}

} // namespace zt
