#include "pricing/ZZTOTVEN.h"

#include "core/arc.h"
#include "core/messaggi.h"
#include "core/numeri.h"
#include "platform/base/number.h"
#include "pricing/ZZCALSCA.h"
#include "pricing/ZZCERCA_PREZZO.h"
#include "pricing/ZZDICINT.h"
#include "pricing/ZZTOTVEN/calcoli.h"
#include "pricing/ZZTOTVEN/passi.h"

#include <set>

namespace zt {

using totali_vendita::documento;
using totali_vendita::importi_calcolati;
using totali_vendita::riga_iva;

namespace {

double R(double valore) {
    return arrotonda_importo(valore);
}

bool si(const sql::Cell& campo) {
    return campo.text() == "si";
}
bool non_no(const sql::Cell& campo) {
    return campo.text() != "no";
}

/// The columns of a VAT line that a recompute writes, in the order of `importi_calcolati`.
constexpr std::pair<const char*, double importi_calcolati::*> colonne_calcolate[] = {
    {"importo_sconto_percentuale", &importi_calcolati::importo_sconto_percentuale},
    {"importo_sconto", &importi_calcolati::importo_sconto},
    {"importo_sconto_cassa", &importi_calcolati::importo_sconto_cassa},
    {"importo_cassa_professionisti", &importi_calcolati::importo_cassa_professionisti},
    {"importo_extra", &importi_calcolati::importo_extra},
    {"importo_trasporto", &importi_calcolati::importo_trasporto},
    {"importo_bollo", &importi_calcolati::importo_bollo},
    {"importo_incasso", &importi_calcolati::importo_incasso},
    {"importo_imponibile", &importi_calcolati::importo_imponibile},
    {"importo_iva", &importi_calcolati::importo_iva},
};

totali_vendita::codice_iva codice_da(const sql::Record& riga) {
    return {.esiste = !riga["tiv_esiste"].text().isEmpty(),
            .percentuale = riga["tiv_percentuale"].number(),
            .fuori_campo = riga["tiv_tipo"].text() == "fuori campo",
            .bollo = si(riga["tiv_bollo"]),
            .soggetto_ritenuta = si(riga["tiv_soggetto_ritenuta"]),
            .sconto_testata = si(riga["applica_sconto_testata_vendite"]),
            .codice_split_payment = riga["tiv_codice_split_payment_cli"].text()};
}

const QString colonne_tiv = "tiv.codice tiv_esiste, tiv.percentuale tiv_percentuale, tiv.tipo tiv_tipo, "
                            "tiv.bollo tiv_bollo, tiv.soggetto_ritenuta tiv_soggetto_ritenuta, "
                            "tiv.applica_sconto_testata_vendite, tiv.tiv_codice_split_payment_cli";

/// One recompute: reads, calls the arithmetic, stores.
class ricalcolo {
public:
    ricalcolo(TMyConnection_zt& connessione, const QString& tipo_documento, int progressivo)
        : c(connessione), tipo_documento(tipo_documento), progressivo(progressivo),
          famiglia(famiglia_vendita(tipo_documento)) {}

    void esegui(const scrittore_riga& crea_riga, const scrittore_analitica& scrivi_analitica) {
        leggi_testata();
        const QString tpa_personalizzato = condizione_personalizzata();

        sql::Transaction transazione(c);
        ven.edit();
        if (!tpa_personalizzato.isEmpty())
            ven["tpa_codice"] = tpa_personalizzato;
        leggi_tipo_e_cliente();
        if (si(info["persona_fisica"]) && !info["tiv_codice_agevolata"].text().isEmpty())
            totali_vendita::iva_agevolata(c, famiglia, ven, info["tdo_codice"].text(),
                                          info["tiv_codice_agevolata"].text(), crea_riga);
        if (!ven["tiv_codice"].text().isEmpty() && si(info["iva_spese_testata"]))
            for (const char* colonna :
                 {"tiv_codice_spese_extra", "tiv_codice_spese_incasso", "tiv_codice_cassa_professionisti"})
                ven[colonna] = ven["tiv_codice"].value();

        documento d = prepara();
        const auto totali = totali_vendita::calcola(d);
        scrivi_righe(d.righe);
        scrivi_testata(totali);
        ven.post();
        if (si(info["analitica"]))
            totali_vendita::aggiorna_analitica_piede(c, ven, info["segno_registro_iva"].text() == "decrementa",
                                                     scrivi_analitica);
        transazione.commit();

        TDICINT("C").capienza_tiv_codice(ven);
        importo_minimo();
    }

private:
    TMyConnection_zt& c;
    QString tipo_documento;
    int progressivo;
    famiglia_documenti famiglia;
    TMyQuery_zt ven, info;
    double importo_merce = 0;

