#include "tests/rules/fixture.h"

#include <QThread>

namespace zt::test {
namespace {

class Documents : public RulesTest {
protected:
    static sql::Values goods(const QString& article, double quantity, double amount, const sql::Values& more = {}) {
        return joined(more, {{"art_codice", article}, {"quantita", quantity}, {"importo", amount}});
    }

    std::string committed(const QString& article) {
        return read(QString("select impegnato from mag where art_codice = '%1' and tma_codice = 'M1'").arg(article));
    }

    /// The states of a row and of its header.
    std::string states(const QString& family, int progressivo = 1) {
        return read(QString("select r.situazione, t.situazione from %1r r join %1t t using (progressivo) "
                            "where progressivo = %2 and riga = 1")
                        .arg(family)
                        .arg(progressivo));
    }
};

TEST_F(Documents, AQuoteBecomesAnOrderADeliveryAndAnInvoice) {
    const QString fulfilled = "select quantita_evasa, tum_quantita_evasa_base, importo_evaso from ovr where riga = 1";
    add_header("pvt", 1);
    add_row("pvr", 1, 1, goods("A", 10, 1000, {{"no_impegnato", "si"}}));
    add_header("ovt", 1);
    add_row("ovr", 1, 1,
            joined(goods("A", 10, 1000, {{"tum_quantita_base", 60}, {"tma_codice", "M2"}}),
                   taken_from("preventivo ven", 1, 1, "saldo")));
    add_row("ovr", 1, 2, goods("B", 5, 200, {{"tiv_codice", "10"}}));
    EXPECT_EQ(states("pv"), "evaso|evaso");
    EXPECT_EQ(read("select tiv_codice, importo from ovi order by id"), "22|1000; 10|200");
    EXPECT_EQ(committed("A"), "60");

    add_header("dvt", 1, {{"tmo_codice", "VEN"}});
    add_row("dvr", 1, 1,
            joined(goods("A", 4, 400, {{"tum_quantita_base", 24}}), taken_from("ordine ven", 1, 1, "acconto")));
    EXPECT_EQ(states("ov"), "evaso parziale|evaso parziale");
    EXPECT_EQ(read(fulfilled), "4|24|400");
    EXPECT_EQ(committed("A"), "60");
    run("update dvr set situazione = 'evaso'");
    EXPECT_EQ(committed("A"), "36");
    EXPECT_EQ(states("dv"), "evaso|evaso");

    add_header("dvt", 2, {{"tmo_codice", "VEN"}});
    add_row("dvr", 2, 1,
            joined(goods("A", 5, 500, {{"tum_quantita_base", 30}, {"situazione", "evaso"}}),
                   taken_from("ordine ven", 1, 1, "saldo")));
    EXPECT_EQ(states("ov"), "evaso|evaso parziale");
    EXPECT_EQ(committed("A"), "0");

    add_header("fvt", 1);
    add_row("fvr", 1, 1, joined(goods("A", 4, 400, {{"situazione", "evaso"}}), taken_from("ddt ven", 1, 1, "saldo")));
    EXPECT_EQ(states("dv"), "consolidato|consolidato");
    run("delete from fvr");
    EXPECT_EQ(states("dv"), "evaso|evaso");

    run("delete from dvr");
    EXPECT_EQ(states("ov"), "inserito|inserito");
    EXPECT_EQ(read(fulfilled), "0|0|0");
    EXPECT_EQ(committed("A"), "60");
    EXPECT_EQ(read("select importo from dvi"), "0; 0");
}

TEST_F(Documents, CancellingRestoringAndLinkingLeaveNoResidue) {
    add_header("ovt", 1);
    add_row("ovr", 1, 1, goods("B", 5, 200));
    run("update ovr set situazione = 'annullato'");
    EXPECT_EQ(read("select importo, impegnato, situazione from ovi, mag, ovt"), "0|0|annullato");
    run("update ovr set situazione = 'inserito'");
    EXPECT_EQ(read("select importo, impegnato, situazione from ovi, mag, ovt"), "200|5|inserito");

    run(R"(insert into cat (progressivo) values (1);
           insert into car (progressivo, riga) values (1, 1);
           insert into cad (progressivo, riga, riga_dettaglio, documento_origine, doc_progressivo_origine,
                            doc_riga_origine) values (1, 1, 1, 'ordine ven', 1, 1))");
    EXPECT_EQ(states("ov"), "evaso|evaso");
    EXPECT_EQ(committed("B"), "0");
    run("delete from cad");
    EXPECT_EQ(committed("B"), "5");

    add_header("oat", 1);
    add_row("oar", 1, 1, goods("A", 3, 300));
    for (const auto& [change, vat_line] :
         {std::pair{"situazione = 'annullato'", "0"}, {"quantita = 4", "0"}, {"situazione = 'inserito'", "300"}}) {
        run(QString("update oar set ") + change);
        EXPECT_EQ(read("select importo from oai"), vat_line) << change;
    }

    add_header("fvt", 1);
    add_row("fvr", 1, 1, goods("A", 1, 100));
    run("update fvr set situazione = 'annullato'; delete from fvr");
    EXPECT_EQ(read("select importo from fvi"), "0");

    add_header("dvt", 1);
    add_row("dvr", 1, 1, goods("B", 3, 30));
    EXPECT_EQ(committed("B"), "8");
    run("insert into fvrd (id_riga, tipo_documento_origine, progressivo_origine, riga_origine) values (1, 'ddt', 1, 1)");
    EXPECT_EQ(states("dv"), "consolidato|consolidato");
    EXPECT_EQ(committed("B"), "5");
    run("delete from fvrd");
    EXPECT_EQ(states("dv"), "evaso|evaso");
}

// An open row added to a document leaves it as its other rows make it. A header whose state stays as it was is not
// written again: it keeps the stamp of its last change.
TEST_F(Documents, AnOpenRowAddedRewritesTheHeaderOnlyWhenItsStateChanges) {
    struct Case {
        QString family;
        QString other_row;
        std::string state;
    };
    const std::vector<Case> cases{
        {"ov", "inserito", "inserito"},          {"ov", "annullato", "inserito"},
        {"ov", "evaso", "evaso parziale"},       {"ov", "revisionato", "evaso parziale"},
        {"dv", "inserito", "inserito"},          {"dv", "annullato", "inserito"},
        {"dv", "evaso", "consolidato parziale"}, {"dv", "consolidato", "consolidato parziale"},
    };
    // The stamps take the server's clock: the second rows come once it has moved on from the first ones'.
    const auto of_header = [](const Case& row, int progressivo) {
        return QString("from %1t where progressivo = %2").arg(row.family).arg(progressivo);
    };
    std::vector<std::pair<std::string, std::string>> before; // state and stamp
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const int progressivo = static_cast<int>(i) + 1;
        add_header(cases[i].family + "t", progressivo);
        add_row(cases[i].family + "r", progressivo, 1, goods("A", 1, 10, {{"situazione", cases[i].other_row}}));
        before.emplace_back(read("select situazione " + of_header(cases[i], progressivo)),
                            read("select data_ora " + of_header(cases[i], progressivo)));
    }
    while (
        read("select sysdate() > max(data_ora) from (select data_ora from ovt union all select data_ora from dvt) t") !=
        "1")
        QThread::msleep(50);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& row = cases[i];
        SCOPED_TRACE((row.family + " " + row.other_row).toStdString());
        const int progressivo = static_cast<int>(i) + 1;
        add_row(row.family + "r", progressivo, 2, goods("B", 1, 10));
        EXPECT_EQ(read("select situazione " + of_header(row, progressivo)), row.state);
        EXPECT_EQ(read("select data_ora " + of_header(row, progressivo)) == before[i].second,
                  before[i].first == row.state)
            << before[i].first;
    }
}

