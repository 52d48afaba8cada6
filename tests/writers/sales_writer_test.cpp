#include "core/arc.h"
#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"
#include "tests/kit/company/company.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;

/// 16 June 2025. Customer K buys A at 7.35 and B at 19.99 from the list, 10 % off with S10; the catch-all categories
/// sell to 70.01, gifts to 70.02, discounts to 70.03. Supplier S has the delivery address F1.
class SalesWriter : public CompanyTest {
protected:
    SalesWriter() {
        work_in_year(2025);
        execute("delete from tsm");
        insert("tsm", {{"codice", "S10"}, {"descrizione", "10"}, {"percentuale_01", 10}, {"percentuale_totale", 90}});
        // A code that leaves 10 %: a lookup by residual alone would take it for a 10 % discount.
        insert("tsm", {{"codice", "A90"}, {"descrizione", "90"}, {"percentuale_01", 90}, {"percentuale_totale", 10}});
        add_article(ARC.arcdit, "A");
        add_article(ARC.arcdit, "B", {{"tiv_codice_vendite", "10"}});
        for (const auto& [article, price] : {std::pair{"A", 7.35}, std::pair{"B", 19.99}})
            insert("lsv", {{"art_codice", article},
                           {"tlv_codice", "BASE"},
                           {"data_inizio", Date(2025, 1, 1)},
                           {"data_fine", data_fine_illimitata},
                           {"prezzo", price}});
        add_customer(ARC.arcdit, "K");
        add_supplier(ARC.arcdit, "S");
        insert("inf", {{"frn_codice", "S"}, {"indirizzo", "F1"}, {"descrizione1", "Magazzino S"}, {"citta", "Lodi"}});
        execute("delete from cpv");
        insert("cpv", {{"tcc_codice", "0"},
                       {"tca_codice", "0"},
                       {"gen_codice", "70.01"},
                       {"gen_codice_omaggi", "70.02"},
                       {"gen_codice_sconti", "70.03"}});
        ARC.ricarica_impostazioni();
    }

    /// A header of K of that type, today.
    void header(const QString& tdo_codice, const QString& cliente = "K") {
        writer.tdo_codice = tdo_codice;
        writer.cli_codice = cliente;
        writer.data_documento = today();
        writer.crea_testata();
    }
    double row(const QString& article, double quantity) {
        writer.art_codice = article;
        writer.quantita = quantity;
        return writer.crea_riga();
    }

    FixedClock clock{Date(2025, 6, 16)};
    tdocven writer{ARC.arcdit};
};

TEST_F(SalesWriter, EachDocumentTakesTheMovementKindOfItsOwnType) {
    header("FAIV");
    row("A", 1);
    writer.crea_piede();
    header("PREV");
    row("A", 1);
    writer.crea_piede();
    EXPECT_EQ(value("select tmo_codice from pvt where progressivo = :p", writer.progressivo),
              value("select tmo_codice from tdo where codice = 'PREV'"));
}

TEST_F(SalesWriter, AnOrderIsPricedFromTheListAndTotalled) {
    execute("update tdo set giorni_consegna_ordini = 10 where codice = 'ORDV'");
    writer.riferimento = "PO-881";
    header("ORDV");
    EXPECT_EQ(writer.numero_documento_assegnato, 1);
    writer.tsm_percentuale_righe = 10;
    writer.prezzo = 7.35;
    EXPECT_DOUBLE_EQ(row("A", 12), 79.38);
    EXPECT_DOUBLE_EQ(row("B", 3), 59.97);
    writer.art_descrizione1 = "Consegna al piano";
    writer.crea_riga();
    writer.crea_piede();

    EXPECT_THAT(rows("select riga, art_codice, tsm_codice, prezzo, importo, tiv_codice, gen_codice from ovr "
                     "where progressivo = :p order by riga",
                     writer.progressivo),
                ElementsAre("10|A|S10|7,35|79,38|22|", "20|B||19,99|59,97|10|", "30|||0|0||"));
    EXPECT_THAT(rows("select numero_documento, riferimento, data_consegna, importo_totale_imponibile, "
                     "importo_totale_iva, importo_totale from ovt where progressivo = :p",
                     writer.progressivo),
                ElementsAre("1|PO-881|26/06/2025|139,35|23,46|162,81"));

    // The next document shares nothing of the first but its type, party and date.
    writer.crea_testata();
    EXPECT_EQ(writer.numero_documento_assegnato, 2);
    EXPECT_EQ(value("select riferimento from ovt where progressivo = :p", writer.progressivo).text(), "");
}