    bool senza_cliente() const {
        return tipo_documento == "preventivo nominativi" || tipo_documento == "ddt fornitori";
    }
    double cambio() const { return ven["cambio"].number() == 0 ? 1 : ven["cambio"].number(); }

    void leggi_testata() {
        const QString& t = famiglia.testata;
        ven = c.select(senza_cliente() ? QString("select %1.*, 'no' split_payment from %1 where progressivo = "
                                                 ":progressivo")
                                             .arg(t)
                                       : QString("select %1.*, coalesce(cli.split_payment, 'no') split_payment "
                                                 "from %1 left join cli on cli.codice = %1.cli_codice "
                                                 "where progressivo = :progressivo")
                                             .arg(t),
                       progressivo);
        if (ven.empty())
            throw Error(QString("il documento %1 non esiste").arg(progressivo));
    }

    /// The customer's own payment terms for the document's amount, when the user takes them.
    QString condizione_personalizzata() {
        // Quotes to prospects, delivery notes, DDTs and credit notes keep their terms.
        if (QStringList{"preventivo nominativi", "bolla", "ddt", "ddt fornitori", "nota credito"}.contains(
                tipo_documento))
            return {};
        const QString testo =
            QString("select cpp.tpa_codice, cli.tpa_codice cli_tpa_codice, cli.descrizione1 cli_descrizione "
                    "from cpp inner join cli on cli.codice = cpp.cli_codice where cpp.cli_codice = :cli_codice and "
                    "cpp.importo_limite <= (select sum(round(x3x3.importo * (1 + tiv.percentuale / 100), 2)) "
                    "from x3x3 inner join tiv on tiv.codice = x3x3.tiv_codice where x3x3.progressivo = :progressivo) "
                    "* (select coalesce(tsm.percentuale_totale, 100) from x1x1 left join tsm on tsm.codice = "
                    "x1x1.tsm_codice_sconto where x1x1.progressivo = :progressivo) / 100 - "
                    "(select importo_sconto from x1x1 where x1x1.progressivo = :progressivo) "
                    "order by cpp.importo_limite desc limit 1")
                .replace("x3x3", famiglia.iva)
                .replace("x1x1", famiglia.testata);
        const auto cpp =
            c.select(testo, sql::Values{{"cli_codice", ven["cli_codice"].value()}, {"progressivo", progressivo}});
        if (cpp.empty() || cpp["tpa_codice"].text() == ven["tpa_codice"].text())
            return {};
        const QString domanda = "per il cliente [" + ven["cli_codice"].text() + " " + cpp["cli_descrizione"].text() +
                                "]\r\nè presente la condizione di pagamento personalizzato [" +
                                cpp["tpa_codice"].text() + "]\r\nconferma per applicarla al documento";
        return messaggio(msg::domanda, domanda) == msg::si ? cpp["tpa_codice"].text() : QString();
    }

    void leggi_tipo_e_cliente() {
        info = c.select(
            "select tdo.codice tdo_codice, tdo.tiv_codice_agevolata, tdo.iva_spese_testata, tdo.analitica, "
            "tdo.importo_minimo, tdo.importo_minimo_iva_inclusa, tco.segno_registro_iva, "
            "cli.addebito_imballo, cli.no_spese_trasporto, cli.spese_trasporto_giornaliere, cli.no_spese_bollo, "
            "cli.no_spese_incasso, cli.spese_incasso_mensili, nom.persona_fisica, "
            "sconto.percentuale_totale percentuale_sconto, sconto.codice sconto_esiste, "
            "cassa.percentuale_totale percentuale_sconto_cassa, cassa.codice sconto_cassa_esiste, "
            "tpa.addebito_spese, tpe.codice tpe_esiste, tpe.abbattimento_irpef, tpe.percentuale_ritenuta "
            "from (select 1 uno) uno "
            "left join tdo on tdo.codice = :tdo_codice left join tco on tco.codice = tdo.tco_codice "
            "left join cli on cli.codice = :cli_codice left join nom on nom.codice = cli.codice "
            "left join tsm sconto on sconto.codice = :tsm_codice_sconto "
            "left join tsm cassa on cassa.codice = :tsm_codice "
            "left join tpa on tpa.codice = :tpa_codice left join tpe on tpe.codice = :tpe_codice",
            sql::Values{{"tdo_codice", ven["tdo_codice"].value()},
                        {"cli_codice", ven["cli_codice"].value()},
                        {"tsm_codice_sconto", ven["tsm_codice_sconto"].text().trimmed()},
                        {"tsm_codice", ven["tsm_codice"].text().trimmed()},
                        {"tpa_codice", ven["tpa_codice"].value()},
                        {"tpe_codice", ven["tpe_codice"].value()}});
    }

