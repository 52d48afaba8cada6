#include "pricing/GGSCONTIPERC.h"

#include "core/numeri.h"

namespace zt {

ZT_REGISTER_FORM(TSCONTIPERC);

namespace {

QString colonna_percentuale(std::size_t indice) {
    return "percentuale_" + intero_con_zeri(static_cast<qint64>(indice) + 1, 2);
}

} // namespace

std::vector<trznumericedit_zt*> TSCONTIPERC::crea_percentuali() {
    std::vector<trznumericedit_zt*> campi;
    for (std::size_t indice = 0; indice < std::tuple_size_v<percentuali_sconto>; ++indice)
        campi.push_back(
            &add<trznumericedit_zt>("v_" + colonna_percentuale(indice), {.label = indice == 0 ? "percentuali" : "+",
                                                                         .hint = "percentuale sconto/maggiorazione",
                                                                         .width = 6,
                                                                         .decimals = 2,
                                                                         .format = ",0.00;-,0.00;#",
                                                                         .on_exit = [this] { cerca_codice(); }}));
    return campi;
}

void TSCONTIPERC::FormCreate() {
    TFORMBASE::FormCreate();
    const auto quattro = [this](std::size_t da) {
        return Row{*v_percentuali[da], *v_percentuali[da + 1], *v_percentuali[da + 2], *v_percentuali[da + 3]};
    };
    corpo.set_layout(Column{v_tipo, quattro(0), quattro(4), Row{v_tsm_codice, v_tsm_descrizione},
                            Row{Stretch{}, v_conferma, v_esci}});
}

void TSCONTIPERC::FormShow() {
    TFORMBASE::FormShow();
    if (!tsm_cod.open(tsm_codice))
        return;
    v_tipo.set_text(tsm_cod["sconto_maggiorazione"].text());
    for (std::size_t indice = 0; indice < v_percentuali.size(); ++indice)
        v_percentuali[indice]->set_value(tsm_cod[colonna_percentuale(indice)]);
    cerca_codice();
}

void TSCONTIPERC::FormKeyDown(ui::Key& key) {
    TFORMBASE::FormKeyDown(key);
    if (key.take(Qt::Key_Return, ui::Ctrl))
        v_conferma.set_focus();
}

percentuali_sconto TSCONTIPERC::percentuali() const {
    percentuali_sconto valori{};
    for (std::size_t indice = 0; indice < valori.size(); ++indice)
        valori[indice] = v_percentuali[indice]->number();
    return valori;
}

void TSCONTIPERC::cerca_codice() {
    sql::Values cercati{{"sconto_maggiorazione", v_tipo.text()}};
    for (std::size_t indice = 0; indice < v_percentuali.size(); ++indice)
        cercati.emplace_back(colonna_percentuale(indice), v_percentuali[indice]->number());
    // Of twin codes, the one that the caller's field already holds is kept.
    tsm.set_sql("select codice, descrizione from tsm where " + condizione_uguaglianza(cercati) +
                " order by codice <> :attuale, codice");
    const bool trovato = tsm.open(tsm_codice);
    v_tsm_codice.set_text(tsm["codice"].text());
    v_tsm_descrizione.set_text(trovato ? tsm["descrizione"].text()
                                       : "Sconto non codificato, conferma per creare un nuovo codice");
}

void TSCONTIPERC::v_confermaClick() {
    cerca_codice();
    tsm_codice = tsm.empty() ? crea_tsm(v_tipo.text(), percentuali()) : tsm["codice"].text();
    Close();
}

} // namespace zt
