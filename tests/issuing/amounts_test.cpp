#include "tests/issuing/amounts_fixture.h"

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

/// The printed columns of the VAT lines or instalments: "22|100|22|22|IVA 22%" for the first VAT line.
QStringList colonne(const riga_stampa& riga, const QStringList& prefissi, int numero) {
    QStringList valori;
    for (int n = 1; n <= numero; ++n) {
        QStringList linea;
        for (const QString& prefisso : prefissi)
            linea << riga[prefisso + QString("_%1").arg(n, 2, 10, QChar('0'))].text();
        valori << linea.join('|');
    }
    return valori;
}

class Amounts : public HeaderTest {};

TEST_F(Amounts, AnInvoiceOfTwoRatesPrintsItsVatLinesAndTotals) {
    system_database().execute("update deslin set sconto_merce = 'sconto merce' where codice = '00'");
    const int fattura = write_document("FAIV", alfa, today(), {{"ART", 10, 100}, {"B", 5, 20}});
    // A line of goods given as a discount counts in the total alone; a line of a rate no longer in `tiv` nowhere.
    insert("fvi", {{"progressivo", fattura},
                   {"tiv_codice", "22"},
                   {"tipo_movimento", "sconto merce"},
                   {"importo_imponibile", 50},
                   {"importo_iva", 11},
                   {"importo", 61}});
    insert("fvi", {{"progressivo", fattura}, {"tiv_codice", "X9"}, {"tipo_movimento", "normale"}, {"importo", 1000}});
    execute("update fvi set importo_iva_rettifica = 0.01 where progressivo = :p and tiv_codice = '10'", fattura);
    // The CONAI contribution lines of the document are summed apart.
    execute("update fvr set riga_origine_conai = 10 where progressivo = :p and art_codice = 'B'", fattura);

    auto& form = open_header("fattura immediata");
    const riga_stampa& riga = header_of(form, fattura);

    const QStringList linee =
        colonne(riga, {"tiv_codice", "importo_imponibile", "percentuale_iva", "importo_iva", "tiv_descrizione"}, 7);
    const QString iva_10 = value("select descrizione from tiv where codice = '10'").text();
    const QString iva_22 = value("select descrizione from tiv where codice = '22'").text();
    EXPECT_THAT(linee.mid(0, 3), ElementsAre("10|100|10|10,01|" + iva_10, "22|1000|22|220|" + iva_22,
                                             "22|50|22|11|" + iva_22.trimmed() + " sconto merce"));
    EXPECT_THAT(linee.mid(3), ElementsAre("|0|0|0|", "|0|0|0|", "|0|0|0|", "|0|0|0|"));
    EXPECT_EQ(riga["importo_totale"].number(), 100 + 1000 + 61);
    EXPECT_EQ(riga["importo_totale_imponibile"].number(), 1100);
    EXPECT_EQ(riga["importo_totale_iva"].number(), 230.01);
    EXPECT_EQ(riga["importo_totale_imponibile_euro"].number(), 0);
    EXPECT_EQ(form.importo_conai, 100);
}

TEST_F(Amounts, TheOverdueBalanceNoteNamesWhatIsUnpaid) {
    execute("update tdo set note_saldo = 'al data_saldo risultano scaduti importo_saldo euro (data_saldo)' "
            "where codice = 'FAIV'");
    const int fattura = write_document("FAIV", alfa, today(), {{"ART", 1, 100}});
    const auto partita = [](int progressivo, const QString& cliente, Date scadenza, double dovuto) {
        insert("pat", {{"progressivo", progressivo},
                       {"cfg_tipo", "C"},
                       {"cfg_codice", cliente},
                       {"data_scadenza", scadenza},
                       {"importo_dovuto", dovuto}});
    };
    partita(1, alfa, Date(2025, 2, 28), 1000);
    insert("pas", {{"progressivo", 1}, {"riga", 1}, {"importo_pagato", 250.5}});
    // Neither a later item, nor another customer's, counts.
    partita(2, alfa, Date(2025, 3, 10), 500);
    partita(3, beta, Date(2025, 1, 31), 700);

    auto& form = open_header("fattura immediata");
    EXPECT_EQ(header_of(form, fattura)["note_saldo"].text(),
              "al 09/03/2025 risultano scaduti 749,50 euro (data_saldo)");

    insert("pas", {{"progressivo", 1}, {"riga", 2}, {"importo_pagato", 749.5}});
    EXPECT_EQ(header_of(form, fattura)["note_saldo"].text(), "");
}

TEST_F(Amounts, TheHeaderNoteFollowsTheProjectAndTenderCodes) {
    struct caso {
        const char *cup, *cig, *note;
        QString note_testata;
    };
    const int fattura = write_document("FAIV", alfa, today());
    auto& form = open_header("fattura immediata");
    for (const caso& c :
         {caso{"", "", "Consegna al piano", "Consegna al piano"},
          caso{"J11B22000", "Z0A1B2C3D4", "Consegna al piano", "CUP: J11B22000  CIG: Z0A1B2C3D4\r\nConsegna al piano"},
          caso{"", "Z0A1B2C3D4", "", "CUP:   CIG: Z0A1B2C3D4"}}) {
        SCOPED_TRACE(c.note_testata);
        execute("update fvt set codice_cup = :cup, codice_cig = :cig, note = :note where progressivo = :p", c.cup,
                c.cig, c.note, fattura);
        EXPECT_EQ(header_of(form, fattura)["note_testata"].text(), c.note_testata);
    }
}

