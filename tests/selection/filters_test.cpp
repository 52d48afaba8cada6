#include "selection/filtri.h"
#include "tests/kit/company/company.h"
#include "tests/kit/installed/rows.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

criteri_selezione da_a(const QString& modo, const QString& da, const QString& a) {
    return {.modo = modo, .da = da, .a = a};
}
criteri_selezione incluso(const QString& da, const QString& a) {
    return da_a(modo_selezione::incluso_in, da, a);
}
criteri_selezione elenco(const QString& modo, const QStringList& lista) {
    return {.modo = modo, .lista = lista};
}

struct Case {
    const char* name;
    archivio_filtro archive;
    selezione_archivio criteria;
    QStringList lines; ///< as they read with the values written out
    opzioni_filtro options = {};
};

const QString z8 = "zzzzzzzz";
const QString z10 = "zzzzzzzzzz";
const QString z30 = "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz";

const std::vector<Case> cases = {
    {"customers: a range and a listed nation",
     archivio_filtro::clienti,
     {.campi = {{"cli_codice", incluso("00000010", "00000040")},
                {"cli_tna_codice", elenco(modo_selezione::in_elenco, {"IT"})}}},
     {"and (cli.codice between '00000010' and '00000040')", "and (", "(cli.tna_codice = 'IT')", ")",
      "and cli.obsoleto = 'no'"},
     {.escludi_obsoleti = true}},
    {"customers: one single code drops the others, not the obsolete line",
     archivio_filtro::clienti,
     {.campi = {{"cli_codice", incluso("A", "A")},
                {"cli_tna_codice", incluso("IT", "IT")},
                {"cli_tag_codice", elenco(modo_selezione::non_in_elenco, {"T1"})}}},
     {"and (cli.codice = 'A')", "and cli.obsoleto = 'no'"},
     {.escludi_obsoleti = true}},
    {"customers: open ranges write nothing, an excluded open range does",
     archivio_filtro::clienti,
     {.campi = {{"cli_codice", incluso("  ", z8)},
                {"cli_tna_codice", da_a(modo_selezione::escluso_da, "", "zzzz")},
                {"cli_descrizione", incluso("", z30)},
                {"cli_gen_codice", incluso("", z8)},
                {"cli_tzo_codice", incluso("", z8)}}},
     {"and (cli.tna_codice not between '' and 'zzzz')", "and (cli.tzo_codice between '' and 'zzzzzzzz')"}},
    {"customers: lists, patterns, quotes and backslashes",
     archivio_filtro::clienti,
     {.campi = {{"cli_codice", elenco(modo_selezione::in_elenco, {"A", "O'K"})},
                {"cli_tzo_codice", elenco(modo_selezione::non_in_elenco, {"N", "S"})},
                {"cli_tag_codice", da_a(modo_selezione::contiene, "1_%", "")},
                {"cli_tcc_codice", da_a(modo_selezione::non_contiene, "a\\b", "")},
                {"cli_tsc_codice", elenco(modo_selezione::in_elenco, {})},
                {"cli_tar_codice", da_a("contains", "X", "")}}},
     {"and (", "(cli.codice = 'A')", "or", "(cli.codice = 'O''K')", ")", "and (", "(cli.tzo_codice <> 'N')", "and",
      "(cli.tzo_codice <> 'S')", ")", "and (cli.tag_codice like '%1_%%')",
      R"(and (cli.tcc_codice not like '%a\\b%'))"}},
    {"customers: the descriptions are lowered on both lines",
     archivio_filtro::clienti,
     {.campi = {{"cli_descrizione", da_a(modo_selezione::contiene, "Rossi", "")}}},
     {"and ((lower(cli.descrizione1) like '%rossi%')", "or (lower(cli.descrizione2) like '%rossi%'))"}},
    {"customers: an excluded description range excludes it from both lines",
     archivio_filtro::clienti,
     {.campi = {{"cli_descrizione", da_a(modo_selezione::escluso_da, "B", "D")}}},
     {"and ((lower(cli.descrizione1) not between 'b' and 'd')",
      "and (lower(cli.descrizione2) not between 'b' and 'd'))"}},
    {"names: the postcode's open bound is its own run of ten",
     archivio_filtro::nominativi,
     {.campi = {{"nom_cap", incluso("", z8)}, {"nom_tbl02_codice", incluso("", "zzzz")}}},
     {"and (nom.cap between '' and 'zzzzzzzz')"}},
    {"names: one name",
     archivio_filtro::nominativi,
     {.campi = {{"nom_codice", incluso("N1", "N1")}, {"nom_cap", incluso("", "")}}},
     {"and (nom.codice = 'N1')"}},
    {"suppliers: the sub-account's open bound is of eight",
     archivio_filtro::fornitori,
     {.campi = {{"frn_gen_codice", incluso("", z8)}, {"frn_descrizione", incluso("Be", "Be")}}},
     {"and ((lower(frn.descrizione1) = 'be')", "or (lower(frn.descrizione2) = 'be'))", "and frn.obsoleto = 'no'"},
     {.escludi_obsoleti = true}},
    {"articles: an excluded brand range keeps the articles without brand",
     archivio_filtro::articoli,
     {.campi = {{"art_codice", incluso("A", "B")},
                {"art_tmr_codice", da_a(modo_selezione::escluso_da, "01", "05")},
                {"art_descrizione", da_a(modo_selezione::contiene, "Vite", "")}}},
     {"and (art.codice between 'A' and 'B')", "and ((art.tmr_codice not between '01' and '05')",
      "or (art.tmr_codice = ''))", "and ((lower(art.descrizione1) like '%vite%')",
      "or (lower(art.descrizione2) like '%vite%'))", "and art.obsoleto = 'no'"},
     {.escludi_obsoleti = true}},
    {"articles: unless the range starts at the empty brand; the alternative code has no list",
     archivio_filtro::articoli,
     {.campi = {{"art_codice", incluso("", "zzzzzzzzzzzzzzzzzzzz")},
                {"art_tmr_codice", da_a(modo_selezione::escluso_da, "", "05")},
                {"art_codice_alternativo", elenco(modo_selezione::in_elenco, {"X"})},
                {"art_tub_codice", elenco(modo_selezione::in_elenco, {"U"})}}},
     {"and ((art.tmr_codice not between '' and '05')", ")", "and (", "(art.tub_codice = 'U')", ")"}},
    {"agents: a range from the empty code keeps the records without agent",
     archivio_filtro::agenti,
     {.campi = {{"tag_codice", incluso("", "B")}}},
     {"and ((tag.codice between '' and 'B')", "or (tag.codice = '' or tag.codice is null))"}},
    {"agents: one agent, and a list, leave them out",
     archivio_filtro::agenti,
     {.campi = {{"tag_codice", incluso("A", "A")}}},
     {"and ((tag.codice = 'A')", ")"}},
    {"agents: an excluded range from a code keeps them",
     archivio_filtro::agenti,
     {.campi = {{"tag_codice", da_a(modo_selezione::escluso_da, "A", "B")}}},
     {"and ((tag.codice not between 'A' and 'B')", "or (tag.codice = '' or tag.codice is null))"}},
    {"agents: a pattern keeps them only when empty, its negation only when not",
     archivio_filtro::agenti,
     {.campi = {{"tag_codice", da_a(modo_selezione::non_contiene, "X", "")}}},
     {"and ((tag.codice not like '%X%')", "or (tag.codice = '' or tag.codice is null))"}},
    {"agents: a list left out keeps them",
     archivio_filtro::agenti,
     {.campi = {{"tag_codice", elenco(modo_selezione::non_in_elenco, {"A", "B"})}}},
     {"and (", "(tag.codice <> 'A')", "and", "(tag.codice <> 'B')", "or (tag.codice = '' or tag.codice is null)", ")"}},
    {"warehouses: a list left out keeps the rows without warehouse",
     archivio_filtro::depositi,
     {.campi = {{"tma_codice", elenco(modo_selezione::non_in_elenco, {"01"})}}},
     {"and ((", "(tma.codice <> '01')", ")", "or tma.codice is null)"}},
    {"warehouses: an empty pattern leaves them out",
     archivio_filtro::depositi,
     {.campi = {{"tma_codice", da_a(modo_selezione::contiene, "", "")}}},
     {"and (tma.codice like '%%')"}},
    {"warehouses: the first condition of a where clause",
     archivio_filtro::depositi,
     {.campi = {{"tma_codice", da_a(modo_selezione::escluso_da, "01", "02")}}},
     {"where ((tma.codice not between '01' and '02')", "or tma.codice is null)"},
     {.primo = true}},
    {"warehouses: an open where clause",
     archivio_filtro::depositi,
     {.campi = {{"tma_codice", incluso("", "zzzz")}}},
     {"where (1 = 1)"},
     {.primo = true}},
    {"job orders: one job writes its sub-jobs and nothing else",
     archivio_filtro::commesse,
     {.campi = {{"cms_codice", incluso("A", "A")},
                {"cmt_codice", incluso("S1", "S1")},
                {"cms_responsabile", da_a(modo_selezione::contiene, "Bi", "")},
                {"cms_tcms_codice", incluso("T", "T")}},
      .scelte = {{"cmt_situazione", "ultimate"}, {"cms_chiusa", "aperte"}}},
     {"and (cms.codice = 'A')", "and cmt.cms_codice = 'A'", "and (cmt.tipologia between 'S1' and 'S1')",
      "and cmt.chiusa = 'si'"}},
    {"job orders: the sub-jobs of one job as a sub-query",
     archivio_filtro::commesse,
     {.campi = {{"cms_codice", incluso("A", "A")}, {"cmt_codice", elenco(modo_selezione::non_in_elenco, {"S1"})}},
      .scelte = {{"cmt_situazione", "solo inserite"}}},
     {"and (cms.codice = 'A')", "and exists(select id from cmt where cms_codice = 'A'", "and (", "(tipologia <> 'S1')",
      ")", "and chiusa = 'no'", ")"},
     {.join_sottocommesse = false}},
    {"job orders: the sub-jobs of one job left open",
     archivio_filtro::commesse,
     {.campi = {{"cms_codice", incluso("A", "A")}, {"cmt_codice", {.modo = modo_selezione::in_elenco, .a = z10}}},
      .scelte = {{"cmt_situazione", "tutte"}}},
     {"and (cms.codice = 'A')"}},
    {"job orders: a listed sub-job is written although the range under the list is open",
     archivio_filtro::commesse,
     {.campi = {{"cms_codice", incluso("A", "A")},
                {"cmt_codice", {.modo = modo_selezione::in_elenco, .da = "", .a = z10, .lista = {"S1", "S2"}}}},
      .scelte = {{"cmt_situazione", "tutte"}}},
     {"and (cms.codice = 'A')", "and cmt.cms_codice = 'A'", "and (", "(cmt.tipologia = 'S1')", "or",
      "(cmt.tipologia = 'S2')", ")"}},
    {"job orders: a range writes the job's state, the person in charge and the type",
     archivio_filtro::commesse,
     {.campi = {{"cms_codice", incluso("A", "B")},
                {"cmt_codice", incluso("S1", "S1")},
                {"cms_responsabile", incluso("Bianchi", "Bianchi")},
                {"cms_tcms_codice", elenco(modo_selezione::non_in_elenco, {"T1"})}},
      .scelte = {{"cms_chiusa", "aperte"}}},
     {"and (cms.codice between 'A' and 'B')", "and ((lower(cms.responsabile) = 'bianchi')",
      "or (lower(cms.responsabile) = 'bianchi'))", "and (cms.chiusa = 'no' or cms.chiusa is null)", "and (",
      "(cms.tcms_codice <> 'T1')", ")"}},
    {"job orders: a pattern on the person in charge has no parentheses; all states",
     archivio_filtro::commesse,
     {.campi = {{"cms_codice", elenco(modo_selezione::in_elenco, {"A"})},
                {"cms_responsabile", da_a(modo_selezione::non_contiene, "Bi", "")}},
      .scelte = {{"cms_chiusa", "tutte"}}},
     {"and (", "(cms.codice = 'A')", ")", "and lower(cms.responsabile) not like '%bi%'"}},
    {"job orders: the dates are bound, a range by its two parameters",
     archivio_filtro::commesse,
     {.campi = {{"cms_codice", incluso("A", "B")},
                {"cms_data", {.modo = modo_selezione::inclusa_in, .da = "01/03/2024", .a = "01/03/2024"}},
                {"cms_data_chiusura", {.modo = modo_selezione::inclusa_in, .da = "", .a = "31/12/2999"}},
                {"cms_data_consegna", {.modo = modo_selezione::inclusa_in, .da = "", .a = "31/03/2024"}}},
      .scelte = {{"cms_chiusa", "chiuse"}}},
     {"and (cms.codice between 'A' and 'B')", "and (cms.data_registrazione = :cms_data_registrazione)",
      "and (cms.data_consegna between :da_cms_data_consegna and :a_cms_data_consegna)", "and (cms.chiusa = 'si')"}},
    {"job orders: an excluded date range reads as dates in the description",
     archivio_filtro::commesse,
     {.campi = {{"cms_codice", incluso("A", "B")},
                {"cms_data_chiusura", {.modo = modo_selezione::esclusa_da, .da = "01/03/2024", .a = "31/03/2024"}}},
      .scelte = {{"cms_chiusa", "tutte"}}},
     {"and (cms.codice between 'A' and 'B')", "and (cms.data_chiusura not between '01/03/2024' and '31/03/2024')"}},
};

