#include "documents/ZZCREA_DOCUMENTI_ACQUISTO.h"
#include "documents/comuni_documenti.h"
#include "tests/kit/company/company.h"
#include "tests/kit/installed/rows.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;

TEST(PurchaseWriterArithmetic, TheWithholdingLeavesTheExemptShareOutOfTheTaxable) {
    const struct {
        double imponibile, abbattimento, percentuale, non_imponibile, ritenuta;
    } cases[] = {{1000, 0, 20, 0, 200}, {1000, 22, 20, 220, 156}, {333.33, 50, 20, 166.67, 33.33}, {0, 22, 20, 0, 0}};
    for (const auto& c : cases) {
        const auto calcolata = calcola_ritenuta_percipienti(c.imponibile, c.abbattimento, c.percentuale);
        EXPECT_DOUBLE_EQ(calcolata.importo_non_imponibile, c.non_imponibile) << c.imponibile << " " << c.abbattimento;
        EXPECT_DOUBLE_EQ(calcolata.importo_ritenuta, c.ritenuta) << c.imponibile << " " << c.abbattimento;
    }
}

TEST(PurchaseWriterArithmetic, OnlyQuotesAndOrdersAreNumberedByTheirCounter) {
    for (const char* tipo : {"preventivo", "ordine"})
        EXPECT_TRUE(numerato_dal_contatore(tipo)) << tipo;
    for (const char* tipo : {"ddt", "fattura", "fattura differita", "nota credito"})
        EXPECT_FALSE(numerato_dal_contatore(tipo)) << tipo;
}

/// Suppliers S and T, articles A (VAT 22) and B (VAT 10), and the discount codes S10 (leaves 90) and S90 (leaves 10).
class PurchaseWriter : public CompanyTest {
protected:
    PurchaseWriter() {
        add_supplier(ARC.arcdit, "S");
        add_supplier(ARC.arcdit, "T");
        add_article(ARC.arcdit, "A", {{"tiv_codice_acquisti", "22"}});
        add_article(ARC.arcdit, "B", {{"tiv_codice_acquisti", "10"}});
        execute("delete from tsm");
        insert("tsm", "codice, percentuale_01, percentuale_totale", {{"S10", 10, 90}, {"S90", 90, 10}});
        execute("update tda set numerazione = 'P' where codice = 'ORDA'");
    }

    void header(const QString& tda_codice, const QString& frn_codice = "S") {
        writer.tda_codice = tda_codice;
        writer.frn_codice = frn_codice;
        writer.data_documento = writer.data_registrazione = Date(2026, 3, 10);
    }

    void row(const QString& art_codice, double quantita, double prezzo) {
        writer.art_codice = art_codice;
        writer.quantita = quantita;
        writer.prezzo = prezzo;
        writer.crea_riga({}, {});
    }

    /// An invoice of S numbered `numero_alfa`, with one row of A, and its key (0 when it was stopped).
    int invoice(const QString& numero_alfa, const QString& frn_codice = "S") {
        header("FATA", frn_codice);
        writer.numero_documento_alfa = numero_alfa;
        writer.crea_testata({}, {});
        if (writer.errore_generazione())
            return 0;
        row("A", 1, 10);
        writer.crea_piede();
        return writer.progressivo;
    }

    tdocacq writer{ARC.arcdit};
};

TEST_F(PurchaseWriter, EachKindWritesItsOwnTables) {
    const struct {
        const char* tda_codice;
        const char* testata;
        const char* righe;
    } cases[] = {{"PREA", "rat", "rar"}, {"ORDA", "oat", "oar"}, {"DDTA", "dat", "dar"},
                 {"FATA", "fat", "far"}, {"FADA", "fat", "far"}, {"NOCA", "fat", "far"}};
    int numero = 0;
    for (const auto& c : cases) {
        header(c.tda_codice);
        writer.numero_documento = ++numero;
        writer.crea_testata({}, {});
        row("A", 1, 1);
        writer.crea_piede();
        EXPECT_EQ(value("select tda_codice from " + QString(c.testata) + " where progressivo = :p", writer.progressivo),
                  c.tda_codice);
        EXPECT_EQ(count(QString(c.righe) + " where progressivo = " + QString::number(writer.progressivo)), 1)
            << c.tda_codice;
    }
}