    documento prepara() {
        documento d{.tipo_documento = tipo_documento,
                    .tipo_documento_testata = ven["tipo_documento"].text(),
                    .listino_con_iva = ven["listino_con_iva"].text(),
                    .importo_sconto = ven["importo_sconto"].number()};
        if (!ven["tsm_codice_sconto"].text().trimmed().isEmpty())
            d.percentuale_sconto = info["sconto_esiste"].text().isEmpty() ? 100 : info["percentuale_sconto"].number();
        if (!ven["tsm_codice"].text().trimmed().isEmpty())
            d.percentuale_sconto_cassa =
                info["sconto_cassa_esiste"].text().isEmpty() ? 100 : info["percentuale_sconto_cassa"].number();

        leggi_righe(d);
        if (tipo_documento == "fattura differita" &&
            (ven["importo_sconto_finale"].number() != 0 || ven["importo_sconto"].number() != 0 ||
             ven["importo_sconto_cassa"].number() != 0))
            leggi_sconti_riportati(d);
        if (tipo_documento != "fattura differita")
            leggi_cassa_professionisti(d);
        d.addebito_spese_fattura = si(ven["addebito_spese_fattura"]);
        if (d.addebito_spese_fattura || tipo_documento == "fattura differita")
            leggi_spese(d);
        d.split_payment = si(ven["split_payment"]);
        d.tiv_codice_storno_enti_pubblici = ARC.dit["tiv_codice_storno_enti_pubblici"].text();
        leggi_codici(d);
        return d;
    }

    void leggi_righe(documento& d) {
        const auto righe = c.select(QString("select %1.*, %2 from %1 left join tiv on tiv.codice = %1.tiv_codice "
                                            "where progressivo = :progressivo order by %1.id")
                                        .arg(famiglia.iva, colonne_tiv),
                                    progressivo);
        const auto esclusi = c.select(
            QString("select r.tiv_codice, "
                    "sum(if(art.no_sconti_testata = 'si', r.importo, 0)) escluso_sconti_testata, "
                    "sum(if(art.no_sconto_cassa = 'si' or art.no_sconti_testata = 'si', r.importo, 0)) "
                    "escluso_sconto_cassa, "
                    "sum(if(art.tipo_articolo in ('fiscale', 'fuori magazzino'), r.importo, 0)) importo_merce "
                    "from %1 r inner join art on art.codice = r.art_codice "
                    "where r.progressivo = :progressivo and r.tipo_movimento = 'normale' group by r.tiv_codice")
                .arg(famiglia.righe),
            progressivo);
        std::map<QString, std::pair<double, double>> esclusioni;
        for (const auto& riga : esclusi) {
            esclusioni[riga["tiv_codice"].text()] = {riga["escluso_sconti_testata"].number(),
                                                     riga["escluso_sconto_cassa"].number()};
            importo_merce += riga["importo_merce"].number();
        }
        std::set<QString> cauzioni_sconti, cauzioni_cassa;
        for (const auto& vuoto : c.select("select art.tiv_codice_vendite, art.no_sconti_testata, art.no_sconto_cassa "
                                          "from art where art.codice in (select art_codice from vuo)")) {
            if (si(vuoto["no_sconti_testata"]))
                cauzioni_sconti.insert(vuoto["tiv_codice_vendite"].text());
            if (si(vuoto["no_sconti_testata"]) || si(vuoto["no_sconto_cassa"]))
                cauzioni_cassa.insert(vuoto["tiv_codice_vendite"].text());
        }

        for (const auto& riga : righe) {
            riga_iva r{.id = riga["id"].value().integer64(),
                       .tiv_codice = riga["tiv_codice"].text(),
                       .tipo_movimento = riga["tipo_movimento"].text(),
                       .importo = riga["importo"].number(),
                       .importo_imponibile_trasporto = riga["importo_imponibile_trasporto"].number(),
                       .importo_iva_rettifica = riga["importo_iva_rettifica"].number(),
                       .iva = codice_da(riga)};
            for (const auto& [nome, campo] : colonne_calcolate)
                r.letti.*campo = riga[nome].number();
            const auto [sconti, cassa] = esclusioni[r.tiv_codice];
            r.escluso_sconti_testata = cauzioni_sconti.contains(r.tiv_codice) ? r.importo : sconti;
            r.escluso_sconto_cassa = cauzioni_cassa.contains(r.tiv_codice) ? r.importo : cassa;
            d.codici[r.tiv_codice] = r.iva;
            d.righe.push_back(std::move(r));
        }
    }

