#include "production/GGEVARMA.h"
#include "production/ZZRMA.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

QString not_installed(const QString& program) {
    return "il programma " + program + " non fa parte di questa installazione";
}

/// Customers C1 and C2, supplier F1, articles A and B.
class Returns : public CompanyTest {
protected:
    Returns() {
        add_customer(ARC.arcdit, "C1", {{"descrizione1", "Rossi"}, {"citta", "Roma"}});
        add_customer(ARC.arcdit, "C2");
        add_supplier(ARC.arcdit, "F1");
        add_article(ARC.arcdit, "A", {{"descrizione1", "Sedia"}, {"descrizione2", "rossa"}});
        add_article(ARC.arcdit, "B");
    }

    /// A return of that customer and article, with steps of those kinds, each tied to row 1 of document 100 + its row.
    static void add_return(int progressivo, const QString& cliente, const QString& articolo,
                           const std::vector<std::pair<QString, QString>>& steps) {
        insert("rmt", {{"progressivo", progressivo}, {"cli_codice", cliente}, {"art_codice", articolo}});
        int riga = 0;
        for (const auto& [kind, party] : steps) {
            ++riga;
            insert("rmr", {{"progressivo", progressivo},
                           {"riga", riga},
                           {"intestatario", party.startsWith('F') ? "fornitore" : "cliente"},
                           {"cfg_codice", party},
                           {"tipo_documento", kind},
                           {"documento_origine", kind},
                           {"doc_progressivo_origine", 100 + riga},
                           {"doc_riga_origine", 1}});
        }
    }

    static QString situation(int progressivo) {
        return value("select situazione from rmt where progressivo = :progressivo", progressivo).text();
    }

    static trma step(int progressivo, const QString& kind, const QString& party = {}) {
        trma rma;
        rma.progressivo = progressivo;
        rma.intestatario = party.isEmpty() ? "interno" : party.startsWith('F') ? "fornitore" : "cliente";
        rma.tipo_documento = rma.documento_origine = kind;
        rma.cfg_codice = party;
        rma.data_documento = today();
        rma.numero_documento = 9;
        rma.doc_progressivo_origine = 200;
        return rma;
    }

    User user;
};

TEST_F(Returns, AReturnStartsWithTheCustomersDeliveryNoteAndWarnsOfOneStillToInvoice) {
    insert("dvt", {{"progressivo", 50},
                   {"numero_documento", 7},
                   {"data_documento", Date(2026, 12, 1)},
                   {"cli_codice", "C1"},
                   {"tdo_codice_differite", "FD"},
                   {"cambio", 1}});
    insert("dvr", {{"progressivo", 50}, {"riga", 3}, {"art_codice", "A"}, {"quantita", 1}});
    trma rma;
    rma.data_registrazione = rma.data_documento = today();
    rma.cli_codice = "C1";
    rma.art_codice = "A";
    rma.lot_codice = "L1";
    rma.numero_documento = 12;
    rma.serie_documento = "R";
    rma.doc_progressivo_origine = 60;
    rma.doc_riga_origine = 2;
    user.expect_message("esiste un ddt di consegna: n. 7  del 01/12/2026\rnon ancora fatturato per l'articolo reso")
        .expect_message(not_installed("GESDDTV"))
        .expect_message(not_installed("GESRMA"));
    rma.crea_rmt();
    EXPECT_GT(rma.progressivo, 0);
    EXPECT_THAT(rows("select cli_codice, art_codice, lot_codice, situazione, chiuso from rmt"),
                ElementsAre("C1|A|L1|reso da cliente|no"));
    EXPECT_THAT(rows("select riga, intestatario, tipo_documento, numero_documento, serie_documento, cfg_codice,"
                     " documento_origine, doc_progressivo_origine, doc_riga_origine from rmr"),
                ElementsAre("1|cliente|ddt da cliente|12|R|C1|ddt da cliente|60|2"));
}