TEST_F(Documents, DeferredDeliveriesAreLeftToTheirInvoicing) {
    add_header("dvt", 1, {{"tdo_codice_differite", "FADV"}});
    add_row("dvr", 1, 1, goods("A", 4, 400, {{"situazione", "evaso"}}));
    add_header("fvt", 1, {{"tipo_documento", "fattura differita"}});
    add_row("fvr", 1, 1, joined(goods("A", 4, 400), taken_from("ddt ven", 1, 1, "saldo")));
    EXPECT_EQ(states("dv"), "evaso|inserito");

    run("delete from fvr");
    add_header("fvt", 2);
    add_row("fvr", 2, 1, joined(goods("A", 4, 400), taken_from("ddt ven", 1, 1, "acconto")));
    EXPECT_EQ(states("dv"), "consolidato parziale|inserito");
    run("update fvr set saldo_acconto = 'saldo'");
    EXPECT_EQ(states("dv"), "consolidato|consolidato");
}

TEST_F(Documents, ContainersAreRegisteredWithTheirDeposit) {
    add_article(db, "CASSA", {{"tiv_codice_vendite", "10"}});
    run(R"(
        insert into vuo (codice, art_codice) values ('CS', 'CASSA');
        insert into tvu (codice, tlv_codice) values ('DEMO', 'BASE');
        insert into lsv (art_codice, tlv_codice, data_inizio, data_fine, prezzo) values
            ('CASSA', 'BASE', '2023-01-01', '2023-12-31', 1), ('CASSA', 'BASE', '2024-01-01', '2024-12-31', 1.5);
        insert into fls (progressivo, art_codice, frn_codice, data_inizio, data_fine, prezzo)
            values (1, 'CASSA', 'S1', '2024-01-01', '2024-12-31', 0.8);
        update art set vuo_codice = 'CS', gestione_vuoti = if(codice = 'A', 'colli', 'quantità') where codice in ('A', 'B');
        update cli set gestione_vuoti = 'con cauzione';
        update frn set gestione_vuoti = 'con cauzione')");
    const QString containers = "select progressivo, cfg_tipo, quantita, prezzo, descrizione from vuodoc order by id";

    add_header("fvt", 12, {{"tipo_documento", "fattura accompagnatoria"}});
    add_row("fvr", 12, 1, goods("A", 24, 100, {{"numero_colli", 4}}));
    add_header("dat", 3);
    add_row("dar", 3, 1, goods("B", 5, 50));
    EXPECT_EQ(read(containers),
              "1|C|4|1.5|fattura accompagnatoria n. 12 del 01/03/2024; 2|F|5|0.8|ddt n. 3 del 01/03/2024");
    EXPECT_EQ(read("select tiv_codice, importo, importo_vuoti from fvi order by id"), "22|100|0; 10|6|6");
    EXPECT_EQ(read("select tiv_codice from dai"), "22");

    run("delete from fvr; delete from dar");
    EXPECT_EQ(read(containers), "");
}

