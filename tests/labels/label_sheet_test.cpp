#include "tests/labels/fixture.h"

namespace zt::test {
namespace {

using ::testing::ElementsAre;

class LabelSheet : public LabelTest {};

TEST_F(LabelSheet, LabelsFillTheRowsFromTheStartingPlaceAndACountBelowOneWritesNone) {
    for (const char* code : {"A", "B", "C", "D"})
        add_article(ARC.arcdit, code);
    write({.colonne = 3},
          {{.art_codice = "A", .numero = 1},
           {.art_codice = "B", .numero = -2},
           {.art_codice = "C", .numero = 0},
           {.art_codice = "D", .numero = 5}},
          3, 2);
    EXPECT_THAT(labels("codice, codice_01, codice_02, codice_03"),
                ElementsAre("1|||", "2|||", "3||A|D", "4|D|D|D", "5|D||"));

    write({.colonne = 2}, {{.art_codice = "A", .numero = 3}});
    EXPECT_THAT(labels("codice_01, codice_02, codice_03"), ElementsAre("A|A|", "A||")) << "the last print is gone";
}

TEST_F(LabelSheet, PricesTakeTheVatBasisAskedForWhateverTheListHolds) {
    add_priced("NETTO", 100);
    add_priced("LORDO", 122, {}, "LORD");
    const std::tuple<const char*, bool, const char*, const char*> cases[] = {
        {"LORD", false, "LORDO", "100|100"}, {"LORD", true, "LORDO", "122|100"}, {"NET", true, "NETTO", "122|122"},
        {"NET", false, "NETTO", "100|122"},  {"ALTRO", true, "NETTO", "0|0"},
    };
    for (const auto& [list, with_vat, code, expected] : cases) {
        write({.tlv_codice = list, .data_riferimento = today(), .con_iva = with_vat},
              {{.art_codice = code, .numero = 1}});
        EXPECT_THAT(labels("prezzo_01, prezzo_iva_01"), ElementsAre(expected)) << list << with_vat;
    }
}

TEST_F(LabelSheet, EveryArticleGetsItsDataBarcodeAndCostEvenWithoutLocationOrVatCode) {
    add_priced("A1", 10, {{"codice_articolo_etichette", "ETI-A1"}, {"descrizione1", "Sedia"}});
    insert("bar", {{"art_codice", "A1"}, {"codice_barre", "8001234567897"}, {"codice_interno", "si"}});
    add_priced("A2", 10, {{"descrizione1", "Tavolo"}});
    // As articles taken over from elsewhere may be.
    without_triggers("art",
                     [] { execute("update art set tub_codice = '', tiv_codice_vendite = '' where codice = 'A2'"); });
    insert("mag", {{"art_codice", "A2"}, {"tma_codice", "SEDE"}, {"prezzo_carico", 4}, {"data_carico", today() - 9}});
    insert("mag", {{"art_codice", "A2"}, {"tma_codice", "DEP"}, {"prezzo_carico", 4.5}, {"data_carico", today()}});
    add_article(ARC.arcdit, "A3");
    const std::vector<articolo_etichette> articles = {
        {.art_codice = "A1", .numero = 1},
        {.art_codice = "A2", .numero = 1},
        {.art_codice = "A3", .numero = 1, .codice_barre = "XYZ-3", .tipo_barcode = "Code 128"}};
    // The cost handed for the movement's article is that article's alone.
    const parametri_etichette parameters{.tlv_codice = "NET",
                                         .data_riferimento = today(),
                                         .con_iva = true,
                                         .colonne = 1,
                                         .formato_display = ",0.00;-,0.00;#",
                                         .art_codice_costo = "A1",
                                         .prezzo_costo = 5.58};
    write(parameters, articles);
    const QString columns = "codice_01, descrizione1_01, codice_barre_01, tipo_barcode_01, prezzo_01, prezzo_iva_01, "
                            "tiv_codice_01, tub_codice_01, prezzo_01_costo";
    EXPECT_THAT(labels(columns), ElementsAre("ETI-A1|Sedia|8001234567897||12,2|12,2|22|0|5,58",
                                             "A2|Tavolo|A2||10|10|||4,50", "A3|A3|XYZ-3|Code 128|0|0|22|0|"));

    set_company("codice_articolo_etiart", "si");
    write(parameters, articles);
    EXPECT_THAT(labels("codice_barre_01"), ElementsAre("ETI-A1", "A2", "XYZ-3")) << "a barcode typed in still wins";
}

TEST_F(LabelSheet, TheCostIsCodedOnceACharacterInEveryLabel) {
    add_article(ARC.arcdit, "A");
    const auto code = [](const QStringList& digits, const QString& comma) {
        for (int digit = 0; digit <= 9; ++digit)
            set_company(QString("etiart_carattere_%1").arg(digit), digits.value(digit));
        set_company("etiart_carattere_virgola", comma);
    };
    const parametri_etichette parameters{
        .formato_display = ",0.00;-,0.00;#", .art_codice_costo = "A", .prezzo_costo = 1234.5};
    const std::tuple<QStringList, const char*, const char*> cases[] = {
        {{"L", "A", "B", "C", "D", "E", "F", "G", "H", "I"}, "X", "ABCDXEL"},
        // Substitutes that are digits themselves, and a comma that goes.
        {{"0", "2", "1", "4", "3", "5", "6", "7", "8", "9"}, "", "214350"},
        {{"", "A", "B", "C", "D", "E", "F", "G", "H", "I"}, "X", "1234,50"},
    };
    for (const auto& [digits, comma, expected] : cases) {
        code(digits, comma);
        write(parameters, {{.art_codice = "A", .numero = 3}});
        const QString coded(expected);
        EXPECT_THAT(labels("prezzo_01_costo, prezzo_02_costo, prezzo_03_costo"),
                    ElementsAre(coded + "|" + coded + "|" + coded));
    }
}

TEST_F(LabelSheet, APromotionDiscountsTheLabelPriceOrItsOwnAndAddsVatOnlyToANetPrice) {
    insert("tsm", "codice, descrizione, percentuale_totale", {{"S10", "sconto 10%", 90}, {"S20", "sconto 20%", 80}});
    add_priced("P1", 50);
    add_priced("P2", 50);
    execute("update lsv set tsm_codice = 'S20' where art_codice = 'P2'");
    add_priced("P3", 50);
    add_priced("P4", 50);
    const auto promote = [](const char* code, double price, const char* operation, Date end) {
        static int progressivo = 0;
        insert("pca", {{"progressivo", ++progressivo},
                       {"art_codice", code},
                       {"data_inizio", today() - 5},
                       {"data_fine", end},
                       {"prezzo", price},
                       {"tsm_codice", "S10"},
                       {"operazione", operation}});
    };
    promote("P1", 0, "", today() + 10);
    promote("P2", 0, "somma", today() + 10);
    promote("P3", 20, "", today() + 10);
    promote("P4", 0, "", today() - 1);
    const std::vector<articolo_etichette> articles = {{.art_codice = "P1", .numero = 1},
                                                      {.art_codice = "P2", .numero = 1},
                                                      {.art_codice = "P3", .numero = 1},
                                                      {.art_codice = "P4", .numero = 1}};
    const QString columns =
        "promozioni_01, prezzo_01, prezzo_promozioni_01, prezzo_promozioni_iva_01, tsm_descrizione_promozioni_01";
    for (const bool with_vat : {false, true}) {
        write({.tlv_codice = "NET", .data_riferimento = today(), .con_iva = with_vat, .promozioni = true, .colonne = 1},
              articles);
        if (with_vat)
            EXPECT_THAT(labels(columns), ElementsAre("si|61|54,9|54,9|sconto 10%", "si|61|43,92|43,92|sconto 10%",
                                                     "si|61|18|21,96|sconto 10%", "no|61|0|0|"));
        else
            EXPECT_THAT(labels(columns), ElementsAre("si|50|45|54,9|sconto 10%", "si|50|36|43,92|sconto 10%",
                                                     "si|50|18|21,96|sconto 10%", "no|50|0|0|"));
    }
}

TEST_F(LabelSheet, MovementLabelsCarryTheirListRowAndTheEarliestSupplierExpiry) {
    add_article(ARC.arcdit, "M1");
    insert("art23", {{"art_codice", "M1"}});
    insert("fls", "progressivo, art_codice, data_fine", {{1, "M1", today() + 30}, {2, "M1", today() + 20}});
    add_article(ARC.arcdit, "M2");
    insert("fls", {{"progressivo", 3}, {"art_codice", "M2"}, {"data_fine", today() + 20}});
    const voce_elenco_etichette row{.modulo = "magazzino", .tipo_documento = "magazzino", .progressivo = 7, .riga = 2};
    write({.selezione = selezione_etichette::movimenti_magazzino, .colonne = 1},
          {{.art_codice = "M1", .numero = 1, .lot_codice = "L-26", .voce = row},
           {.art_codice = "M2", .numero = 1, .voce = row}});
    EXPECT_THAT(labels("codice_01, lot_codice_01, modulo_01, tipo_documento_01, progressivo_01, data_scadenza_01"),
                ElementsAre("M1|L-26|magazzino|magazzino|7|" + (today() + 20).text(), "M2||magazzino|magazzino|7|"));
}

TEST_F(LabelSheet, SalesDocumentLabelsTakeTheRowsTextsAndTheReferencesOfItsDocumentAndOrigin) {
    add_name(ARC.arcdit, "C1", {{"descrizione1", "Bar Centrale"}});
    add_customer(ARC.arcdit, "C1");
    add_article(ARC.arcdit, "S1");
    insert("arcl", {{"cli_codice", "C1"}, {"art_codice", "S1"}, {"codice_articolo_cliente", "CLI-S1"}});
    insert("ovt", {{"progressivo", 1},
                   {"tipo_documento", "ordine"},
                   {"cli_codice", "C1"},
                   {"numero_documento", 44},
                   {"riferimento", "ordine 12"},
                   {"nostro_riferimento", "NR-44"},
                   {"cambio", 1}});
    insert("ovr", "progressivo, riga, art_codice, descrizione1, quantita", {{1, 1, "S1", "Sgabello", 5}});
    insert("dvt", {{"progressivo", 5},
                   {"tipo_documento", "ddt"},
                   {"cli_codice", "C1"},
                   {"numero_documento", 7},
                   {"riferimento", "ritiro"},
                   {"via", "Via Roma 1"},
                   {"citta", "Udine"},
                   {"note", "al mattino"},
                   {"cambio", 1}});
    insert("dvr", "progressivo, riga, art_codice, descrizione1, quantita, documento_origine, doc_progressivo_origine",
           {{5, 1, "S1", "Sgabello alto", 3, "ordine ven", 1}});
    write({.selezione = selezione_etichette::documenti_vendita, .colonne = 1},
          {{.art_codice = "S1", .numero = 1, .voce = voce_elenco_etichette{"vendite", "ddt", 5, 1}},
           {.art_codice = "S1", .numero = 1, .voce = voce_elenco_etichette{"vendite", "ordine", 1, 1}}});
    EXPECT_THAT(labels("descrizione1_01, codice_articolo_cliente_01, quantita_01, riferimento_01, "
                       "nostro_riferimento_01, riferimento_origine_01, nostro_riferimento_origine_01, "
                       "nom_descrizione_01, via_destinazione_01, citta_destinazione_01, note_01, tipo_documento_01, "
                       "progressivo_01"),
                ElementsAre("Sgabello alto|CLI-S1|3|ritiro|000000007|ordine 12|NR-44|Bar Centrale|Via Roma 1|Udine|"
                            "al mattino|ddt|5",
                            "Sgabello|CLI-S1|5|ordine 12|NR-44|ordine 12|NR-44|Bar Centrale||||ordine|1"));
}

} // namespace
} // namespace zt::test
