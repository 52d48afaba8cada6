#include "documents/postings/ZZLIBRERIE.h"
#include "tests/issuing/updates_fixture.h"
#include "tests/kit/user/hands.h"

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Locations are kept. The DDTs move goods out of SEDE and, by the linked kind ENTR, into DEP, where ENTR keeps
/// lots and job orders. Job order C1 has the sub-order T1; lot L1 of LOTTO holds 10 in SEDE.
class Postings : public UpdatesTest {
protected:
    Postings() {
        set_company("ubicazione_multipla", "si");
        insert("tmo", {{"codice", "ENTR"},
                       {"descrizione", "Entrata in deposito"},
                       {"esistenza", "incrementa"},
                       {"lotti", "si"},
                       {"commesse", "si"}});
        insert("cms", {{"codice", "C1"}});
        insert("cmt", {{"cms_codice", "C1"}, {"tipologia", "T1"}});
        insert("lot", {{"art_codice", "LOTTO"}, {"lotto", "L1"}, {"data_scadenza", Date(2026, 1, 1)}});
        crea_movimenti_lotti({"movimenti magazzino", 900, 1}, lot_data("incrementa", 10), {.lotto = "L1"});
    }

    static dati_lotti lot_data(const QString& esistenza, double quantita) {
        return {.art_codice = "LOTTO",
                .tma_codice = "SEDE",
                .esistenza = esistenza,
                .data_registrazione = today(),
                .quantita = quantita};
    }

    /// A DDT of 3 LOTTO and 2 VITE for the linked movement, with the lot and location chosen for LOTTO as the
    /// document form leaves them.
    int linked_ddt(const sql::Values& header = {{"cms_codice", "C1"}, {"tipologia", "T1"}}) {
        sql::Values columns{{"tmo_codice_collegato", "ENTR"}, {"tma_codice_collegato", "DEP"}};
        columns.insert(columns.end(), header.begin(), header.end());
        const int progressivo =
            document("DDTV", "ALFA", 40 + count("dvt"), {{"LOTTO", 3, 10}, {"VITE", 2, 1}}, columns);
        const origine_riga row{"ddt ven", progressivo, 10};
        scrivi_movimento_lotto(row, lot_data("decrementa", 3), "L1");
        crea_ubicazioni(row,
                        {.tmo_codice = "VEN",
                         .art_codice = "LOTTO",
                         .tub_codice = "0",
                         .data_registrazione = today(),
                         .tipo_movimento = "scarico",
                         .quantita = 3},
                        {.tma_codice = "SEDE", .forza_scrittura = true});
        return progressivo;
    }

    /// The key of the movement of that kind that the document wrote.
    static int movement(int progressivo, const QString& tmo_codice) {
        return value("select progressivo from mmt where documento_origine = 'ddt ven' and"
                     " doc_progressivo_origine = :p and tmo_codice = :t",
                     progressivo, tmo_codice)
            .integer();
    }

    /// What hangs on a movement row, or on the sales row, in that table.
    static QStringList postings_of(const QString& table, const QString& columns, const origine_riga& origine) {
        return rows("select " + columns + " from " + table + " where " + condizione_origine(table) + " order by id",
                    origine.colonne());
    }
};

TEST_F(Postings, LotsLocationsAndJobOrdersAreTakenFromTheDocument) {
    const int ddt = linked_ddt();
    lay("ddt", lines_of("dvr", ddt));
    issue("ddt");

    const origine_riga sale{"ddt ven", ddt, 10};
    const origine_riga out{"movimenti magazzino", movement(ddt, "VEN"), 1};
    const origine_riga in{"movimenti magazzino", movement(ddt, "ENTR"), 1};
    // The sale keeps its lot; its location now belongs to the movement out of SEDE.
    EXPECT_THAT(postings_of("ltm", "lotto, quantita, esistenza", sale), ElementsAre("L1|3|decrementa"));
    EXPECT_THAT(postings_of("ubm", "tipo_movimento, quantita", sale), IsEmpty());
    EXPECT_THAT(postings_of("ubm", "tub_codice, tipo_movimento, quantita", out), ElementsAre("0|scarico|3"));
    EXPECT_THAT(postings_of("ltm", "lotto", out), IsEmpty());
    // The entry into DEP takes the same lot, the article's location and the document's job order.
    EXPECT_THAT(rows("select tma_codice, art_codice, quantita from mmr where progressivo = :p order by riga",
                     in.doc_progressivo_origine),
                ElementsAre("DEP|LOTTO|3", "DEP|VITE|2"));
    EXPECT_THAT(postings_of("ltm", "lotto, quantita, esistenza, tma_codice, numero_documento", in),
                ElementsAre("L1|3|incrementa|DEP|40"));
    EXPECT_THAT(postings_of("ubm", "tipo_movimento, quantita", in), ElementsAre("carico|3"));
    EXPECT_THAT(postings_of("cmm", "cms_codice, tipologia, costo_ricavo, quantita", in), ElementsAre("C1|T1|costo|3"));
}