TEST_F(Returns, EachStepMovesTheSituationAndAReplacementLotIsKept) {
    add_return(1, "C1", "A", {{"ddt da cliente", "C1"}});
    user.allow_messages();
    const std::tuple<QString, QString, QString> steps[] = {
        {"produzione", "", "reso da cliente"},
        {"ddt a fornitore", "F1", "inviato a fornitore"},
        {"fattura da fornitore", "F1", "reso da fornitore"},
        {"ddt a cliente", "C1", "inviato a cliente"},
        {"n.credito cliente", "C1", "accredito cliente"},
    };
    for (const auto& [kind, party, expected] : steps) {
        trma rma = step(1, kind, party);
        rma.lot_codice = "L9";
        rma.crea_rmr();
        EXPECT_EQ(situation(1), expected) << kind.toStdString();
    }
    EXPECT_THAT(rows("select riga, tipo_documento from rmr where riga > 4 order by riga"),
                ElementsAre("5|ddt a cliente", "6|n.credito cliente"));
    EXPECT_THAT(rows("select lot_codice_sostituzione from rmt"), ElementsAre("L9"));

    // A step for a return that does not exist is not written.
    step(7, "produzione").crea_rmr();
    EXPECT_EQ(count("rmr"), 6);
}

TEST_F(Returns, ADeliveryNoteRowRemovesItsReturnOnlyWhileNothingElseHappenedToIt) {
    // Both returns were opened by row 1 of a delivery note 101: the first has gone on to the supplier.
    add_return(1, "C1", "B", {{"ddt da cliente", "C1"}, {"ddt a fornitore", "F1"}});
    add_return(2, "C1", "A", {{"ddt da cliente", "C1"}});
    execute("update rmr set doc_progressivo_origine = 300 where progressivo = 2");
    trma rma;
    rma.doc_progressivo_origine = 101;
    rma.doc_riga_origine = 1;
    user.expect_message("il movimento rma non può essere cancellato\rperché è già stato movimentato")
        .expect_message(not_installed("GESRMA"));
    rma.cancella_rmt();
    EXPECT_EQ(count("rmr where progressivo = 1"), 2);

    user.expect_message("il movimento rma verrà cancellato");
    rma.doc_progressivo_origine = 300;
    rma.cancella_rmt();
    EXPECT_THAT(rows("select progressivo from rmt order by progressivo"), ElementsAre("1"));
    EXPECT_EQ(count("rmr where progressivo = 2"), 0);

    // A row that opened nothing is no concern of the returns.
    rma.doc_progressivo_origine = 999;
    rma.cancella_rmt();
    EXPECT_EQ(count("rmt"), 1);
}

TEST_F(Returns, ADocumentRowRemovesTheStepOfItsKind) {
    const std::tuple<QString, QString, QString> cases[] = {
        {"acquisti", "ddt", "ddt da fornitore"},
        {"acquisti", "fattura", "fattura da fornitore"},
        {"acquisti", "nota credito", "n.credito fornitore"},
        {"vendite", "ddt", "ddt a cliente"},
        {"vendite", "nota credito", "n.credito cliente"},
        {"vendite", "fattura accompagnatoria", "fattura a cliente"},
        {"vendite", "ddt fornitori", "ddt a fornitore"},
    };
    std::vector<std::pair<QString, QString>> steps;
    for (const auto& [module, document, kind] : cases)
        steps.emplace_back(kind, "F1");
    add_return(1, "C1", "A", steps);
    for (int row = 1; const auto& [module, document, kind] : cases) {
        trma rma;
        rma.modulo = module;
        rma.tipo_documento = document;
        rma.doc_progressivo_origine = 100 + row++;
        rma.doc_riga_origine = 1;
        // The kind must match too: another document's kind, for the same key, removes nothing.
        rma.modulo = module == "acquisti" ? "vendite" : "acquisti";
        rma.cancella_rmr();
        rma.modulo = module;
        user.expect_message("il movimento rma verrà cancellato");
        rma.cancella_rmr();
        EXPECT_EQ(count("rmr where tipo_documento = '" + kind + "'"), 0) << kind.toStdString();
    }
    EXPECT_EQ(count("rmr"), 0);
    EXPECT_EQ(tipo_passo_rma("produzione", "ddt"), "");
}