TEST_F(PurchaseWriter, AnOrderIsNumberedByItsCounterPricedAndTotalled) {
    header("ORDA");
    writer.crea_testata({}, {});
    ASSERT_FALSE(writer.errore_generazione());
    EXPECT_EQ(writer.tma_codice, "SEDE") << "the header tells the warehouse it received from its type";
    row("A", 12, 7.35);
    writer.tsm_percentuale_righe = 90; // the share left, as purchase callers pass it
    row("B", 3, 20);
    writer.crea_riga({}, {}); // a description row
    writer.crea_piede();

    EXPECT_THAT(rows("select numero_documento, serie_documento, frn_codice, importo_totale_imponibile, importo_totale "
                     "from oat where progressivo = :progressivo",
                     writer.progressivo),
                ElementsAre("1|P|S|142,2|167"));
    EXPECT_THAT(rows("select riga, art_codice, tsm_codice, tiv_codice, gen_codice, importo, importo_iva from oar "
                     "where progressivo = :progressivo order by riga",
                     writer.progressivo),
                ElementsAre("10|A||22||88,2|19,4", "20|B|S10|10||54|5,4", "30|||||0|0"));

    header("ORDA");
    writer.crea_testata({}, {});
    EXPECT_EQ(value("select numero_documento from oat where progressivo = :progressivo", writer.progressivo), 2);
    EXPECT_EQ(writer.documenti_scritti(), 2);
    EXPECT_EQ(writer.righe_scritte(), 3);
}

TEST_F(PurchaseWriter, AnOrderTakesTheNextNumberThatNoOrderOfItsSeriesHas) {
    insert("oat", {{"progressivo", 900},
                   {"numero_documento", 1},
                   {"serie_documento", "P"},
                   {"tda_codice", "ORDA"},
                   {"frn_codice", "T"},
                   {"tva_codice", "EURO"},
                   {"cambio", 1},
                   {"data_documento", Date(2026, 1, 5)}});
    User user;
    user.expect_message("il numero [1] è già stato utilizzato nell'anno\rnel documento con progressivo: 900");
    header("ORDA");
    writer.crea_testata({}, {});
    EXPECT_EQ(value("select numero_documento from oat where progressivo = :progressivo", writer.progressivo), 2);
}

TEST_F(PurchaseWriter, RowsAddedToAStoredOrderFollowItsHighestRow) {
    header("ORDA");
    writer.crea_testata({}, {});
    const int first = writer.progressivo;
    row("A", 1, 1);
    row("A", 2, 1);
    writer.crea_piede();
    header("ORDA");
    writer.crea_testata({}, {});
    row("B", 1, 1);

    writer.progressivo = first;
    writer.riga = 500; // the caller's row number is not used
    row("B", 4, 5);
    writer.crea_piede();
    EXPECT_THAT(rows("select riga, art_codice from oar where progressivo = :progressivo order by riga", first),
                ElementsAre("10|A", "20|A", "30|B"));
    EXPECT_EQ(value("select importo_totale_imponibile from oat where progressivo = :progressivo", first), 23);
}

TEST_F(PurchaseWriter, AnInvoiceTakesNumberAndSeriesFromTheAlphanumericNumber) {
    const int progressivo = invoice("A/125");
    EXPECT_THAT(rows("select numero_documento_alfa, numero_documento, serie_documento, tco_codice, ese_codice "
                     "from fat where progressivo = :progressivo",
                     progressivo),
                ElementsAre("A/125|125|A|FTA|" + sessione.esercizio_corrente));
    EXPECT_THAT(rows("select gen_codice, tiv_codice, importo, importo_iva from far where progressivo = :progressivo",
                     progressivo),
                ElementsAre("410001|22|10|2,2"));
}