    /// A deferred invoice takes over the discounts of the delivery notes and DDTs that its rows come from.
    void leggi_sconti_riportati(documento& d) {
        const auto origine = [&](const char* iva, const char* documento_origine) {
            return QString("select %1.tiv_codice, %1.tipo_movimento, "
                           "sum(%1.importo_sconto_percentuale) importo_sconto_percentuale, "
                           "sum(%1.importo_sconto) importo_sconto, sum(%1.importo_sconto_cassa) importo_sconto_cassa "
                           "from %1 where %1.progressivo in (select distinct r.doc_progressivo_origine from %2 r "
                           "where r.progressivo = :progressivo and r.documento_origine = '%3') group by 1, 2")
                .arg(iva, famiglia.righe, documento_origine);
        };
        const auto riportati = c.select(
            "select q.tiv_codice, q.tipo_movimento, sum(q.importo_sconto_percentuale) importo_sconto_percentuale, "
            "sum(q.importo_sconto) importo_sconto, sum(q.importo_sconto_cassa) importo_sconto_cassa from (" +
                origine("dvi", "ddt ven") + " union all " + origine("bvi", "bolla ven") + ") as q group by 1, 2",
            progressivo);
        for (const auto& riga : riportati)
            d.riportati.push_back({riga["tiv_codice"].text(), riga["tipo_movimento"].text(),
                                   riga["importo_sconto_percentuale"].number(), riga["importo_sconto"].number(),
                                   riga["importo_sconto_cassa"].number()});
    }

    void leggi_cassa_professionisti(documento& d) {
        d.fattura_professionisti = si(ven["fattura_professionisti"]);
        if (!d.fattura_professionisti)
            return;
        d.ritenuta_manuale = non_no(ven["ritenuta_manuale"]);
        d.cassa_digitata = ven["importo_cassa_professionisti"].number();
        d.enasarco_digitato = ven["importo_enasarco"].number();
        d.ritenuta_digitata = ven["importo_ritenuta"].number();
        d.percentuale_cassa = ven["percentuale_cassa_professionist"].number();
        d.cassa_soggetta_ritenuta = si(ARC.dit["cassa_profess_soggetta_ritenuta"]);
        d.tiv_codice_cassa_professionisti = ven["tiv_codice_cassa_professionisti"].text();
        if (d.ritenuta_manuale)
            return;
        if (si(ven["soggetto_addebito_enasarco"]) &&
            (tipo_documento.startsWith("fattura") || tipo_documento == "nota credito"))
            d.enasarco = c.value(QString("select sum(round(%1 * fvr.importo / 100, 2)) from fvr "
                                         "inner join tea on tea.codice = fvr.tea_codice "
                                         "where fvr.progressivo = :progressivo and "
                                         "fvr.soggetto_addebito_enasarco = 'si'")
                                     .arg(si(ARC.dit["persona_fisica"]) ? "tea.enasarco_agente"
                                                                        : "tea.percentuale_enasarco_agente_01"),
                                 progressivo)
                             .number();
        if (!info["tpe_esiste"].text().isEmpty())
            d.ritenuta = {info["abbattimento_irpef"].number(), info["percentuale_ritenuta"].number()};
    }

