#include "core/messaggi.h"
#include "documents/postings/ZZLIBRERIE.h"
#include "forms/details/GGCARCEM.h"
#include "forms/details/GGCARCMM.h"
#include "forms/details/GGCARLTM.h"
#include "forms/details/GGCARLTM99.h"
#include "forms/details/GGCARUBM.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"
#include "warehouse/writer/ZZMOVMAG.h"

namespace zt {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

origine_riga row(int riga) {
    return {"ddt acq", 7, riga};
}

class Postings : public test::CompanyTest {
protected:
    Postings() {
        test::add_article(ARC.arcdit, "A", {{"lotti", "si"}, {"scarico_lotti_automatico", "data scadenza"}});
        insert("cms", {{"codice", "C1"}});
        insert("cmt", {{"cms_codice", "C1"}, {"tipologia", "T1"}});
    }

    /// That form will open; it is looked at and closed, whatever it has to say about that.
    template <class Form>
    void expect(std::function<void(Form&)> look = [](Form&) {}) {
        user.expect_form<Form>([this, look](Form& form) {
            look(form);
            user.allow_messages().close_window();
        });
    }

    static dati_lotti lots(const QString& esistenza, double quantita) {
        return {.art_codice = "A",
                .tma_codice = "SEDE",
                .esistenza = esistenza,
                .data_registrazione = today(),
                .quantita = quantita};
    }

    /// A lot that expires in so many days.
    static void stock(const QString& lotto, double quantita, int days) {
        insert("lot", {{"art_codice", "A"}, {"lotto", lotto}, {"data_scadenza", today() + days}});
        crea_movimenti_lotti({"movimenti magazzino", 900, days}, lots("incrementa", quantita), {.lotto = lotto});
    }

    static QStringList lots_of(const origine_riga& origine) {
        return rows("select lotto, quantita from ltm where " + condizione_origine("ltm") + " order by id",
                    origine.colonne());
    }

    test::User user;
};

class Analytics : public Postings {
protected:
    Analytics() {
        insert("cen", "codice", {{"CA"}, {"CB"}});
        insert("tvc", "codice", {{"ART"}, {"CON"}, {"MIA"}});
        insert("cgc", "gen_codice, cen_codice, tvc_codice, percentuale",
               {{"110001", "CA", "CON", 33.333}, {"110001", "CB", "", 66.667}});
        insert("cac", "art_codice, cen_codice, percentuale", {{"A", "CA", 60}, {"A", "CB", 40}});
        execute("update art set tvc_codice = 'ART'");
        execute("update gen set analitica_automatica = 'si' where codice = '110001'");
    }

