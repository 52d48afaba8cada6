#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"
#include "documents/postings/analitica_piede.h"
#include "platform/base/error.h"
#include "pricing/ZZTOTVEN.h"
#include "pricing/famiglie.h"
#include "tests/kit/company/company.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;

/// The documents that the demo company has entered today, for a new user to issue from the menu.
class DemoDocuments : public CompanyTest {
protected:
    DemoDocuments() : CompanyTest({.stage = Stage::samples, .stopped_clock = true}) {}

    /// Each kind's headers: kind, key.
    static constexpr std::array<std::pair<const char*, int>, 5> documents{
        {{"ddt", 1}, {"ddt", 2}, {"fattura immediata", 1}, {"fattura immediata", 2}, {"preventivo", 4}}};
};

TEST_F(DemoDocuments, AreOfEveryKindIssuedFirstUnnumberedAndInserted) {
    const QString waiting = "select tipo_documento, count(*) from %1 "
                            "where numero_documento = 0 and situazione = 'inserito' and data_documento = :oggi "
                            "and ese_codice = year(data_documento) group by 1";
    EXPECT_THAT(
        rows(waiting.arg("dvt") + " union all " + waiting.arg("fvt") + " union all " + waiting.arg("pvt"), today()),
        ElementsAre("ddt|2", "fattura immediata|2", "preventivo|1"));
    // Each is numbered at issue and leaves a contact; the counters stand before the documents' dates.
    EXPECT_EQ(count("tdo inner join ttc on ttc.codice = tdo.ttc_codice "
                    "where numerazione_fiscale = 'si' and tdo.codice in ('DDTV', 'FAIV', 'PREV')"),
              3);
    EXPECT_THAT(
        rows("select tipo, progressivo from cnt where anno = :anno and data_aggiornamento <= :oggi order by tipo",
             today().year(), today()),
        ElementsAre("DDT CLIENTI|0", "FATTURE DI VENDITA|0", "PREVENTIVI CLIENTI|3"));
    // The next document, movement or lot movement that a user writes gets a key of its own.
    for (const QString table : {"dvt", "fvt", "pvt", "mmt", "ltm"})
        EXPECT_EQ(value("select count(*) from arc.prs where codice_ditta = 'DEMO' "
                        "and codice = concat('S_', upper(:table), '_PROGRESSIVO') "
                        "and valore = (select max(progressivo) from " +
                            table + ")",
                        table),
                  1)
            << qPrintable(table);
    // The selection leaves out a document whose type, customer, name or nation is missing.
    for (const QString header : {"dvt", "fvt", "pvt"})
        EXPECT_EQ(count(header +
                        " inner join tdo on tdo.codice = tdo_codice inner join cli on cli.codice = cli_codice "
                        "inner join nom on nom.codice = cli.codice inner join tna on tna.codice = nom.tna_codice "
                        "where numero_documento = 0"),
                  header == "pvt" ? 1 : 2)
            << qPrintable(header);
}

TEST_F(DemoDocuments, SellTheOilByLotsThatCoverItAndAServiceBesideTheGoods) {
    const QString rows_of = "select '%1', r.progressivo, r.riga, r.quantita, art.tipo_articolo, "
                            "coalesce((select sum(quantita) from ltm where documento_origine = '%2 ven' "
                            "and doc_progressivo_origine = r.progressivo and doc_riga_origine = r.riga), 0) lotti "
                            "from %1 r inner join art on art.codice = r.art_codice "
                            "where art.lotti = 'si' or art.tipo_articolo <> 'fiscale'";
    EXPECT_THAT(
        rows(rows_of.arg("dvr", "ddt") + " union all " + rows_of.arg("fvr", "fattura immediata") + " order by 1, 2, 3"),
        ElementsAre("dvr|1|30|4|fiscale|4", "dvr|1|40|3|fuori magazzino|0", "dvr|2|20|2|fiscale|2",
                    "dvr|2|30|2|fuori magazzino|0", "fvr|1|30|4|fiscale|4", "fvr|1|40|4|fuori magazzino|0"));
    EXPECT_EQ(value("select sum(if(esistenza = 'incrementa', quantita, -quantita)) from ltm where lotto = 'ON-2291'"),
              30);
}