TEST_F(Postings, ARowTheWarehouseDoesNotMoveGetsNoPostingsButKeepsItsNumber) {
    const int ddt = linked_ddt();
    execute("update dvr set no_magazzino = 'si' where progressivo = :p and riga = 10", ddt);
    lay("ddt", lines_of("dvr", ddt));
    issue("ddt");

    for (const QString kind : {"VEN", "ENTR"}) {
        SCOPED_TRACE(kind);
        const int progressivo = movement(ddt, kind);
        EXPECT_THAT(rows("select riga, art_codice from mmr where progressivo = :p", progressivo),
                    ElementsAre("2|VITE"));
        const origine_riga first{"movimenti magazzino", progressivo, 1};
        EXPECT_THAT(postings_of("ubm", "quantita", first), IsEmpty());
        EXPECT_THAT(postings_of("ltm", "quantita", first), IsEmpty());
        EXPECT_THAT(postings_of("cmm", "quantita", first), IsEmpty());
    }
    EXPECT_THAT(postings_of("ubm", "tipo_movimento", {"ddt ven", ddt, 10}), ElementsAre("scarico"));
}

TEST_F(Postings, RelinkedLocationsKeepTheirKindUnderAKindThatMovesNoStock) {
    // A return loads, so its location becomes a load; the next document's kind moves nothing, and its own stays.
    insert("tmo", {{"codice", "RESO"}, {"descrizione", "Reso"}, {"esistenza", "incrementa"}});
    for (const QString kind : {"RESO", "PREV"})
        lay("ddt", lines_of("dvr", linked_ddt({{"tmo_codice", kind}, {"tmo_codice_collegato", ""}})));
    issue("ddt");

    EXPECT_THAT(rows("select m.tmo_codice, u.tipo_movimento from ubm u join mmt m on m.progressivo ="
                     " u.doc_progressivo_origine where u.documento_origine = 'movimenti magazzino' and"
                     " u.art_codice = 'LOTTO' order by u.id"),
                ElementsAre("RESO|carico", "PREV|scarico"));
}

TEST_F(Postings, ADocumentWhoseJobOrderWouldBeAskedForIsLeftOut) {
    const int without = linked_ddt({});
    const int with = linked_ddt();
    lay("ddt", lines_of("dvr", without));
    lay("ddt", lines_of("dvr", with));
    user.expect_message("il documento ddt 40  del 10/03/2025\r\nl'articolo LOTTO va su una commessa (causale ENTR),"
                        " ma il documento non ne indica commessa e sottocommessa\r\n"
                        "e verrà escluso dall'aggiornamento degli archivi");
    issue("ddt");

    EXPECT_THAT(rows("select situazione from dvt order by numero_documento"), ElementsAre("inserito", "evaso"));
    EXPECT_EQ(movement(without, "VEN"), 0);
    EXPECT_THAT(postings_of("ubm", "tipo_movimento", {"ddt ven", without, 10}), ElementsAre("scarico"));
    EXPECT_NE(movement(with, "ENTR"), 0);
    EXPECT_EQ(count("ccf"), 1);
}

TEST_F(Postings, AJobOrderWithoutOrdersForTheArticleIsToldOnceTheDocumentIsCommitted) {
    set_company("controllo_commesse_ordini", "si");
    const int ddt = linked_ddt();
    lay("ddt", lines_of("dvr", ddt));
    for (const QString article : {"LOTTO", "VITE"})
        user.expect_message("l'articolo [" + article + "] non è previsto negli ordini collegati alla commessa [C1]");
    issue("ddt");
    hands::settle();

    EXPECT_EQ(value("select situazione from dvt where progressivo = :p", ddt), "evaso");
    EXPECT_EQ(count("cmm"), 2);
}