TEST_F(PurchaseWriter, ADuplicateInvoiceOfTheSameSupplierIsStoppedUnlessAllowed) {
    ASSERT_NE(invoice("A/125"), 0);
    EXPECT_EQ(invoice("A/125"), 0) << "found by the number and series derived from the alphanumeric number";
    EXPECT_EQ(count("far"), 1) << "the row and footer of a stopped document write nothing";
    EXPECT_NE(invoice("A/125", "T"), 0) << "another supplier's invoice of that number";

    writer.blocca_documenti_esistenti = false;
    EXPECT_NE(invoice("A/125"), 0);
    EXPECT_EQ(count("fat where numero_documento = 125"), 3);

    EXPECT_NE(invoice(""), 0);
    EXPECT_NE(invoice(""), 0) << "documents without number never block one another";
}

TEST_F(PurchaseWriter, VerificationShowsTheFirstFaultAndWritesNothing) {
    invoice("7");
    User user;
    user.expect_message("il documento [fattura n. 7] esiste già con il progressivo [1]");
    header("FATA");
    writer.numero_documento = 7;
    writer.crea_testata({}, "verifica");
    EXPECT_TRUE(writer.errore_generazione());

    const struct {
        const char* story;
        std::function<void(tdocacq&)> set;
        const char* message;
    } cases[] = {
        {"an unknown type", [](tdocacq& w) { w.tda_codice = "XX"; }, "codice documento [XX] inesistente"},
        {"an unknown warehouse", [](tdocacq& w) { w.tma_codice = "ZZ"; }, "codice deposito [ZZ] inesistente"},
        {"an unknown header discount", [](tdocacq& w) { w.tsm_codice_sconto = "Q"; },
         "codice sconto testata [Q] inesistente"},
        {"an unknown supplier", [](tdocacq& w) { w.frn_codice = "NOBODY"; }, "fornitore [NOBODY] inesistente"},
        {"an unknown cost centre", [](tdocacq& w) { w.cen_codice = "C9"; }, "codice centro di costo [C9] inesistente"},
    };
    for (const auto& c : cases) {
        header("ORDA");
        c.set(writer);
        user.expect_message(c.message);
        writer.crea_testata({}, "verifica");
        EXPECT_TRUE(writer.errore_generazione()) << c.story;
    }
    EXPECT_EQ(count("oat"), 0);

    header("ORDA");
    writer.crea_testata({}, "verifica");
    ASSERT_FALSE(writer.errore_generazione());
    user.expect_message("tipo movimento [regalo] non consentito");
    writer.art_codice = "A";
    writer.tipo_movimento = "regalo";
    writer.crea_riga({}, "verifica");
    EXPECT_TRUE(writer.errore_generazione());
    EXPECT_EQ(count("oar"), 0);
}

TEST_F(PurchaseWriter, ARowWithoutPriceTakesTheSuppliersLastOne) {
    header("FATA");
    writer.numero_documento = 1;
    writer.crea_testata({}, {});
    row("A", 1, 7.35);
    writer.crea_piede();

    header("ORDA");
    writer.crea_testata({}, {});
    row("A", 2, 0);
    EXPECT_THAT(rows("select prezzo, importo from oar where progressivo = :progressivo", writer.progressivo),
                ElementsAre("7,35|14,7"));

    // A price given by the caller stays, 0 too, with the account given for the order.
    writer.prezzo_dato = true;
    writer.gen_codice_righe = "610001";
    row("A", 2, 0);
    row("A", 2, 0);
    EXPECT_THAT(rows("select riga, prezzo, importo, gen_codice from oar where progressivo = :progressivo order by riga",
                     writer.progressivo),
                ElementsAre("10|7,35|14,7|", "20|0|0|610001", "30|7,35|14,7|"));
}

