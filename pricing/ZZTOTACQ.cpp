#include "pricing/ZZTOTACQ.h"

#include "core/arc.h"
#include "core/numeri.h"
#include "platform/base/number.h"
#include "pricing/ZZDICINT.h"
#include "pricing/ZZTOTACQ/calcoli.h"
#include "pricing/analitica_totali.h"
#include "pricing/famiglie.h"

#include <iterator>

namespace zt {

using totali_acquisto::numero_spese;
using totali_acquisto::riga_iva;

namespace {

double R(double valore) {
    return arrotonda_importo(valore);
}

QString spesa(const char* colonna, std::size_t numero) {
    return QString(colonna) + intero_con_zeri(static_cast<int>(numero) + 1, 2);
}

/// The company whose database the connection is on.
QString ditta_della_connessione(TMyConnection_zt& connessione) {
    if (&connessione == &ARC.arcdit)
        return sessione.ditta_corrente;
    QString nome = connessione.database().toLower();
    if (nome.endsWith("_storico"))
        nome.chop(QString("_storico").size());
    if (nome.startsWith("arc_"))
        nome.remove(0, 4);
    QString ditta = ARC.arc.value("select codice from dit where lower(codice) = :codice", nome).text();
    if (ditta.isEmpty())
        throw Error("il database [" + connessione.database() + "] non è di una ditta");
    return ditta;
}

/// One recompute: reads, calls the arithmetic, stores.
class ricalcolo {
public:
    ricalcolo(TMyConnection_zt& connessione, const QString& tipo_documento, int progressivo)
        : c(connessione), progressivo(progressivo), famiglia(famiglia_acquisto(tipo_documento)),
          ditta(ditta_della_connessione(connessione)) {}

    void esegui(const scrittore_analitica& scrivi_analitica) {
        acq = leggi_testata();
        tda = c.select("select tda.analitica, tco.segno_registro_iva, tda.split_payment from tda left join tco on "
                       "tco.codice = tda.tco_codice where tda.codice = :codice",
                       acq["tda_codice"].text());
        totali_acquisto::documento d = prepara();
        const auto totali = totali_acquisto::calcola(d);

        sql::Transaction transazione(c);
        scrivi_righe(d.righe);
        scrivi_testata(totali);
        acq = leggi_testata();
        if (tda["analitica"] == "si")
            analitica(scrivi_analitica);
        transazione.commit();

        TDICINT("F").capienza_tiv_codice(acq);
    }

private:
    TMyConnection_zt& c;
    int progressivo;
    famiglia_documenti famiglia;
    QString ditta;
    TMyQuery_zt acq, tda;

    TMyQuery_zt leggi_testata() {
        auto testata = c.select("select * from " + famiglia.testata + " where progressivo = :progressivo", progressivo);
        if (testata.empty())
            throw Error(QString("il documento di acquisto %1 non esiste").arg(progressivo));
        return testata;
    }

    /// The percentage that a discount code leaves, when the header names one: 100 for a code that does not exist.
    std::optional<double> percentuale_sconto(const char* colonna) {
        const QString codice = acq[colonna].text().trimmed();
        if (codice.isEmpty())
            return std::nullopt;
        const Variant percentuale = c.value("select percentuale_totale from tsm where codice = :codice", codice);
        return percentuale.is_null() ? 100 : percentuale.number();
    }

    totali_acquisto::documento prepara() {
        totali_acquisto::documento d{.percentuale_sconto = percentuale_sconto("tsm_codice_sconto"),
                                     .importo_sconto = acq["importo_sconto"].number(),
                                     .percentuale_sconto_cassa = percentuale_sconto("tsm_codice"),
                                     .listino_con_iva = acq["listino_con_iva"].text()};
        for (std::size_t numero = 0; numero < numero_spese; ++numero)
            d.spese[numero] = {.importo = acq[spesa("importo_spese_", numero)].number(),
                               .ripartita = acq[spesa("iva_ripartita_spese_", numero)] == "si",
                               .tiv_codice = acq[spesa("tiv_codice_spese_", numero)].text()};

        const auto impostazioni = ARC.arc.select("select dit.split_payment, dit03.tiv_codice_storno_enti_pubblici "
                                                 "from dit left join dit03 on dit03.codice = dit.codice "
                                                 "where dit.codice = :codice",
                                                 ditta);
        d.split_payment =
            impostazioni["split_payment"] == "si" && tda["split_payment"] == "si" && acq["reverse_change"] != "si";
        d.tiv_codice_storno_enti_pubblici = impostazioni["tiv_codice_storno_enti_pubblici"].text();

        for (const auto& tiv : c.select("select codice, percentuale, reverse_charge, tiv_codice_split_payment_frn "
                                        "from tiv order by codice")) {
            d.codici[tiv["codice"].text()] = {.percentuale = tiv["percentuale"].number(),
                                              .reverse_charge = tiv["reverse_charge"] != "no",
                                              .tiv_codice_split_payment = tiv["tiv_codice_split_payment_frn"].text()};
        }
        d.intra = acq["intra"] != "no";
        d.reverse_charge = acq["reverse_change"] != "no";
        for (const auto& riga : righe_iva()) {
            const auto codice = d.codici.find(riga["tiv_codice"].text());
            if (codice == d.codici.end())
                continue;
            riga_iva letta{.id = riga["id"].value().integer64(),
                           .tiv_codice = codice->first,
                           .tipo_movimento = riga["tipo_movimento"].text(),
                           .importo = riga["importo"].number(),
                           .importo_iva_rettifica = riga["importo_iva_rettifica"].number(),
                           .iva = codice->second,
                           .imponibile_letto = riga["importo_imponibile"].number(),
                           .iva_letta = riga["importo_iva"].number()};
            for (std::size_t numero = 0; numero < numero_spese; ++numero)
                letta.spese_lette[numero] = riga[spesa("importo_spese_", numero)].number();
            d.righe.push_back(letta);
        }
        return d;
    }

