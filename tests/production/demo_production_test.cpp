#include "core/transazioni.h"
#include "pricing/ZZFLSFAS.h"
#include "production/GGDDTCLAV.h"
#include "production/GGDDTLAVFAS.h"
#include "production/GGMOVORDP.h"
#include "production/ZZCREA_DDT_CL.h"
#include "production/ciclo_ordine.h"
#include "production/esplosione_distinta.h"
#include "production/evasione_ordine.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"
#include "tests/production/set_ups.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;

/// The demo company's production data.
class DemoProduction : public CompanyTest {
protected:
    DemoProduction() : CompanyTest({.stage = Stage::samples, .stopped_clock = true}) {}
};

TEST_F(DemoProduction, ATableMadeToMeasureExplodesOnItsFirstSaveByTheCompanysKindAndCostsItsPhasesByTheMachines) {
    const QString tipo = value("select tipo_esplosione from top where codice = 'ORDP'").text();
    EXPECT_EQ(tipo, "solo primo livello");
    EXPECT_EQ(value("select tipo_esplosione from arc.dit05 where codice = 'DEMO'"), tipo);

    insert("opt", {{"progressivo", 1},
                   {"top_codice", "ORDP"},
                   {"art_codice", "TAVRES"},
                   {"quantita", 12},
                   {"data_documento", today()},
                   {"tipo_esplosione", tipo},
                   {"formula", "L=1,2;H=0,8;"},
                   {"tma_codice_materie_prime", "SEDE"}});
    User user;
    user.expect_message("è stato generato il ciclo di lavorazione");
    genera_ciclo_lavorazione(ARC.arcdit, leggi_ordine_produzione(ARC.arcdit, 1), "TAVRES", modo_ciclo::principale, 12);
    esplodi_distinta(ARC.arcdit, {.progressivo = 1,
                                  .art_codice = "TAVRES",
                                  .quantita = 12,
                                  .data_documento = today(),
                                  .tipo_esplosione = tipo,
                                  .formula = "L=1,2;H=0,8;",
                                  .tma_codice_materie_prime = "SEDE",
                                  .top_codice = "ORDP",
                                  .codice_finito = "TAVRES",
                                  .progressivo_finito = 1,
                                  .creazione_automatica = true});

    // The kit leaves its screws, first; the panel follows the measures, the glue is weighed in grams.
    EXPECT_THAT(rows("select riga, art_codice, quantita from opr where progressivo = 1 order by riga"),
                ElementsAre("1|VITE5X50|192", "2|RVPAN30|11,52", "3|GAMBA72|48", "4|COLLA|1,8"));
    EXPECT_THAT(rows("select sequenza, fas_codice, quantita, costo_totale from opc where progressivo = 1"
                     " order by sequenza"),
                ElementsAre("0010|TAGLIO|2,4|1,2", "0020|FINITURA|180|108"));
}

TEST_F(DemoProduction, AnOrdersComponentsComeFromTheDepotByTheCompanysTransferKind) {
    insert("opt", {{"progressivo", 1},
                   {"top_codice", "ORDP"},
                   {"numero_documento", 1},
                   {"art_codice", "TAV160"},
                   {"quantita", 2},
                   {"data_documento", today()},
                   {"tma_codice_materie_prime", "SEDE"}});
    insert("opr", "progressivo, riga, art_codice, tma_codice, quantita", {{1, 1, "STAFFA", "SEDE", 8}});
    const auto stock = [](const QString& deposito) {
        return value("select coalesce(sum(esistenza), 0) from mag where art_codice = 'STAFFA' and tma_codice = :t",
                     deposito);
    };
    const Variant sede = stock("SEDE"), deposito = stock("DEP");

    User user;
    auto form = ui::create<TMOVORDP>();
    form->codice = 1;
    user.open(std::move(form));
    EXPECT_EQ(user.text("v_tmo_codice"), "TRPR");
    EXPECT_EQ(user.text("v_tma_codice"), "DEP");
    EXPECT_EQ(user.focus(), "v_griglia");
    user.expect_message("trasferimento registrato nel movimento di magazzino n. 7 con il suo carico collegato");
    user.type("8").press("Ctrl+Enter");

    EXPECT_EQ(stock("DEP"), deposito.number() - 8);
    EXPECT_EQ(stock("SEDE"), sede.number() + 8);
    EXPECT_EQ(value("select quantita_disposta from opr where progressivo = 1"), 8);
}

