#include "lookup/GGSCEARC.h"

#include <QRegularExpression>

namespace zt {

void TSCEARC::FormCreate() {
    TDIALOGO::FormCreate();
    gruppo_disponibili.set_layout(Column{ListBoxCampi, v_campo_ordinamento_secondario});
    gruppo_utilizzati.set_layout(Column{ListBoxGriglia, v_descrizione_campo});
    imposta_dialogo("SCEARC : Seleziona campi da visualizzare",
                    Row{gruppo_disponibili,
                        Column{Stretch{}, BtnCampi, BtnCampiTutti, BtnGriglia, BtnGrigliaTutti, Stretch{}},
                        gruppo_utilizzati});
    set_window_size(920, 540);

    for (trzedit_zt* campo : {&v_campo_ordinamento_secondario, &v_descrizione_campo})
        campo->on_key_press.connect([](QChar& carattere) { carattere = carattere.toLower(); });
    ListBoxCampi.on_enter.connect([this] { abilita_bottoni(true); });
    ListBoxGriglia.on_enter.connect([this] { abilita_bottoni(false); });
    ListBoxCampi.enable_drag_and_drop();
    ListBoxGriglia.enable_drag_and_drop();
    ListBoxCampi.on_drop.connect([this](ui::ListBox& origine, int) {
        if (&origine == &ListBoxGriglia)
            togli_selezionato();
    });
    ListBoxGriglia.on_drop.connect([this](ui::ListBox& origine, int indice) {
        if (&origine == &ListBoxCampi)
            aggiungi_selezionato();
        else
            sposta_selezionato(indice < 0 ? ListBoxGriglia.count() - 1 : indice);
    });
}

void TSCEARC::FormShow() {
    TDIALOGO::FormShow();
    ListBoxCampi.set_items(lista_campi);
    ListBoxGriglia.set_items(colonne.lista_campi_fisici);
    v_campo_ordinamento_secondario.set_text(campo_ordinamento_secondario);
    seleziona_colonna(0);
    if (lista_campi.isEmpty())
        ListBoxGriglia.set_focus();
    else
        ListBoxCampi.set_index(0);
}

void TSCEARC::abilita_bottoni(bool su_disponibili) {
    BtnCampi.set_enabled(su_disponibili);
    BtnCampiTutti.set_enabled(su_disponibili);
    BtnGriglia.set_enabled(!su_disponibili);
    BtnGrigliaTutti.set_enabled(!su_disponibili);
}

void TSCEARC::seleziona_colonna(int indice) {
    ListBoxGriglia.set_index(indice);
    v_descrizione_campo.set_text(colonne.lista_campi_logici.value(indice));
}

void TSCEARC::aggiungi(int indice, bool abbrevia) {
    const QString campo = ListBoxCampi.items().at(indice);
    const QString didascalia = campo.section('.', 0, 0) + '_' + campo.section('.', 1).trimmed() + "_aggiunto";
    colonne.lista_campi_fisici << campo;
    colonne.lista_campi_logici << (abbrevia ? didascalia.left(lunghezza_didascalia) : didascalia);
    colonne.lista_larghezza_colonne << larghezza_predefinita;
    // Two long names may be cut to the same caption, which would leave one column unreadable.
    if (colonne.lista_campi_logici.count(colonne.lista_campi_logici.back()) > 1)
        colonne.lista_campi_logici.back() = didascalia;

    ListBoxCampi.remove_item(indice);
    ListBoxCampi.set_index(ListBoxCampi.count() > 0 ? 0 : -1);
    ListBoxGriglia.add_item(campo);
    seleziona_colonna(ListBoxGriglia.count() - 1);
}

void TSCEARC::aggiungi_selezionato() {
    if (ListBoxCampi.index() >= 0)
        aggiungi(ListBoxCampi.index(), true);
}

void TSCEARC::aggiungi_tutti() {
    while (ListBoxCampi.count() > 0)
        aggiungi(0, false);
}

void TSCEARC::togli(int indice) {
    ListBoxCampi.add_item(colonne.lista_campi_fisici.takeAt(indice));
    colonne.lista_campi_logici.removeAt(indice);
    colonne.lista_larghezza_colonne.removeAt(indice);
    ListBoxGriglia.remove_item(indice);
    seleziona_colonna(std::min(indice, ListBoxGriglia.count() - 1));
    ListBoxCampi.set_index(0);
    ListBoxCampi.set_focus();
}

void TSCEARC::togli_selezionato() {
    if (ListBoxGriglia.count() > 1 && ListBoxGriglia.index() >= 0)
        togli(ListBoxGriglia.index());
}

void TSCEARC::togli_tutti() {
    while (ListBoxGriglia.count() > 1)
        togli(0);
}

void TSCEARC::sposta_selezionato(int destinazione) {
    const int origine = ListBoxGriglia.index();
    if (origine < 0)
        return;
    colonne.lista_campi_fisici.move(origine, destinazione);
    colonne.lista_campi_logici.move(origine, destinazione);
    colonne.lista_larghezza_colonne.move(origine, destinazione);
    ListBoxGriglia.set_items(colonne.lista_campi_fisici);
    seleziona_colonna(destinazione);
}

void TSCEARC::v_descrizione_campoExit() {
    // A caption becomes part of the lookup's statement and of its stored definition.
    static const QRegularExpression non_ammessa(R"(["\\,]|from )");
    const QString didascalia = v_descrizione_campo.text().trimmed().toLower();
    const int indice = ListBoxGriglia.index();
    if (indice < 0 || didascalia == colonne.lista_campi_logici[indice])
        return;
    if (didascalia.isEmpty() || didascalia.contains(non_ammessa))
        throw Abort{};
    if (colonne.lista_campi_logici.contains(didascalia))
        rifiuta(v_descrizione_campo, "la descrizione è già stata definita per un altro campo della tabella");
    colonne.lista_campi_logici[indice] = didascalia;
}

void TSCEARC::v_campo_ordinamento_secondarioExit() {
    const QString campo = v_campo_ordinamento_secondario.text().trimmed().toLower();
    const bool invariato = campo == campo_ordinamento_secondario.toLower();
    const QStringList ammessi = ListBoxCampi.items() + colonne.lista_campi_fisici;
    if (!campo.isEmpty() && !invariato && !ammessi.contains(campo, Qt::CaseInsensitive))
        rifiuta(v_campo_ordinamento_secondario, "il campo non è nella lista di quelli disponibili");
    campo_ordinamento_secondario = campo;
}

} // namespace zt
