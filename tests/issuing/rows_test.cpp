#include "tests/issuing/rows_fixture.h"

namespace zt::test {
namespace {

using testing::ElementsAre;

TEST_F(RowsTest, ArticleGiftDiscountAndTextRowsPrintTheirOwnColumns) {
    system_database().execute("update deslin set omaggio = 'OMAGGIO', lotto_matricola = 'LOTTO' where codice = ''");
    const qint64 invoice = header("FAIV");
    row("A", 3, 12.5);
    row("A", 2, 12.5);
    text_row("Consegna al piano");
    row("A", 1, 4);
    writer.crea_piede();
    execute("update fvr set tsm_codice = 'S10', tsm_codice_art = 'S5', formula = 'l=120;h=80', "
            "descrizione1 = 'Vite <l>x<h>' where progressivo = :p and riga = 10",
            invoice);
    execute("update fvr set tipo_movimento = 'omaggio' where progressivo = :p and riga = 20", invoice);
    execute("update fvr set tipo_movimento = 'sconto merce', note = '#13#10' where progressivo = :p and riga = 40",
            invoice);

    TSTAVEN_RIGHE form("fattura immediata");
    form.query_descrizioni_lingua.open("");
    select_rows(form);
    form.lay_rows();

    // The formula's last pair has no ";", so it stays unapplied; the word of the gift is the language's.
    EXPECT_THAT(lines("riga, riga_dettaglio, art_codice, art_descrizione1, quantita, prezzo, peso_lordo_riga, "
                      "tsm_percentuale, descrizione_listino_scontato, tipo_movimento, note"),
                ElementsAre("000010|10|A|Vite 120x<h>|3|12,5|4,5|-14,5|LIST. 12,50 SC. -15%|normale|",
                            "000020|20|A|Vite|2|12,5|3|0||OMAGGIO|", "000030|30||Consegna al piano|0|0|0|0|||",
                            "000040|40|A|Vite|1|4|1,5|0||sconto merce|"));
}

TEST_F(RowsTest, TheCustomersLanguageTranslatesWhatWasNotWrittenByHand) {
    execute("delete from arc.lin where codice = 'LIN'");
    insert("arc.lin", {{"codice", "LIN"}, {"lingua_01", "inglese"}});
    execute("update nom set lingua = 'inglese' where codice = 'K'");
    // A user's own language would win over the customer's.
    set_user("codice_lingua", "");
    execute("update art set descrizione1_lingua_01 = 'Screw <l>' where codice = 'A'");
    execute("update tum set descrizione_lingua_01 = 'pieces' where codice = 'PZ'");
    const qint64 invoice = header("FAIV");
    row("A", 1, 1);
    row("A", 1, 1);
    row("A", 1, 1);
    writer.crea_piede();
    execute("update fvr set descrizione1 = 'Vite speciale' where progressivo = :p and riga > 10", invoice);
    execute("update fvr set formula = 'l=8;' where progressivo = :p and riga = 30", invoice);

    TSTAVEN_RIGHE form("fattura immediata");
    select_rows(form);
    form.lay_rows();
    // A formula makes the article's text stand, even over a row's own.
    EXPECT_THAT(lines("riga, art_descrizione1, tum_descrizione"),
                ElementsAre("000010|Screw <l>|pieces", "000020|Vite speciale|pieces", "000030|Screw 8|pieces"));
}

TEST_F(RowsTest, ADeliveryNoteThatHidesItsPricesHidesTheDiscountLineToo) {
    execute("update cli set valori_in_bolla = 'no' where codice = 'K'");
    const qint64 ddt = header("DDTV");
    row("A", 3, 12.5);
    writer.crea_piede();
    execute("update dvr set tsm_codice = 'S10', importo_sconto = 3.75 where progressivo = :p", ddt);

    for (const bool price_asked : {false, true}) {
        SCOPED_TRACE(price_asked);
        TSTAVEN_RIGHE form("ddt");
        form.v_prezzo_ddt.set_checked(price_asked);
        select_rows(form);
        svuota_tabella_utente("staven");
        form.lay_rows();
        EXPECT_THAT(lines("prezzo, importo, tsm_percentuale, importo_sconto, descrizione_listino_scontato"),
                    ElementsAre(price_asked ? "12,5|37,5|-10|3,75|LIST. 12,50 SC. -10%" : "0|0|0|0|"));
    }
}

TEST_F(RowsTest, TheNetPriceFoldsTheDiscountsIn) {
    const qint64 invoice = header("FAIV");
    row("A", 3, 12.5);
    writer.crea_piede();
    execute("update fvr set tsm_codice = 'S10', tsm_codice_art = 'S5', importo = 10 where progressivo = :p", invoice);

    // Folding only the header's discount keeps the article's shown; otherwise the price is the amount per unit.
    for (const auto& [fold_header, expected] :
         {std::pair{"si", "11,25|-5|5|LIST. 11,25 SC. -5%"}, std::pair{"no", "3,33333|0||"}}) {
        SCOPED_TRACE(fold_header);
        execute("update cli set stampa_prezzo_netto_tsm_codice = :s where codice = 'K'", QString(fold_header));
        TSTAVEN_RIGHE form("fattura immediata");
        form.v_stampa_prezzo_netto.set_checked(true);
        select_rows(form);
        svuota_tabella_utente("staven");
        form.lay_rows();
        EXPECT_THAT(lines("prezzo, tsm_percentuale, tsm_descrizione, descrizione_listino_scontato"),
                    ElementsAre(expected));
    }
}

TEST_F(RowsTest, LotsPrintInTheRowOrOneALine) {
    system_database().execute("update deslin set lotto_matricola = 'LOTTO' where codice = ''");
    const qint64 invoice = header("FAIV");
    row("L", 6, 2);
    row("A", 1, 4);
    writer.crea_piede();
    int movement = 0;
    for (const auto& [lot, quantity] : {std::pair{"L2", 2}, std::pair{"L1", 1}, std::pair{"L3", 3}}) {
        insert("lot", {{"art_codice", "L"}, {"lotto", lot}, {"descrizione", QString("lotto ") + lot}});
        insert("ltm", {{"progressivo", ++movement},
                       {"art_codice", "L"},
                       {"lotto", lot},
                       {"tma_codice", "SEDE"},
                       {"esistenza", "decrementa"},
                       {"data_registrazione", today()},
                       {"quantita", quantity},
                       {"documento_origine", "fattura immediata ven"},
                       {"doc_progressivo_origine", invoice},
                       {"doc_riga_origine", 10}});
    }
    set_company("stampa_scadenza_quantita", "si");

    TSTAVEN_RIGHE form("fattura immediata");
    form.query_descrizioni_lingua.open("");
    select_rows(form);
    form.lay_rows();
    EXPECT_THAT(lines("riga, art_codice, lotti_matricole, lot_codice, quantita_lotto"),
                ElementsAre("000010|L|LOTTO  lotto L1:  qtà=1  -  lotto L2:  qtà=2  -  lotto L3:  qtà=3  -||0",
                            "000020|A|||0"));

    // One lot a line: the row shows the first, and a line follows for each of the others.
    set_company("stampa_lotto_singolo", "si");
    svuota_tabella_utente("staven");
    select_rows(form);
    form.lay_rows();
    EXPECT_THAT(lines("riga, riga_dettaglio, art_codice, lotti_matricole, lot_codice, quantita_lotto"),
                ElementsAre("000010|10|L||L1|1", "000010|0|||L2|2", "000010|0|||L3|3", "000020|20|A|||0"));
}

TEST_F(RowsTest, InTheSortByLocationTheLinesOfARowFollowIt) {
    execute("update art set tub_codice = 'B-2' where codice = 'L'");
    execute("update art set tub_codice = 'A-1' where codice = 'A'");
    set_company("stampa_lotto_singolo", "si");
    const qint64 invoice = header("FAIV");
    row("L", 3, 2);
    row("A", 1, 4);
    writer.crea_piede();
    for (const auto& [lot, movement] : {std::pair{"L1", 1}, std::pair{"L2", 2}})
        insert("ltm", {{"progressivo", movement},
                       {"art_codice", "L"},
                       {"lotto", lot},
                       {"tma_codice", "SEDE"},
                       {"esistenza", "decrementa"},
                       {"data_registrazione", today()},
                       {"quantita", movement},
                       {"documento_origine", "fattura immediata ven"},
                       {"doc_progressivo_origine", invoice},
                       {"doc_riga_origine", 10}});

    TSTAVEN_RIGHE form("fattura immediata");
    select_rows(form);
    form.v_ordinamento.set_text("ubicazione");
    form.lay_rows();
    EXPECT_THAT(texts(ARC.arcsor.select("select ordinamento, riga, art_codice, lot_codice from staven "
                                        "where utn_codice = :utente order by ordinamento, sequenza, riga, id",
                                        sessione.utente_corrente)),
                ElementsAre("A-1|000020|A|", "B-2|000010|L|L1", "B-2|000010||L2"));
}

TEST_F(RowsTest, ConsignmentInvoicesPrintEachNoteOnceWhereItChanges) {
    const qint64 invoice = header("FAIV");
    for (int i = 0; i < 4; ++i)
        row("A", 1, 1);
    writer.crea_piede();
    execute("update fvr set note = if(riga < 30, 'conto vendita 12', '') where progressivo = :p", invoice);

    // The option also narrows the selection to consignment invoices; here it only prints.
    TSTAVEN_RIGHE form("fattura immediata");
    select_rows(form);
    form.v_fattura_conto_vendita.set_checked(true);
    form.lay_rows();
    // The note line has no row number, so it sorts before the row that it came with.
    EXPECT_THAT(lines("riga, art_codice, art_descrizione1, note"),
                ElementsAre("||conto vendita 12|", "000010|A|Vite|", "000020|A|Vite|", "|||", "000030|A|Vite|",
                            "000040|A|Vite|"));
}

TEST_F(RowsTest, AConfiguredRowListsItsPrintableComponents) {
    add_article(ARC.arcdit, "C1", {{"descrizione1", "Telaio"}});
    add_article(ARC.arcdit, "C2", {{"descrizione1", "Vite interna"}});
    insert("cnf", {{"configurazione", 7},
                   {"sequenza", 1},
                   {"art_codice", "C1"},
                   {"quantita", 1},
                   {"prezzo", 80},
                   {"importo", 72},
                   {"tsm_codice", "S10"},
                   {"stampa_documento", "si"}});
    insert("cnf",
           {{"configurazione", 7}, {"sequenza", 2}, {"art_codice", "C2"}, {"quantita", 4}, {"stampa_documento", "no"}});
    const qint64 invoice = header("FAIV");
    row("A", 1, 100);
    row("A", 2, 5);
    writer.crea_piede();
    execute("update fvr set stampa_configurazioni = 'si', configurazione = 7, prezzi_configurazione = 'si' "
            "where progressivo = :p and riga = 10",
            invoice);

    TSTAVEN_RIGHE form("fattura immediata");
    select_rows(form);
    form.lay_rows();
    EXPECT_THAT(lines("riga, art_codice, art_descrizione1, quantita, prezzo, tsm_percentuale, importo"),
                ElementsAre("000010|A|Vite|1|100|0|100", "000010||___Configurazione prodotto___|0|0|0|0",
                            "000010|    C1|Telaio|1|80|-10|72", "000020|A|Vite|2|5|0|10"));
}

TEST_F(RowsTest, AnOriginReferencePrintsOnceForARunOfRows) {
    writer.riferimento = "PO-7";
    const qint64 order = header("ORDV");
    row("A", 9, 1);
    writer.crea_piede();
    const qint64 other_order = header("ORDV");
    row("A", 1, 1);
    writer.crea_piede();
    execute("update ovt set numero_documento = progressivo");
    execute("update ovt set note = 'Consegna al piano' where progressivo = :p", order);
    execute("update tdo set note_documenti_derivati = 'si' where codice = 'ORDV'");
    const qint64 invoice = header("FAIV");
    for (int i = 0; i < 4; ++i)
        row("A", 1, 1);
    writer.crea_piede();
    ARC.arcdit.execute("update fvr set documento_origine = 'ordine ven', "
                       "doc_progressivo_origine = if(riga = 30, :altro, :primo) where progressivo = :p",
                       {{"altro", other_order}, {"primo", order}, {"p", invoice}});

    TSTAVEN_RIGHE form("fattura immediata");
    select_rows(form);
    form.lay_rows();
    const QString first = QString("Conferma d'ordine  n. %1   10/03/2025").arg(order);
    const QString other = QString("Conferma d'ordine  n. %1   10/03/2025").arg(other_order);
    // The first order has a customer's reference and a note, the other neither: its own number moves up into the
    // first text.
    EXPECT_THAT(lines("riga, documento_origine, riferimento_origine, note_riferimento"),
                ElementsAre("000010|PO-7|" + first + "|Consegna al piano", "000020|||", "000030|" + other + "||",
                            "000040|PO-7|" + first + "|Consegna al piano"));
}

TEST_F(RowsTest, ARowWithAnOscillationPercentageTakesTheOrderCurrency) {
    add_article(ARC.arcdit, "O", {{"percentuale_oscillazione_cambio", 2}});
    insert("tvf", {{"tva_codice", "USD"}, {"data", Date(2025, 3, 10)}, {"cambio", 1.1}});
    const qint64 order = header("ORDV");
    row("O", 1, 10);
    writer.crea_piede();
    execute("update ovr set tva_codice = 'USD', percentuale_oscillazione_cambio = 3, prezzo = 9.5 "
            "where progressivo = :p",
            order);
    const qint64 invoice = header("FAIV");
    row("O", 1, 10);
    row("A", 1, 10);
    writer.crea_piede();
    execute("update fvr set documento_origine = 'ordine ven', doc_progressivo_origine = :o, doc_riga_origine = 10 "
            "where progressivo = :p",
            order, invoice);

    // The row of an article without a percentage shows no currency, though its order has one.
    TSTAVEN_RIGHE form("fattura immediata");
    select_rows(form);
    form.lay_rows();
    EXPECT_THAT(lines("art_codice, tva_codice_oscillazione_cambio, percentuale_oscillazione_cambio, "
                      "prezzo_ordine_oscill_cambio, cambio_documento_oscill_cambio, cambio_ordine_oscill_cambio"),
                ElementsAre("O|USD|3|9,5|1,1|1,1", "A||0|0|0|0"));
}

} // namespace
} // namespace zt::test