TEST_F(Postings, AKitUnloadsItsComponentsAndTakesTheirLotsFromStock) {
    // VENK unloads the components of a kit from SEDE by SCOM; the linked entry takes only kits.
    insert("tmo", {{"codice", "SCOM"}, {"descrizione", "Scarico componenti"}, {"esistenza", "decrementa"}});
    insert("tmo", {{"codice", "VENK"},
                   {"descrizione", "Vendita kit"},
                   {"esistenza", "decrementa"},
                   {"tmo_codice_dsb", "SCOM"},
                   {"tma_codice_dsb", "SEDE"}});
    add_article(ARC.arcdit, "KIT");
    insert("dsb", "art_codice_padre, art_codice_figlio, quantita, sequenza, data_fine",
           {{"KIT", "LOTTO", 2, 1, Variant()},
            {"KIT", "VITE", 3, 2, Variant()},
            {"KIT", "SCATOLA", 1, 3, Date(2025, 1, 1)}});
    const auto kit_ddt = [this](double kits) {
        const int ddt = document("DDTV", "ALFA", 50 + count("dvt"), {{"KIT", kits, 10}, {"VITE", 1, 1}},
                                 {{"tmo_codice", "VENK"},
                                  {"tmo_codice_collegato", "ENTR"},
                                  {"tma_codice_collegato", "DEP"},
                                  {"cms_codice", "C1"},
                                  {"tipologia", "T1"}});
        lay("ddt", lines_of("dvr", ddt));
        return ddt;
    };
    const int fits = kit_ddt(2);
    // Six kits need 12 of the 10 that the lot holds: the user would have to choose, so the document waits.
    const int short_of_lots = kit_ddt(6);
    user.expect_message("i lotti dell'articolo LOTTO non coprono la quantità nel magazzino SEDE");
    issue("ddt");

    EXPECT_THAT(rows("select art_codice from mmr where progressivo = :p", movement(fits, "ENTR")), ElementsAre("KIT"));
    const int components = movement(fits, "SCOM");
    EXPECT_THAT(
        rows("select riga, art_codice, tma_codice, quantita from mmr where progressivo = :p order by riga", components),
        ElementsAre("1|LOTTO|SEDE|4", "2|VITE|SEDE|6"));
    EXPECT_THAT(postings_of("ltm", "lotto, quantita, esistenza", {"movimenti magazzino", components, 1}),
                ElementsAre("L1|4|decrementa"));
    EXPECT_EQ(value("select situazione from dvt where progressivo = :p", short_of_lots), "inserito");
    EXPECT_EQ(movement(short_of_lots, "VENK"), 0);
}

TEST_F(Postings, TheNumberGivenAtPrintReachesThePostingsOfTheRows) {
    struct example {
        const char* kind;
        const char* tdo_codice;
        const char* rma_origin;
        int rma_number;
    };
    for (const example& e : {example{"fattura immediata", "FAIV", "fattura a cliente", 12},
                             example{"preventivo", "PREV", "fattura a cliente", 0}}) {
        SCOPED_TRACE(e.kind);
        const QString origin = QString(e.kind) + " ven";
        const int progressivo = document(e.tdo_codice, "ALFA", 0, {{"LOTTO", 1, 10}});
        scrivi_movimento_lotto({origin, progressivo, 10}, lot_data("decrementa", 1), "L1");
        crea_cmm({origin, progressivo, 10}, {.cms_codice = "C1", .tipologia = "T1", .quantita = 1});
        insert("rmt", {{"progressivo", progressivo}});
        insert("rmr", {{"progressivo", progressivo},
                       {"riga", 1},
                       {"documento_origine", e.rma_origin},
                       {"doc_progressivo_origine", progressivo},
                       {"numero_documento", 0}});

        auto& form = user.open<Issuer>(e.kind);
        form.testata =
            select("select * from " + tipo_stampa(e.kind).testata() + " where progressivo = :p", progressivo);
        form.aggiorna_numero_collegati(12);

        EXPECT_THAT(rows("select numero_documento from ltm where documento_origine = :o union all"
                         " select numero_documento from cmm where documento_origine = :o",
                         origin),
                    ElementsAre("12", "12"));
        EXPECT_EQ(value("select numero_documento from rmr where doc_progressivo_origine = :p", progressivo),
                  e.rma_number);
        execute("delete from rmr");
        execute("delete from rmt");
    }
}

} // namespace
} // namespace zt::test
