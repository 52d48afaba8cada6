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

    const docven::campi_letti campi = docven::campi_riga(R"("R";" A1 " , "Vite";;"12,5"   "")");
    EXPECT_THAT(campi.testi, ElementsAre("A1", "Vite", "12,5", ""));
    EXPECT_FALSE(campi.interrotta);
    const docven::campi_letti cut = docven::campi_riga(R"("R";"A1";"senza fine)");
    EXPECT_THAT(cut.testi, ElementsAre("A1"));
    EXPECT_TRUE(cut.interrotta);
    EXPECT_THAT(docven::campi_riga(R"("P")").testi, IsEmpty());
    EXPECT_THAT(docven::campi_riga(R"("X";"1")").testi, IsEmpty());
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

    lettore.leggi(R"("T";"FT";"";"SEDE";"";"";"16/01/2026";"";"C2")");
    EXPECT_THAT(lettore.errori(), IsEmpty());
    EXPECT_EQ(lettore.testata().cli_codice, "C2");
    EXPECT_EQ(lettore.testata().numero_documento, 0);
    EXPECT_EQ(lettore.testata().riferimento, "");
    EXPECT_EQ(lettore.testata().citta, "");
}

TEST(DocvenRecords, ANumberThatDoesNotConvertAndALineCutInAFieldAreReportedByTheField) {
    struct example {
        const char* line;
        std::vector<QString> errors;
    };
    const example examples[] = {
        {R"("R";"A1";"";"";"1x";"7,35")", {"quantità [1x] non è un numero"}},
        {R"("R";"A1";"";"";"12";"7,35";"";"1e5")", {"percentuale primo sconto riga [1e5] non è un numero"}},
        {R"("A";"A1";"Vite";"";"PZ";"";"";"0,2,5")", {"peso netto [0,2,5] non è un numero"}},
        {R"("T";"FT";"";"";"";"";"16/01/2026";"sette")", {"numero documento [sette] non è un numero"}},
        {R"("R";"A1";"";"";"1000000000000")", {"quantità [1000000000000] fuori dai limiti"}},
        // Cut inside a text field, a number field, and past the fields that the record knows.
        {R"("R";"A1";"Vite inox)", {"descrizione senza le virgolette di chiusura: la linea è interrotta"}},
        {R"("R";"A1";"Vite";"";"12";"7,3)", {"prezzo senza le virgolette di chiusura: la linea è interrotta"}},
        {R"("A";"A1";"";"";"";"";"";"";"";"";"";")",
         {"campo 11 senza le virgolette di chiusura: la linea è interrotta"}},
        {R"("R";"A1";"";"";"x";"1";")",
         {"quantità [x] non è un numero", "primo sconto riga senza le virgolette di chiusura: la linea è interrotta"}},
    };
    docven::lettore lettore;
    for (const example& e : examples) {
        SCOPED_TRACE(e.line);
        lettore.leggi(e.line);
        EXPECT_THAT(lettore.errori(), testing::ElementsAreArray(e.errors));
    }
    EXPECT_EQ(lettore.riga().quantita, 0);
    EXPECT_EQ(lettore.riga().prezzo, 1);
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