TEST_F(DemoDocuments, HoldTheVatLinesAndTotalsThatTheTotalsStore) {
    TTOTVEN totals{[](TMyConnection_zt&, const riga_agevolata&) { throw Error("nessun bene significativo"); },
                   scrivi_analitica_piede};
    for (const auto& [kind, key] : documents) {
        const famiglia_documenti family = famiglia_vendita(kind);
        const QString stored =
            QString("select tiv_codice, importo_imponibile, importo_iva from %1 where progressivo = :p union all "
                    "select importo_merce, importo_totale_imponibile, importo_totale_iva from %2 where progressivo = "
                    ":p union all select importo_totale, importo_totale_euro, importo_totale_pa from %2 "
                    "where progressivo = :p")
                .arg(family.iva, family.testata);
        const QStringList before = rows(stored, key);
        totals.movven_testata(ARC.arcdit, kind, key, false);
        EXPECT_EQ(rows(stored, key), before) << kind << ' ' << key;
    }
    EXPECT_THAT(rows("select progressivo, importo_totale from fvt order by 1"), ElementsAre("1|1617,57", "2|2766,96"));
}

/// Each column of the stored row whose value differs from that of the other, as "column: ours / theirs".
QStringList differences(const sql::Query& ours, const sql::Query& theirs) {
    // The writer takes no opening and closing texts; the demo's quotes have them.
    static const QStringList own{"id",       "utente_creazione", "data_ora_creazione",  "utente",
                                 "data_ora", "progressivo",      "tcd_codice_apertura", "tcd_codice_chiusura"};
    QStringList found;
    for (int column = 0; column < ours.column_count(); ++column) {
        const QString name = ours.columns()[column].name;
        if (!own.contains(name) && ours.field(column).text() != theirs[name].text())
            found += name + ": " + ours.field(column).text() + " / " + theirs[name].text();
    }
    return found;
}

TEST_F(DemoDocuments, AreStoredAsTheSalesWriterStoresThem) {
    for (const auto& [kind, key] : documents) {
        // One writer a document: a writer carries the movement kind of its last header to the next.
        tdocven writer{ARC.arcdit};
        const famiglia_documenti family = famiglia_vendita(kind);
        const sql::Query header = select(
            "select tdo_codice, cli_codice, data_documento from " + family.testata + " where progressivo = :p", key);
        writer.tdo_codice = header["tdo_codice"].text();
        writer.cli_codice = header["cli_codice"].text();
        writer.data_documento = header["data_documento"].date();
        writer.salta_numerazione = "si";
        writer.crea_testata();
        // The list prices each article; a service has its price given.
        for (const auto& row : select("select art_codice, quantita, prezzo, tipo_articolo from " + family.righe +
                                          " inner join art on art.codice = art_codice where progressivo = :p "
                                          "order by riga",
                                      key)) {
            writer.art_codice = row["art_codice"].text();
            writer.quantita = row["quantita"].number();
            writer.prezzo = row["tipo_articolo"].text() == "fiscale" ? 0 : row["prezzo"].number();
            writer.crea_riga();
        }
        writer.crea_piede();

        for (const QString& table : {family.testata, family.righe, family.iva}) {
            const QString statement = "select * from " + table + " where progressivo = :p order by id";
            sql::Query ours = select(statement, key);
            sql::Query theirs = select(statement, writer.progressivo);
            ASSERT_EQ(ours.record_count(), theirs.record_count()) << qPrintable(table);
            for (ours.first(), theirs.first(); !ours.eof(); ours.next(), theirs.next())
                EXPECT_THAT(differences(ours, theirs), testing::IsEmpty())
                    << kind << ' ' << key << ' ' << qPrintable(table);
        }
    }
}

} // namespace
} // namespace zt::test