TEST_F(SalesWriter, EachKindWritesItsOwnTables) {
    struct example {
        const char* tdo_codice;
        const char* cfg_tipo;
        const char* party;
        const char* header_table;
    };
    insert("tdo", {{"codice", "PRVN"}, {"descrizione", "Preventivo"}, {"tipo_documento", "preventivo nominativi"}});
    for (const example& e :
         {example{"DDTF", "F", "S", "dvt"}, example{"PRVN", "C", "K", "pvt"}, example{"FADV", "C", "K", "fvt"},
          example{"BOLV", "C", "K", "bvt"}, example{"CORV", "C", "K", "cvt"}}) {
        SCOPED_TRACE(e.tdo_codice);
        writer.cfg_tipo = e.cfg_tipo;
        if (e.cfg_tipo == QString("F"))
            writer.indirizzo = "F1";
        header(e.tdo_codice, e.party);
        row("A", 1);
        writer.crea_piede();
        EXPECT_EQ(count(QString("%1 where progressivo = %2 and cli_codice = '%3'")
                            .arg(e.header_table)
                            .arg(writer.progressivo)
                            .arg(e.party)),
                  1);
        EXPECT_EQ(
            count(QString("%1r where progressivo = %2").arg(QString(e.header_table).left(2)).arg(writer.progressivo)),
            1);
    }
    // The supplier's delivery note has its address and no price; the deferred invoice no list, shipment or port.
    EXPECT_THAT(rows("select descrizione1, citta, numero_documento from dvt"), ElementsAre("Magazzino S|Lodi|1"));
    EXPECT_THAT(rows("select prezzo, importo, tiv_codice, percentuale_provvigioni from dvr"), ElementsAre("0|0|22|0"));
    EXPECT_THAT(rows("select tlv_codice, tsp_codice, tpo_codice, tst_codice from fvt"), ElementsAre("|||"));
    EXPECT_THAT(rows("select prezzo, gen_codice from fvr"), ElementsAre("7,35|70.01"));
}

TEST_F(SalesWriter, NumberingCanBeSkippedOrGiven) {
    writer.salta_numerazione = "si";
    header("ORDV");
    EXPECT_EQ(value("select numero_documento from ovt where progressivo = :p", writer.progressivo).number(), 0);
    writer.salta_numerazione = "ni";
    writer.numero_documento = 57;
    header("ORDV");
    EXPECT_EQ(writer.numero_documento_assegnato, 57);
    header("ORDV");
    EXPECT_EQ(writer.numero_documento_assegnato, 1);
}

TEST_F(SalesWriter, APercentageFindsTheCodeThatTakesItOff) {
    writer.tsm_percentuale_sconto = 10;
    header("FAIV");
    EXPECT_EQ(value("select tsm_codice_sconto from fvt where progressivo = :p", writer.progressivo).text(), "S10");
    writer.importo = 100;
    writer.tsm_percentuale_righe = 90;
    writer.tsm_percentuale_righe_art = 10;
    row("A", 0);
    writer.importo = 100;
    writer.tsm_percentuale_righe = 33;
    row("A", 0);
    EXPECT_THAT(rows("select tsm_codice, tsm_codice_art from fvr order by riga"), ElementsAre("A90|S10", "|"));
}