TEST_F(Documents, ReceiptsPrepareTheCustomersOrderRow) {
    run("update tda set approntamento_automatico = 'si' where codice = 'ORDA'");
    add_header("ovt", 1);
    add_row("ovr", 1, 1, goods("A", 10, 100, {{"tum_quantita_base", 60}}));
    add_header("oat", 1, {{"tda_codice", "ORDA"}});
    add_row("oar", 1, 1, goods("A", 120, 100, {{"ovr_tipo", "cliente"}, {"ovr_progressivo", 1}, {"ovr_riga", 1}}));
    add_header("dat", 1);
    const auto receive = [&](int riga, double quantity) {
        add_row("dar", 1, riga, joined(goods("A", quantity, 0), taken_from("ordine acq", 1, 1, "acconto")));
    };
    const QString prepared =
        "select quantita_approntata, saldo_acconto_approntato, evadere_approntato, approntato from ovr, mag";

    receive(1, 24);
    EXPECT_EQ(read(prepared), "4|acconto|no|24");
    receive(2, 36);
    EXPECT_EQ(read(prepared), "10|saldo|si|60");
    receive(3, 48);
    EXPECT_EQ(read(prepared), "10|saldo|si|60");
    run("delete from dar");
    EXPECT_EQ(read(prepared), "0|||0");
    for (const int riga : {1, 2, 3})
        receive(riga, 20);
    EXPECT_EQ(read(prepared), "10|saldo|si|60") << "three thirds";
}