TEST_F(DemoProduction, AFulfilmentOfTheCarniaTableTakesTheOilFromItsLotWithoutAsking) {
    insert("opt", {{"progressivo", 1},
                   {"top_codice", "ORDP"},
                   {"numero_documento", 1},
                   {"art_codice", "TAV160"},
                   {"quantita", 2},
                   {"data_documento", today()},
                   {"situazione", "inserito"},
                   {"tmo_codice_finiti", "CPRO"},
                   {"tma_codice_finiti", "SEDE"},
                   {"tmo_codice_materie_prime", "SPRO"},
                   {"tma_codice_materie_prime", "SEDE"}});
    insert("opr", "progressivo, riga, art_codice, tma_codice, quantita", {{1, 1, "OLIO", "SEDE", 0.6}});
    const double lotto = value("select esistenza from ltp where art_codice = 'OLIO' and lot_codice = 'ON-2291'"
                               " and tma_codice = 'SEDE'")
                             .number();
    ASSERT_GT(lotto, 0.6);

    User user;
    richiesta_evasione richiesta{.progressivo = 1, .quantita = 2, .data_registrazione = today()};
    prepara_evasione(richiesta);
    EXPECT_TRUE(esegui_in_transazione([&] { evadi_ordine(richiesta); }));
    EXPECT_THAT(rows("select lotto, quantita from ltm where documento_origine = 'movimenti magazzino'"
                     " and esistenza = 'decrementa' and art_codice = 'OLIO' and doc_progressivo_origine in"
                     " (select progressivo from mmt where documento_origine = 'ordini produzione')"),
                ElementsAre("ON-2291|0,6"));
    EXPECT_EQ(value("select esistenza from ltp where art_codice = 'OLIO' and lot_codice = 'ON-2291'"
                    " and tma_codice = 'SEDE'"),
              lotto - 0.6);
}

TEST_F(DemoProduction, TheTurneryWorksInSubcontractingFromItsOwnWarehouseUnderTheCompanysReason) {
    const QString causale = value("select tda_codice_produzione_presso_te from arc.dit05 where codice = 'DEMO'").text();
    EXPECT_EQ(causale, "ORCL");
    // The note's own kind loads the warehouse it names, the turnery's; its linked kind unloads the head office.
    EXPECT_THAT(rows("select tda.tipo_documento, tdo.tipo_documento, tmo.esistenza, tmo.tma_codice,"
                     " tmo.tmo_codice_collegato, tmo.tma_codice_collegato, uscita.esistenza from tda join tdo on"
                     " tdo.codice = tda.tdo_codice_presso_terzi join tmo on tmo.codice = tdo.tmo_codice join tmo"
                     " uscita on uscita.codice = tmo.tmo_codice_collegato where tda.codice = :c",
                     causale),
                ElementsAre("ordine|ddt fornitori|incrementa|TCAR|ICLV|SEDE|decrementa"));
    EXPECT_EQ(value("select tma_codice_conto_terzi from frn where codice = 'F004'"), "TCAR");
    EXPECT_EQ(value("select descrizione1 from frn where codice = 'F004'"), "Tornerie Carniche S.n.c.");

    TFLSFAS flsfas;
    lavorazione_fase gamba{
        .frn_codice = "F004", .art_codice = "GAMBA72", .art_codice_finito = "GAMBA72", .data = today(), .quantita = 65};
    EXPECT_DOUBLE_EQ(flsfas.assegna_prezzo(gamba), 2.75);
    gamba.fas_codice = "TORNITURA";
    EXPECT_DOUBLE_EQ(flsfas.assegna_prezzo(gamba), 3.10);

    EXPECT_THAT(rows("select progressivo, frn_codice, quantita, avanzamento_fasi from opt"
                     " where progressivo in (50, 51) order by progressivo"),
                ElementsAre("50|F004|65|no", "51||40|si"));
    EXPECT_THAT(rows("select fas_codice, frn_codice, fornitore_modificabile from opc where progressivo = 51"
                     " and frn_codice <> ''"),
                ElementsAre("TORNITURA|F004|si"));
}