TEST_F(SalesWriter, AGiftOnAnInvoiceHasTheGiftAccountAndAnOrderRowNone) {
    header("FAIV");
    writer.tipo_movimento = "omaggio";
    row("A", 1);
    row("A", 1);
    header("ORDV");
    row("A", 1);
    EXPECT_THAT(rows("select tipo_movimento, gen_codice, gen_codice_storno from fvr order by riga"),
                ElementsAre("omaggio|70.01|70.02", "normale|70.01|70.03"));
    EXPECT_THAT(rows("select gen_codice, gen_codice_storno from ovr"), ElementsAre("|"));
}

// A new object has no kind; each row leaves "normale", which the caller empties to get the article's kind again.
TEST_F(SalesWriter, TheArticlesKindOfSaleReachesOnlyARowWithoutKind) {
    add_article(ARC.arcdit, "G", {{"tipo_vendita", "sconto merce"}});
    header("ORDV");
    row("G", 1);
    row("G", 1);
    writer.tipo_movimento.clear();
    row("G", 1);
    EXPECT_THAT(rows("select tipo_movimento from ovr order by riga"),
                ElementsAre("sconto merce", "normale", "sconto merce"));
}

TEST_F(SalesWriter, QuantityAndPriceWinOverAGivenAmount) {
    header("FAIV");
    writer.importo = 50;
    row("", 0);
    writer.importo = 50;
    row("A", 0);
    writer.importo = 50;
    writer.prezzo = 10;
    row("A", 2);
    writer.importo = -12.5;
    row("A", 0);
    EXPECT_THAT(rows("select art_codice, importo, importo_iva from fvr order by riga"),
                ElementsAre("|0|0", "A|50|11", "A|20|4,4", "A|-12,5|-2,75"));
}

TEST_F(SalesWriter, RowsGoOnFromTheDocumentTheyAreAddedTo) {
    header("ORDV");
    const int first = writer.progressivo;
    row("A", 1);
    row("A", 1);
    header("ORDV");
    row("A", 1);

    writer.progressivo = first;
    row("B", 1);
    // Another program adds a row of its own number.
    tdocven other{ARC.arcdit};
    other.tdo_codice = "ORDV";
    other.progressivo = first;
    other.riga = 35;
    other.riga_fissa = true;
    other.art_codice = "B";
    other.quantita = 1;
    EXPECT_DOUBLE_EQ(other.crea_riga(), 19.99);
    EXPECT_EQ(other.riga, 35);
    EXPECT_THAT(rows("select riga, art_codice from ovr where progressivo = :p order by riga", first),
                ElementsAre("10|A", "20|A", "30|B", "35|B"));
}

TEST_F(SalesWriter, AddingToARowPostsOnlyWhatWasAdded) {
    execute("update tdo set commesse = 'si' where codice = 'DDTV'");
    writer.situazione = "evaso";
    header("DDTV");
    writer.note_righe = "prima";
    writer.cms_codice_righe = "C1";
    writer.tipologia_righe = "T";
    row("A", 5);
    writer.riga_esistente = 10;
    writer.note_righe = "poi";
    writer.cms_codice_righe = "C1";
    writer.tipologia_righe = "T";
    row("A", 3);
    writer.crea_piede();

    EXPECT_THAT(rows("select riga, quantita, importo, note from dvr where progressivo = :p", writer.progressivo),
                ElementsAre("10|8|58,8|prima\rpoi"));
    EXPECT_THAT(rows("select mmr.quantita, mmr.importo from mmr inner join mmt on mmt.progressivo = mmr.progressivo "
                     "where mmt.doc_progressivo_origine = :p order by mmr.riga",
                     writer.progressivo),
                ElementsAre("5|36,75", "3|22,05"));
    EXPECT_THAT(rows("select quantita, importo from cmm order by progressivo"), ElementsAre("5|36,75", "3|22,05"));
}

