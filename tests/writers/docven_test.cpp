#include "documents/ZZCREA_DOCUMENTI_VENDITA/docven.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using docven::tipo_record;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(DocvenLines, TheTagGivesTheKindAndQuotesEncloseTheFields) {
    EXPECT_EQ(docven::tipo_riga(R"("T";"ORDV")"), tipo_record::testata);
    EXPECT_EQ(docven::tipo_riga(R"("P")"), tipo_record::piede);
    EXPECT_EQ(docven::tipo_riga(R"("X";"1")"), tipo_record::altro);
    EXPECT_EQ(docven::tipo_riga(R"(T;"1")"), tipo_record::altro);
    EXPECT_EQ(docven::tipo_riga(""), tipo_record::altro);

    EXPECT_THAT(docven::campi_riga(R"("R";" A1 " , "Vite";;"12,5"   "")"), ElementsAre("A1", "Vite", "12,5", ""));
    EXPECT_THAT(docven::campi_riga(R"("R";"A1";"senza fine)"), ElementsAre("A1"));
    EXPECT_THAT(docven::campi_riga(R"("P")"), IsEmpty());
    EXPECT_THAT(docven::campi_riga(R"("X";"1")"), IsEmpty());
}

TEST(DocvenRecords, FieldsGoToTheirValuesAndAShortRecordLeavesTheRestEmpty) {
    docven::lettore lettore;
    EXPECT_EQ(lettore.leggi(R"("T";"ORDV";"";"SEDE";"";"";"15/01/2026";"7";"C1";"PO-881";"";"";"";"12,5";"";"";)"
                            R"("";"";"1.250,40";"";"";"Delta";"";"Via Roma 1";"20100";"Milano";"MI";"IT";"RD")"),
              tipo_record::testata);
    EXPECT_THAT(lettore.errori(), IsEmpty());
    const docven::record_testata& testata = lettore.testata();
    EXPECT_EQ(testata.tdo_codice, "ORDV");
    EXPECT_EQ(testata.data_documento, Date(2026, 1, 15));
    EXPECT_EQ(testata.numero_documento, 7);
    EXPECT_EQ(testata.riferimento, "PO-881");
    EXPECT_EQ(testata.importo_sconto, 0); // the dropped percentage stands before it
    EXPECT_EQ(testata.importo_spese_extra, 1250.4);
    EXPECT_EQ(testata.tna_codice, "IT");
    EXPECT_EQ(testata.tpa_codice, "RD");

    // Another kind leaves the header alone.
    lettore.leggi(R"("R";"A1";"Vite";"";"12";"7,35";"";"";"";"";"";"normale")");
    EXPECT_EQ(lettore.riga().quantita, 12);
    EXPECT_EQ(lettore.riga().prezzo, 7.35);
    EXPECT_EQ(lettore.testata().citta, "Milano");

    lettore.leggi(R"("T";"FT";"";"SEDE";"";"";"16/01/2026";"x";"C2")");
    EXPECT_EQ(lettore.testata().cli_codice, "C2");
    EXPECT_EQ(lettore.testata().numero_documento, 0);
    EXPECT_EQ(lettore.testata().riferimento, "");
    EXPECT_EQ(lettore.testata().citta, "");
}

TEST(DocvenRecords, ADateThatDoesNotConvertIsReported) {
    docven::lettore lettore;
    lettore.leggi(R"("T";"FT";"";"";"";"";"31/02/2026")");
    EXPECT_THAT(lettore.errori(), ElementsAre("data documento [31/02/2026] non valida"));
    EXPECT_EQ(lettore.testata().data_documento, Date());

    QString cliente = R"("C";"K1")";
    for (int i = 2; i <= 25; ++i)
        cliente += R"(;"")";
    lettore.leggi(cliente + R"(;"domani";"si";"no")");
    EXPECT_THAT(lettore.errori(), ElementsAre("data esenzione iva [domani] non valida"));
    EXPECT_EQ(lettore.cliente().invio_mail, "si");
    EXPECT_EQ(lettore.cliente().fattura_elettronica, "no");

    lettore.leggi(R"("A";"ART9";"Dado";"";"PZ";"";"";"";"0,25")");
    EXPECT_THAT(lettore.errori(), IsEmpty());
    EXPECT_EQ(lettore.articolo().peso_netto, 0);
    EXPECT_EQ(lettore.articolo().volume, 0.25);
}

} // namespace
} // namespace zt::test