TEST_F(Amounts, WithholdingAndEnasarcoFallOnTheInstalmentsBeforeWhatWasCollected) {
    struct caso {
        const char* addebito_enasarco;
        const char* pagamento_immediato;
        double incassato;
        QStringList rate;
        double pagato, dovuto;
    };
    // A total of 1000 less 100 withheld and 50 of ENASARCO. The instalments of 333.33, 333.33 and 333.34 bear 33.33
    // of the withholding each (and 15 of ENASARCO when it is charged): the 0.01 (and 5) left over fall on the first,
    // which the 300 collected then settles. Paid at once, nothing is left on any instalment.
    for (const caso& c :
         {caso{"si", "no", 300, {"0", "264,99", "285,01"}, 300, 550},
          caso{"no", "no", 300, {"0", "299,99", "300,01"}, 300, 600}, caso{"no", "si", 0, {"0", "0", "0"}, 900, 0}}) {
        SCOPED_TRACE(QString("ENASARCO %1, immediato %2").arg(c.addebito_enasarco, c.pagamento_immediato));
        execute("update tpa set pagamento_immediato = :immediato where codice = 'RB3'", c.pagamento_immediato);
        writer.tpa_codice = "RB3";
        const int fattura = write_document("FAIV", alfa, today());
        execute("update fvt set importo_totale = 1000, importo_totale_iva = 0, importo_ritenuta = 100, "
                "importo_enasarco = 50, soggetto_addebito_enasarco = :a, importo_incassato = :incassato, "
                "incasso_saldo = 'no' where progressivo = :p",
                c.addebito_enasarco, c.incassato, fattura);

        auto& form = open_header("fattura immediata");
        const riga_stampa& riga = header_of(form, fattura);
        ASSERT_EQ(form.tabella_scadenze.size(), 3u);
        EXPECT_THAT(colonne(riga, {"importo_scadenza"}, 3), ElementsAreArray(c.rate));
        EXPECT_EQ(riga["importo_pagato"].number(), c.pagato);
        EXPECT_EQ(riga["importo_dovuto"].number(), c.dovuto);
        EXPECT_EQ(riga["ritenuta"].number(), 100);
        // A settled instalment prints no date.
        EXPECT_EQ(riga["data_scadenza_01"].text(), "");
        EXPECT_EQ(riga["data_scadenza_02"].text(),
                  c.pagato == 900 ? QString() : form.tabella_scadenze[1].data_scadenza.text());
        user.close_window();
    }
}

TEST_F(Amounts, AForeignCurrencyDocumentHasItsTotalsInTheCompanyCurrency) {
    insert("tva", {{"codice", "USD"}, {"descrizione", "Dollaro"}});
    writer.tva_codice = "USD";
    writer.tva_cambio = 1.25;
    const int fattura = write_document("FAIV", alfa, today(), {{"ART", 10, 100}});
    const riga_stampa& riga = header_of(open_header("fattura immediata"), fattura);
    EXPECT_EQ(riga["importo_totale_imponibile"].number(), 1000);
    EXPECT_EQ(riga["importo_totale_imponibile_euro"].number(), 800);
    EXPECT_EQ(riga["importo_totale_iva_euro"].number(), 176);
}

TEST_F(Amounts, TwelveInstalmentsArePrintedWithTheirDatesOrTheirType) {
    insert("tpa", {{"codice", "M13"},
                   {"descrizione", "13 rate mensili"},
                   {"tipo_rate", "costanti"},
                   {"numero_rate", 13},
                   {"tts_codice_fisse", "ricevuta bancaria"},
                   {"giorni_prima_rata_fisse", 30},
                   {"giorni_rate_fisse", 30}});
    for (const char* tipo_stampato : {"no", "si"}) {
        SCOPED_TRACE(tipo_stampato);
        execute("update tts set stampa_descrizione_su_documenti = :s where codice = 'ricevuta bancaria'",
                tipo_stampato);
        writer.tpa_codice = "M13";
        const int fattura = write_document("FAIV", alfa, today());
        execute("update fvt set importo_totale = 1300, importo_totale_iva = 0 where progressivo = :p", fattura);

        auto& form = open_header("fattura immediata");
        const riga_stampa& riga = header_of(form, fattura);
        ASSERT_EQ(form.tabella_scadenze.size(), 13u);
        QStringList attese;
        for (int k = 0; k < 12; ++k)
            attese << "100|" + (tipo_stampato == QString("si") ? QString("ricevuta bancaria")
                                                               : form.tabella_scadenze[k].data_scadenza.text());
        EXPECT_THAT(colonne(riga, {"importo_scadenza", "data_scadenza"}, 12), ElementsAreArray(attese));
        EXPECT_EQ(form.tabella_scadenze[11].data_scadenza, Date(2026, 3, 10));
        user.close_window();
    }
}

} // namespace
} // namespace zt::test
