#pragma once

#include "core/arc.h"
#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"
#include "issuing/GGSTAVEN.h"
#include "tests/kit/company/company.h"
#include "tests/kit/installed/rows.h"

#include <gmock/gmock.h>

namespace zt::test {

/// The issuing form of one kind, opened on what the header of a document needs: its record in `query`, the language
/// words, the instalments and the print row, as the run prepares them before it lays the header.
class TSTAVEN_testata : public TSTAVEN {
public:
    explicit TSTAVEN_testata(const QString& tipo) {
        tipo_documento = tipo;
        this->tipo = &tipo_stampa(tipo);
    }

    using TSTAVEN::importi_documento;
    using TSTAVEN::indirizzi_documento;
    using TSTAVEN::scadenze_documento;
    using TSTAVEN::schtrs;
    using TSTAVEN::tabella_scadenze;

    /// Lays the header's amounts and addresses of the document `progressivo`, in the order of the run.
    const riga_stampa& intestazione(int progressivo, const QString& codice_lingua = {}) {
        query.close();
        query.set_sql(selezione());
        query.param("progressivo") = progressivo;
        query.param("codice_lingua") = codice_lingua;
        EXPECT_TRUE(query.open()) << "no document " << progressivo;
        if (!riga)
            riga = std::make_unique<riga_stampa>(ARC.arcsor);
        if (!calsca)
            calsca = std::make_unique<TCALSCA>(ARC.arcdit);
        pagamento_personalizzato.set_sql("select * from " + tipo->rate() +
                                         " where progressivo = :progressivo order by rata");
        query_descrizioni_lingua.open(query["codice_lingua"].text());
        importi_documento();
        scadenze_documento();
        indirizzi_documento();
        return *riga;
    }