    void leggi_spese(documento& d) {
        const Date data = ven["data_documento"].date();
        const QString tva_codice = ven["tva_codice"].text();
        const bool differita = tipo_documento == "fattura differita";

        d.importo_spese_extra = ven["importo_spese_extra"].number();
        d.ripartizione_spese_extra = non_no(ARC.dit["ripartizione_spese_extra"]);
        d.tiv_codice_spese_extra = ven["tiv_codice_spese_extra"].text();
        d.numero_colli = ven["numero_colli"].integer();
        d.numero_confezioni = ven["numero_confezioni"].integer();
        if ((d.tipo_documento_testata == "preventivo nominativi" && si(ARC.dit["addebito_imballo"])) ||
            si(info["addebito_imballo"])) {
            const auto tariffa = c.select(
                "select * from tabadd where tab_codice = :tab_codice and tva_codice = "
                ":tva_codice and data_inizio <= :data and data_fine >= :data "
                "order by data_inizio desc, id desc limit 1",
                sql::Values{{"tab_codice", ven["tab_codice"].value()}, {"tva_codice", tva_codice}, {"data", data}});
            if (!tariffa.empty())
                d.tariffa_spese_extra = totali_vendita::tariffa_extra{tariffa["importo_percentuale"].number(),
                                                                      tariffa["importo_assoluto"].number(),
                                                                      tariffa["tipo_addebito"].text()};
        }

        d.importo_spese_trasporto = ven["importo_spese_trasporto"].number();
        d.trasporto_manuale = differita || non_no(ven["spese_manuali_trasporto"]);
        d.trasporto_calcolato =
            !d.trasporto_manuale && si(ven["addebito_spese_trasporto"]) && info["no_spese_trasporto"].text() == "no";
        if (d.trasporto_calcolato)
            leggi_trasporto(d, data, tva_codice);

        d.bollo_manuale = non_no(ven["spese_manuali_bollo"]) || non_no(info["no_spese_bollo"]);
        d.importo_bollo = ven["importo_bollo"].number();
        d.tiv_codice_spese_bollo = ven["tiv_codice_spese_bollo"].text();
        if (!d.bollo_manuale) {
            const auto bollo = c.select("select * from tbo where tva_codice = :tva_codice and data_inizio <= :data "
                                        "and data_fine >= :data order by data_inizio desc, id desc limit 1",
                                        sql::Values{{"tva_codice", tva_codice}, {"data", data}});
            if (!bollo.empty())
                d.tariffa_bollo = std::pair{bollo["importo_minimo"].number(), bollo["importo_addebito"].number()};
        }

        d.incasso_manuale = non_no(ven["spese_manuali_incasso"]) || non_no(info["no_spese_incasso"]);
        d.importo_spese_incasso = ven["importo_spese_incasso"].number();
        d.ripartizione_spese_incasso = non_no(ARC.dit["ripartizione_spese_incasso"]);
        d.tiv_codice_spese_incasso = ven["tiv_codice_spese_incasso"].text();
        if (!d.incasso_manuale && si(info["addebito_spese"]) && incasso_del_mese(data))
            leggi_incasso(d, data, tva_codice);
    }