/// A text row keeps the delivery-note flag it is given; the rows after it have their own.
TEST_F(SalesWriter, ATextRowKeepsItsDeliveryNoteFlag) {
    writer.cfg_tipo = "F";
    writer.indirizzo = "F1";
    header("DDTF", "S");
    writer.note_righe = "ordine n. 1";
    writer.riga_ddt = "si";
    writer.crea_riga();
    writer.note_righe = "restituire la merce";
    writer.crea_riga();
    row("A", 1);
    writer.crea_piede();
    EXPECT_THAT(rows("select art_codice, riga_ddt from dvr where progressivo = :p order by riga", writer.progressivo),
                ElementsAre("|si", "|no", "A|no"));
}

TEST_F(SalesWriter, JobCostsAndTheMovementBelongToTheParty) {
    execute("update tdo set commesse = 'si'");
    writer.cms_codice = "C1";
    writer.tipologia = "T";
    header("NOCV");
    writer.prezzo = 4;
    row("A", 2);

    writer.cfg_tipo = "F";
    writer.cms_codice = "C1";
    writer.tipologia = "T";
    writer.situazione = "evaso";
    header("DDTF", "S");
    writer.importo = 9;
    row("A", 1);
    EXPECT_THAT(rows("select cfg_tipo, cfg_codice, quantita, importo, documento_origine, costo_ricavo from cmm "
                     "order by progressivo"),
                ElementsAre("C|K|-2|-8|nota credito ven|ricavo", "F|S|1|0|ddt fornitori ven|ricavo"));
    EXPECT_THAT(rows("select cfg_tipo, cfg_codice from mmt"), ElementsAre("F|S"));
}

TEST_F(SalesWriter, AKitIsFollowedByItsComponentsAndASeparator) {
    add_article(ARC.arcdit, "KIT", {{"kit", "si"}});
    insert("kit", "art_codice, sequenza, art_codice_componente, quantita, prezzo",
           {{"KIT", 1, "A", 2, 0}, {"KIT", 2, "B", 1, 4.5}, {"KIT", 3, "A", 1, 0}});
    header("FAIV");
    row("A", 1);
    writer.prezzo = 30;
    EXPECT_DOUBLE_EQ(row("KIT", 3), 90);
    row("B", 1);
    EXPECT_THAT(rows("select riga, art_codice, kit, riga_origine_kit, quantita, prezzo, importo, descrizione2 "
                     "from fvr order by riga"),
                ElementsAre("10|A||0|1|7,35|7,35|", "20|KIT|pf|0|0|0|0|qtà: 3,0000", "30|A|mp|20|6|7,35|44,1|",
                            "40|B|mp|20|3|4,5|13,5|", "50|A|mp|20|3|7,35|22,05|", "60|||0|0|0|0|",
                            "70|B||0|1|19,99|19,99|"));

    set_company("modalita_kit", "kit");
    header("FAIV");
    writer.prezzo = 30;
    row("KIT", 1);
    EXPECT_THAT(rows("select riga, art_codice, quantita, prezzo, importo from fvr where progressivo = :p order by riga",
                     writer.progressivo),
                ElementsAre("10|KIT|1|30|30", "20|A|2|0|0", "30|B|1|0|0", "40|A|1|0|0", "50||0|0|0"));
}

TEST_F(SalesWriter, ADemandedTotalIsReachedOnTheLastVatLine) {
    // 50.01 of A, the VAT of a gift of 41 and 45.10 of B: 99.21, which the gift's taxable amount does not join.
    writer.importo_totale = 99.20;
    header("FAIV");
    writer.importo = 40.99;
    row("A", 0);
    writer.importo = 41;
    writer.tipo_movimento = "omaggio";
    row("B", 0);
    writer.importo = 41;
    row("B", 0);
    writer.crea_piede();
    EXPECT_DOUBLE_EQ(value("select importo_totale from fvt where progressivo = :p", writer.progressivo).number(), 99.2);
    EXPECT_EQ(rows("select importo_iva_rettifica from fvi where progressivo = :p and importo_iva_rettifica <> 0",
                   writer.progressivo),
              QStringList{"-0,01"});

    header("FAIV");
    writer.importo = 10;
    row("A", 0);
    writer.crea_piede();
    EXPECT_DOUBLE_EQ(value("select importo_totale from fvt where progressivo = :p", writer.progressivo).number(), 12.2);
    EXPECT_EQ(value("select sum(importo_iva_rettifica) from fvi where progressivo = :p", writer.progressivo).number(),
              0);
}

