#include "documents/postings/ZZLIBRERIE.h"
#include "forms/details/GGCARLTM.h"
#include "production/lotti_ordine.h"
#include "production/riferimenti_acquisto.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"
#include "tests/kit/users/users.h"
#include "tests/production/set_ups.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Order 1, number 5: row 1 of A (lots, by expiry) for 10 with 4 used, row 2 of B (no lots) for 3, row 3 of A for 2.
/// A's lots in SEDE: L1 2 and L2 3 expire first, L3 10 last.
class ComponentLots : public CompanyTest {
protected:
    ComponentLots() {
        add_article(ARC.arcdit, "A", {{"lotti", "si"}, {"scarico_lotti_automatico", "data scadenza"}});
        add_article(ARC.arcdit, "B");
        insert("opt", {{"progressivo", 1},
                       {"numero_documento", 5},
                       {"data_documento", today()},
                       {"art_codice", "B"},
                       {"tma_codice_materie_prime", "SEDE"}});
        insert("opr", "progressivo, riga, art_codice, tma_codice, quantita, quantita_evasa",
               {{1, 1, "A", "SEDE", 10, 4}, {1, 2, "B", "SEDE", 3, 0}, {1, 3, "A", "SEDE", 2, 0}});
        add_lot("A", "L1", 2, 10);
        add_lot("A", "L2", 3, 20);
        add_lot("A", "L3", 10, 30);
    }

    static riga_approntamento row(int riga, const QString& articolo = "A") {
        return {.progressivo = 1,
                .riga = riga,
                .art_codice = articolo,
                .tma_codice = "SEDE",
                .numero_documento = 5,
                .data_documento = today()};
    }

    static dati_lotti lotti_riga_1(double quantita) {
        return {.art_codice = "A",
                .tma_codice = "SEDE",
                .esistenza = "approntato",
                .descrizione = "APPRONTATO",
                .data_registrazione = today(),
                .numero_documento = 5,
                .quantita = quantita};
    }

    static QStringList prepared(int riga) {
        return rows("select lotto, quantita, descrizione, numero_documento from ltm"
                    " where documento_origine = 'ordine produzione' and doc_progressivo_origine = 1"
                    " and doc_riga_origine = :riga and esistenza = 'approntato' order by id",
                    riga);
    }

    static Variant prepared_quantity(int riga) {
        return value("select quantita_approntata from opr where progressivo = 1 and riga = :riga", riga);
    }

    User user;
};

TEST_F(ComponentLots, ARowTakesWhatItHasStillToUseByExpiryAndRecordsTheTotal) {
    EXPECT_EQ(approntamento_lotti(ARC.arcdit, row(1)), 6);
    EXPECT_THAT(prepared(1), ElementsAre("L1|2|APPRONTATO|5", "L2|3|APPRONTATO|5", "L3|1|APPRONTATO|5"));
    EXPECT_EQ(prepared_quantity(1), 6);
    EXPECT_EQ(value("select approntato from mag where art_codice = 'A' and tma_codice = 'SEDE'"), 6);
    EXPECT_THAT(rows("select lot_codice, approntato from ltp order by lot_codice"),
                ElementsAre("L1|2", "L2|3", "L3|1"));

    // The next row gets only what the first left, and the order's rows with lots are those of A.
    EXPECT_EQ(approntamento_lotti(ARC.arcdit, row(3)), 2);
    EXPECT_THAT(prepared(3), ElementsAre("L3|2|APPRONTATO|5"));
    EXPECT_THAT(righe_con_lotti(ARC.arcdit, 1), ElementsAre(1, 3));
}

TEST_F(ComponentLots, AShortfallOpensTheLotsFormOnlyOnceTheLocksAreGone) {
    execute("update ltm set quantita = 0 where lotto = 'L3'");
    user.expect_form<TCARLTM>([&](TCARLTM& form) {
        EXPECT_FALSE(ARC.arcdit.in_transaction());
        EXPECT_EQ(form.dati.quantita, 6);
        user.allow_messages().close_window();
    });
    EXPECT_EQ(approntamento_lotti(ARC.arcdit, row(1)), 5);
    EXPECT_THAT(prepared(1), ElementsAre("L1|2|APPRONTATO|5", "L2|3|APPRONTATO|5"));
    EXPECT_EQ(prepared_quantity(1), 5);
}

TEST_F(ComponentLots, AnOrderThatRefusesEditsGetsTheLotsButKeepsItsPreparedQuantity) {
    riga_approntamento sola_lettura = row(3);
    sola_lettura.modificabile = false;
    EXPECT_EQ(approntamento_lotti(ARC.arcdit, sola_lettura), 2);
    EXPECT_THAT(prepared(3), ElementsAre("L1|2|APPRONTATO|5"));
    EXPECT_EQ(prepared_quantity(3), 0);
}

TEST_F(ComponentLots, NothingLeftToUseTakesNoLotButShowsThosePreparedBefore) {
    execute("update opr set quantita_evasa = quantita where riga = 1");
    EXPECT_EQ(approntamento_lotti(ARC.arcdit, row(1)), 0);
    EXPECT_THAT(prepared(1), IsEmpty());

    scrivi_movimento_lotto({"ordine produzione", 1, 1}, lotti_riga_1(2), "L1");
    user.expect_form<TCARLTM>([&](TCARLTM& form) {
        EXPECT_EQ(form.dati.quantita, 0);
        user.allow_messages().close_window();
    });
    EXPECT_EQ(approntamento_lotti(ARC.arcdit, row(1)), 2);
    EXPECT_THAT(prepared(1), ElementsAre("L1|2|APPRONTATO|5"));
}

