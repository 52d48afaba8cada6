#include "lookup/condizioni.h"
#include "lookup/filtro_multiplo.h"
#include "tests/kit/company/company.h"

#include <gmock/gmock.h>

namespace zt {
namespace {

using test::CompanyTest;

TEST(Definition, IsTakenApartWhateverItsSpelling) {
    const definizione_lookup read = analizza_testo_sql(
        "SELECT ART.CODICE \"CODICE\",\r\nconcat(art.descrizione1, ' ', 'From, A') \"Nome dell'articolo\", tum.descrizione um,"
        "art.order_id\nFROM art LEFT JOIN tum ON tum.codice = art.tum_codice inner join tiv on tiv.codice = 'X Where' "
        "WHERE LOWER( Art.Codice ) LIKE :x ORDER BY 2",
        "77; 70;x;99");

    EXPECT_EQ(read.lista_campi_fisici, (QStringList{"art.codice", "concat(art.descrizione1, ' ', 'From, A')",
                                                    "tum.descrizione", "art.order_id"}));
    EXPECT_EQ(read.lista_campi_logici, (QStringList{"codice", "nome dell'articolo", "um", "order_id"}));
    EXPECT_EQ(read.lista_larghezza_colonne, (QList<int>{77, 70, 150, 150}));
    EXPECT_EQ(read.lista_tabelle, (QStringList{"art", "tum", "tiv"}));
    EXPECT_TRUE(read.join_sql.endsWith("'X Where'"));
    EXPECT_EQ(read.campo_ricerca, "art.codice");
    EXPECT_EQ(read.order_sql, "order by 2");
    EXPECT_EQ(analizza_testo_sql(read.testo_select(), {}).testo_select(), read.testo_select());

    EXPECT_EQ(analizza_testo_sql("select tr1.codice \"c\" from tr1 where tr1.codice = :codice", {}).campo_ricerca,
              "tr1.codice");
    EXPECT_EQ(campi_ritorno("a.b; a.c;"), (QStringList{"a.b", "a.c"}));
    EXPECT_EQ((colonne_lookup{{"a.b", "a.c"}, {R"(x" from y -- \)", "c"}, {}}).campi_sql(),
              R"(a.b "x from y -- ", a.c "c")");
    for (const char* broken : {"", "si;si;si;", "select from art", "select a"})
        EXPECT_THROW(analizza_testo_sql(broken, {}), Error) << broken;
}

TEST_F(CompanyTest, EveryShippedDefinitionIsUnderstood) {
    for (const auto& vis : select("select * from arc.vis where utn_codice = 'VROX' and query_personalizzata = 'no'")) {
        SCOPED_TRACE(qPrintable(vis["codice"].text()));
        const definizione_lookup read = analizza_testo_sql(vis["testo_sql"].text(), {});
        EXPECT_FALSE(read.didascalia(read.campo_ricerca).isEmpty());
        for (const QString& part : campi_ritorno(vis["codice_ritorno"].text()))
            EXPECT_FALSE(read.didascalia(part).isEmpty());
        EXPECT_EQ(QSet<QString>(read.lista_campi_logici.begin(), read.lista_campi_logici.end()).size(),
                  read.lista_campi_logici.size());
    }
}

// A clerk reads the headings and the filters of a lookup: words, with their accents, never the names of columns.
TEST_F(CompanyTest, EveryShippedLookupSpeaksInWords) {
    static const QRegularExpression column_name(
        R"(_|\b(quantita|citta|disponibilita|localita|unita|conformita|qualita|modalita|validita|priorita)\b)");
    for (const auto& vis : select("select * from arc.vis where utn_codice = 'VROX' and query_personalizzata = 'no'")) {
        SCOPED_TRACE(qPrintable(vis["codice"].text()));
        const definizione_lookup read = analizza_testo_sql(vis["testo_sql"].text(), {});
        for (const QString& heading : read.lista_campi_logici)
            EXPECT_FALSE(heading.contains(column_name)) << qPrintable(heading);
        for (const char* filter : {"filtro_01", "filtro_02", "filtro_03"})
            EXPECT_FALSE(parole_colonna(vis[filter].text(), read).contains(column_name)) << filter;
    }
    const definizione_lookup lot = analizza_testo_sql(
        value("select testo_sql from arc.vis where utn_codice = 'VROX' and codice = 'LOT'").text(), {});
    EXPECT_EQ(lot.lista_campi_logici,
              (QStringList{"lotto", "articolo", "descrizione", "scadenza", "esistenza", "disponibilità", "chiuso"}));
    const QString lot_filter =
        value("select filtro_01 from arc.vis where utn_codice = 'VROX' and codice = 'LOT'").text();
    EXPECT_EQ(descrivi_filtro_extra("", filtri_chiamante{{{lot_filter, "=", "ROVERE30"}}}, lot), "articolo = ROVERE30");
}

TEST(Conditions, AreShownInWords) {
    const colonne_lookup columns{{"opt.situazione", "opt.art_codice", "cli.descrizione1"},
                                 {"stato", "articolo", "cliente"}};
    const std::pair<const char*, const char*> fixed[] = {
        {"opt.situazione <> 'evaso'", "stato ≠ evaso"},
        {"and (art_codice = 'A''B' OR opt.numero >= 2.5)", "articolo = A'B oppure numero ≥ 2,5"},
        {"cli.descrizione1 like '%ross%' and tag_codice not like 'X%'",
         "cliente contiene ross e agente non inizia con X"},
        {"123456=123456 and tipo_documento = 'fattura'", "tipo documento = fattura"},
        {"opt.data > now() and x in (select 1)", "condizione fissa e condizione fissa"},
    };
    for (const auto& [condition, words] : fixed)
        EXPECT_EQ(descrivi_filtro_extra(condition, {}, columns), words) << condition;
    EXPECT_EQ(descrivi_filtro_extra(
                  "opt.situazione <> 'evaso'",
                  filtri_chiamante{
                      {{"art_codice", "=", "ROVERE30"}, {"cli_codice", "=", ""}, {"x.data", "<", Date(2026, 3, 1)}}},
                  columns),
              "stato ≠ evaso e articolo = ROVERE30 e data < 01/03/2026");

    const colonne_lookup shown{{"x.descrizione", "x.prezzo"}, {"nome", "prezzo"}};
    const termini_filtro terms{{{nullptr, "nome", &operazioni_filtro[4], "Viti"},
                                {&operatori_filtro[1], "prezzo", &operazioni_filtro[5], 1234.5}}};
    EXPECT_EQ(descrivi_filtro_multiplo(terms, shown), "nome contiene Viti oppure prezzo ≥ 1234,5");
}

TEST(Conditions, FollowTheKindOfColumnAndOfFilter) {
    using enum tipo_campo;
    const std::pair<ricerca_colonna, const char*> cases[] = {
        {{"c", alfa, "iniziale", "Ab  "}, "lower(c) like 'ab%'"},
        {{"c", alfa, "finale", "Ab", true}, "c like '%Ab'"},
        {{"c", alfa, "completo", "a%b%c"}, "lower(c) like '%a%' and lower(c) like '%b%c%'"},
        {{"c", alfa, "completo", " "}, ""},
        {{"c", alfa, "no filtro", "a"}, ""},
        {{"c", numero, "completo", "12.5"}, "c = 12.5"},
        {{"c", numero, "finale", "1 or 1"}, "c = 0"},
        {{"c", data, "iniziale", "010224"}, "c = '2024-02-01'"},
        {{"c", data, "iniziale", "01/02/99"}, "c = '2099-02-01'"},
        {{"c", data, "iniziale", "310224"}, "c = '1899-12-30'"},
    };
    for (const auto& [search, expected] : cases)
        EXPECT_EQ(componi_condizione_filtro(search), expected);
    EXPECT_EQ(componi_order_by("order by f(a,b),c,d", "desc"), " order by f(a,b) desc,c,d desc");
}

TEST(Conditions, CallersValuesNeverChangeTheStatement) {
    const filtri_chiamante filters{
        {{"a", "=", 0}, {"b", "<>", "\\' /*filtro_03*/ /*PARAMETRO*/"}, {"c", ">", Date(2026, 1, 2)}}};
    const QString b = "b<>" + sql::quote(filters[1].valore);

    EXPECT_EQ(componi_filtro_extra("", filters), b + " and c>'2026-01-02'");
    EXPECT_EQ(componi_filtro_extra(" AND x or y", {{{"a", "=", 5}}}), "(x or y) and a=5");
    EXPECT_EQ(sostituisci_parametro(
                  sostituisci_filtri("d like /*PARAMETRO*/ /*filtro_01*//*FILTRO_02*/ /*filtro_03*/", filters), "\\'",
                  "iniziale"),
              "d like " + sql::quote("\\'%") + " and " + b + " and c>'2026-01-02'");
    EXPECT_EQ(sostituisci_parametro("d like /*PARAMETRO*/", "", "no filtro"), "d like '%'");
}

TEST(Conditions, AMultipleFilterLeavesOutIncompleteTerms) {
    const colonne_lookup columns{{"x.descrizione", "x.prezzo", "x.data"}, {"nome", "prezzo", "data"}};
    const auto *both = &operatori_filtro[0], *either = &operatori_filtro[1];
    const auto *greater = &operazioni_filtro[0], *contains = &operazioni_filtro[4];
    termini_filtro terms{
        {{nullptr, "nome", contains, "Viti"}, {both, "prezzo", greater, 1234.5}, {either, "data", greater, Date()}}};

    EXPECT_EQ(componi_filtro_multiplo(terms, columns),
              "lower(x.descrizione) like '%viti%' and x.prezzo > 1234.500000 or x.data > '1899-12-30'");
    terms[1].operatore = nullptr;
    terms[2].operazione = nullptr;
    EXPECT_EQ(componi_filtro_multiplo(terms, columns), "lower(x.descrizione) like '%viti%'");
    terms[0].valore = "";
    terms[1].operatore = both;
    EXPECT_EQ(componi_filtro_multiplo(terms, columns), "");
}

} // namespace
} // namespace zt