TEST_F(PurchaseWriter, AGivenAmountStaysWhenTheRowHasNoQuantityOrPrice) {
    header("FATA");
    writer.numero_documento = 3;
    writer.crea_testata({}, {});
    writer.art_codice = "A";
    writer.importo = -50;
    writer.crea_riga({}, {});
    writer.art_codice = "A";
    writer.importo = 30;
    writer.crea_riga({}, {});
    writer.crea_piede();
    EXPECT_THAT(rows("select importo, importo_euro, importo_iva from far where progressivo = :progressivo "
                     "order by riga",
                     writer.progressivo),
                ElementsAre("-50|-50|-11", "30|30|6,6"));
    EXPECT_EQ(value("select importo_totale_imponibile from fat where progressivo = :progressivo", writer.progressivo),
              -20);
}

TEST_F(PurchaseWriter, FreeGoodsOnAnInvoiceGetTheFreeGoodsAccountOnAnOrderNone) {
    insert("cpatda", {{"id_cpa", value("select id from cpa where tcf_codice = '0' and taq_codice = '0'")},
                      {"tda_codice", "FATA"},
                      {"gen_codice_omaggi", "410003"}});
    for (const char* tda_codice : {"FATA", "ORDA"}) {
        header(tda_codice);
        writer.numero_documento = 4;
        writer.crea_testata({}, {});
        writer.tipo_movimento = "omaggio";
        row("A", 1, 10);
    }
    EXPECT_THAT(rows("select gen_codice, gen_codice_storno, tipo_movimento from far"),
                ElementsAre("410001|410003|omaggio"));
    EXPECT_THAT(rows("select gen_codice, gen_codice_storno, tipo_movimento from oar"), ElementsAre("||omaggio"));
}

TEST_F(PurchaseWriter, ADiscountCodeIsFoundByTheShareItLeavesOrByThePercentageTakenOff) {
    EXPECT_EQ(tsm_codice_residuo(ARC.arcdit, 90), "S10");
    EXPECT_EQ(tsm_codice_residuo(ARC.arcdit, 10), "S90");
    EXPECT_EQ(tsm_codice_residuo(ARC.arcdit, 50), "");
    EXPECT_EQ(tsm_codice_percentuale(ARC.arcdit, 10), "S10") << "10 % off, not the code that leaves 10";
    EXPECT_EQ(tsm_codice_percentuale(ARC.arcdit, 90), "S90");
    execute("delete from tsm where codice = 'S90'");
    EXPECT_EQ(tsm_codice_percentuale(ARC.arcdit, 90), "S10") << "with no 90 % discount, the code that leaves 90";
}

TEST_F(PurchaseWriter, ADeliveredDdtWritesItsWarehouseMovement) {
    header("DDTA");
    writer.numero_documento = 8;
    writer.situazione = "evaso";
    writer.crea_testata({}, {});
    row("A", 5, 2);
    writer.crea_riga({}, {});
    row("B", 2, 3);
    writer.crea_piede();
    EXPECT_THAT(rows("select tmo_codice, tma_codice, cfg_tipo, cfg_codice, numero_documento, tipo_documento, "
                     "documento_origine, doc_progressivo_origine = :p from mmt",
                     writer.progressivo),
                ElementsAre("ACQ|SEDE|F|S|8|ddt|ddt acq|1"));
    EXPECT_THAT(rows("select riga, art_codice, quantita, importo, doc_riga_origine from mmr order by riga"),
                ElementsAre("1|A|5|10|10", "3|B|2|6|30"));
    EXPECT_THAT(rows("select situazione from dar order by riga"), ElementsAre("evaso", "evaso", "evaso"));
    EXPECT_FALSE(writer.crea_movmag) << "the footer closes the movement";
}