    static QStringList post(const QString& conto, const QString& articolo, const opzioni_analitica& opzioni) {
        execute("delete from cem");
        scrivi_analitica(row(1),
                         {.data_registrazione = today(),
                          .gen_codice = conto,
                          .art_codice = articolo,
                          .descrizione = QString(60, 'x'),
                          .importo_dare = 100},
                         opzioni);
        return rows("select cen_codice, tvc_codice, importo_dare, importo_dare_euro from cem order by progressivo");
    }
};

TEST_F(Analytics, SplitsByArticleThenByAccountUnlessACentreIsGiven) {
    EXPECT_THAT(post("110001", "A", {.tvc_codice = "MIA"}), ElementsAre("CA|ART|60|60", "CB|ART|40|40"));
    EXPECT_THAT(post("110001", "", {.tvc_codice = "MIA"}), ElementsAre("CA|CON|33,333|33,333", "CB|MIA|66,667|66,667"));
    EXPECT_THAT(post("110001", "A", {.cen_codice = "CB"}), ElementsAre("CB|ART|100|100"));
    EXPECT_THAT(post("120001", "A", {.cen_codice = "CB", .tvc_codice = "MIA"}), ElementsAre("CB|MIA|100|100"));
    EXPECT_THAT(post("120001", "A", {.cen_codice = "CB", .ripartizione_fissa = true}), ElementsAre("CB|ART|100|100"));
    EXPECT_THAT(post("120001", "A", {.cen_codice = "CB", .solo_automatica = true}), IsEmpty());
    EXPECT_THROW(post("120001", "A", {.ripartizione_fissa = true}), Error);
}

TEST_F(Analytics, TheUserIsAskedForWhatIsMissing) {
    user.expect_message("non è stato acquistito il sottoconto contabile").expect_message("GESCEM");
    EXPECT_THAT(post("", "", {.cen_codice = "CA"}), ElementsAre("CA||100|100"));

    expect<TCARCEM>([](TCARCEM& form) { EXPECT_EQ(form.dati.importo_dare_valuta, 100); });
    EXPECT_THAT(post("120001", "", {}), IsEmpty());
}

TEST_F(Postings, AJobOrderMovementIsSignedCheckedAndNeverBlank) {
    set_company("controllo_commesse_ordini", "si");
    dati_commesse dati{.data_registrazione = today(),
                       .art_codice = "A",
                       .descrizione = QString(50, 'x'),
                       .costo_ricavo = "costo",
                       .cms_codice = "C1",
                       .tipologia = "T1",
                       .quantita = 2,
                       .importo = 100};
    user.expect_message("l'articolo [A] non è previsto negli ordini collegati alla commessa [C1]");
    crea_cmm(row(1), dati, {.doc_riga_dettaglio_origine = 3, .segno = -1});

    dati.tipologia.clear();
    expect<TCARCMM>([](TCARCMM& form) { EXPECT_EQ(form.dati.importo, -100); });
    crea_cmm(row(2), dati, {.segno = -1});
    EXPECT_THAT(rows("select importo, quantita, length(descrizione), doc_riga_dettaglio_origine from cmm"),
                ElementsAre("-100|-2|40|3"));
}

TEST_F(Postings, LotsAreTakenByExpiryAndReservationsCount) {
    stock("L1", 10, 30);
    stock("L2", 0.1, 10);
    stock("L3", 0.2, 20);
    stock("L4", 5, 40);

    crea_movimenti_lotti(row(1), lots("approntato", 0.1 + 0.2));
    EXPECT_THAT(lots_of(row(1)), ElementsAre("L2|0,1", "L3|0,2"));
    crea_movimenti_lotti(row(2), lots("approntato", 12));
    EXPECT_THAT(lots_of(row(2)), ElementsAre("L1|10", "L4|2"));
    crea_movimenti_lotti(row(3), lots("ignora", 1));
    EXPECT_THAT(lots_of(row(3)), IsEmpty());

    execute("update art set scarico_lotti_automatico = 'data creazione'");
    execute("update lot set data_ora_creazione = '2020-01-01' where lotto = 'L4'");
    crea_movimenti_lotti(row(4), lots("decrementa", 20), {.accetta_parziale = true});
    EXPECT_EQ(lots_of(row(4)).value(0), "L4|5");
    EXPECT_EQ(value("select sum(esistenza) from ltp"), 0);
}

TEST_F(Postings, LotsTakenOutsideATransactionAreNotTakenByAnotherUserMeanwhile) {
    stock("L1", 5, 10);
    // Another user unloads the lot just as the row's lots are being written, with no transaction open.
    TMyConnection_zt other(settings());
    other.set_session("innodb_lock_wait_timeout", 1);
    bool waited = false;
    const auto meanwhile = ARC.arcdit.sending.subscribe([&](const QString& statement) {
        if (!statement.startsWith("insert into `ltm`") || std::exchange(waited, true))
            return;
        try {
            other.insert("ltm", {{"progressivo", 900},
                                 {"art_codice", "A"},
                                 {"lotto", "L1"},
                                 {"tma_codice", "SEDE"},
                                 {"esistenza", "decrementa"},
                                 {"quantita", 5}});
            waited = false;
        } catch (const sql::ServerError& error) {
            EXPECT_EQ(error.number(), sql::ServerError::lock_timeout);
        }
    });
    crea_movimenti_lotti(row(1), lots("decrementa", 5));
    EXPECT_TRUE(waited);
    EXPECT_THAT(lots_of(row(1)), ElementsAre("L1|5"));
    EXPECT_EQ(value("select esistenza from ltp"), 0);
}

TEST_F(Postings, LotsThatAreNotSettledOpenAForm) {
    stock("L1", 4, 10);
    // The serial numbers come first, unless the company enters its lots by quantity, as the demo company does.
    set_company("gestione_manuale_matricole", "no");
    user.expect_message("la riga del documento è senza lotti", ui::Answer::no);
    user.expect_form<TCARLTM99>([&](TCARLTM99&) { user.allow_messages().click("v_manuale"); });
    expect<TCARLTM>();
    crea_movimenti_lotti(row(1), lots("decrementa", 1), {.chiedi_conferma = true});
    EXPECT_THAT(lots_of(row(1)), IsEmpty());

    // The second time the row has lots already, and gets no more.
    execute("update art set conferma_lotto_automatico = 'si'");
    for (int time = 0; time < 2; ++time) {
        expect<TCARLTM>();
        crea_movimenti_lotti(row(2), lots("decrementa", 1));
        EXPECT_THAT(lots_of(row(2)), ElementsAre("L1|1"));
    }

    execute("update art set conferma_lotto_automatico = 'no'");
    expect<TCARLTM>([](TCARLTM& form) { EXPECT_EQ(form.dati.quantita, 10); });
    crea_movimenti_lotti(row(3), lots("decrementa", 10));
    EXPECT_THAT(lots_of(row(3)), ElementsAre("L1|3"));
}

TEST_F(Postings, InTheCallersTransactionTheLotsAreCreatedAndTheUserToldAfterItsEnd) {
    stock("L1", 4, 10);
    {
        sql::Transaction callers(ARC.arcdit);
        crea_movimenti_lotti(row(1), lots("decrementa", 3), {.chiedi_conferma = true});
        EXPECT_THAT(lots_of(row(1)), ElementsAre("L1|3"));
        user.expect_message("la riga del documento è senza lotti\r\ni lotti sono stati creati automaticamente");
        callers.commit();
    }
    user.wait_until([&] { return !user.messages().empty(); });
    EXPECT_THAT(lots_of(row(1)), ElementsAre("L1|3"));
}

TEST_F(Postings, ALocationIsWrittenOnceWhenThereIsNoChoice) {
    insert("tub", "codice, ubicazione_unica", {{"U1", "si"}, {"U2", "no"}});
    execute("update tma set tub_codice = 'U2' where codice = 'DEP'");
    const auto post = [](int riga, const char* deposito, double quantita) {
        crea_ubicazioni(row(riga), {"ACQ", "A", "U1", today(), "carico", quantita}, {deposito});
        return rows("select doc_riga_origine, tub_codice, quantita from ubm order by id");
    };
    EXPECT_THAT(post(1, "SEDE", 5), IsEmpty());

    set_company("ubicazione_multipla", "si");
    post(1, "SEDE", 5);
    EXPECT_THAT(post(2, "DEP", 3), ElementsAre("1|U1|5", "2|U2|3"));
    expect<TCARUBM>();
    EXPECT_THAT(post(1, "SEDE", 5), ElementsAre("1|U1|5", "2|U2|3"));
    EXPECT_THAT(post(1, "SEDE", 0), ElementsAre("2|U2|3"));
}

TEST_F(Postings, AccrualsAreSplitAtADate) {
    work_in_year(2023);
    set_company("gen_codice_risconti_attivi", "120001");
    execute("update gen set gen_codice_ratei_attivi = '210001' where codice = '110001'");
    insert("rtr",
           "progressivo, gen_codice, data_registrazione, data_inizio, data_fine, importo_dare_euro, "
           "importo_avere_euro",
           {{1, "110001", Date(2022, 10, 1), Date(2022, 10, 1), Date(2023, 9, 30), 1200, 0},
            {2, "110001", Date(2023, 12, 1), Date(2024, 1, 1), Date(2024, 6, 30), 500, 0},
            {3, "110001", Date(2024, 1, 31), Date(2023, 12, 1), Date(2024, 1, 31), 0, 62},
            {4, "110001", Date(2021, 1, 1), Date(2021, 1, 1), Date(2021, 6, 30), 9, 0}});
    const auto split = [](int progressivo) {
        TMyQuery_zt query(ARC.arcdit);
        apri_ratei_risconti(query, progressivo, Date(2023, 12, 31));
        QStringList lines;
        for (const auto& r : query)
            lines += Variant(Variant::List{r["tipo"], r["gen_codice_rtr"], r["giorni"], r["importo_dare"],
                                           r["importo_dare_precedente"], r["importo_avere"]})
                         .text();
        return lines;
    };
    EXPECT_EQ(split(0).size(), 3);
    EXPECT_THAT(split(1), ElementsAre("risconti passivi;120001;273;897,53;302,47;0"));
    EXPECT_THAT(split(2), ElementsAre("risconti passivi;120001;0;0;0;0"));
    EXPECT_THAT(split(3), ElementsAre("ratei attivi;210001;31;0;0;31"));
}

TEST_F(Postings, ThePhaseSequenceFollowsTheHighest) {
    const std::pair<QStringList, const char*> cases[] = {{{}, "1"},        {{"10", "20"}, "21"}, {{"A5"}, "A6"},
                                                         {{"F09"}, "F10"}, {{"B"}, "C"},         {{"Z"}, "a"},
                                                         {{"z"}, "{"},     {{"9", "10"}, ":"}};
    execute("set foreign_key_checks = 0");
    for (int order = 0; const auto& [phases, next] : cases) {
        ++order;
        for (const QString& phase : phases)
            insert("opc", {{"progressivo", order}, {"sequenza", phase}, {"fas_codice", "F"}});
        EXPECT_EQ(prossima_sequenza_fase(order), next);
    }
}

class Movements : public Postings {
protected:
    Movements() {
        movmag.data_registrazione = today();
        movmag.ese_codice = sessione.esercizio_corrente;
        movmag.tva_codice = "EURO";
        movmag.cambio = 1;
        movmag.tma_codice = movmag.tma_codice_mmr = "SEDE";
        movmag.tipo_movimento = "normale";
        movmag.art_codice = "A";
        movmag.quantita = 2;
    }

