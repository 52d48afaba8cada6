#include "warehouse/GGLTTERLAS/tracciato.h"

namespace zt {
namespace {

/// The empty date when there is no such day.
Date componi_data(const QString& giorno, const QString& mese, const QString& anno) {
    bool numerico = false;
    const int numero_anno = (anno.size() <= 2 ? 2000 : 0) + anno.toInt(&numerico);
    return numerico && numero_anno >= 1900 ? Date(QDate(numero_anno, mese.toInt(), giorno.toInt())) : Date();
}

} // namespace

tracciato::tracciato(const sql::Record& las) : separatore(las["separatore"].text()) {
    static const std::array<QString, numero_campi> nomi = {
        "codice_articolo", "quantita",      "prezzo",        "codice_lotto",
        "giorno_scadenza", "mese_scadenza", "anno_scadenza", "progressivo_evasione",
        "riga_evasione",   "tipo_evasione", "descrizione1",  "descrizione2",
        "ubicazione"};
    std::ranges::transform(nomi, campi.begin(), [&](const QString& nome) {
        return campo{las["inizio_" + nome].integer(), las["lunghezza_" + nome].integer(),
                     las[nome + "_colonna"].integer()};
    });
}

QString tracciato::riga_record(const QString& riga_file) const {
    return separatore.isEmpty() ? riga_file : riga_record(riga_file.split(separatore));
}

QString tracciato::riga_record(const QStringList& colonne) const {
    QString riga;
    for (const campo& c : campi) {
        if (!c.presente())
            continue;
        const QString valore = colonne.value(c.colonna - 1).trimmed().left(c.lunghezza);
        riga = riga.leftJustified(c.inizio - 1 + c.lunghezza);
        riga.replace(c.inizio - 1, valore.size(), valore);
    }
    return riga;
}

voce_letta tracciato::leggi(const QString& riga_record) const {
    const auto testo = [&](nome_campo nome) {
        const campo& c = campi[nome];
        return c.presente() ? riga_record.mid(c.inizio - 1, c.lunghezza).trimmed() : QString();
    };
    return {.art_codice = testo(codice_articolo),
            .quantita = testo(quantita).replace('.', ','),
            .prezzo = testo(prezzo).replace('.', ','),
            .codice_lotto = testo(codice_lotto),
            .data_scadenza = componi_data(testo(giorno_scadenza), testo(mese_scadenza), testo(anno_scadenza)),
            .progressivo_evasione = testo(progressivo_evasione),
            .riga_evasione = testo(riga_evasione),
            .tipo_evasione = testo(tipo_evasione),
            .descrizione1 = testo(descrizione1),
            .descrizione2 = testo(descrizione2),
            .ubicazione = testo(ubicazione)};
}

} // namespace zt