TEST_F(SalesWriter, TheReducedPartOfASignificantGoodIsARowOfTheWriter) {
    insert("tdo", {{"codice", "FARI"},
                   {"descrizione", "Ristrutturazione"},
                   {"tipo_documento", "fattura immediata"},
                   {"tmo_codice", "VEN"},
                   {"tma_codice", "SEDE"},
                   {"tiv_codice_agevolata", "10"}});
    execute("update nom set persona_fisica = 'si' where codice = 'K'");
    add_article(ARC.arcdit, "G", {{"bene_significativo_iva_agevolata", "si"}});
    add_article(ARC.arcdit, "W", {{"tipo_articolo", "servizio"}, {"tiv_codice_vendite", "10"}});
    writer.situazione = "evaso";
    header("FARI");
    writer.importo = 1000;
    row("W", 0);
    writer.importo = 1500;
    row("G", 0);
    writer.crea_piede();
    EXPECT_THAT(rows("select riga, art_codice, tiv_codice, importo, id_origine, gen_codice from fvr order by riga"),
                ElementsAre("10|W|10|1000|0|70.01", "20|G|22|500|0|70.01", "21|G|10|1000|20|70.01"));
    // The split moves no goods: the movement has the rows as they were written.
    EXPECT_THAT(rows("select art_codice, importo from mmr order by riga"), ElementsAre("G|1500"));
}

// What a document needs is read once: a further row sends only the reading of its article with its list price, which
// the price search takes as it is, and its insert, which gives back the id alone.
TEST_F(SalesWriter, ARowReadsOnlyWhatIsItsOwn) {
    add_article(ARC.arcdit, "C");
    header("ORDV");
    row("A", 1);
    QStringList sent;
    {
        const auto watching = ARC.arcdit.sending.subscribe([&](const QString& statement) { sent << statement; });
        row("C", 2);
    }
    const std::string statements = sent.join('\n').toStdString();
    // One read gives the writer and the price search the article and its listed price.
    ASSERT_EQ(sent.size(), 2) << statements;
    EXPECT_THAT(statements, testing::Not(testing::HasSubstr("select *")));
    EXPECT_THAT(sent.back().toStdString(), testing::EndsWith("returning `id`"));
}

TEST_F(SalesWriter, EachDocumentTakesTheCustomersConditionsAsTheyAreWhenItStarts) {
    add_customer(ARC.arcdit, "J");
    execute("update cli set tivart_codice = 'AGR' where codice = 'K'");
    insert("tiv", {{"codice", "4"}, {"descrizione", "Iva 4%"}, {"percentuale", 4}});
    insert("arttiv", {{"art_codice", "A"}, {"tivart_codice", "AGR"}, {"tiv_codice", "4"}});
    header("ORDV");
    row("A", 1);
    execute("update cli set tsm_codice = 'S10' where codice = 'K'");
    insert("pca", {{"progressivo", 1},
                   {"art_codice", "B"},
                   {"data_inizio", Date(2025, 1, 1)},
                   {"data_fine", data_fine_illimitata},
                   {"prezzo", 15}});
    row("A", 1);
    header("ORDV");
    row("A", 1);
    row("B", 1);
    header("ORDV", "J");
    row("A", 1);
    row("B", 1);
    EXPECT_THAT(rows("select t.cli_codice, r.art_codice, r.tiv_codice, r.tsm_codice, r.prezzo, r.importo_iva "
                     "from ovt t join ovr r on r.progressivo = t.progressivo order by r.progressivo, r.riga"),
                ElementsAre("K|A|4||7,35|0,29", "K|A|4||7,35|0,29", "K|A|4|S10|7,35|0,26", "K|B|10|S10|15|1,35",
                            "J|A|22||7,35|1,62", "J|B|10||15|1,5"));
}

} // namespace
} // namespace zt::test
