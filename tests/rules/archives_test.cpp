#include "tests/rules/fixture.h"

namespace zt::test {
namespace {

using Archives = RulesTest;

TEST_F(Archives, RowsDeriveTheirValues) {
    struct Case {
        const char* statements;
        const char* query;
        const char* result;
    };
    const Case cases[] = {
        {"insert into mima (progressivo, tipo_documento) values (1, 'nota credito'), (2, 'fattura')",
         "select segno from mima order by id", "-1; 1"},
        {"insert into ubm (progressivo, art_codice, tub_codice, tipo_movimento) values (1, 'A', 'U', 'ordinato'); "
         "update ubm set tipo_movimento = 'impegnato'",
         "select segno from ubm", "-1"},
        {"insert into att (progressivo) values (1); insert into atr (progressivo, riga, numero_impianti) values (1, 1, 0)",
         "select numero_impianti from atr", "1"},
        {"insert into tco (codice, gen_codice_iva, tipo_registro_iva) values ('X', '220001', 'acquisti')",
         "select cfg_tipo_02, cfg_codice_02, cfg_dare_avere_02 from tco where codice = 'X'", "G|220001|D"},
        {"insert into cac (art_codice, cen_codice) values ('', 'C1')", "select art_codice from cac", "NULL"},
        {"insert into spd (progressivo, tipo_fatturazione, cli_codice_vettore) values (1, 'vettore', 'K2')",
         "select cli_codice_fatturazione from spd", "K2"},
        {"insert into opt (progressivo, art_codice) values (3, 'F')",
         "select art_codice_finito, progressivo_finito from opt", "F|3"},
        {"insert into mtr (codice, art_codice) values ('M', 'A'); update art set descrizione1 = 'Sedia' where codice = 'A'",
         "select mtr.descrizione1, art_codice_inventario from mtr join art on art.codice = art_codice", "Sedia|A"},
        {"insert into sal (progressivo) values (8); "
         "insert into cmm (progressivo, data_registrazione, sal_progressivo, selezionato_sal) "
         "values (1, '2024-05-01', 8, 'si'); delete from sal",
         "select data_competenza, sal_progressivo, selezionato_sal from cmm", "2024-05-01|0|no"},
        {"insert into pkt (progressivo) values (1); insert into pkr (progressivo, riga) values (1, 2); "
         "insert into pkpt (progressivo) values (1); insert into pkpr (progressivo, riga) values (1, 7); "
         "insert into pkpd (progressivo, riga, riga_dettaglio, pkr_riga) values (1, 7, 1, 2)",
         "select pkpr_riga from pkr", "7"},
        {"delete from pkpt", "select pkpr_riga, (select count(*) from pkpr) from pkr", "0|0"},
        {"insert into ripct (progressivo, cli_codice, art_codice) values (5, 'K1', 'A'); "
         "insert into cat (progressivo, ripct_progressivo) values (1, 5); update cat set situazione = 'chiusa'",
         "select situazione, data_chiusura = current_date() from ripct", "4 chiusa|1"},
        {"update cat set situazione = 'aperta'", "select situazione, data_chiusura from ripct", "3 caricata|NULL"},
    };
    for (const Case& step : cases) {
        run(step.statements);
        EXPECT_EQ(read(step.query), step.result) << step.statements;
    }
    EXPECT_EQ(refusal("insert into cac (art_codice, cen_codice) values ('A', '')"), not_allowed("cen_codice", "cac"));
}

TEST_F(Archives, AReturnShowsItsFurthestStepUntilClosed) {
    run("insert into rmt (progressivo) values (1); "
        "insert into rmr (progressivo, riga, tipo_documento) values (1, 1, 'fattura a cliente'), (1, 2, 'ddt da cliente')");
    EXPECT_EQ(read("select situazione from rmt"), "inviato a cliente");
    run("delete from rmr where riga = 1");
    EXPECT_EQ(read("select situazione from rmt"), "reso da cliente");
    run("update rmt set chiuso = 'si'; delete from rmr");
    EXPECT_EQ(read("select situazione from rmt"), "reso da cliente");
}

TEST_F(Archives, AClosingActionClosesTheNonConformity) {
    const QString closing = "select chiusa, data_chiusura from nct";
    run(R"(insert into tncac (tnc_codice, tac_codice, chiusura) values ('T', 'FINE', 'si'), ('T', 'NOTA', 'no');
           insert into nct (progressivo, tnc_codice) values (1, 'T');
           insert into ncr (progressivo, riga, tac_codice, data_registrazione) values (1, 1, 'NOTA', '2024-01-05'))");
    EXPECT_EQ(read(closing), "no|NULL");
    run("insert into ncr (progressivo, riga, tac_codice, data_registrazione) values (1, 2, 'FINE', '2024-01-09')");
    EXPECT_EQ(read(closing), "si|2024-01-09");
    run("delete from ncr where riga = 1");
    EXPECT_EQ(read(closing), "si|NULL");
}

TEST_F(Archives, APlantKnowsItsLastIntervention) {
    const QString dates = "select data_ultimo_intervento from macipt order by progressivo";
    run(R"(insert into macipt (progressivo) values (1), (2);
           insert into macint (progressivo, macipt_progressivo, data_inizio_intervento)
           values (1, 1, '2024-03-01'), (2, 1, '2024-02-01'), (3, 2, '2024-01-01');
           insert into macinr (progressivo, riga, art_codice, tma_codice, quantita) values (2, 1, 'A', 'M2', 4))");
    EXPECT_EQ(read(dates), "2024-03-01; 2024-01-01");
    run("update macint set data_inizio_intervento = null where progressivo = 1; delete from macint where progressivo = 3");
    EXPECT_EQ(read(dates), "2024-02-01; NULL");

    EXPECT_EQ(read("select tma_codice, impegnato from mag"), "M1|4");
    run("update macint set situazione = 'evaso'");
    EXPECT_EQ(read("select impegnato from mag"), "0");
}

TEST_F(Archives, FunctionsReadPhasesNamesAndContracts) {
    run(R"(
        insert into mac (codice, costo_orario) values ('TORNIO', 90), ('BANCO', 0);
        insert into fas (codice, mac_codice, specifica_tum, costo_unitario)
            values ('MIN', 'TORNIO', 'minuti', 7), ('SEC', 'TORNIO', 'secondi', 7), ('PZ', 'TORNIO', '', 7);
        update nom set citta = 'Udine' where codice = 'K1';
        insert into nmd (nom_codice, data_fine, citta) values ('K1', '2020-12-31', 'Roma'), ('K1', '2024-06-30', 'Pisa');
        insert into tcn (codice, periodicita_conguaglio_copie) values ('TRIM', 3);
        insert into att (progressivo) values (1);
        insert into atr (progressivo, riga, tcn_codice, data_inizio_contratto, data_fine_contratto) values
            (1, 1, 'TRIM', '2024-01-01', '2024-12-31'), (1, 2, 'TRIM', '2023-01-01', '2023-05-31');
        set timestamp = unix_timestamp('2024-05-15 12:00'))");
    const std::pair<const char*, const char*> cases[] = {
        {"F_COSTO_UNITARIO_FASE('MIN', ''), F_COSTO_UNITARIO_FASE('SEC', '')", "1.5|0.025"},
        {"F_COSTO_UNITARIO_FASE('MIN', 'BANCO'), F_COSTO_UNITARIO_FASE('PZ', '')", "7|7"},
        {"F_MIN2SEC(2.30), F_SEC2MIN(150)", "150|2.3"},
        {"F_NOM_CITTA('K1', '2019-01-01'), F_NOM_CITTA('K1', '2024-06-30')", "Roma|Pisa"},
        {"F_NOM_CITTA('K1', '2024-07-01'), F_NOM_CITTA('?', '2024-07-01')", "Udine|"},
        {"F_PRECEDENTE_CONGUAGLIO(1, 1), F_PROSSIMO_CONGUAGLIO(1, 1)", "2024-03-31|2024-06-30"},
        {"F_PRECEDENTE_CONGUAGLIO(1, 2), F_PROSSIMO_CONGUAGLIO(1, 2)", "2023-06-30|NULL"},
    };
    for (const auto& [call, result] : cases)
        EXPECT_EQ(read(QString("select ") + call), result) << call;
}

TEST_F(Archives, APriceComesFromTheListThenFromTheCustomersRules) {
    const auto price = [&](const char* customer, const char* article = "A") {
        return read(QString("select F_CERCA_PREZZO('%1', '', '%2', '', '', 0, '2024-03-01')").arg(customer, article));
    };
    run(R"(
        insert into tva (codice, cambio) values ('USD', 1.1);
        insert into tvf (tva_codice, data, cambio) values ('USD', '2024-03-01', 1.25);
        update nom set tva_codice = 'USD' where codice = 'K2';
        update cli set tsm_codice = '5' where codice = 'K2';
        insert into lsv (art_codice, tlv_codice, data_inizio, data_fine, prezzo, tsm_codice)
            values ('A', 'BASE', '2024-01-01', '2024-12-31', 100, '2'))");
    EXPECT_EQ(price("K1"), "100.000000|2|");
    EXPECT_EQ(price("K2"), "125.000000|5|");
    EXPECT_EQ(price("K2", "B"), "0.000000||");
    EXPECT_EQ(price("?"), "0.000000||");

    run(R"(insert into cls (progressivo, cli_codice, art_codice, ts3_codice, data_inizio, data_fine, prezzo, tsm_codice)
           values (1, 'K1', '', '0', '2024-01-01', '2024-12-31', 0, '9'), (2, '', 'A', '', '2024-01-01', '2024-12-31', 80, ''))");
    EXPECT_EQ(price("K1"), "100.000000|9|");
    EXPECT_EQ(price("K2"), "80.000000|5|");
    run("update arc.dit03 set listini_01 = 'nessuno'");
    EXPECT_EQ(price("K1"), "100.000000|2|");
}

TEST_F(Archives, TheFirstCommissionRuleFoundNamesTheProcedure) {
    const QString parameters = "a text, b int, c text, d double, e double, f text, g text, h double, importo double, "
                               "j double, k double, l double, m double";
    for (const int number : {1, 2})
        db.send(QString("create procedure P_PRV_PERSONAL_%1(%2) set @called = concat(%1, ' ', importo)")
                    .arg(number)
                    .arg(parameters));
    run(R"(insert into arc.utn (codice, dit_codice) values ('root', 'DEMO');
           insert into prv (progressivo, tag_codice, cli_codice, art_codice, tlv_codice, stored_procedure) values
               (1, 'AG', 'K1', 'A', 'BASE', 'P_PRV_PERSONAL_1'), (2, 'AG', '', 'A', '', 'P_PRV_PERSONAL_2'))");
    const auto called_for = [&](const char* customer, const char* article, const char* list) {
        run(QString("set @called = ''; call P_CALCOLA_PROVVIGIONI('ovr', 1, 'AG', '%1', '', '0', '%2', '0', '%3', "
                    "1, 120, '', '', 0, 120, 0, 0, 0, 0)")
                .arg(customer, article, list));
        return read("select @called");
    };
    EXPECT_EQ(called_for("K1", "A", "BASE"), "1 120");
    EXPECT_EQ(called_for("K1", "A", "ALT"), "2 120");
    EXPECT_EQ(called_for("K2", "A", "BASE"), "2 120");
    EXPECT_EQ(called_for("K1", "B", "BASE"), "");

    add_header("ovt", 1, {{"tlv_codice", "BASE"}});
    run("insert into lsv (art_codice, tlv_codice, data_inizio, prezzo) values ('A', 'BASE', '2024-01-01', 50)");
    for (const auto& [amount, commission] : {std::pair{120, "27"}, {100, "7"}, {90, "0"}}) {
        db.execute("call P_PRV('ovr', 1, 'A', 2, 0, '', '', 0, :amount, 0, 0, 0, 0)", amount);
        EXPECT_EQ(read("select @importo_provvigioni"), commission);
    }
}

} // namespace
} // namespace zt::test
