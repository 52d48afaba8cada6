#include "platform/base/error.h"
#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"
#include "platform/sql/text.h"

namespace zt::sql {
namespace {

class Datasets : public testing::Test {
protected:
    Datasets() {
        items.add({"A", "Vite 10%", 5, Date(2026, 1, 10)});
        items.add({"B", "dado", 12.5});
        items.add({"C", "Chiodo d'acciaio", 5, Date(2026, 3, 1)});
        items.first();
    }

    QString codes() const {
        QString all;
        for (const auto& item : items)
            all += item["code"].text();
        return all;
    }

    MemoryTable items{
        {{"code", FieldKind::text, 4}, {"item name"}, {"stock", FieldKind::number}, {"since", FieldKind::date}}};
};

TEST_F(Datasets, WalkingPostsEachModifiedRowAndEndsOnTheLast) {
    for (; !items.eof(); items.next()) {
        items.edit();
        items["stock"] = items["stock"].number() * 2;
    }
    EXPECT_EQ(items["code"].text(), "C");
    EXPECT_EQ(items.row(1)["stock"].number(), 25);
    EXPECT_THROW(items["stock"] = 1, Error);

    items.append();
    EXPECT_THROW(items["stock"] = "molti", Error);
    items.first();
    EXPECT_EQ(codes(), "ABC");
}

TEST_F(Datasets, HandlersCanRefuseAnEditAPostOrADeletion) {
    auto refusal = items.state_changed.subscribe([&] { items.cancel(); });
    items.edit();
    items.append();
    EXPECT_FALSE(items.editing());

    refusal = items.before_post.subscribe([] { throw Abort{}; });
    items.edit();
    items["code"] = "Z";
    EXPECT_THROW(items.next(), Abort);
    EXPECT_EQ(items["code"].old_value(), "A");
    items.cancel();

    refusal = items.before_delete.subscribe([] { throw Abort{}; });
    EXPECT_THROW(items.remove(), Abort);
    EXPECT_EQ(codes(), "ABC");
}

TEST_F(Datasets, DisabledControlsHearOnceWhenTheOutermostScopeEnds) {
    int changes = 0;
    items.changed.connect([&](Change) { ++changes; });
    {
        const auto outer = items.disable_controls();
        {
            const auto inner = items.disable_controls();
            items.remove();
        }
        items.last();
        EXPECT_EQ(changes, 0);
    }
    EXPECT_EQ(changes, 1);
}

TEST_F(Datasets, FiltersReadLikeSql) {
    const std::pair<QString, QString> cases[] = {
        {"stock = 5 and not (code = 'A' or code = 'B')", "C"},
        {"\"item name\" like '%D''ACC%'", "C"},
        {"[item name] like " + quote('%' + escape_like("0%")), "A"},
        {"`item name` not like '_a%o'", "AC"},
        {"item.since between '01/02/2026' and '2026-12-31'", "C"},
        {"since is null or lower(code) in ('a', 'z')", "AB"},
        {"stock * 2 - 1 > 9.5", "B"},
        {"", "ABC"},
    };
    for (const auto& [condition, shown] : cases) {
        items.set_filter(condition);
        EXPECT_EQ(codes(), shown) << condition;
    }
    for (const char* broken : {"stock >", "missing = 1", "code = 'A", "code = 'A'; drop table x"})
        EXPECT_THROW(items.set_filter(broken), Error) << broken;
    EXPECT_EQ(items.filter(), "");
}

TEST_F(Datasets, SortingKeepsTheCurrentRowAndLocateFollowsTheOrder) {
    items.sort_by("item name");
    EXPECT_EQ(codes(), "CBA");
    items.sort_by("stock desc, since desc");
    EXPECT_EQ(codes(), "BCA");
    EXPECT_EQ(items["code"].text(), "A");

    EXPECT_TRUE(items.locate("stock;item name", Variant::List{5, "chi"}, {.ignore_case = true, .partial = true}));
    EXPECT_FALSE(items.locate("code", "a"));
    items.remove();
    items.sort({});
    EXPECT_EQ(codes(), "AB");
}

TEST(SqlText, RenamesReachOnlySchemaNames) {
    const std::pair<QString, QString> cases[] = {
        {"select arc.utn.codice,ARC.dit.id from (arc.utn)", "select arc_x.utn.codice,arc_x.dit.id from (arc_x.utn)"},
        {"a=arc_ordinamento.t.id, arc_demo.t.id", "a=arc_ordinamento_utente.t.id, arc_demo.t.id"},
        {"insert into " + quote_name("arc.prs"), "insert into `arc_x`.`prs`"},
        {"arcl.id, marc.id, ' arc.utn', \"it's arc.\" -- arc.", "arcl.id, marc.id, ' arc.utn', \"it's arc.\" -- arc."},
        {"select 1", "select 1"},
    };
    const QHash<QString, QString> names{{"arc", "arc_x"}, {"arc_ordinamento", "arc_ordinamento_utente"}};
    for (const auto& [written, sent] : cases)
        EXPECT_EQ(rename_schemas(written, names), sent);
}

TEST(SqlText, QuotesCommentsAndSubqueriesMeanNothing) {
    EXPECT_EQ(main_table("select (select 1 from a), 'from b', x.from_date /* from c */ FROM\n arc.utn u"), "arc.utn");
    EXPECT_EQ(find_keyword("select (1 order by 1) order\n by 2", "order by"), 22);
    EXPECT_EQ(parameter_names("set @a := :One, b = '10:30 \\' :no', c = :two + :one # :no"),
              QStringList({"one", "two"}));
    EXPECT_EQ(split_statements("a ';' ; -- only; a comment\n; b"), QStringList({"a ';'", "b"}));
}

TEST(SqlText, ASingleSelectIsOneStatementThatOnlyReads) {
    const std::pair<QString, bool> cases[] = {
        {"select * from art", true},
        {" -- righe\n  SELECT a from b where c = ';' ;", true},
        {"(select 1) union (select 2)", true},
        {"select 1; update utn set supervisore = 'si'", false},
        {"update utn set supervisore = 'si'", false},
        {"/* select */ delete from msg", false},
        {"select 1 /*! , (select 2) */", false},
        {"/*M!100000 update utn set supervisore = 'si' */", false},
        {"selected from x", false},
        {"", false},
    };
    for (const auto& [text, single] : cases)
        EXPECT_EQ(is_single_select(text), single) << text.toStdString();
}

TEST(SqlText, OnlyMariaDbFromTenFiveGivesBackTheRowsThatItInserts) {
    const std::pair<QString, bool> cases[] = {{"10.11.6-MariaDB", true},
                                              {"11.4.2-MariaDB-log", true},
                                              {"10.5.0-MariaDB-embedded", true},
                                              {"10.4.32-MariaDB", false},
                                              {"5.5.5-10.11.6-MariaDB", false},
                                              {"8.0.35", false},
                                              {"5.7.44-log", false},
                                              {"", false}};
    for (const auto& [version, returns] : cases)
        EXPECT_EQ(returns_inserted_rows(version), returns) << version.toStdString();
}

} // namespace
} // namespace zt::sql