TEST_F(PurchaseWriter, ACostCentreOnABalanceSheetAccountIsRefusedOncePerRow) {
    insert("cen", {{"codice", "C1"}});
    execute("update tda set analitica = 'si' where codice = 'FATA'");
    writer.crea_analitica = true;
    header("FATA");
    writer.numero_documento = 9;
    writer.crea_testata({}, {});
    User user;
    user.expect_message("aggiornamento analitica non eseguibile perché\ril sottoconto contabile è patrimoniale");
    writer.gen_codice_righe = "210001";
    writer.cen_codice_righe = "C1";
    row("A", 1, 10);
    writer.cen_codice_righe = "C1";
    row("A", 2, 10);
    EXPECT_THAT(rows("select gen_codice, cen_codice, importo_dare_euro from cem"), ElementsAre("410001|C1|20"));
}

TEST_F(PurchaseWriter, TheHeaderTakesWhatTheCallerLeavesOutFromTheTypeAndTheSupplier) {
    execute("update frn set reverse_change = 'si', tpo_codice = 'ADD' where codice = 'S'");
    insert("inf", {{"frn_codice", "S"},
                   {"indirizzo", "MAG2"},
                   {"descrizione1", "Magazzino Nord"},
                   {"via", "Via Roma 1"},
                   {"cap", "20100"},
                   {"citta", "Milano"},
                   {"provincia", "MI"},
                   {"tna_codice", "IT"}});
    header("DDTA");
    writer.numero_documento = 15;
    writer.data_riferimento = "31/02/2026";
    writer.riferimento = "PO-7";
    writer.indirizzo = "MAG2";
    writer.tsm_percentuale_sconto = 90;
    writer.tpo_codice = "";
    writer.spese[1] = {
        .descrizione = "trasporto", .importo = 12, .iva_ripartita = "", .tiv_codice = "22", .costo_ripartito = "si"};
    writer.crea_testata({}, {});
    EXPECT_THAT(rows("select tco_codice, tmo_codice, tpa_codice, tsm_codice_sconto, reverse_change, tpo_codice, "
                     "riferimento, data_riferimento, indirizzo, descrizione1, citta, descrizione_spese_02, "
                     "importo_spese_02, iva_ripartita_spese_02, tiv_codice_spese_02, costo_ripartito_spese_02 "
                     "from dat where progressivo = :progressivo",
                     writer.progressivo),
                ElementsAre("FTA|ACQ|RD|S10|si|ADD|PO-7||MAG2|Magazzino Nord|Milano|trasporto|12|no|22|si"))
        << "the accounting reason of the deferred invoice; an impossible reference date stays empty";
    EXPECT_TRUE(writer.indirizzo.isEmpty() && writer.riferimento.isEmpty() && writer.spese[1].descrizione.isEmpty());
    EXPECT_EQ(writer.frn_codice, "S") << "the supplier stays for the next document";
}

TEST_F(PurchaseWriter, ACreditNotePostsNegativeAnalyticAmountsAndJobCosts) {
    insert("cen", {{"codice", "C1"}});
    insert("cms", {{"codice", "J1"}});
    insert("cmt", {{"cms_codice", "J1"}, {"tipologia", "T1"}});
    execute("update tda set analitica = 'si', commesse = 'si' where codice = 'NOCA'");
    writer.crea_analitica = writer.crea_commesse = true;
    header("NOCA");
    writer.numero_documento = 2;
    writer.cms_codice = "J1";
    writer.tipologia = "T1";
    writer.crea_testata({}, {});
    writer.cen_codice_righe = "C1";
    row("A", 3, 10);
    writer.cen_codice_righe = "C1";
    writer.tipo_movimento = "omaggio";
    row("A", 1, 10);
    EXPECT_THAT(rows("select cfg_tipo, cfg_codice, cen_codice, importo_dare_euro, documento_origine, "
                     "doc_riga_origine from cem order by id"),
                ElementsAre("F|S|C1|-30|nota credito acq|10", "F|S|C1|0|nota credito acq|20"));
    EXPECT_THAT(rows("select cfg_tipo, costo_ricavo, cms_codice, tipologia, quantita, importo from cmm order by id"),
                ElementsAre("F|costo|J1|T1|-3|-30", "F|costo|J1|T1|-1|0"))
        << "the header's job order reaches every row";
}