TEST_F(DemoProduction, TheTurningOfOrder52GoesToTheTurneryWithItsOrderInOneDdt) {
    User user;
    auto form = ui::create<TDDTLAVFAS>();
    form->cfg_tipo_passato = "F";
    form->cfg_codice_passato = "F004";
    auto& ddt = user.open(std::move(form));
    // Order 51's type has its turning ordered first, and nobody has yet.
    ASSERT_EQ(ddt.fasi().record_count(), 1);
    EXPECT_EQ(ddt.fasi()["progressivo"], 52);
    // What was written is told before the documents' programs, which this installation lacks, are tried.
    user.press("Enter")
        .expect_message("emessi i ddt di conto lavoro:\rfornitore F004: ddt n. 1 del " + today().text() +
                        ", ordine n. 1  del " + today().text())
        .expect_message("il programma GESDDTF non fa parte")
        .expect_message("il programma GESORDA non fa parte")
        .click("v_conferma");

    EXPECT_THAT(rows("select tdo_codice, cli_codice, tmo_codice, tma_codice, tmo_codice_collegato,"
                     " tma_codice_collegato from dvt where cli_codice = 'F004'"),
                ElementsAre("DDCL|F004|ECLV|TCAR|ICLV|SEDE"));
    // The order's text names its date, which is today's.
    EXPECT_THAT(rows("select art_codice, quantita, left(note, 17) from dvr where progressivo = (select progressivo"
                     " from dvt where cli_codice = 'F004') order by riga"),
                ElementsAre("|0|Merce inviata per", "|0|ordine n. 1  del", "GAMBA72|24|", "|0|Restituire la mer"));
    EXPECT_EQ(value("select count(*) from dvr where note like :text", "ordine n. 1  del " + today().text() + "%"), 1);
    EXPECT_THAT(rows("select oat.tda_codice, oat.frn_codice, oar.quantita, oar.prezzo, oar.importo from oat"
                     " join oar on oar.progressivo = oat.progressivo"),
                ElementsAre("ORCL|F004|24|3,1|74,4"));
    EXPECT_THAT(rows("select situazione, quantita_iniziata, costo_totale from opc where progressivo = 52 and"
                     " frn_codice = 'F004'"),
                ElementsAre("iniziata|24|74,4"));
}

/// Once order 50 has its purchase order at the turnery, its oak goes there on a note that opens and closes with the
/// subcontracting terms.
TEST_F(DemoProduction, TheOakOfTheTurnerysOrderTravelsOnANoteWithTheSubcontractingTerms) {
    add_supplier_order(900, "F004", "ORCL", {{"numero_documento", 12}});
    insert("oar", {{"progressivo", 900},
                   {"riga", 10},
                   {"art_codice", "GAMBA72"},
                   {"quantita", 65},
                   {"documento_origine", "produzione"},
                   {"doc_progressivo_origine", 50}});
    User user;
    user.expect_form<TDDTCLAV>([&](TDDTCLAV&) { user.press("F4"); })
        .expect_message("emesso il ddt di conto lavoro n. 1 del " + today().text() + " al fornitore F004")
        .expect_message("il programma GESDDTF non fa parte di questa installazione");
    const int ddt = TCREA_DDT_CL(ARC.arcdit).crea_ddt(50, false);
    // Once issued, the note loads the oak at the turnery and takes it out of the head office.
    EXPECT_THAT(rows("select cli_codice, tdo_codice, riferimento, tmo_codice, tma_codice, tmo_codice_collegato,"
                     " tma_codice_collegato from dvt where progressivo = :p",
                     ddt),
                ElementsAre("F004|DDCL|Nostro ordine: 12|ECLV|TCAR|ICLV|SEDE"));
    const QStringList righe =
        rows("select art_codice, quantita, note from dvr where progressivo = :p order by riga", ddt);
    ASSERT_EQ(righe.size(), 4);
    EXPECT_TRUE(righe[0].startsWith("|0|Merce inviata per lavorazione"));
    EXPECT_EQ(righe[2], "ROVERE30|10,4|");
    EXPECT_TRUE(righe[3].startsWith("|0|Restituire la merce"));
}

} // namespace
} // namespace zt::test