    double totale_documento() const { return totale; }
    double totale_imponibile_documento() const { return totale_imponibile; }
    double totale_iva_documento() const { return totale_iva; }
    double conai_documento() const { return importo_conai; }

private:
    /// The columns of the selection that the header's amounts and addresses read, for the one document.
    QString selezione() const {
        QStringList lingue;
        for (int n = 1; n <= 5; ++n)
            for (const QString& colonna : {QString("tdo.causale_trasporto_lingua_0%1").arg(n),
                                           QString("tab.descrizione_lingua_0%1 tab_descrizione_lingua_0%1").arg(n),
                                           QString("tpo.descrizione_lingua_0%1 tpo_descrizione_lingua_0%1").arg(n),
                                           QString("tsp.descrizione_lingua_0%1 tsp_descrizione_lingua_0%1").arg(n),
                                           QString("tsp.tipo_lingua_0%1 tsp_tipo_lingua_0%1").arg(n)})
                lingue << colonna;
        const QString banca = "coalesce(tba_testata.%1, tba_cliente.%1) tba_%1";
        return QString(
                   "select x.progressivo, x.data_documento, x.cli_codice, x.tpa_codice, x.tva_codice, x.cambio, "
                   "x.importo_totale, x.importo_totale_iva, x.importo_ritenuta, x.importo_incassato, x.incasso_saldo, "
                   "x.importo_cassa_professionisti, x.percentuale_cassa_professionist, "
                   "x.soggetto_addebito_enasarco, x.importo_enasarco, x.percentuale_ecobonus, "
                   "x.data_inizio_conteggio, x.stampa_solo_destinazione, x.cli_codice_fatturazione, "
                   "x.ind_codice_fatturazione, x.indirizzo, x.descrizione1, x.descrizione2, x.via, x.via_01, x.cap, "
                   "x.citta, x.provincia, x.tna_codice, x.data_inizio_trasporto, x.ora_inizio_trasporto, "
                   "x.minuto_inizio_trasporto, x.causale_trasporto, x.tdo_codice_differite, "
                   "tdo.note_saldo, tdo.indicazione_deposito_partenza, "
                   "tdo.data_inizio_trasporto tdo_data_inizio_trasporto, "
                   "tdo.ora_inizio_trasporto tdo_ora_inizio_trasporto, tdo.causale_trasporto tdo_causale_trasporto, "
                   "tpe.descrizione tpe_descrizione, tpe.in_fattura, tmo.descrizione tmo_descrizione, "
                   "tna.descrizione tna_descrizione, tsp.tipo tsp_tipo, tsp.tipo_corriere tsp_tipo_corriere, "
                   "tsp.descrizione tsp_descrizione, tsp.descrizione1 tsp_descrizione1, "
                   "tsp.descrizione2 tsp_descrizione2, tsp.via tsp_via, tsp.cap tsp_cap, tsp.citta tsp_citta, "
                   "tsp.provincia tsp_provincia, tpo.descrizione tpo_descrizione, tab.descrizione tab_descrizione, "
                   "%2, "
                   "if(:codice_lingua <> '', :codice_lingua, nom.codice_lingua) codice_lingua, tna_nom.codice_iso, "
                   "cli.nom_codice_raggruppamento, ind.partita_iva ind_partita_iva, "
                   "ind.telefono telefono_destinazione, ind.telefono_01 telefono_01_destinazione, "
                   "ind.cellulare cellulare_destinazione, ind.fax fax_destinazione, "
                   "coalesce(ind.cointestatario, 'no') cointestatario, "
                   "ind.codice_fiscale codice_fiscale_cointestatario, "
                   "if(x.codice_abi <> '', x.codice_abi, cli.codice_abi) codice_abi, "
                   "if(x.codice_cab <> '', x.codice_cab, cli.codice_cab) codice_cab, "
                   "if(x.iban <> '', x.iban, if(x.codice_abi <> '', '', cli.iban)) iban, "
                   "if(x.bic <> '', x.bic, if(x.codice_abi <> '', '', cli.bic)) bic, "
                   "if(x.cin <> '', x.cin, if(x.codice_abi <> '', '', cli.cin)) cin, "
                   "if(x.conto_corrente <> '', x.conto_corrente, if(x.codice_abi <> '', '', cli.conto_corrente)) "
                   "conto_corrente, %3, %4, %5, %6, %7, %8 "
                   "from %1 x inner join tdo on tdo.codice = x.tdo_codice "
                   "left join tpe on tpe.codice = x.tpe_codice left join tab on tab.codice = x.tab_codice "
                   "left join tpo on tpo.codice = x.tpo_codice left join tsp on tsp.codice = x.tsp_codice "
                   "left join tmo on tmo.codice = x.tmo_codice inner join nom on nom.codice = x.cli_codice "
                   "inner join tna tna_nom on tna_nom.codice = nom.tna_codice "
                   "inner join cli on cli.codice = x.cli_codice "
                   "left join ind on ind.cli_codice = x.cli_codice and ind.indirizzo = x.indirizzo "
                   "left join tba tba_testata on tba_testata.codice = nullif(x.tba_codice, '') "
                   "left join tba tba_cliente on tba_cliente.codice = cli.tba_codice "
                   "left join tna on tna.codice = x.tna_codice where x.progressivo = :progressivo")
            .arg(tipo->testata(), lingue.join(", "), QString(banca).arg("codice_abi"), QString(banca).arg("codice_cab"),
                 QString(banca).arg("iban"), QString(banca).arg("bic"), QString(banca).arg("cin"))
            .arg(QString(banca).arg("conto_corrente"));
    }
};

/// 10 March 2025, in a company of the demo's types: customer ALFA of Milan, articles A at 22 % and B at 10 %.
class IssuingHeaderTest : public CompanyTest {
protected:
    IssuingHeaderTest() {
        work_in_year(2025);
        add_name(ARC.arcdit, "ALFA",
                 {{"descrizione1", "Alfa srl"},
                  {"via", "via Roma 1"},
                  {"cap", "20100"},
                  {"citta", "Milano"},
                  {"provincia", "MI"},
                  {"partita_iva", "01234567890"},
                  {"codice_fiscale", "ALFCFS80A01F205X"}});
        add_customer(ARC.arcdit, "ALFA");
        // The registered office is elsewhere.
        execute(
            "update nom set sincronizza_indirizzi = 'no', via_legale = 'corso Italia 9', cap_legale = '20122', citta_legale = 'Milano', "
            "provincia_legale = 'MI' where codice = 'ALFA'");
        add_article(ARC.arcdit, "A");
        add_article(ARC.arcdit, "B", {{"tiv_codice_vendite", "10"}});
    }

    /// An unnumbered document of ALFA with these rows of (article, quantity, price); `prima` sets the header.
    int documento(const QString& tdo_codice, const std::vector<std::tuple<QString, double, double>>& righe,
                  const std::function<void(tdocven&)>& prima = {}) {
        writer.tdo_codice = tdo_codice;
        writer.cli_codice = "ALFA";
        writer.data_documento = today();
        writer.salta_numerazione = "si";
        if (prima)
            prima(writer);
        writer.crea_testata();
        for (const auto& [articolo, quantita, prezzo] : righe) {
            writer.art_codice = articolo;
            writer.quantita = quantita;
            writer.prezzo = prezzo;
            writer.crea_riga();
        }
        writer.crea_piede();
        return writer.progressivo;
    }

    FixedClock clock{DateTime(Date(2025, 3, 10), 8, 30)};
    tdocven writer{ARC.arcdit};
};

} // namespace zt::test