    int header(const QString& kind) {
        movmag.tmo_codice = kind;
        movmag.crea_mmt();
        return movmag.progressivo_mmt;
    }

    TMOVMAG movmag{ARC.arcdit};
};

TEST_F(Movements, RowsAreNumberedAndSplitByTheKindOfTheirHeader) {
    test::add_article(ARC.arcdit, "SERVIZIO", {{"tipo_articolo", "fuori magazzino"}});
    movmag.data_documento = Date(2024, 3, 5);
    movmag.esportato_negozio = "SI";
    movmag.prezzo = std::nan("");
    const int load = header("ACQ");
    for (const char* article : {"A", "SERVIZIO", "A"}) {
        movmag.art_codice = article;
        movmag.crea_mmr();
    }

    movmag.data_documento = {};
    header("VEN");
    movmag.crea_mmr();
    movmag.progressivo = load;
    movmag.riga = 7;
    movmag.crea_mmr();

    EXPECT_EQ(movmag.riga_mmr, 1);
    EXPECT_THAT(rows("select data_documento, esportato_negozio from mmt order by id"),
                ElementsAre("05/03/2024|no", "|no"));
    EXPECT_THAT(rows("select progressivo, riga, quantita_entrate, quantita_uscite from mmr order by id"),
                ElementsAre("1|1|2|0", "1|2|2|0", "2|1|0|2", "1|7|2|0"));
    EXPECT_EQ(value("select esistenza from mag where art_codice = 'A'"), 4);
}

TEST_F(Movements, TheJobOrderIsPostedAsTheKindAndTheCompanySay) {
    execute("update tmo set commesse = 'si', lotti = 'no'");
    execute("update tmo set tipo_movimento_commesse = if(codice = 'RETM', 'costo', '')");
    movmag.cms_codice = "C1";
    movmag.tipologia = "T1";
    movmag.importo = 100;
    movmag.importo_spese = 8;
    const auto move = [&](const char* kind) {
        header(kind);
        movmag.crea_mmr(true);
    };
    move("VEN");
    set_company("solo_materiale_mov_commesse", "si");
    move("RETM");
    set_company("solo_spese_mov_commesse", "si");
    move("ACQ");
    movmag.crea_mmr();
    EXPECT_THAT(rows("select costo_ricavo, quantita, importo from cmm order by id"),
                ElementsAre("ricavo|2|108", "costo|-2|-100", "costo|2|8"));
}

TEST_F(Movements, ATransferCarriesTheLotsOfItsFirstHalf) {
    stock("L1", 1.5, 10);
    stock("L2", 9, 20);
    const int unload = header("TRAS");
    movmag.crea_mmr(true);
    movmag.tma_codice = movmag.tma_codice_mmr = "DEP";
    header("TRAE");
    movmag.crea_mmr(true, unload);
    movmag.crea_mmr(true, unload);
    EXPECT_THAT(rows("select tma_codice, lot_codice, esistenza from ltp order by 1, 2"),
                ElementsAre("DEP|L1|1,5", "DEP|L2|0,5", "SEDE|L1|0", "SEDE|L2|8,5"));
}

TEST_F(Movements, InATransactionTheFormsOfThePostingsOpenAfterItsEndForTheRowsThatStayed) {
    execute("update tmo set commesse = 'si', lotti = 'si' where codice = 'VEN'");
    insert("tub", "codice, ubicazione_unica", {{"U2", "no"}});
    execute("update art set tub_codice = 'U2' where codice = 'A'");
    set_company("ubicazione_multipla", "si");
    // No job order on the header, no lot in stock and a location to choose: each posting needs the user.
    const auto write = [&](bool keep) {
        sql::Transaction transaction(ARC.arcdit);
        header("VEN");
        movmag.crea_mmr(true);
        movmag.crea_ubicazioni_riga();
        if (keep)
            transaction.commit();
    };
    const auto settle = [&] {
        bool done = false;
        dopo_transazione([&] { done = true; });
        user.wait_until([&] { return done; });
    };

    write(false);
    settle();

    expect<TCARCMM>();
    expect<TCARLTM>([](TCARLTM& form) { EXPECT_EQ(form.dati.quantita, 2); });
    user.expect_form<TCARUBM>([&](TCARUBM& form) {
        EXPECT_EQ(form.dati.quantita, 2);
        user.press("Ins Enter").enter("2").press("Ctrl+Enter Esc");
    });
    write(true);
    settle();
    EXPECT_THAT(rows("select tub_codice, tipo_movimento, quantita from ubm"), ElementsAre("U2|scarico|2"));
}

} // namespace
} // namespace zt