/// 1: C1's chair, back from the customer. 2: C1's B, invoiced back by F1. 3: closed. 4: C2's chair, sent to F1.
class ReturnChoice : public Returns {
protected:
    ReturnChoice() {
        add_return(1, "C1", "A", {{"ddt da cliente", "C1"}});
        add_return(2, "C1", "B", {{"ddt da cliente", "C1"}, {"ddt a fornitore", "F1"}, {"fattura da fornitore", "F1"}});
        add_return(3, "C1", "A", {{"ddt da cliente", "C1"}});
        add_return(4, "C2", "A", {{"ddt da cliente", "C2"}, {"ddt a fornitore", "F1"}});
        execute("update rmt set chiuso = 'si' where progressivo = 3");
        execute("update rmt set note = 'graffiata', note_documento = 'sostituzione', lot_codice = 'L5'"
                " where progressivo = 2");
    }

    /// What the dialog lists for that caller, and the stage it starts from.
    std::pair<QStringList, QString> listed(const QString& module, const QString& document, const QString& party,
                                           const QString& article = {}) {
        auto form = ui::create<TEVARMA>();
        form->modulo = module;
        form->tipo_documento = document;
        form->cfg_codice = party;
        form->art_codice = article;
        std::pair<QStringList, QString> seen;
        user.expect_form<TEVARMA>([&](TEVARMA& shown) {
            for (const auto& rma : *shown.v_lista.dataset())
                seen.first << rma["progressivo"].text() + " " + rma["situazione"].text();
            seen.second = shown.v_stato.text() + (shown.v_stato.enabled() ? "" : " (fisso)");
            user.press("Esc");
        });
        form->ShowModal();
        EXPECT_EQ(form->progressivo, 0);
        return seen;
    }
};

TEST_F(ReturnChoice, EachCallerSeesItsOwnReturnsAtTheStageItWorksOn) {
    using Seen = std::pair<QStringList, QString>;
    EXPECT_EQ(listed("vendite", "ddt", "C1"), Seen({"2 fattura da fornitore"}, "reso da fornitore"));
    EXPECT_EQ(listed("vendite", "ddt fornitori", ""), Seen({"1 ddt da cliente"}, "reso da cliente"));
    EXPECT_EQ(listed("acquisti", "ddt", "F1"), Seen({"4 ddt a fornitore"}, "inviato a fornitore"));
    EXPECT_EQ(listed("acquisti", "ddt clienti", "C1"), Seen({"1 ddt da cliente", "2 fattura da fornitore"}, "tutti"));
    EXPECT_EQ(listed("produzione", "", ""),
              Seen({"1 ddt da cliente", "2 fattura da fornitore", "4 ddt a fornitore"}, "tutti (fisso)"));
    EXPECT_EQ(listed("produzione", "", "", "B"), Seen({"2 fattura da fornitore"}, "tutti (fisso)"));
}

TEST_F(ReturnChoice, ChangingTheStageReloadsAndEnterGivesBackTheChoice) {
    auto form = ui::create<TEVARMA>();
    form->modulo = "acquisti";
    form->tipo_documento = "ddt clienti";
    form->cfg_codice = "C1";
    user.expect_form<TEVARMA>([&](TEVARMA& shown) {
        user.fill(shown.v_stato, "reso da fornitore");
        EXPECT_EQ(shown.v_lista.dataset()->record_count(), 1);
        user.click(shown.v_lista).press("Enter");
    });
    form->ShowModal();
    EXPECT_EQ(form->progressivo, 2);
    EXPECT_EQ(form->art_codice, "B");
    EXPECT_EQ(form->lot_codice, "L5");
    EXPECT_EQ(form->note_documento, "sostituzione");
    EXPECT_EQ(form->note_interne, "graffiata");
}

} // namespace
} // namespace zt::test