    void leggi_trasporto(documento& d, Date data, const QString& tva_codice) {
        if (const QString articolo = ARC.dit["art_codice_spese_trasporto"].text(); !articolo.isEmpty())
            d.prezzo_articolo_trasporto =
                TCERCA_PREZZO(c)
                    .cerca_prezzo({.cfg_tipo = "C",
                                   .cfg_codice = ven["cli_codice"].text(),
                                   .filiale = ven["indirizzo"].text(),
                                   .tipo_prezzo = "listino vendita",
                                   .art_codice = articolo,
                                   .data_prezzo = data,
                                   .tva_codice = tva_codice,
                                   .cambio = cambio(),
                                   .cifre_decimali_prezzo = ARC.dit["decimali_max_prezzo"].integer(),
                                   .listino = ven["tlv_codice"].text(),
                                   .tdo_codice = ven["tdo_codice"].text()})
                    .prezzo;
        if (d.prezzo_articolo_trasporto == 0) {
            const auto tariffa = c.select(
                "select * from tti where tst_codice = :tst_codice and tva_codice = "
                ":tva_codice and data_inizio <= :data and data_fine >= :data "
                "order by data_inizio desc, id desc limit 1",
                sql::Values{{"tst_codice", ven["tst_codice"].value()}, {"tva_codice", tva_codice}, {"data", data}});
            if (!tariffa.empty()) {
                totali_vendita::tariffa_trasporto t{.importo_minimo = tariffa["importo_minimo"].number(),
                                                    .importo_soglia_addebito_globale =
                                                        tariffa["importo_soglia_addebito_globale"].number(),
                                                    .importo_assoluto = tariffa["importo_assoluto"].number(),
                                                    .importo_percentuale = tariffa["importo_percentuale"].number()};
                for (const auto& s : c.select("select * from ttisi where id_tti = :id order by importo_scaglione",
                                              tariffa["id"].value()))
                    t.scaglioni_importo.emplace_back(s["importo_scaglione"].number(), s["importo_addebito"].number());
                for (const auto& s :
                     c.select("select * from ttisp where id_tti = :id order by peso", tariffa["id"].value()))
                    t.scaglioni_peso.push_back(
                        {s["peso"].number(), s["importo_fisso"].number(), s["importo_unitario"].number()});
                d.tariffa_spese_trasporto = std::move(t);
                d.peso_netto = ven["peso_netto"].number();
            }
        }
        // Once a day: another delivery note, DDT or invoice of the customer on that day charges transport.
        if (si(info["spese_trasporto_giornaliere"])) {
            QStringList parti;
            for (const char* tabella : {"bvt", "dvt", "fvt"})
                parti << QString("select id from %1 where cli_codice = :cli_codice and data_documento = "
                                 ":data_documento and importo_spese_trasporto <> 0%2")
                             .arg(tabella, tabella == famiglia.testata ? " and progressivo <> :progressivo" : "");
            sql::Values valori{{"cli_codice", ven["cli_codice"].value()}, {"data_documento", data}};
            if (parti.join(" ").contains(":progressivo"))
                valori.emplace_back("progressivo", progressivo);
            d.trasporto_gia_addebitato = !c.select(parti.join(" union all "), valori).empty();
        }
    }

    /// A customer charged once a month pays collection on the month's first invoice only.
    bool incasso_del_mese(Date data) {
        if (!si(info["spese_incasso_mensili"]))
            return true;
        if (!ven["tipo_documento"].text().startsWith("fattura"))
            return false;
        const auto addebitate = c.select(
            "select progressivo from fvt where cli_codice = :cli_codice and data_documento >= :data_inizio and "
            "data_documento <= :data_documento and importo_spese_incasso <> 0 and tipo_documento <> 'nota credito' "
            "order by progressivo limit 1",
            sql::Values{{"cli_codice", ven["cli_codice"].value()},
                        {"data_inizio", Date(data.year(), data.month(), 1)},
                        {"data_documento", data}});
        return addebitate.empty() || (famiglia.testata == "fvt" && addebitate["progressivo"].integer() == progressivo);
    }

    void leggi_incasso(documento& d, Date data, const QString& tva_codice) {
        d.incasso_calcolato = true;
        for (const auto& spesa : c.select("select * from tsi where tva_codice = :tva_codice and data_inizio <= :data "
                                          "and data_fine >= :data order by data_inizio desc, id desc",
                                          sql::Values{{"tva_codice", tva_codice}, {"data", data}}))
            d.spese_incasso.try_emplace(spesa["tts_codice"].text(), spesa["importo_assoluto"].number(),
                                        spesa["importo_percentuale"].number());
        d.rate = [this, data](double importo, double imposta) {
            const auto rate =
                c.select(QString("select * from %1 where progressivo = :progressivo order by rata").arg(famiglia.rate),
                         progressivo);
            return TCALSCA(c).calsca({.cfg_tipo = "C",
                                      .cfg_codice = ven["cli_codice"].text(),
                                      .tpa_codice = ven["tpa_codice"].text(),
                                      .importo = importo,
                                      .imposta = imposta,
                                      .data_documento = data,
                                      .pagamento_personalizzato = &rate});
        };
    }

    /// The VAT codes that charges and split payment may add lines of.
    void leggi_codici(documento& d) {
        QStringList mancanti;
        const auto serve = [&](const QString& codice) {
            if (!d.codici.contains(codice) && !mancanti.contains(codice))
                mancanti << codice;
        };
        for (const QString& codice : {d.tiv_codice_spese_extra, d.tiv_codice_spese_bollo, d.tiv_codice_spese_incasso,
                                      d.tiv_codice_cassa_professionisti, d.tiv_codice_storno_enti_pubblici})
            serve(codice);
        for (const riga_iva& riga : d.righe)
            serve(riga.iva.codice_split_payment);
        if (mancanti.isEmpty())
            return;
        for (const auto& codice :
             c.select(QString("select tiv.codice, %1 from tiv where tiv.codice in (:codici)").arg(colonne_tiv),
                      Variant::List(mancanti.begin(), mancanti.end())))
            d.codici[codice["codice"].text()] = codice_da(codice);
    }

