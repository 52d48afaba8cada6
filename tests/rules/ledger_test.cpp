#include "tests/rules/fixture.h"

namespace zt::test {
namespace {

using Ledger = RulesTest;

TEST_F(Ledger, AccountsFollowTheirNames) {
    const QString account = "select descrizione1, descrizione2 from cfg where cfg_tipo = 'C' and cfg_codice = 'K3'";
    add_name(db, "K3", {{"descrizione1", "Alfa"}, {"descrizione2", "srl"}, {"citta", "Udine"}});
    add_customer(db, "K3");
    EXPECT_EQ(read(account), "Alfa srl|Udine");

    run(R"(insert into ind (cli_codice, indirizzo) values ('K3', 'F1');
           insert into tsp (codice) values ('K3');
           update nom set descrizione1 = 'Beta', obsoleto = 'si' where codice = 'K3')");
    EXPECT_EQ(read(account), "Beta srl|Udine");
    EXPECT_EQ(read("select cli.descrizione1, tsp.descrizione1, ind.obsoleto from cli join tsp using (codice), ind"),
              "Beta|Beta|si");

    run("delete from nom where codice = 'K3'; update cli set tse_codice = 'X' where codice = 'K3'");
    EXPECT_EQ(read("select descrizione1, data_tse = current_date() from cli where codice = 'K3'"), "NULL|1");

    run("insert into cfgese (cfg_tipo, cfg_codice, ese_codice) values ('C', 'K3', '2024'); "
        "delete from cli where codice = 'K3'");
    EXPECT_EQ(read(account) + read("select id from cfgese"), "");
    EXPECT_EQ(refusal("insert into cli (codice) values ('K3')"), not_allowed("gen_codice", "cli"));
    EXPECT_EQ(refusal("insert into frn (codice, gen_codice) values ('K3', '1')"), not_allowed("tpa_codice", "frn"));
}

TEST_F(Ledger, NamesGetLanguageAndLegalAddress) {
    add_name(db, "N1", {{"lingua", "tedesco"}, {"via", "Via Roma"}, {"sincronizza_indirizzi", "si"}});
    EXPECT_EQ(read("select codice_lingua, via_legale from nom where codice = 'N1'"), "03|Via Roma");
    run("update nom set lingua = 'italiano', via = 'Via Po', sincronizza_indirizzi = 'no'");
    EXPECT_EQ(read("select codice_lingua, via_legale from nom where codice = 'N1'"), "00|Via Roma");

    EXPECT_EQ(refusal("insert into nom (codice) values ('N2')"), not_allowed("tva_codice", "nom"));
    run("update arc.dit01 set cf_piva_obbligatori = 'si'");
    EXPECT_EQ(refusal("update nom set via = ''"), not_allowed("partita_iva  codice_fiscale", "nom"));
    EXPECT_EQ(refusal("update nom set partita_iva = '01234567897'"), "");
}

TEST_F(Ledger, JournalRowsKeepTotalsAndBalances) {
    const QString balances = "select importo_saldo from cfg where cfg_tipo = 'C' order by cfg_codice";
    run(R"(
        insert into pnt (progressivo, data_registrazione, ese_codice) values (1, '2024-03-01', '2024');
        insert into pnr (progressivo, riga, cfg_tipo, cfg_codice, importo_dare, importo_dare_euro, importo_avere,
                         importo_avere_euro)
        values (1, 1, 'C', 'K1', 1220, 1220, 0, 0), (1, 2, 'G', '310001', 0, 0, 1000, 1000),
               (1, 3, 'G', '220001', 0, 0, 200, 200))");
    EXPECT_EQ(read("select importo_sbilancio, importo_sbilancio_euro from pnt"), "20|20");
    run(R"(update pnr set importo_avere = 220, importo_avere_euro = 220 where riga = 3;
           insert into pni (progressivo, riga, importo_imponibile, importo_iva) values (1, 1, 1000, 220))");
    EXPECT_EQ(read("select importo_sbilancio, importo_totale_documento from pnt"), "0|1220");
    run("update pnr set cfg_codice = 'K2' where riga = 1");
    EXPECT_EQ(read(balances), "0; 1220");

    EXPECT_EQ(
        refusal("insert into pnr (progressivo, riga, cfg_tipo, cfg_codice, importo_dare) values (1, 4, 'C', '99', 5)"),
        not_allowed("sottoconto C 99", "pnr"));
    EXPECT_EQ(refusal("update pnr set cfg_tipo = 'F' where riga = 1"), not_allowed("sottoconto F K2", "pnr"));
    EXPECT_EQ(
        refusal("insert into pnt (progressivo, data_registrazione, iva_sospensione) values (2, '2024-03-01', null)"),
        not_allowed("iva_sospensione", "pnt"));
    EXPECT_EQ(read("select importo_totale_dare from pnt"), "1220");

    run("update pnr set importo_dare = null, importo_dare_euro = null where riga = 1");
    EXPECT_EQ(read(balances), "0; 0") << "a NULL amount counts as 0";
}

TEST_F(Ledger, PaymentsLowerTheOpenItem) {
    run(R"(insert into pat (progressivo, importo_dovuto) values (4, 1220);
           insert into pas (progressivo, riga, data_registrazione, importo_pagato) values (4, 1, '2024-04-01', 500))");
    EXPECT_EQ(read("select importo_saldo, pat_progressivo, pas.data_documento from pat, pas"), "720|4|2024-04-01");
}

TEST_F(Ledger, DeletingAnEntryFreesWhatCameFromIt) {
    run(R"(
        insert into pnt (progressivo, data_registrazione) values (1, '2024-03-01');
        insert into pnr (progressivo, riga, cfg_tipo, cfg_codice, riconciliato) values (1, 1, 'C', 'K1', 'si');
        insert into tbamov (progressivo, riconciliato, pnr_id) select 1, 'si', id from pnr;
        insert into mima (progressivo, pnr_progressivo, pnr_riga) values (1, 1, 1);
        insert into ena (tag_codice, pnr_progressivo) values ('0', 1);
        insert into ntt (progressivo, documento_origine, doc_progressivo_origine)
            values (5, 'primanota contabilita', 1), (6, 'primanota contabilita', 2);
        insert into ntr (progressivo, riga) values (5, 1), (6, 1);
        delete from pnr;
        delete from pnt)");
    EXPECT_EQ(read("select riconciliato, pnr_id, ntt.progressivo, ntr.progressivo from tbamov, ntt, ntr"), "no|0|6|6");
    EXPECT_EQ(read("select id from mima union select id from ena"), "");
}

TEST_F(Ledger, FunctionsSumTheJournal) {
    run(R"(
        insert into pnt (progressivo, data_registrazione, ese_codice, tipo_movimento, numero_documento_alfa) values
            (1, '2023-12-31', '2023', 'chiusura bilancio', ''), (2, '2024-01-01', '2024', 'apertura bilancio', ''),
            (3, '2024-02-01', '2024', 'normale', 'FT-7');
        insert into pnr (progressivo, riga, cfg_tipo, cfg_codice, partite, importo_dare, importo_dare_euro,
                         importo_avere_euro)
        values (1, 1, 'C', 'K1', '', 0, 0, 100), (2, 1, 'C', 'K1', '', 100, 100, 0), (3, 1, 'C', 'K1', 'I', 50, 40, 0))");
    const std::pair<const char*, const char*> cases[] = {
        {"F_SALDO('C', 'K1', '', '2000-01-01', '2099-12-31')", "40"},
        {"F_SALDO('C', 'K1', '2024', '2000-01-01', '2024-01-31')", "100"},
        {"F_SALDO('F', 'K1', '', '2000-01-01', '2099-12-31')", "0"},
        {"F_SALDO_VALUTA('C', 'K1', '2024', '2000-01-01', '2099-12-31')", "150"},
        {"F_SALDO_APERTURA('C', 'K1', '2024'), F_SALDO_CHIUSURA('C', 'K1', '2023')", "100|-100"},
        {"F_IMPORTO_INSOLUTI('C', 'K1', '2024'), F_NUMERO_INSOLUTI('C', 'K1', '2024')", "40|1"},
        {"F_NUMERO_DOCUMENTO_ALFA(3, 'C', 123, 'A')", "FT-7"},
        {"F_NUMERO_DOCUMENTO_ALFA(1, 'C', 123, 'A'), F_NUMERO_DOCUMENTO_ALFA(1, 'F', 123, '')", "000000000123/A|123"},
        {"F_NUMERO_DOCUMENTO_ALFA(1, 'C', 12345678901234, '')", "12345678901234"},
        {"F_NUMERO_DOCUMENTO_NUM('FT-12/3'), F_NUMERO_DOCUMENTO_NUM('s.n.'), F_NUMERO_DOCUMENTO_NUM('')", "123|0|0"},
        {"F_GIORNI_COMPETENZE('2024-12-31', '2024-11-01', '2025-01-31')", "61"},
        {"F_GIORNI_COMPETENZE('2024-01-10', '2023-11-01', '2024-01-31')", "10"},
        {"F_GIORNI_COMPETENZE('2025-03-01', '2025-02-01', '2025-04-30')", "0"},
        {"F_GIORNI_COMPETENZE('2024-06-01', '2023-01-01', '2023-04-30')", "0"},
    };
    for (const auto& [call, result] : cases)
        EXPECT_EQ(read(QString("select ") + call), result) << call;

    run("set @data_inizio = null, @data_fine = null");
    EXPECT_EQ(read("select F_GIORNI_COMPETENZE('2025-03-01', '2024-11-01', '2025-01-31')"), "92");
}

} // namespace
} // namespace zt::test