TEST_F(Documents, SubcontractingTellsPhasesFromMaterialsByTheArticle) {
    run(R"(
        insert into opt (progressivo, art_codice, tma_codice_finiti, quantita, avanzamento_fasi) values (1, 'F', 'M1', 50, 'si');
        insert into opr (progressivo, riga, art_codice, tma_codice, quantita) values (1, 1, 'A', 'M1', 100);
        insert into opc (progressivo, sequenza, fas_codice) values (1, '10', 'TAGLIO'))");
    ASSERT_EQ(read("select id from opc"), "1");
    const QString progress = "select quantita_spedita, quantita_iniziata, opc.situazione from opr, opc";
    add_header("dvt", 1, {{"tipo_documento", "ddt fornitori"}, {"tmo_codice", "IGN"}});

    add_row("dvr", 1, 1, joined(goods("A", 30, 0), taken_from("produzione", 1, 1, "")));
    EXPECT_EQ(read(progress), "30|0|inserita");
    add_row("dvr", 1, 2, joined(goods("F", 15, 0), taken_from("produzione", 1, 1, "")));
    run("update dvr set quantita = 20 where riga = 2");
    EXPECT_EQ(read(progress), "30|20|iniziata");
    run("delete from dvr; update arc.dit05 set accorpa_ddt_conto_lavoro = 'si'");
    add_row("dvr", 1, 1, joined(goods("A", 30, 0), taken_from("produzione", 1, 1, "")));
    EXPECT_EQ(read(progress), "0|0|inserita");

    add_header("oat", 1);
    add_row("oar", 1, 1, joined({{"importo_euro", 70}}, taken_from("produzione", 1, 1, "")));
    run("update oar set data_consegna = '2024-05-06'");
    EXPECT_EQ(read("select costo_totale, data_consegna from opc"), "70|2024-05-06");

    run("update opt set situazione = 'evaso'");
    EXPECT_EQ(read("select sum(impegnato), sum(ordinato), (select situazione from opr) from mag"), "0|0|evaso");
}

TEST_F(Documents, RowsGetTheirDefaults) {
    run("update arc.dit03 set tiv_codice_sconto_merce = 'FC'; "
        "update art set tum_codice_vendite = 'KG', tum_codice_acquisti = 'LT' where codice = 'B'");
    for (const QString family : {"pv", "ov", "fv", "oa"}) {
        add_header(family + 't', 1, {{"data_competenza_iva", "2024-01-31"}});
        add_row(family + 'r', 1, 3, goods("A", 2, 0, {{"tipo_movimento", "sconto merce"}}));
        add_row(family + 'r', 1, 4, goods("B", 2, 0));
        add_row(family + 'r', 1, 5, goods("", 2, 0));
    }
    const QString rows = "select tum_codice, tum_quantita_base, tiv_codice from %1 order by riga";
    EXPECT_EQ(read(rows.arg("ovr")), "PZ|2|FC; KG|2|22; |0|22");
    EXPECT_EQ(read(rows.arg("oar")), "PZ|2|22; LT|2|22; |0|22");
    EXPECT_EQ(read("select sequenza, descrizione1 from fvr order by riga"), "3|; 4|; 5|.");
    EXPECT_EQ(read("select ovt.data_competenza_iva, fvt.data_competenza_iva from ovt, fvt"), "NULL|2024-01-31");

    run("update pvr set tiv_codice = '10'; update ovr set tiv_codice = '10'");
    EXPECT_EQ(read("select pvr.tiv_codice, ovr.tiv_codice from pvr join ovr using (riga) where riga = 3"), "FC|10");
}

TEST_F(Documents, DeletingAHeaderTakesItsDependents) {
    for (const int progressivo : {1, 2}) {
        add_header("fvt", progressivo);
        run(QString(R"(insert into fvp (progressivo, rata) values (%1, 1);
                       insert into fvs (progressivo) values (%1);
                       insert into fvd (progressivo, riga) values (%1, 1);
                       insert into fvcmrt (progressivo) values (%1);
                       insert into fvcmrr (progressivo, riga) values (%1, 1);
                       insert into cascon (progressivo, documento_origine, doc_progressivo_origine)
                           values (%1, 'fattura immediata ven', %1))")
                .arg(progressivo));
    }
    run("delete from fvt where progressivo = 1");
    for (const QString table : {"fvp", "fvs", "fvd", "fvcmrt", "fvcmrr", "cascon"})
        EXPECT_EQ(read("select progressivo from " + table), "2") << table.toStdString();
}

