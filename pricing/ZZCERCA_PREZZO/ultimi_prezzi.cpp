// The price of the last purchase or sale: from the documents, then from the stock records, then from the lists.

#include "pricing/ZZCERCA_PREZZO/ricerca.h"

namespace zt::prezzi {

namespace {

/// A kind of document: "fv" for `fvt` and `fvr`, with what its rows `r` and headers `t` must meet to count.
struct famiglia {
    const char* tabelle;
    const char* condizione = "true";
};

constexpr const char* non_di_credito = "t.tipo_documento <> 'nota credito'";
constexpr const char* solo_ddt = "t.tipo_documento = 'ddt'";

constexpr famiglia acquisti[] = {{"oa"}, {"da"}, {"fa", non_di_credito}};
constexpr famiglia vendite[] = {{"ov"}, {"bv"}, {"cv"}, {"dv", solo_ddt}, {"fv", non_di_credito}};
constexpr famiglia vendite_non_annullate[] = {
    {"ov", "r.situazione <> 'annullato'"}, {"bv"}, {"cv"}, {"dv", solo_ddt}, {"fv", non_di_credito}};

/// The "from" and "where" of the article's rows in each of those kinds of document.
QStringList righe_articolo(std::span<const famiglia> famiglie, const char* filtro) {
    QStringList origini;
    for (const famiglia& documenti : famiglie)
        origini << QString(" from %1r r join %1t t on t.progressivo = r.progressivo"
                           " where r.art_codice = :art_codice and %2 and %3")
                       .arg(documenti.tabelle, documenti.condizione, filtro);
    return origini;
}

/// The newest of those rows, in the currency of the search. The day is found first, and the row then within that day:
/// an order on the header's date alone lets the server stop at the first hit instead of sorting a long history.
prezzo_trovato ultimo_documento(const ricerca& in_corso, std::span<const famiglia> famiglie, const char* filtro) {
    const richiesta_prezzo& richiesta = in_corso.richiesta;
    const auto leggi = [&](const QStringList& parti, const char* ordine) {
        TMyQuery_zt unione(in_corso.arcdit, parti.join(" union all ") + " order by " + ordine);
        if (unione.has_param("cfg_codice"))
            unione.param("cfg_codice") = richiesta.cfg_codice;
        unione.open(richiesta.art_codice);
        return unione;
    };

    const QStringList origini = righe_articolo(famiglie, filtro);
    QStringList ultimi_giorni;
    for (int indice = 0; indice < origini.size(); ++indice)
        ultimi_giorni << "(select t.data_documento, " + QString::number(indice) + " origine" + origini[indice] +
                             " order by t.data_documento desc limit 1)";
    const auto giorni = leggi(ultimi_giorni, "data_documento desc");
    if (giorni.empty())
        return {};

    QStringList righe_del_giorno;
    for (const auto& giorno : giorni)
        if (giorno["data_documento"] == giorni["data_documento"])
            righe_del_giorno << "select r.progressivo, r.riga, t.tva_codice, t.cambio, r.prezzo, r.tsm_codice,"
                                " r.tsm_codice_art" +
                                    origini[giorno["origine"].integer()] + " and t.data_documento <=> " +
                                    sql::quote(giorno["data_documento"]);
    const auto riga = leggi(righe_del_giorno, "1 desc, 2 desc limit 1");
    const double prezzo = riga["prezzo"].number();
    const bool stessa_valuta = riga["tva_codice"].text() == richiesta.tva_codice;
    return {stessa_valuta ? prezzo : in_corso.converti(prezzo, riga["cambio"].number()), riga["tsm_codice"].text(),
            riga["tsm_codice_art"].text()};
}

/// The columns of `mag` that remember the last movement in or out.
struct ultimo_movimento {
    const char* data;
    const char* prezzo_e_sconti;
};

constexpr ultimo_movimento ultimo_carico{"data_carico", "prezzo_carico, '', ''"};
constexpr ultimo_movimento ultimo_scarico{"data_scarico",
                                          "prezzo_scarico_lordo, tsm_codice_scarico, tsm_codice_art_scarico"};

enum class depositi { tutti, di_proprieta };

/// From the stock record that moved last, among those of one warehouse or, with no code, of any.
std::optional<prezzo_trovato> ultima_giacenza(const ricerca& in_corso, const ultimo_movimento& movimento,
                                              depositi ammessi, const QString& tma_codice = {}) {
    const auto mag = in_corso.arcdit.select(
        QString("select %1 from mag left join tma on tma.codice = mag.tma_codice where mag.art_codice = :art_codice"
                " and :tma_codice in (mag.tma_codice, '') %2 order by %3 desc, mag.id desc limit 1")
            .arg(movimento.prezzo_e_sconti, ammessi == depositi::di_proprieta ? "and tma.proprieta = 'si'" : "",
                 movimento.data),
        in_corso.richiesta.art_codice, tma_codice);
    if (mag.field(0).number() == 0)
        return std::nullopt;
    return prezzo_trovato{in_corso.converti(mag.field(0).number()), mag.field(1).text(), mag.field(2).text()};
}

prezzo_trovato ultimo_documento_del_fornitore(const ricerca& in_corso) {
    const richiesta_prezzo& richiesta = in_corso.richiesta;
    prezzo_trovato trovato = ultimo_documento(in_corso, acquisti, "r.prezzo <> 0 and t.frn_codice = :cfg_codice");
    if (trovato.prezzo == 0 || richiesta.tum_codice.isEmpty())
        return trovato;
    const QString unita_acquisto =
        in_corso.arcdit.value("select tum_codice_acquisti from art where codice = :codice", richiesta.art_codice)
            .text();
    if (richiesta.tum_codice != unita_acquisto)
        trovato.prezzo = in_corso.arrotonda_prezzo(trovato.prezzo * richiesta.tum_coefficiente);
    return trovato;
}

} // namespace

prezzo_trovato cerca_ultimo_acquisto(const ricerca& in_corso) {
    if (in_corso.richiesta.cfg_tipo == "F")
        if (prezzo_trovato documento = ultimo_documento_del_fornitore(in_corso); documento.prezzo != 0)
            return documento;
    if (const auto nel_deposito =
            ultima_giacenza(in_corso, ultimo_carico, depositi::tutti, in_corso.richiesta.tma_codice))
        return *nel_deposito;
    if (const auto altrove = ultima_giacenza(in_corso, ultimo_carico, depositi::di_proprieta))
        return *altrove;
    return cerca_condizioni_acquisto(in_corso);
}

prezzo_trovato cerca_ultimo_del_cliente(const ricerca& in_corso) {
    if (in_corso.richiesta.cfg_tipo != "C")
        return {};
    return ultimo_documento(in_corso, vendite_non_annullate, "t.cli_codice = :cfg_codice");
}

prezzo_trovato cerca_ultima_vendita(const ricerca& in_corso) {
    if (in_corso.richiesta.cfg_tipo == "C")
        if (prezzo_trovato documento = ultimo_documento(in_corso, vendite, "r.prezzo <> 0"); documento.prezzo != 0)
            return documento;
    if (const auto nel_deposito =
            ultima_giacenza(in_corso, ultimo_scarico, depositi::di_proprieta, in_corso.richiesta.tma_codice))
        return *nel_deposito;
    if (const auto altrove = ultima_giacenza(in_corso, ultimo_scarico, depositi::di_proprieta))
        return *altrove;
    return cerca_condizioni_vendita(in_corso);
}

} // namespace zt::prezzi