    void scrivi_righe(const std::vector<riga_iva>& righe) {
        for (const riga_iva& riga : righe) {
            if (riga.cancellata) {
                if (riga.id != 0)
                    c.execute(QString("delete from %1 where id = :id").arg(famiglia.iva), riga.id);
                continue;
            }
            sql::Values colonne;
            for (const auto& [nome, campo] : colonne_calcolate)
                if (riga.id == 0 || riga.letti.*campo != riga.calcolati.*campo)
                    colonne.emplace_back(nome, riga.calcolati.*campo);
            if (riga.id == 0) {
                colonne.insert(colonne.begin(), {{"progressivo", progressivo},
                                                 {"tiv_codice", riga.tiv_codice},
                                                 {"tipo_movimento", riga.tipo_movimento}});
                c.insert(famiglia.iva, colonne);
            } else if (!colonne.empty()) {
                c.update(famiglia.iva, riga.id, colonne);
            }
        }
    }

    void scrivi_testata(const totali_vendita::totali_testata& t) {
        const std::pair<const char*, double> importi[] = {
            {"importo_totale", t.importo_totale},
            {"importo_totale_imponibile", t.importo_totale_imponibile},
            {"importo_totale_iva", t.importo_totale_iva},
            {"importo_sconto_finale", t.importo_sconto_finale},
            {"importo_sconto", t.importo_sconto},
            {"importo_sconto_cassa", t.importo_sconto_cassa},
            {"importo_spese_extra", t.importo_spese_extra},
            {"importo_spese_trasporto", t.importo_spese_trasporto},
            {"importo_bollo", t.importo_bollo},
            {"importo_spese_incasso", t.importo_spese_incasso},
            {"importo_cassa_professionisti", t.importo_cassa_professionisti},
            {"importo_enasarco", t.importo_enasarco},
            {"importo_ritenuta", t.importo_ritenuta},
            {"importo_totale_pa", t.importo_totale_pa},
            {"importo_totale_euro", R(t.importo_totale / cambio())},
            {"importo_totale_imponibile_euro", R(t.importo_totale_imponibile / cambio())},
            {"importo_merce", importo_merce},
            {"importo_merce_euro", R(importo_merce / cambio())},
        };
        for (const auto& [nome, valore] : importi)
            if (ven[nome].number() != valore)
                ven[nome] = valore;
        if (ven["modificato"].text() != "no")
            ven["modificato"] = "no";
        if (t.split_payment && ven["iva_sospensione"].text() != "no")
            ven["iva_sospensione"] = "no";
    }

    void importo_minimo() {
        const double minimo = info["importo_minimo"].number();
        if (minimo == 0)
            return;
        const bool iva_inclusa = si(info["importo_minimo_iva_inclusa"]);
        if (iva_inclusa && minimo > ven["importo_totale_euro"].number())
            messaggio(msg::avviso, "il totale del documento [" + ven["importo_totale_euro"].text() +
                                       "] è inferiore \rall'importo definito per il documento [" +
                                       info["importo_minimo"].text() + "]");
        else if (info["importo_minimo_iva_inclusa"].text() == "no" &&
                 minimo > ven["importo_totale_imponibile_euro"].number())
            messaggio(msg::avviso, "il totale imponibile del documento [" +
                                       ven["importo_totale_imponibile_euro"].text() +
                                       "] è inferiore \rall'importo definito per il documento [" +
                                       info["importo_minimo"].text() + "]");
    }
};

} // namespace

TTOTVEN::TTOTVEN(scrittore_riga crea_riga, scrittore_analitica scrivi_analitica)
    : crea_riga(std::move(crea_riga)), scrivi_analitica(std::move(scrivi_analitica)) {}

void TTOTVEN::movven_testata(TMyConnection_zt& connessione, const QString& tipo_documento, int progressivo,
                             bool /*interattivo*/) {
    ricalcolo(connessione, tipo_documento, progressivo).esegui(crea_riga, scrivi_analitica);
}

} // namespace zt