TEST_F(Documents, FunctionsRecountOpenRowsAndExposure) {
    add_header("ovt", 1);
    add_row("ovr", 1, 1, goods("A", 10, 0));
    add_header("fvt", 1, {{"tmo_codice", "RES"}, {"tipo_documento", "nota credito"}, {"importo_totale_euro", 30}});
    add_row("fvr", 1, 1, goods("A", 3, 0));
    add_header("dvt", 1, {{"tdo_codice_differite", "FADV"}, {"importo_totale_euro", 100}});
    add_row("dvr", 1, 1, goods("A", 1, 0));
    add_header("dvt", 2, {{"importo_totale_euro", 1000}});
    add_header("oat", 1);
    add_row("oar", 1, 1, goods("A", 20, 0));
    add_header("fat", 1, {{"tmo_codice", "REF"}, {"importo_totale_euro", 7}});
    add_row("far", 1, 1, goods("A", 2, 0));

    EXPECT_EQ(read("select F_IMPEGNATO('A', ''), F_IMPEGNATO('A', 'M2'), F_IMPEGNATO('A', '?')"), "11|8|0");
    EXPECT_EQ(read("select F_ORDINATO('A', ''), F_ORDINATO('A', 'M2'), F_ORDINATO('?', '')"), "18|18|0");
    EXPECT_EQ(
        read("select F_FIDO_FATTURARE('K1'), F_FIDO_FATTURARE('K2'), F_FIDO_FATTURARE('?'), F_FIDO_RICEVERE('S1')"),
        "70|0|NULL|7");
}

// The procedures without a table in their name serve custom code.
TEST_F(Documents, TheGeneralProceduresReachTheTableNamed) {
    add_header("ovt", 1);
    add_header("oat", 1);
    run(R"(call P_MOVVEN('ovr', 'no', 'A', 'M1', 'inserito', 1, 10, 3, 0, 10, 3, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 50,
                         '22', 'normale', 'no', 'si', 'si', 'no', 'no', 'no');
           call P_MOVACQ('oar', 'no', 'A', 'M1', 'inserito', 1, 20, 0, 20, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 80,
                         '22', 'normale', 'no', 'si', 'si', 'no', 'no', 'no'))");
    EXPECT_EQ(read("select impegnato, ordinato, ovi.importo, oai.importo from mag, ovi, oai"), "7|20|50|80");
}

// The server locks, before a statement runs, every table that its triggers may write through the procedures they
// call and the triggers of the tables those write. A row writes its own document and those it may be taken from, so
// that the others stay free; reading them is allowed.
TEST_F(Documents, ARowWritesOnlyTheDocumentsItMayBeTakenFrom) {
    const QStringList documents =
        QString("pvr pvt ovr ovt bvr bvt cvr cvt dvr dvt fvr fvt opr opt rar rat oar oat dar dat far fat vuodoc")
            .split(' ');
    struct Case {
        QString table;
        QStringList written;
    };
    const std::vector<Case> cases{
        {"pvr", {"pvr", "pvt"}},
        {"ovr", {"ovr", "ovt", "pvr", "pvt"}},
        {"cvr", {"cvr", "cvt", "ovr", "ovt", "pvr", "pvt", "vuodoc"}},
        {"rar", {"rar", "rat"}},
        // A receipt also prepares the customer's order row that it names.
        {"oar", {"oar", "oat", "rar", "rat", "ovr", "ovt", "pvr", "pvt"}},
    };
    sql::Connection other(server.settings("arc_demo"));
    db.set_session("lock_wait_timeout", 1);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.table.toStdString());
        add_header(row.table.left(2) + "t", 1);
        QStringList locked = documents;
        locked.removeIf([&](const QString& name) { return row.written.contains(name); });
        other.send("flush tables " + locked.join(", ") + " with read lock");
        try {
            add_row(row.table, 1, 1, goods("A", 1, 10));
        } catch (const sql::ServerError& error) {
            ADD_FAILURE() << error.what();
        }
        other.send("unlock tables");
    }
}

// Custom code that calls a table's procedure gets the origin fulfilled whatever its kind; the triggers leave alone an
// origin that the row's document cannot be taken from.
TEST_F(Documents, TheTablesProceduresFulfilEveryKindOfOrigin) {
    const QString fulfilled = "select quantita_evasa, importo_evaso from ovr where progressivo = 1 and riga = 1";
    add_header("ovt", 1);
    add_row("ovr", 1, 1, goods("A", 10, 100));
    add_header("pvt", 1);
    add_row("pvr", 1, 1, joined(goods("A", 4, 40), taken_from("ordine ven", 1, 1, "saldo")));
    EXPECT_EQ(read(fulfilled), "0|0");

    run(R"(call P_MOVVEN_PVR('pvr', 'no', 'A', 'M1', 'inserito', 1, 4, 0, 0, 4, 0, 0, 0, 0, 'ordine ven', 1, 1, 'saldo',
                             0, 0, 0, 40, '22', 'normale', 'no', 'no', 'no', 'no', 'si', 'si'))");
    EXPECT_EQ(read(fulfilled), "4|40");
}

} // namespace
} // namespace zt::test
