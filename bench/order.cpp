#include "bench/kit/benchmark.h"
#include "production/GGGESORDP.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

#include <algorithm>

using namespace zt;

namespace {

/// A bill of 2,000 lines of distinct raw materials, each scaled by a formula over the order's measures, and a cycle
/// of three phases: the order takes one component row per line. The master rows go in with their triggers set aside;
/// the order rows keep theirs.
void add_bill() {
    TMyConnection_zt administrator(test::Company::administrator());
    for (const auto& trigger :
         administrator.select("show triggers where event = 'INSERT' and `table` regexp '^(art|dsb)$'"))
        administrator.send("drop trigger " + trigger["Trigger"].text());
    ARC.arcdit.send_batch(R"(
        insert into art (codice, tum_codice) values ('BIG', 'PZ');
        insert into art (codice, tum_codice) select concat('BIG', seq), 'KG' from seq_1_to_2000;
        insert into dsb (art_codice_padre, sequenza, art_codice_figlio, quantita, formula, prezzo, data_fine)
        select 'BIG', seq, concat('BIG', seq), 1.5, if(seq % 2 = 0, 'L*H', 'L*2'), 2, '2999-12-31'
        from seq_1_to_2000;
        insert into fas (codice, descrizione, tipo_operazione, costo_unitario) values
            ('TAGLIO', 'Taglio', 'singola', 0.5), ('MONTAGGIO', 'Montaggio', 'singola', 0.6),
            ('FINITURA', 'Finitura', 'globale', 2);
        insert into cla (art_codice, sequenza, fas_codice, quantita, operatore) values
            ('BIG', '010', 'TAGLIO', 5, '/'), ('BIG', '020', 'MONTAGGIO', 15, '*'), ('BIG', '030', 'FINITURA', 1, '*');
        update top set tipo_esplosione = 'tutti i livelli fino alle materie prime' where codice = 'ORDP';
        analyze table art, dsb)");
}

/// The best time of saving a new order of the product in the form, until its rows are shown; the rows are
/// kept for the bare inserts.
double order_save(test::User& user, std::vector<Variant::List>& righe, std::vector<Variant::List>& fasi) {
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        auto& passati = sessione.valori_passati;
        passati.fill({});
        passati[0] = QString("BIG");
        passati[1] = 3;
        passati[7] = QString("L=1,2;H=0,8;");
        auto& form = user.open<TGESORDP>();
        user.expect_message("è stato generato il ciclo di lavorazione\rper la gestione utilizzare il bottone apposito");
        // The first leads to the second page; the second saves.
        user.press("Ctrl+Enter");
        best = std::min(best, bench::seconds([&] { user.press("Ctrl+Enter").screenshot("order_save"); }));
        const int progressivo = form.tabella["progressivo"].integer();
        const int scritte = test::Company::count("opr where progressivo = " + QString::number(progressivo));
        if (scritte != 2000 || form.tabella_righe.record_count() != scritte)
            throw Error(QString("the order shows %1 rows of the %2 written, not 2,000")
                            .arg(form.tabella_righe.record_count())
                            .arg(scritte));
        righe.clear();
        for (const auto& riga : ARC.arcdit.select("select riga, art_codice, quantita, tma_codice, formula,"
                                                  " sequenza_dsb from opr where progressivo = :p",
                                                  progressivo))
            righe.push_back({riga["riga"].value(), riga["art_codice"].value(), riga["quantita"].value(),
                             riga["tma_codice"].value(), riga["formula"].value(), riga["sequenza_dsb"].value()});
        fasi.clear();
        for (const auto& fase : ARC.arcdit.select("select sequenza, fas_codice, quantita, costo_totale from opc"
                                                  " where progressivo = :p",
                                                  progressivo))
            fasi.push_back({fase["sequenza"].value(), fase["fas_codice"].value(), fase["quantita"].value(),
                            fase["costo_totale"].value()});
        form.Close();
    }
    return best;
}

/// The same header, rows and phases inserted one statement each, in one transaction.
double bare_inserts(const std::vector<Variant::List>& righe, const std::vector<Variant::List>& fasi) {
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        const int progressivo = 1000 + round;
        best = std::min(best, bench::seconds([&] {
                            sql::Transaction transazione(ARC.arcdit);
                            ARC.arcdit.execute("insert into opt (progressivo, art_codice, quantita, data_documento,"
                                               " tipo_esplosione, formula, tma_codice_materie_prime) values (:p,"
                                               " 'BIG', 3, curdate(), 'tutti i livelli fino alle materie prime',"
                                               " 'L=1,2;H=0,8;', 'SEDE')",
                                               progressivo);
                            for (const auto& fase : fasi)
                                ARC.arcdit.execute("insert into opc (progressivo, sequenza, fas_codice, quantita,"
                                                   " costo_totale) values (:p, :s, :f, :q, :c)",
                                                   progressivo, fase[0], fase[1], fase[2], fase[3]);
                            for (const auto& riga : righe)
                                ARC.arcdit.execute("insert into opr (progressivo, riga, art_codice, quantita,"
                                                   " tma_codice, formula, sequenza_dsb) values (:p, :r, :a, :q, :t,"
                                                   " :f, :s)",
                                                   progressivo, riga[0], riga[1], riga[2], riga[3], riga[4], riga[5]);
                            transazione.commit();
                        }));
    }
    return best;
}

} // namespace

ZT_BENCHMARK(order_save, 3) {
    const test::Company company;
    add_bill();
    test::User user;
    std::vector<Variant::List> righe, fasi;
    const double form = order_save(user, righe, fasi);
    return {.seconds = form, .reference_seconds = bare_inserts(righe, fasi)};
}