TEST_F(ComponentLots, ARowThatAnotherUserChangedOrDeletedIsRefusedWithNothingWritten) {
    const std::pair<QString, QString> cases[] = {
        {"update opr set tma_codice = 'ALTR' where riga = 1", "è stata modificata da un altro utente"},
        {"delete from opr where riga = 1", "non esiste più"},
    };
    for (const auto& [change, refusal] : cases) {
        execute(change);
        try {
            approntamento_lotti(ARC.arcdit, row(1));
            ADD_FAILURE() << "no refusal after " << change.toStdString();
        } catch (const Error& error) {
            EXPECT_THAT(error.message().toStdString(), testing::HasSubstr(refusal.toStdString()));
        }
        EXPECT_THAT(prepared(1), IsEmpty());
    }
}

/// Another user, on a connection of his own, prepares row 3 from the same lots at the moment this one takes them for
/// row 1: he waits for this one's transaction, then finds what it left. Neither takes a lot quantity twice.
TEST_F(ComponentLots, TwoUsersNeverPrepareTheSameLotQuantity) {
    TMyConnection_zt other(settings());
    other.set_session("innodb_lock_wait_timeout", 1);
    int refused = 0;
    const auto meanwhile = ARC.arcdit.sending.subscribe([&](const QString& statement) {
        if (!statement.startsWith("insert into `ltm`") || refused > 0)
            return;
        for (const QString& lock : {QString("select id from opr where progressivo = 1 and riga = 1 for update"),
                                    QString("select id from ltp where lot_codice = 'L1' for update")}) {
            try {
                sql::Transaction his(other);
                other.select(lock);
                ADD_FAILURE() << "the other user was not kept waiting by " << lock.toStdString();
            } catch (const sql::ServerError& error) {
                EXPECT_EQ(error.number(), sql::ServerError::lock_timeout);
                ++refused;
            }
        }
    });
    EXPECT_EQ(approntamento_lotti(ARC.arcdit, row(1)), 6);
    EXPECT_EQ(refused, 2);

    // Once this one has committed, the other's preparation of row 3 takes from what is left.
    execute("update opr set quantita = 12 where riga = 3");
    user.allow_messages().allow_forms([&](ui::Form&) { user.close_window(); });
    EXPECT_EQ(approntamento_lotti(ARC.arcdit, row(3)), 9);
    EXPECT_THAT(rows("select lot_codice, esistenza, approntato from ltp order by lot_codice"),
                ElementsAre("L1|2|2", "L2|3|3", "L3|10|10"));
}

/// Users who prepare at once, each on a connection and in a process of their own, the rows of two orders that ask for
/// more than the lots hold: 8 rows of LA for 3 each, against 5 in each of its three lots.
class ManyUsersPreparing : public CompanyTest {
protected:
    ManyUsersPreparing() {
        add_articles_for_work(ARC.arcdit, {"LA"});
        for (const int order : {1, 2}) {
            insert("opt", {{"progressivo", order}, {"data_documento", today()}, {"art_codice", "LA"}});
            for (int riga = 1; riga <= 4; ++riga)
                insert("opr", {{"progressivo", order},
                               {"riga", riga},
                               {"art_codice", "LA"},
                               {"tma_codice", "SEDE"},
                               {"quantita", 3}});
        }
        for (int lot = 1; lot <= 3; ++lot) {
            const QString lotto = QString("LOTTO%1").arg(lot);
            insert("lot", {{"art_codice", "LA"}, {"lotto", lotto}});
            crea_movimenti_lotti({"movimenti magazzino", 900, lot},
                                 {.art_codice = "LA",
                                  .tma_codice = "SEDE",
                                  .esistenza = "incrementa",
                                  .data_registrazione = today(),
                                  .quantita = 5},
                                 {.lotto = lotto});
        }
    }
};

TEST_F(ManyUsersPreparing, NoLotQuantityIsPreparedTwice) {
    constexpr int users = 4, units = 6;
    Crowd crowd(*this, users, {.units = units, .articles = {"LA"}, .kinds = {"prepare"}, .seed = Crowd::seed_of_each});
    const WorkLog log = crowd.finish();

    sql::Connection company(settings());
    EXPECT_EQ(faults_after_work(company, log), "");
    // Each lot has prepared no more than it holds, and each row records what its lots give it, within its quantity.
    EXPECT_THAT(texts(company.select("select lot_codice, esistenza, approntato from ltp where approntato > esistenza")),
                IsEmpty());
    EXPECT_THAT(texts(company.select(R"(
        select opr.progressivo, opr.riga, opr.quantita, opr.quantita_approntata, coalesce(sum(ltm.quantita), 0) lotti
        from opr
        left join ltm on ltm.documento_origine = 'ordine produzione' and ltm.doc_progressivo_origine = opr.progressivo
            and ltm.doc_riga_origine = opr.riga and ltm.esistenza = 'approntato'
        group by opr.id having quantita_approntata <> lotti or lotti > quantita order by opr.id)")),
                IsEmpty());
    const double prepared = company.value("select sum(quantita_approntata) from opr").number();
    EXPECT_GT(prepared, 0);
    EXPECT_LE(prepared, 15);
    std::printf("%d users prepared %g of the 15 in stock, %zu failures told\n", users, prepared, log.failures.size());
}

} // namespace
} // namespace zt::test