    TMyQuery_zt righe_iva() {
        return c.select("select * from " + famiglia.iva + " where progressivo = :progressivo order by id", progressivo);
    }

    void scrivi_righe(const std::vector<riga_iva>& righe) {
        // Lines whose code `tiv` lacks take no part, and are left with nothing but their amounts.
        c.execute("update " + famiglia.iva +
                      " set importo_sconto = 0, importo_sconto_cassa = 0, importo_sconto_percentuale = 0, "
                      "importo_spese_01 = 0, importo_spese_02 = 0, importo_spese_03 = 0, importo_spese_04 = 0, "
                      "importo_spese_05 = 0, importo_imponibile = 0, importo_iva = 0 where progressivo = :progressivo",
                  progressivo);
        for (const riga_iva& riga : righe) {
            sql::Values colonne{{"importo_sconto_percentuale", riga.importo_sconto_percentuale},
                                {"importo_sconto", riga.importo_sconto},
                                {"importo_sconto_cassa", riga.importo_sconto_cassa},
                                {"importo_imponibile", riga.importo_imponibile},
                                {"importo_iva", riga.importo_iva}};
            for (std::size_t numero = 0; numero < numero_spese; ++numero)
                colonne.emplace_back(spesa("importo_spese_", numero), riga.importo_spese[numero]);
            if (riga.id != 0) {
                c.update(famiglia.iva, riga.id, colonne);
                continue;
            }
            colonne.insert(colonne.begin(), {{"progressivo", progressivo},
                                             {"tiv_codice", riga.tiv_codice},
                                             {"tipo_movimento", riga.tipo_movimento}});
            c.insert(famiglia.iva, colonne);
        }

        // An empty line goes, unless it is the document's last.
        const auto tutte = righe_iva();
        int rimaste = tutte.record_count();
        for (const auto& riga : tutte) {
            if (rimaste < 2)
                break;
            const bool vuota = std::ranges::all_of(
                std::initializer_list<const char*>{"importo", "importo_sconto", "importo_sconto_cassa",
                                                   "importo_sconto_percentuale", "importo_spese_01", "importo_spese_02",
                                                   "importo_spese_03", "importo_spese_04", "importo_spese_05",
                                                   "importo_imponibile", "importo_iva", "importo_iva_rettifica"},
                [&](const char* colonna) { return riga[colonna].number() == 0; });
            if (vuota) {
                c.execute("delete from " + famiglia.iva + " where id = :id", riga["id"].value());
                --rimaste;
            }
        }
    }

    void scrivi_testata(const totali_acquisto::totali_testata& t) {
        const double cambio = acq["cambio"].number();
        sql::Values colonne{{"importo_totale", t.importo_totale},
                            {"importo_totale_imponibile", t.importo_totale_imponibile},
                            {"importo_totale_iva", t.importo_totale_iva},
                            {"importo_sconto_finale", t.importo_sconto_finale},
                            {"importo_sconto", t.importo_sconto},
                            {"importo_sconto_cassa", t.importo_sconto_cassa},
                            {"modificato", "no"},
                            {"importo_totale_euro", R(divide(t.importo_totale, cambio))},
                            {"importo_totale_imponibile_euro", R(divide(t.importo_totale_imponibile, cambio))}};
        for (std::size_t numero = 0; numero < numero_spese; ++numero)
            colonne.emplace_back(spesa("importo_spese_", numero), t.importo_spese[numero]);
        c.update(famiglia.testata, acq["id"].value(), colonne);
    }

    void analitica(const scrittore_analitica& scrivi_analitica) {
        std::vector<totali::voce_piede> voci;
        for (std::size_t numero = 0; numero < numero_spese; ++numero)
            voci.push_back({900001 + static_cast<int>(numero), acq[spesa("importo_spese_", numero)].number(),
                            acq[spesa("gen_codice_spese_", numero)].text(),
                            acq[spesa("descrizione_spese_", numero)].text()});
        std::ranges::copy(totali::sconti_piede(acq), std::back_inserter(voci));
        totali::aggiorna_analitica_piedi(c,
                                         {.dit_codice = ditta,
                                          .documento_origine = acq["tipo_documento"].text() + " acq",
                                          .doc_progressivo_origine = progressivo,
                                          .cen_codice = acq["cen_codice"].text(),
                                          .tvc_codice = acq["tvc_codice"].text(),
                                          .cfg_tipo = "F",
                                          .cfg_codice = acq["frn_codice"].text(),
                                          .data_documento = acq["data_documento"].date(),
                                          .serie_documento = acq["serie_documento"].text(),
                                          .numero_documento = acq["numero_documento"].number(),
                                          .cambio = acq["cambio"].number()},
                                         voci, tda["segno_registro_iva"] == "decrementa", scrivi_analitica,
                                         totali::senza_conto::nessuna_voce);
    }
};

} // namespace

TTOTACQ::TTOTACQ(scrittore_analitica scrivi_analitica) : scrivi_analitica(std::move(scrivi_analitica)) {}

void TTOTACQ::movacq_testata(TMyConnection_zt& connessione, const QString& tipo_documento, int progressivo,
                             bool interattivo) {
    Q_UNUSED(interattivo);
    ricalcolo(connessione, tipo_documento, progressivo).esegui(scrivi_analitica);
}

} // namespace zt
