#include "tests/kit/user/user.h"
#include "tests/pricing/fixture.h"

namespace zt::test {
namespace {

class SalesPrices : public PricingTest {};

TEST_F(SalesPrices, EachStepOfTheChainOverridesTheLastAndTellsTheUser) {
    const qint64 list = add_price("lsv", {{"prezzo", 20}, {"gestione_scaglioni", "quantita"}});
    insert("lsvsc", {{"id_lsv", list}, {"quantita", 20}, {"prezzo", 18.5}});
    execute("update cli set tsm_codice = 'S10'");
    EXPECT_EQ(price({.quantita = 19}), "20|S10|");
    EXPECT_EQ(price({.quantita = 26}), "18,5|S10|");

    add_price(
        "cls",
        {{"cli_codice", "K"}, {"art_codice", "A"}, {"prezzo", 17.5}, {"importo_extra", 0.3}, {"tsm_codice", "S15"}});
    insert("pva", {{"progressivo", 1}, {"art_codice", "A"}, {"tsm_codice", "S10"}, {"gestione_sconto", "si"}});
    add_price("pca",
              {{"operazione", "somma"}, {"tsm_codice", "S2"}, {"quantita_venduta", 4}, {"quantita_addebitata", 3}});
    EXPECT_EQ(search({.quantita = 26}).importo_sconto, 0);

    set_company("notifica_listino_utilizzato_ven", "si");
    User user;
    user.expect_message("(tabella CLS)").expect_message("(tabella PVA)");
    user.expect_message("è in corso una promozione 4 x 3").expect_message("(tabella PCA)");
    const prezzo_trovato found = search({.quantita = 26, .tre_per_due = true});
    EXPECT_EQ(found.importo_sconto, 94.2);
    importi_riga amounts;
    calcola_importi_riga({.quantita = 26,
                          .prezzo = found.prezzo,
                          .importo_sconto = found.importo_sconto,
                          .tsm_codice = found.tsm_codice,
                          .tsm_codice_art = found.tsm_codice_art},
                         amounts);
    EXPECT_EQ(amounts.importo, 313.99);

    engine.notifica_listino_utilizzato = "blocca notifica";
    EXPECT_EQ(price({.quantita = 26}), "17,8|S10|S2");
}

TEST_F(SalesPrices, TheListRowDependsOnDateUnitCountAliasAndCurrency) {
    execute("update cli set tsm_codice = 'S10'");
    add_price("lsv", {{"prezzo", 9}});
    const qint64 newer = add_price("lsv", {{"data_inizio", Date(2024, 6, 1)},
                                           {"data_fine", Date(2024, 6, 30)},
                                           {"prezzo", 10.123456},
                                           {"tum_prezzo", 50},
                                           {"tsm_codice", "S5"},
                                           {"gestione_scaglioni", "colli"},
                                           {"escludi_sconto_incondizionato", "si"}});
    insert("lsvsc", {{"id_lsv", newer}, {"quantita", 3}, {"prezzo", 8}, {"tum_prezzo", 40}});
    add_price("lsv", {{"tlv_codice", "USD"}, {"prezzo", 10}});
    insert("tvf", {{"tva_codice", "USD"}, {"data", Date(2024, 6, 14)}, {"cambio", 1.5}});
    add_article(ARC.arcdit, "000000012", {{"art_codice_listino", "A"}});

    EXPECT_EQ(price({.quantita = 100}), "10,123456|S5|");
    EXPECT_EQ(price({.data_prezzo = Date(2024, 7, 1)}), "9|S10|");
    EXPECT_EQ(price({.data_prezzo = Date(2023, 12, 31)}), "0|S10|");
    EXPECT_EQ(price({.tum_codice = "KG"}), "50|S5|");
    EXPECT_EQ(price({.tum_codice = "KG", .colli = 3}), "40||");
    EXPECT_EQ(price({.tva_codice = "USD", .cambio = 1.1}), "11,1358|S5|");
    EXPECT_EQ(price({.cambio = 0, .listino = "USD"}), "8|S10|");
    EXPECT_EQ(price({.data_prezzo = Date(2024, 6, 14), .listino = "USD"}), "6,6667|S10|");
    EXPECT_EQ(price({.cfg_tipo = "F", .tipo_prezzo = "listino vendita"}), "0||");
    EXPECT_EQ(price({.tipo_prezzo = "a occhio"}), "0||");
    set_company("codice_articolo_numerico", "si");
    EXPECT_EQ(price({.art_codice = "12"}), "10,123456|S5|");
}

TEST_F(SalesPrices, ACallersReadingOfTheArticleIsTakenOnlyForItsArticleListAndDate) {
    add_price("lsv", {{"prezzo", 9}});
    TMyQuery_zt read{ARC.arcdit};
    read.set_sql(lettura_articolo_vendita());
    read.param("codice") = "A";
    read.param("listino") = "BASE";
    read.param("data") = today();
    read.open();
    // The price changes after the reading: a search that takes it shows the price as read.
    execute("update lsv set prezzo = 12");
    EXPECT_EQ(price({.listino = "BASE", .articolo = &read}), "9||");
    EXPECT_EQ(price({.articolo = &read}), "9||");
    add_article(ARC.arcdit, "B");
    add_price("lsv", {{"art_codice", "B"}, {"prezzo", 5}});
    EXPECT_EQ(price({.art_codice = "B", .articolo = &read}), "5||");
    EXPECT_EQ(price({.listino = "USD", .articolo = &read}), "0||");
    EXPECT_EQ(price({.data_prezzo = Date(2024, 6, 16), .articolo = &read}), "12||");
}

TEST_F(SalesPrices, SpecialPricesFollowTheOrderThatTheCompanyChose) {
    const std::vector<std::pair<QString, sql::Values>> combinations = {
        {"cliente/articolo", {{"cli_codice", "K"}, {"art_codice", "A"}}},
        {"cliente/categoria articoli", {{"cli_codice", "K"}, {"ts3_codice", "0"}}},
        {"cliente", {{"cli_codice", "K"}}},
        {"categoria clienti/articolo", {{"ts1_codice", "0"}, {"art_codice", "A"}}},
        {"categoria clienti/categoria articoli", {{"ts1_codice", "0"}, {"ts3_codice", "0"}}},
        {"categoria clienti", {{"ts1_codice", "0"}}},
        {"articolo", {{"art_codice", "A"}}},
        {"categoria articoli", {{"ts3_codice", "0"}}},
        {"tutti", {}},
        {"filiale/articolo", {{"cli_codice", "K"}, {"ind_codice", "F1"}, {"art_codice", "A"}}},
        {"filiale/categoria articoli", {{"cli_codice", "K"}, {"ind_codice", "F1"}, {"ts3_codice", "0"}}},
        {"filiale", {{"cli_codice", "K"}, {"ind_codice", "F1"}}}};
    insert("ind", {{"cli_codice", "K"}, {"indirizzo", "F1"}, {"descrizione1", "Filiale"}, {"tna_codice", "IT"}});
    int rank = 0;
    for (auto [name, key] : combinations) {
        key.emplace_back("prezzo", ++rank);
        add_price("cls", key);
    }

    set_company("listini_01", "filiale");
    EXPECT_EQ(search({.filiale = "F1"}).prezzo, 12);
    EXPECT_EQ(search({.filiale = "F2"}).prezzo, 2);
    set_company("listini_01", "cliente/articolo");
    for (int winner = 1; winner <= 11; ++winner) {
        EXPECT_EQ(search({.filiale = "F1"}).prezzo, winner) << combinations[winner - 1].first.toStdString();
        execute("delete from cls where prezzo = :prezzo", winner);
    }
    EXPECT_EQ(search({.filiale = "F1"}).prezzo, 0);
}

TEST_F(SalesPrices, ASpecialPriceBringsItsOwnDiscountListScalesAndExtra) {
    execute("update cli set tsm_codice = 'S10'");
    add_price("lsv", {{"prezzo", 20}});
    add_price("lsv", {{"tlv_codice", "USD"}, {"prezzo", 20}, {"tsm_codice", "S2"}});
    add_price("pca", {{"prezzo", 1}});
    const qint64 special = add_price("cls", {{"art_codice", "A"}, {"tsm_codice", "S5"}, {"ignora_promozioni", "si"}});
    EXPECT_EQ(price(), "20|S5|");

    execute("update cls set tsm_codice = '', tlv_codice = 'USD', importo_extra = 2, tum_importo_extra = 3");
    EXPECT_EQ(price(), "18|S2|");

    execute("update cls set prezzo = 10, tum_prezzo = 30, gestione_scaglioni = 'confezioni'");
    insert("clssc", {{"id_cls", special}, {"quantita", 5}, {"prezzo", 9}, {"tsm_codice", "S20"}});
    EXPECT_EQ(price({.tva_codice = "USD", .cambio = 1.5}), "17||");
    EXPECT_EQ(price({.tum_codice = "KG"}), "33||");
    EXPECT_EQ(price({.confezioni = 5}), "11|S20|");
}

TEST_F(SalesPrices, ContractsGoFromTheArticleToTheGeneralConditions) {
    insert("tct", "codice, descrizione, tva_codice", {{"C2", "Quadro", "EURO"}, {"C3", "Estero", "USD"}});
    execute("update cli set tct_codice_02 = 'C2', tct_codice_03 = 'C3'");
    add_price("lsv", {{"prezzo", 20}, {"tsm_codice", "S2"}});
    add_price("ctc", {{"tct_codice", "C2"}, {"prezzo", 1}, {"tsm_codice", "S5"}});
    add_price("ctc", {{"tct_codice", "C2"}, {"art_codice", "A"}});
    add_price("ctc", {{"tct_codice", "C2"}, {"ts3_codice", "0"}, {"quantita", 10}, {"prezzo", 15}});
    add_price("ctc", {{"tct_codice", "C3"}, {"art_codice", "A"}, {"quantita", 100}, {"prezzo", 15}});
    add_price("ctc", {{"tct_codice", "C3"}, {"art_codice", "A"}, {"quantita", 200}, {"prezzo", 10}});
    EXPECT_EQ(price(), "20|S5|");
    EXPECT_EQ(price({.quantita = 50}), "15|S2|");
    EXPECT_EQ(price({.quantita = 100}), "12|S2|");
    EXPECT_EQ(price({.quantita = 200}), "8|S2|");

    add_price("cls", {{"cli_codice", "K"}});
    EXPECT_EQ(price({.quantita = 200}), "20|S2|");
}

TEST_F(SalesPrices, APromotionReplacesAddsOrCompetesAndIsConvertedOnce) {
    add_price("lsv", {{"prezzo", 10}, {"tsm_codice", "S10"}});
    insert("pva", {{"progressivo", 1}, {"art_codice", "A"}, {"tsm_codice", "S10"}, {"gestione_sconto", "si"}});
    add_price("pca", {{"art_codice", "A"}, {"quantita_venduta", 3}, {"quantita_addebitata", 2}});
    const struct {
        const char* operation;
        double price;
        const char *code, *in_euro, *at_rate_2;
        double given_away;
    } cases[] = {{"", 7, "", "7|S10|", "14|S10|", 12.6},
                 {"", 0, "S20", "10|S20|", "20|S20|", 16},
                 {"somma", 1, "S5", "9|S10|S5", "18|S10|S5", 15.39},
                 {"somma", 12, "", "-2|S10|", "-4|S10|", -3.6},
                 {"ottimizza", 8.5, "", "8,5||", "17||", 17},
                 {"ottimizza", 9, "", "10|S10|", "20|S10|", 0},
                 {"ottimizza", 0, "S15", "10|S15|", "20|S15|", 17},
                 {"ottimizza", 0, "S5", "10|S10|", "20|S10|", 0},
                 {"ottimizza", 0, "", "10|S10|", "20|S10|", 18}};
    for (const auto& promotion : cases) {
        SCOPED_TRACE(testing::Message() << promotion.operation << " " << promotion.price << " " << promotion.code);
        execute("update pca set operazione = :o, prezzo = :p, tsm_codice = :t", promotion.operation, promotion.price,
                promotion.code);
        EXPECT_EQ(price(), promotion.in_euro);
        EXPECT_EQ(price({.tva_codice = "USD", .cambio = 2}), promotion.at_rate_2);
        EXPECT_EQ(search({.quantita = 7, .tre_per_due = true}).importo_sconto, promotion.given_away);
    }
}

TEST_F(SalesPrices, TheUserMayCreateAMissingScale) {
    const qint64 list = add_price("lsv", {{"prezzo", 20}, {"tum_prezzo", 100}, {"gestione_scaglioni", "quantita"}});
    insert("lsvsc", {{"id_lsv", list}, {"quantita", 10}, {"prezzo", 19}, {"tum_prezzo", 95}});
    execute("update tdo set creazione_automatica_scaglioni = 'si' where codice = 'ORDV'");
    richiesta_prezzo row{.quantita = 30, .tum_codice = "KG", .tdo_codice = "ORDV"};
    User user;
    EXPECT_EQ(price({.quantita = 30, .tdo_codice = "DDTV"}), "19||");
    EXPECT_EQ(price({.quantita = 30, .tdo_codice = "ORDV", .crea_scaglioni = false}), "19||");

    user.expect_message("creazione dello scaglione per la quantità: 30", ui::Answer::no);
    EXPECT_EQ(price(row), "95||");

    user.expect_message("creazione dello scaglione");
    user.expect_form("TGENLSVSC",
                     [&] { user.enter("18").enter("90").enter("S5").screenshot("genlsvsc").press("Enter"); });
    user.expect_message("GESLSV");
    EXPECT_EQ(price(row), "90|S5|");
    EXPECT_EQ(price({.quantita = 30, .tdo_codice = "ORDV"}), "18|S5|");

    row.quantita = 40;
    user.expect_message("creazione dello scaglione");
    user.expect_form("TGENLSVSC", [&] { user.enter("1").press("Esc"); }).expect_message("GESLSV");
    EXPECT_EQ(price(row), "90|S5|");
    EXPECT_EQ(count("lsvsc"), 2);

    set_user("blocco_modifica_prezzi_vendita", "si");
    EXPECT_EQ(price(row), "90|S5|");
}

class PurchasePrices : public PricingTest {};

TEST_F(PurchasePrices, ListDiscountAndSpecialPriceThenTheUsualSupplier) {
    const qint64 list = add_price("lsa", {{"prezzo", 10}});
    insert("lsasc", "id_lsa, quantita, prezzo, tsm_codice", {{list, 100, 9, "S2"}, {list, 500, 8, ""}});
    EXPECT_EQ(price({.cfg_tipo = "F", .quantita = 250}), "9|S2|");
    execute("update frn set tsm_codice = 'S10'");
    EXPECT_EQ(price({.cfg_tipo = "F", .quantita = 250}), "9|S10|");
    execute("update lsa set escludi_sconto_incondizionato = 'si'");
    EXPECT_EQ(price({.cfg_tipo = "F"}), "10||");
    EXPECT_EQ(price({.cfg_tipo = "F", .tum_coefficiente = 6, .tum_codice = "KG"}), "10||");

    execute("update art set tum_codice_acquisti = 'PZ', frn_codice = 'S'");
    add_price(
        "fls",
        {{"frn_codice", "S"}, {"ts3_codice", "0"}, {"prezzo", 12}, {"importo_extra", 1.5}, {"note", "solo bancali"}});
    add_price("fls", {{"ts2_codice", "0"}, {"data_fine", Date(2024, 5, 31)}, {"tsm_codice", "S5"}});
    EXPECT_EQ(price({.cfg_tipo = "F", .tva_codice = "USD", .cambio = 2}), "25,5||");
    EXPECT_EQ(price({.cfg_tipo = "F", .tum_coefficiente = 6, .tum_codice = "KG"}), "81||");

    add_supplier(ARC.arcdit, "S2", {{"tla_codice", "STD"}});
    EXPECT_EQ(price({.cfg_tipo = "F", .cfg_codice = "S2", .data_prezzo = Date(2024, 5, 31)}), "0|S5|");
    set_company("notifica_listino_utilizzato_acq", "si");
    User user;
    user.expect_message("solo bancali").expect_message("dell'articolo [S]");
    EXPECT_EQ(price({.cfg_tipo = "F", .cfg_codice = "S2"}), "13,5||");
}

class LastPrices : public PricingTest {};

TEST_F(LastPrices, APurchaseComesFromDocumentsThenStockThenTheList) {
    const richiesta_prezzo last{.cfg_tipo = "F", .tipo_prezzo = "ultimo prezzo acquisto", .tma_codice = "DEP"};
    add_price("lsa", {{"prezzo", 10}});
    EXPECT_EQ(price(last), "10||");
    EXPECT_EQ(price({.tipo_prezzo = "ultimo prezzo acquisto"}), "0||");
    move("ACQ", Date(2024, 2, 1), 10, 70);
    EXPECT_EQ(price(last), "7||");
    move("ACQ", Date(2024, 1, 1), 10, 60, {{"tma_codice", "DEP"}});
    EXPECT_EQ(price(last), "6||");
    EXPECT_EQ(price({.tipo_prezzo = "ultimo prezzo acquisto", .tva_codice = "USD", .cambio = 2}), "14||");

    add_document("da", "ddt", Date(2024, 3, 1), 5.123456, {}, {{"tsm_codice", "S5"}, {"tsm_codice_art", "S2"}});
    add_document("fa", "nota credito", Date(2024, 4, 1), 99);
    add_document("oa", "ordine", Date(2024, 4, 2), 0);
    EXPECT_EQ(price(last), "5,123456|S5|S2");
    add_document("oa", "ordine", Date(2024, 5, 1), 10, {{"tva_codice", "USD"}, {"cambio", 3}});
    EXPECT_EQ(price(last), "3,3333||");
    EXPECT_EQ(price({.cfg_tipo = "F", .tipo_prezzo = last.tipo_prezzo, .tum_coefficiente = 6, .tum_codice = "KG"}),
              "19,9998||");
}

TEST_F(LastPrices, ASaleIsThatOfAnyCustomerOrOfThisOne) {
    const richiesta_prezzo anyone{.tipo_prezzo = "ultimo prezzo vendita"};
    const richiesta_prezzo this_customer{.tipo_prezzo = "ultimo prezzo cliente"};
    add_price("lsv", {{"prezzo", 20}});
    EXPECT_EQ(price(anyone), "20||");
    EXPECT_EQ(price(this_customer), "0||");
    move("VEN", Date(2024, 2, 1), 1, 19, {{"tsm_codice", "S5"}});
    EXPECT_EQ(price(anyone), "19|S5|");

    add_customer(ARC.arcdit, "K2");
    add_document("fv", "fattura immediata", Date(2024, 3, 1), 30, {{"tva_codice", "USD"}, {"cambio", 1.5}});
    add_document("fv", "nota credito", Date(2024, 3, 2), 99);
    add_document("bv", "bolla", Date(2024, 4, 1), 17, {{"cli_codice", "K2"}});
    add_document("bv", "bolla", Date(2024, 4, 1), 18, {{"cli_codice", "K2"}});
    EXPECT_EQ(price(anyone), "18||");
    EXPECT_EQ(price(this_customer), "20||");
    EXPECT_EQ(price({.tipo_prezzo = "ultimo prezzo cliente", .tva_codice = "USD", .cambio = 2}), "30||");

    add_document("dv", "ddt", Date(2024, 5, 1), 0, {}, {{"tsm_codice", "S2"}});
    EXPECT_EQ(price(anyone), "18||");
    EXPECT_EQ(price(this_customer), "0|S2|");
}

} // namespace
} // namespace zt::test
