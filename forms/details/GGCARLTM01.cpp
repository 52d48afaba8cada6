#include "forms/details/GGCARLTM01.h"

#include "core/lotti.h"
#include "core/numeri.h"

namespace zt {

std::optional<serie_matricole> serie_matricole::tra(const QString& primo, const QString& ultimo) {
    static const QRegularExpression numero("^[0-9]{1,18}$");
    if (primo.size() != ultimo.size())
        return std::nullopt;
    const qsizetype comuni = std::ranges::mismatch(primo, ultimo).in1 - primo.begin();
    serie_matricole serie{primo.left(comuni), primo.mid(comuni).trimmed(), ultimo.mid(comuni).trimmed()};
    if (comuni == 0 || !numero.match(serie.valore_inizio).hasMatch() || !numero.match(serie.valore_fine).hasMatch())
        return std::nullopt;
    return serie;
}

void serie_matricole::per_ogni_codice(const std::function<void(const QString&)>& azione) const {
    for (qint64 numero = valore_inizio.toLongLong(); numero <= valore_fine.toLongLong(); ++numero)
        azione(valore_base + intero_con_zeri(numero, static_cast<int>(valore_inizio.size())));
}

void TCARLTM01::FormCreate() {
    TDIALOGO::FormCreate();
    imposta_dialogo("Generazione matricole", Column{v_valore_inizio, v_valore_fine});
}

void TCARLTM01::FormShow() {
    TDIALOGO::FormShow();
    serie.reset();
    if (quantita != std::trunc(quantita) || esistenza != "incrementa")
        return;
    const QString primo = assegna_codice_lotto_automatico(today(), art_codice);
    const auto formato = formato_codice_lotto(ARC.dit["tipo_codice_lotto_automatico"].text());
    v_valore_inizio.set_value(primo);
    if (primo.isEmpty() || !formato)
        return;
    const qint64 contatore = primo.mid(formato->lunghezza_prefisso, formato->cifre_contatore).toLongLong();
    v_valore_fine.set_value(primo.left(formato->lunghezza_prefisso) +
                            intero_con_zeri(contatore + static_cast<qint64>(quantita) - 1, formato->cifre_contatore));
}

void TCARLTM01::v_valore_fineEnter() {
    if (v_valore_fine.text().isEmpty())
        v_valore_fine.set_value(v_valore_inizio.text());
}

void TCARLTM01::v_confermaClick() {
    serie = serie_matricole::tra(v_valore_inizio.text(), v_valore_fine.text());
    if (serie)
        TDIALOGO::v_confermaClick();
    else
        v_valore_fine.set_focus();
}

} // namespace zt