TEST(Filters, WriteTheConditionsOfEachArchiveWithTheirValuesBound) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const condizioni_filtro written = condizioni(c.archive, c.criteria, c.options);
        EXPECT_EQ(written.righe_descritte, c.lines);
        // No value of the user's stands in the statement: only the fixed texts of the conditions.
        EXPECT_FALSE(written.righe.join('\n').remove("'no'").remove("'si'").remove("''").contains('\''))
            << written.righe.join('\n').toStdString();
        EXPECT_EQ(written.valori.size(), std::size_t(written.righe.join(' ').count(':')));
    }
}

TEST(Filters, TheDescriptionIsWhatTheyAppendedJoinedWithoutTheFirstWord) {
    const condizioni_filtro written = condizioni(archivio_filtro::clienti,
                                                 {.campi =
                                                      {
                                                          {"cli_codice", incluso("1", "5")},
                                                      }},
                                                 {.escludi_obsoleti = true});
    EXPECT_EQ(written.descrizione, "(cli.codice between '1' and '5')and cli.obsoleto = 'no'");
    EXPECT_THAT(written.righe,
                ElementsAre("and (cli.codice between :cli_filtro_1 and :cli_filtro_2)", "and cli.obsoleto = 'no'"));
    EXPECT_EQ(written.valori, (sql::Values{{"cli_filtro_1", "1"}, {"cli_filtro_2", "5"}}));
    EXPECT_EQ(condizioni(archivio_filtro::clienti, {}).descrizione, "");

    // A list is one "in" for the server; its description reads as a chain.
    const condizioni_filtro listed = condizioni(
        archivio_filtro::depositi, {.campi = {{"tma_codice", elenco(modo_selezione::non_in_elenco, {"01", "O'K"})}}});
    EXPECT_THAT(listed.righe_con_valori(),
                ElementsAre("and ((", "(tma.codice not in ('01', 'O''K'))", ")", "or tma.codice is null)"));
    EXPECT_EQ(listed.descrizione, "(((tma.codice <> '01')and(tma.codice <> 'O''K'))or tma.codice is null)");

    // Wherever the appended text starts, also past the first 65,535 characters.
    const QString caller = "select * from cli where " + QString(70'000, ' ') + "1=1";
    EXPECT_EQ(
        estrai_condizioni(caller + "\nand (cli.tna_codice = 'IT')\r\nand (cli.tag_codice between 'A1' and 'B9')\n",
                          caller.size()),
        "(cli.tna_codice = 'IT')and (cli.tag_codice between 'A1' and 'B9')");
    EXPECT_EQ(estrai_condizioni(caller, caller.size()), "");
    EXPECT_EQ(estrai_condizioni("\t(x)\n", 0), "(x)");
}

TEST(Filters, AJobExcludedByDateBindsItsDates) {
    const condizioni_filtro written =
        condizioni(archivio_filtro::commesse,
                   {.campi = {{"cms_codice", incluso("A", "B")},
                              {"cms_data", {.modo = modo_selezione::esclusa_da, .da = "", .a = "31/03/2024"}}},
                    .scelte = {{"cms_chiusa", "tutte"}}});
    EXPECT_THAT(written.righe, ElementsAre("and (cms.codice between :cms_filtro_1 and :cms_filtro_2)",
                                           "and (cms.data_registrazione not between :da_cms_data_registrazione and "
                                           ":a_cms_data_registrazione)"));
    EXPECT_EQ(written.valori.at(2), (std::pair<QString, Variant>{"da_cms_data_registrazione", "1899-12-30"}));
    EXPECT_EQ(written.valori.at(3), (std::pair<QString, Variant>{"a_cms_data_registrazione", Date(2024, 3, 31)}));
    EXPECT_EQ(written.descrizione,
              "(cms.codice between 'A' and 'B')and (cms.data_registrazione not between '' and '31/03/2024')");
}

/// The customers of the example: numeric codes, one German, one obsolete.
class CustomerFilter : public CompanyTest {
protected:
    CustomerFilter() {
        for (const auto& [code, nation, obsolete] :
             std::vector<std::tuple<QString, QString, QString>>{{"00000010", "IT", "no"},
                                                                {"00000020", "IT", "no"},
                                                                {"00000030", "DE", "no"},
                                                                {"00000040", "IT", "si"},
                                                                {"00000050", "IT", "no"}}) {
            add_name(ARC.arcdit, code, {{"tna_codice", nation}});
            add_customer(ARC.arcdit, code, {{"obsoleto", obsolete}});
        }
        chosen["cli_codice"] = incluso("00000010", "00000040");
        chosen["cli_tna_codice"] = elenco(modo_selezione::in_elenco, {"IT"});
        chosen.spunte["escludi_obsoleti"] = true;
    }

    selezione_archivio chosen;
};

TEST_F(CustomerFilter, SelectsTheCustomersAndDescribesTheFilterForThePrint) {
    TMyQuery_zt query(ARC.arcdit, "select cli.codice from cli\nwhere cli.codice <> :escluso");
    query.param("escluso") = "00000020x";
    filtro_clienti(query, chosen);
    query.open();
    EXPECT_THAT(texts(query), ElementsAre("00000010", "00000020"));
    EXPECT_EQ(sessione.filtri.testo_filtro_clienti,
              "(cli.codice between '00000010' and '00000040')and ((cli.tna_codice = 'IT'))and cli.obsoleto = 'no'");

    // Another filter, the same again, and a caller's parameter of the name a filter would take.
    TMyQuery_zt both(ARC.arcdit, "select cli.codice from cli left join tag on tag.codice = cli.tag_codice\n"
                                 "where cli.codice <> :cli_filtro_1");
    both.param("cli_filtro_1") = "00000010";
    filtro_clienti(both, chosen);
    filtro_agenti(both, {.campi = {{"tag_codice", elenco(modo_selezione::non_in_elenco, {"A1"})}}});
    selezione_archivio italian;
    italian["cli_tna_codice"] = incluso("IT", "IT");
    filtro_clienti(both, italian);
    both.open();
    EXPECT_THAT(texts(both), ElementsAre("00000020"));
    EXPECT_EQ(sessione.filtri.testo_filtro_clienti, "(cli.tna_codice = 'IT')");
}

TEST_F(CustomerFilter, AQueryLongerThanSixtyFiveThousandCharactersGetsItsOwnDescription) {
    TMyQuery_zt query(ARC.arcdit, "select cli.codice from cli\nwhere '" + QString(70'000, 'x') + "' <> ''");
    filtro_clienti(query, chosen);
    query.open();
    EXPECT_EQ(query.record_count(), 2);
    EXPECT_EQ(sessione.filtri.testo_filtro_clienti,
              "(cli.codice between '00000010' and '00000040')and ((cli.tna_codice = 'IT'))and cli.obsoleto = 'no'");
}

TEST_F(CustomerFilter, TheServerReadsTheCustomersThroughTheirKey) {
    for (int n = 100; n < 400; ++n)
        add_customer(ARC.arcdit, QString("%1").arg(n * 10, 8, 10, QChar('0')), {{"tna_codice", "FR"}});
    execute("analyze table cli");
    for (const selezione_archivio& criteria :
         {chosen, selezione_archivio{.campi = {{"cli_codice", elenco(modo_selezione::in_elenco,
                                                                     {"00000010", "00000020", "00000050"})}}}}) {
        TMyQuery_zt query(ARC.arcdit, "select cli.codice, cli.descrizione1 from cli where 1=1");
        filtro_clienti(query, criteria);
        QStringList plan;
        for (const auto& step : select("explain " + sql::bind_parameters(query.sql(), [&](const QString& name) {
                                           return query.param(name);
                                       })))
            plan << step["table"].text() + " " + step["type"].text() + " " + step["key"].text();
        EXPECT_THAT(plan, ElementsAre("cli range CLI_CODICE"));
    }
}

TEST_F(CompanyTest, AgentsKeepTheRecordsWithoutAgentThatTheirQueryJoins) {
    insert("tag", "codice, descrizione", {{"A1", "Agente A1"}, {"B1", "Agente B1"}});
    const auto selected = [](const criteri_selezione& agents) {
        // Documents, the last without agent.
        TMyQuery_zt query(ARC.arcdit, "select doc.codice from (select 'C1' codice, 'A1' tag_codice union all "
                                      "select 'C2', 'B1' union all select 'C3', '') doc\n"
                                      "left join tag on tag.codice = doc.tag_codice\nwhere 1=1");
        filtro_agenti(query, {.campi = {{"tag_codice", agents}}});
        query.add_sql("order by doc.codice");
        query.open();
        return texts(query).join(' ').toStdString();
    };
    EXPECT_EQ(selected(elenco(modo_selezione::non_in_elenco, {"A1"})), "C2 C3");
    EXPECT_EQ(selected(incluso("", "A9")), "C1 C3");
    EXPECT_EQ(selected(da_a(modo_selezione::escluso_da, "A1", "A9")), "C2 C3");
    EXPECT_EQ(selected(elenco(modo_selezione::in_elenco, {"A1"})), "C1");
    EXPECT_EQ(selected(da_a(modo_selezione::contiene, "1", "")), "C1 C2");
}

TEST_F(CompanyTest, JobOrdersByDateAndTheirListedSubJobs) {
    insert("cms", "codice, data_registrazione, data_chiusura, chiusa",
           {{"J1", Date(2024, 2, 10), Date(2024, 3, 15), "si"},
            {"J2", Date(2024, 3, 10), Variant(), "no"},
            {"J3", Date(2024, 4, 10), Date(2024, 5, 1), "si"}});
    insert("cmt", "cms_codice, tipologia", {{"J1", "S1"}, {"J1", "S2"}, {"J1", "S3"}});
    const auto selected = [](const selezione_archivio& criteria) {
        TMyQuery_zt query(ARC.arcdit, "select cms.codice, cmt.tipologia from cms left join cmt on cmt.cms_codice = "
                                      "cms.codice\nwhere 1=1");
        filtro_commesse(query, criteria);
        query.add_sql("order by cms.codice, cmt.tipologia");
        query.open();
        return texts(query).join(' ').toStdString();
    };
    selezione_archivio dates{
        .campi = {{"cms_codice", incluso("", "zzzzzzzzzzzzzzzzzzzz")},
                  {"cms_data", {.modo = modo_selezione::esclusa_da, .da = "01/03/2024", .a = "31/03/2024"}}},
        .scelte = {{"cms_chiusa", "tutte"}}};
    EXPECT_EQ(selected(dates), "J1|S1 J1|S2 J1|S3 J3|");
    dates["cms_data"].modo = modo_selezione::inclusa_in;
    EXPECT_EQ(selected(dates), "J2|");
    dates["cms_data"] = {.modo = modo_selezione::inclusa_in, .da = "", .a = "01/04/2024"};
    dates.scelte["cms_chiusa"] = "chiuse";
    EXPECT_EQ(selected(dates), "J1|S1 J1|S2 J1|S3");

    // The dialog leaves the range open under a list.
    selezione_archivio one{
        .campi = {{"cms_codice", incluso("J1", "J1")},
                  {"cmt_codice", {.modo = modo_selezione::in_elenco, .a = z10, .lista = {"S1", "S3"}}}},
        .scelte = {{"cmt_situazione", "tutte"}}};
    EXPECT_EQ(selected(one), "J1|S1 J1|S3");
    one["cmt_codice"].modo = modo_selezione::non_in_elenco;
    EXPECT_EQ(selected(one), "J1|S2");
}

} // namespace
} // namespace zt::test