TEST_F(PurchaseWriter, ACustomersDocumentGetsNoPricesOrAccounts) {
    add_customer(ARC.arcdit, "K");
    writer.cfg_tipo = "C";
    header("FATA", "K");
    writer.numero_documento = 5;
    writer.crea_testata({}, {});
    ASSERT_FALSE(writer.errore_generazione());
    row("A", 2, 10);
    EXPECT_THAT(rows("select art_codice, quantita, prezzo, gen_codice, tiv_codice from far"), ElementsAre("A|2|0||"));
}

TEST_F(PurchaseWriter, TheKeysOfAnotherCompanysDatabaseAreCountedUnderThatCompany) {
    EXPECT_EQ(ditta_della_connessione("arc"), "");
    EXPECT_EQ(ditta_della_connessione("ARC_Demo"), "") << "the current company, in any case";
    EXPECT_EQ(ditta_della_connessione("arc_nobody"), "") << "no such company";
    insert("arc.dit", {{"codice", "Alfa"}});
    EXPECT_EQ(ditta_della_connessione("arc_alfa"), "Alfa");
}

class PurchaseWithholding : public PurchaseWriter {
protected:
    PurchaseWithholding() {
        insert(
            "tpe",
            {{"codice", "R20"}, {"causale_pagamento", "A"}, {"abbattimento_irpef", 22}, {"percentuale_ritenuta", 20}});
        execute("update frn set tpe_codice = 'R20' where codice = 'S'");
    }

    QStringList withholding(const QString& tda_codice, bool calcola) {
        header(tda_codice);
        writer.numero_documento = ++numero;
        writer.esegui_calcolo_ritenuta = calcola;
        writer.crea_testata({}, {});
        writer.tiv_codice = "E10";
        row("A", 4, 250);
        writer.crea_piede();
        return rows("select percipienti, tpe_codice, causale_pagamento_percipienti, importo_imponibile_percipienti, "
                    "importo_non_imponibile_per, importo_ritenuta_percipienti from fat where progressivo = :p",
                    writer.progressivo);
    }

    int numero = 0;
};

TEST_F(PurchaseWithholding, OnlyAnInvoiceAskedForItGetsTheWithholding) {
    EXPECT_THAT(withholding("FATA", true), ElementsAre("si|R20|A|1000|220|156"));
    EXPECT_THAT(withholding("FATA", false), ElementsAre("no|||0|0|0"));
    EXPECT_THAT(withholding("FADA", true), ElementsAre("no|||0|0|0")) << "a deferred invoice";
    EXPECT_THAT(withholding("NOCA", true), ElementsAre("no|||0|0|0")) << "a credit note";
}

TEST_F(PurchaseWithholding, AFailedHeaderLeavesTheFooterNothingToDoButItsReset) {
    withholding("FATA", true);
    const auto stored = rows("select * from fat");
    header("FATA");
    writer.numero_documento = numero; // a duplicate
    writer.situazione = "evaso";
    writer.crea_testata({}, {});
    ASSERT_TRUE(writer.errore_generazione());
    writer.crea_movmag = true;
    row("A", 1, 1);
    writer.crea_piede();
    EXPECT_EQ(rows("select * from fat"), stored);
    EXPECT_EQ(count("far"), 1);
    EXPECT_FALSE(writer.crea_movmag);
    EXPECT_TRUE(writer.situazione.isEmpty());
}

} // namespace
} // namespace zt::test
