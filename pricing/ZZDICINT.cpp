#include "pricing/ZZDICINT.h"

#include "core/messaggi.h"
#include "core/numeri.h"
#include "core/sessione.h"
#include "platform/base/number.h"

namespace zt {

namespace {

/// The taxable amount of one family's VAT lines under the declaration, with the header's own VAT code.
QString imponibile(const QString& righe, const QString& testate, const QString& condizioni) {
    return "coalesce((select sum(" + righe + ".importo_imponibile) from " + righe + " inner join " + testate + " on " +
           testate + ".progressivo = " + righe + ".progressivo where " + testate +
           ".lti_progressivo = lti.progressivo and " + righe + ".tiv_codice = " + testate + ".tiv_codice and " +
           condizioni + "), 0)";
}

/// What the declaration's documents have used, credit notes taken off.
QString importo_utilizzato(const QString& cfg_tipo) {
    if (cfg_tipo == "C") {
        const QString da_fatturare = "non_fatturare = 'no' and tdo_codice_differite <> '' and situazione <> "
                                     "'consolidato'";
        return "(" + imponibile("bvi", "bvt", da_fatturare) + " + " + imponibile("dvi", "dvt", da_fatturare) + " + " +
               imponibile("fvi", "fvt", "non_fatturare = 'no' and tipo_documento <> 'nota credito'") + " - " +
               imponibile("fvi", "fvt", "non_fatturare = 'no' and tipo_documento = 'nota credito'") + ")";
    }
    return "(" + imponibile("dai", "dat", "tda_codice_differite <> '' and situazione <> 'consolidato'") + " + " +
           imponibile("fai", "fat", "tipo_documento <> 'nota credito'") + " - " +
           imponibile("fai", "fat", "tipo_documento = 'nota credito'") + ")";
}

/// In euro: what the pending order rows still hold, and the header amounts of the pending orders.
QString importo_utilizzato_ordini(const QString& cfg_tipo) {
    const bool clienti = cfg_tipo == "C";
    const QString righe = clienti ? "ovr" : "oar", testate = clienti ? "ovt" : "oat";
    const QString piede = clienti ? "importo_spese_trasporto + importo_bollo + importo_spese_incasso + "
                                    "importo_spese_extra"
                                  : "importo_spese_01 + importo_spese_02 + importo_spese_03 + importo_spese_04";
    const QString inevasi = " in ('inserito', 'evaso parziale')";
    return "(coalesce((select sum((" + righe + ".importo - " + righe + ".importo_evaso) / " + testate +
           ".cambio) from " + righe + " inner join " + testate + " on " + testate + ".progressivo = " + righe +
           ".progressivo where " + testate + ".lti_progressivo = lti.progressivo and " + righe +
           ".tiv_codice = " + testate + ".tiv_codice and " + righe + ".situazione" + inevasi + "), 0) + (select sum((" +
           piede + " - importo_sconto - importo_sconto_finale - importo_sconto_cassa) / cambio) from " + testate +
           " where lti_progressivo = lti.progressivo and situazione" + inevasi + "))";
}

QString testo_importo(double importo) {
    return format_number(importo, u",0.00") + " " + sessione.valuta_ditta;
}

void assegna(TMyQuery_zt& tabella, int lti_progressivo, const QString& tiv_codice) {
    if (!tabella.editing())
        tabella.edit();
    tabella["lti_progressivo"] = lti_progressivo;
    tabella["tiv_codice"] = tiv_codice;
}

/// The first declaration of the year that is not used up, if any.
void assegna_prima_libera(TMyQuery_zt& tabella, const sql::Dataset& dichiarazioni) {
    for (const auto& dichiarazione : dichiarazioni) {
        const double utilizzato = dichiarazione["importo_utilizzato"].number();
        const bool singola = dichiarazione["operazione_singola"] == "si";
        if ((singola && utilizzato != 0) || (!singola && utilizzato >= dichiarazione["importo"].number()))
            continue;
        assegna(tabella, dichiarazione["progressivo"].integer(), dichiarazione["tiv_codice"].text());
        return;
    }
}

/// Why the declaration cannot serve a document of that kind; empty when it can.
QString dichiarazione_inutilizzabile(const sql::Record& dichiarazione, const QString& tipo_documento) {
    const QString n = "[" + QString::number(dichiarazione["progressivo"].integer()) + "]";
    const double utilizzato = dichiarazione["importo_utilizzato"].number();
    if (dichiarazione["operazione_singola"] == "si")
        return utilizzato != 0 ? "la dichiarazione d'intento " + n + " è già stata utilizzata" : QString();
    if (tipo_documento != "nota credito")
        return dichiarazione["importo"].number() <= utilizzato
                   ? "l'importo della dichiarazione d'intento " + n + " è già stato utilizzato completamente"
                   : QString();
    // A credit note can only give back what the declaration has used.
    return utilizzato <= 0
               ? "l'importo della nota credito è superiore a quello\r\nutilizzato dalla dichiarazione d'intento " + n
               : QString();
}

/// The declaration that the user named, if it can serve; else, after a warning, only if the user keeps it.
void assegna_scelta(TMyQuery_zt& tabella, int lti_progressivo, const sql::Dataset& dichiarazioni) {
    for (const auto& dichiarazione : dichiarazioni) {
        if (dichiarazione["progressivo"].integer() != lti_progressivo)
            continue;
        const QString motivo = dichiarazione_inutilizzabile(dichiarazione, tabella["tipo_documento"].text());
        if (motivo.isEmpty()) {
            assegna(tabella, lti_progressivo, dichiarazione["tiv_codice"].text());
            return;
        }
        messaggio(msg::avviso, motivo);
        break;
    }
    if (messaggio(msg::domanda, "annullare il riferimento della lettera d'intento sul documento") != msg::si)
        assegna(tabella, lti_progressivo,
                tabella.connection()
                    .value("select tiv_codice from lti where progressivo = :progressivo", lti_progressivo)
                    .text());
}

} // namespace

void TDICINT::assegna_tiv_codice(int lti_progressivo, TMyQuery_zt& tabella) const {
    sql::Connection& ditta = tabella.connection();
    const bool clienti = cfg_tipo == "C";
    const QString cfg_codice = tabella[clienti ? "cli_codice" : "frn_codice"].text();
    const auto cli_frn = ditta.select("select codice, tiv_codice, data_esenzione_iva from " +
                                          QString(clienti ? "cli" : "frn") + " where codice = :codice",
                                      cfg_codice);
    const QString codice_indirizzo =
        clienti ? ditta
                      .value("select tiv_codice from ind where cli_codice = :cli_codice and indirizzo = :indirizzo",
                             cfg_codice, tabella["indirizzo"].text())
                      .text()
                : QString();

    const QString tipo_documento = tabella["tipo_documento"].text();
    const bool da_non_fatturare = (tipo_documento.left(3) == "ddt" || tipo_documento.left(5) == "bolla") &&
                                  tabella[clienti ? "tdo_codice_differite" : "tda_codice_differite"].text().isEmpty();
    assegna(tabella, 0, {});
    if (da_non_fatturare || (cli_frn["tiv_codice"].text().isEmpty() && codice_indirizzo.isEmpty()))
        return;
    if (!codice_indirizzo.isEmpty()) {
        assegna(tabella, 0, codice_indirizzo);
        return;
    }
    const Date data_documento = tabella["data_documento"].date();
    const Date data_esenzione = cli_frn["data_esenzione_iva"].date();
    if (!data_esenzione.empty()) {
        if (data_esenzione >= data_documento)
            assegna(tabella, 0, cli_frn["tiv_codice"].text());
        return;
    }

    const auto dichiarazioni = ditta.select(
        "select lti.progressivo, lti.tiv_codice, lti.operazione_singola, lti.importo, " + importo_utilizzato(cfg_tipo) +
            " importo_utilizzato from lti where lti.chiusa = 'no' and lti.cfg_tipo = :cfg_tipo and lti.cfg_codice "
            "= :cfg_codice and lti.anno_riferimento = :anno order by lti.progressivo",
        cfg_tipo, cli_frn["codice"].text(), data_documento.year());

    if (lti_progressivo == 0)
        assegna_prima_libera(tabella, dichiarazioni);
    else
        assegna_scelta(tabella, lti_progressivo, dichiarazioni);
}

void TDICINT::capienza_tiv_codice(const TMyQuery_zt& tabella) const {
    const int lti_progressivo = tabella["lti_progressivo"].integer();
    if (tabella["tipo_documento"].text().left(10) == "preventivo" || lti_progressivo == 0)
        return;
    const int anno = tabella["data_documento"].date().year();
    const auto lti = tabella.connection().select(
        "select lti.operazione_singola, lti.importo, " + importo_utilizzato(cfg_tipo) + " importo_utilizzato, " +
            importo_utilizzato_ordini(cfg_tipo) +
            " importo_utilizzato_ordini from lti where lti.progressivo = :lti_progressivo and lti.anno_riferimento "
            "= :anno",
        lti_progressivo, anno);

    const QString n = "[" + QString::number(lti_progressivo) + "]";
    const QString annullamento = "provvedere manualmente all'annullamento dell'assegnazione";
    if (lti.empty()) {
        messaggio(msg::avviso, "la dichiarazione d'intento con progressivo " + n + " non esiste\r\n" +
                                   "oppure è stata emessa per un anno diverso da quello del documento [" +
                                   QString::number(anno) + "]\r\n\r\n" + annullamento);
        return;
    }
    const double importo = lti["importo"].number();
    const double utilizzato = lti["importo_utilizzato"].number();
    const double con_ordini = arrotonda_importo(utilizzato + lti["importo_utilizzato_ordini"].number());
    if (utilizzato < 0)
        messaggio(msg::avviso, "l'importo utilizzato della dichiarazione d'intento con progressivo " + n + "\r\n" +
                                   "è negativo (stornato un importo superiore a quello utilizzato)\r\n" + annullamento);
    else if (utilizzato > importo)
        messaggio(msg::avviso, "la capienza della dichiarazione d'intento [" + testo_importo(importo) +
                                   "] è stata superata\r\nl'importo utilizzato è di [" + testo_importo(utilizzato) +
                                   "]\r\n\r\n" + annullamento);
    else if (con_ordini > importo)
        messaggio(msg::avviso, "la capienza della dichiarazione d'intento [" + testo_importo(importo) +
                                   "] è stata superata includendo gli ordini\r\n\r\nl'importo utilizzato senza ordini "
                                   "è di [" +
                                   testo_importo(utilizzato) + "]\r\n\r\nl'importo utilizzato con gli ordini è di [" +
                                   testo_importo(con_ordini) + "]");
}

} // namespace zt
