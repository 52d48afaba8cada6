#include "core/contatori.h"
#include "core/sessione.h"
#include "production/ZZVARIANTI_DSB.h"
#include "production/esplosione_distinta.h"
#include "tests/kit/company/company.h"
#include "tests/kit/users/users.h"

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The questions answered as a test tells, each one counted.
class risposte : public domande_esplosione {
public:
    std::map<QString, QString> equivalenti;
    bool non_produrre = false;
    QStringList chieste;

    QString scegli_equivalente(const QString& art_codice) override {
        chieste << "equivalente " + art_codice;
        const auto scelto = equivalenti.find(art_codice);
        return scelto == equivalenti.end() ? art_codice : scelto->second;
    }
    bool conferma_materia_prima(const QString& art_codice) override {
        chieste << "materia prima " + art_codice;
        return non_produrre;
    }
};

/// A table whose bill holds a top with a formula over the order's measures, legs, a kit of screws that is dissolved
/// into the order, and glue counted in grams but stocked in kilograms.
class Esplosione : public CompanyTest {
protected:
    Esplosione() {
        insert("tum", {{"codice", "GR"}, {"descrizione", "Grammi"}, {"decimali", 0}});
        articolo("TAVOLO");
        articolo("PAN", {{"tum_codice", "MQ"}});
        articolo("GAMBA");
        articolo("KIT", {{"tipo_articolo", "livello distinta"}});
        articolo("VITE");
        articolo("COLLA", {{"tum_codice", "KG"},
                           {"tum_codice_dsb", "GR"},
                           {"tum_coefficiente_dsb", 1000},
                           {"operazione_coefficiente_dsb", "/"}});
        linea("TAVOLO", 10, "PAN", 1, "L*H");
        linea("TAVOLO", 20, "GAMBA", 4);
        linea("TAVOLO", 30, "KIT", 2);
        linea("TAVOLO", 40, "COLLA", 150);
        linea("KIT", 10, "VITE", 8);
        // Putting the kit together is a phase of the order that uses it.
        insert("fas", {{"codice", "MONTAGGIO"}, {"descrizione", "Montaggio"}, {"tipo_operazione", "singola"}});
        insert("cla", {{"art_codice", "KIT"}, {"sequenza", "010"}, {"fas_codice", "MONTAGGIO"}, {"quantita", 1}});
    }

    static QStringList fasi(int progressivo) {
        return rows("select fas_codice, quantita from opc where progressivo = :p order by sequenza", progressivo);
    }

    static void articolo(const QString& codice, const sql::Values& colonne = {}) {
        if (!ARC.arcdit.exists("select 1 from art where codice = :codice", codice))
            add_article(ARC.arcdit, codice, colonne);
    }

    static qint64 linea(const QString& padre, int sequenza, const QString& figlio, double quantita,
                        const QString& formula = {}, const sql::Values& altre = {}) {
        articolo(padre);
        articolo(figlio);
        sql::Values colonne{{"art_codice_padre", padre}, {"sequenza", sequenza}, {"art_codice_figlio", figlio},
                            {"quantita", quantita},      {"formula", formula},   {"data_fine", data_fine_illimitata}};
        colonne.insert(colonne.end(), altre.begin(), altre.end());
        return insert("dsb", colonne);
    }

    /// A saved order, as the form hands it to the explosion; `padre` is the order it was opened for.
    richiesta_esplosione ordine(const QString& art_codice, double quantita, const QString& tipo,
                                const QString& formula = {}, int padre = 0) {
        const int progressivo = static_cast<int>(count("opt")) + 1;
        insert("opt", {{"progressivo", progressivo},
                       {"art_codice", art_codice},
                       {"quantita", quantita},
                       {"data_documento", today()},
                       {"tipo_esplosione", tipo},
                       {"formula", formula},
                       {"tma_codice_materie_prime", "SEDE"},
                       {"documento_origine", padre == 0 ? "" : "ordine produzione"},
                       {"doc_progressivo_origine", padre}});
        return {.progressivo = progressivo,
                .art_codice = art_codice,
                .quantita = quantita,
                .data_documento = today(),
                .tipo_esplosione = tipo,
                .formula = formula,
                .tma_codice_materie_prime = "SEDE",
                .creazione_automatica = true,
                .domande = &domande};
    }

    /// Row, article, quantity, formula, sequence and semi-finished flag.
    static QStringList righe(int progressivo) {
        return rows("select riga, art_codice, quantita, formula, sequenza_dsb, semilavorato from opr"
                    " where progressivo = :p order by riga",
                    progressivo);
    }

    risposte domande;
};

TEST_F(Esplosione, FirstLevelScalesByTheFormulaDissolvesTheKitAndConvertsTheBillUnit) {
    const auto richiesta = ordine("TAVOLO", 12, "solo primo livello", "L=1,2;H=0,8;");
    const esito_esplosione esito = esplodi_distinta(ARC.arcdit, richiesta);
    EXPECT_EQ(esito.righe, 4);
    EXPECT_THAT(righe(richiesta.progressivo), ElementsAre("1|VITE|192||0|no", "2|PAN|11,52|1 * L*H|10|no",
                                                          "3|GAMBA|48||20|no", "4|COLLA|1,8||40|no"));
    EXPECT_THAT(fasi(richiesta.progressivo), ElementsAre("MONTAGGIO|24"));
    EXPECT_TRUE(esito.sottordini.empty());
}

TEST_F(Esplosione, EachKindGoesAsDeepAsItSaysAndFlagsItsSemiFinishedRows) {
    // The top is made of a panel and edging; a second line of the edging stays its own row but under all levels.
    linea("PAN", 10, "LEGNO", 0.5);
    linea("PAN", 20, "BORDO", 3);
    linea("TAVOLO", 50, "BORDO", 1);
    struct caso {
        QString tipo;
        std::vector<const char*> righe;
        int sottordini;
    };
    const caso casi[] = {
        {"solo primo livello",
         {"1|VITE|32|0|no", "2|PAN|2|10|si", "3|GAMBA|8|20|no", "4|COLLA|0,3|40|no", "5|BORDO|2|50|no"},
         0},
        {"generazione ordini per tutti i semilavorati",
         {"1|VITE|32|0|no", "2|PAN|2|10|si", "3|GAMBA|8|20|no", "4|COLLA|0,3|40|no", "5|BORDO|2|50|no"},
         1},
        {"tutti i livelli fino alle materie prime",
         {"1|BORDO|8|0|no", "2|COLLA|0,3|0|no", "3|GAMBA|8|0|no", "4|LEGNO|1|0|no", "5|VITE|32|0|no"},
         0},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.tipo.toStdString());
        const auto richiesta = ordine("TAVOLO", 2, c.tipo);
        const auto esito = esplodi_distinta(ARC.arcdit, richiesta);
        EXPECT_EQ(rows("select riga, art_codice, quantita, sequenza_dsb, semilavorato from opr where progressivo = :p"
                       " order by riga",
                       richiesta.progressivo),
                  QStringList(c.righe.begin(), c.righe.end()));
        // Under all levels too the kit's cycle is added once, though the passes go over the list again.
        EXPECT_THAT(fasi(richiesta.progressivo), ElementsAre("MONTAGGIO|4"));
        ASSERT_EQ(esito.sottordini.size(), c.sottordini);
        if (c.sottordini > 0) {
            EXPECT_EQ(esito.sottordini[0].riga, 2);
            EXPECT_EQ(esito.sottordini[0].art_codice, "PAN");
            EXPECT_EQ(esito.sottordini[0].quantita, 2);
        }
    }
}

TEST_F(Esplosione, ARawMaterialIsProducedOnlyWhenTheUserSaysSo) {
    linea("PAN", 10, "LEGNO", 0.5);
    execute("update art set materia_prima = 'si' where codice = 'PAN'");
    for (const bool non_produrre : {true, false}) {
        domande.non_produrre = non_produrre;
        const auto richiesta = ordine("TAVOLO", 1, "generazione ordini per tutti i semilavorati");
        const auto esito = esplodi_distinta(ARC.arcdit, richiesta);
        EXPECT_EQ(
            value("select semilavorato from opr where progressivo = :p and art_codice = 'PAN'", richiesta.progressivo),
            non_produrre ? "no" : "si");
        EXPECT_EQ(esito.sottordini.size(), non_produrre ? 0U : 1U);
    }
    EXPECT_THAT(domande.chieste, ElementsAre("materia prima PAN", "materia prima PAN"));

    const auto primo_livello = ordine("TAVOLO", 1, "solo primo livello");
    esplodi_distinta(ARC.arcdit, primo_livello);
    EXPECT_EQ(
        value("select semilavorato from opr where progressivo = :p and art_codice = 'PAN'", primo_livello.progressivo),
        "no");
    EXPECT_EQ(domande.chieste.size(), 2);
}

TEST_F(Esplosione, ABillThatContainsItsOwnArticleIsRefusedNamingItWithNothingWritten) {
    struct caso {
        const char* come;
        std::vector<std::tuple<const char*, const char*>> linee;
        QString tipo;
        /// The article of the order that the explosion's order was opened for.
        QString padre;
        QString articolo;
    };
    const caso casi[] = {
        {"directly", {{"TAVOLO", "TAVOLO"}}, "solo primo livello", {}, "TAVOLO"},
        {"through levels", {{"PAN", "LEGNO"}, {"LEGNO", "PAN"}}, "tutti i livelli fino alle materie prime", {}, "PAN"},
        {"through a kit", {{"KIT", "TAVOLO"}}, "solo primo livello", {}, "TAVOLO"},
        {"through a semi-finished part",
         {{"PAN", "TAVOLO"}},
         "generazione ordini per tutti i semilavorati",
         {},
         "TAVOLO"},
        {"through the order it was opened for",
         {{"PAN", "TAVOLO"}},
         "generazione ordini per tutti i semilavorati",
         "TAVOLO",
         "TAVOLO"},
        {"by the order it was opened for, under all levels",
         {{"PAN", "TAVOLO"}},
         "tutti i livelli fino alle materie prime",
         "TAVOLO",
         "TAVOLO"},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.come);
        std::vector<qint64> aggiunte;
        for (const auto& [padre, figlio] : c.linee)
            aggiunte.push_back(linea(padre, 90, figlio, 1));
        // An order opened for a row of another explodes the article of that row.
        const int padre = c.padre.isEmpty() ? 0 : ordine(c.padre, 1, "nessuno").progressivo;
        const auto richiesta = ordine(c.padre.isEmpty() ? "TAVOLO" : "PAN", 1, c.tipo, {}, padre);
        try {
            esplodi_distinta(ARC.arcdit, richiesta);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.message(),
                      "la distinta base dell'articolo [" + c.articolo + "] contiene l'articolo stesso");
        }
        EXPECT_EQ(count("opr"), 0);
        EXPECT_EQ(count("opc"), 0);
        for (const qint64 id : aggiunte)
            execute("delete from dsb where id = :id", id);
    }

    // An equivalent whose bill holds the component it replaces would be chosen for it again at every level.
    insert("equ", {{"art_codice", "GAMBA"}, {"art_codice_equivalente", "GAMBA_TORNITA"}});
    linea("GAMBA_TORNITA", 10, "GAMBA", 1);
    domande.equivalenti = {{"GAMBA", "GAMBA_TORNITA"}};
    auto richiesta = ordine("TAVOLO", 1, "tutti i livelli fino alle materie prime");
    richiesta.impostazioni.utilizzo_equivalenti = true;
    try {
        esplodi_distinta(ARC.arcdit, richiesta);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "la distinta base dell'articolo [GAMBA] contiene l'articolo stesso");
    }
    EXPECT_EQ(count("opr"), 0);
}

TEST_F(Esplosione, TheStockTakenByEarlierRowsIsLeftToTheNextAndNeverGoesBelowNothing) {
    linea("TAVOLO", 50, "GAMBA", 1);
    linea("TAVOLO", 60, "VITE", 1);
    // Of the legs 10 are free, and of the screws more are prepared than there are.
    insert("mag", {{"art_codice", "GAMBA"}, {"tma_codice", "SEDE"}, {"esistenza", 12}, {"approntato", 2}});
    insert("mag", {{"art_codice", "VITE"}, {"tma_codice", "SEDE"}, {"esistenza", 5}, {"approntato", 8}});
    auto richiesta = ordine("TAVOLO", 2, "solo primo livello");
    richiesta.impostazioni.assegnazione_produzione = true;
    esplodi_distinta(ARC.arcdit, richiesta);
    EXPECT_THAT(rows("select art_codice, quantita, quantita_approntata from opr where progressivo = :p"
                     " and art_codice in ('GAMBA', 'VITE') order by riga",
                     richiesta.progressivo),
                ElementsAre("VITE|32|0", "GAMBA|8|8", "GAMBA|2|2", "VITE|2|0"));

    const auto seconda = ordine("TAVOLO", 1, "solo primo livello");
    auto dopo = seconda;
    dopo.impostazioni.assegnazione_produzione = true;
    esplodi_distinta(ARC.arcdit, dopo);
    EXPECT_EQ(value("select sum(quantita_approntata) from opr where progressivo = :p and art_codice = 'GAMBA'",
                    seconda.progressivo),
              0);
}

TEST_F(Esplosione, ARowThatCannotBeWrittenStopsTheExplosionBeforeAnyRow) {
    struct caso {
        const char* come;
        QString formula_linea;
        QString formula_ordine;
        QString messaggio;
    };
    const caso casi[] = {
        {"a formula longer than the row holds", QString("L*").repeated(126) + "L", "L=1;",
         "la formula della riga 2, articolo [PAN]"},
        {"a formula that cannot be evaluated", "L*", "L=1;",
         "la formula L* del componente [PAN] non si può calcolare: "},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.come);
        execute("update dsb set formula = :f where art_codice_figlio = 'PAN'", c.formula_linea);
        const auto richiesta = ordine("TAVOLO", 1, "solo primo livello", c.formula_ordine);
        try {
            esplodi_distinta(ARC.arcdit, richiesta);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_THAT(error.message().toStdString(), HasSubstr(c.messaggio.toStdString()));
        }
        EXPECT_EQ(count("opr"), 0);
    }
}

TEST_F(Esplosione, AZeroCoefficientConvertsNothing) {
    execute("update art set tum_coefficiente_dsb = 0 where codice = 'COLLA'");
    const auto richiesta = ordine("TAVOLO", 2, "solo primo livello");
    esplodi_distinta(ARC.arcdit, richiesta);
    EXPECT_EQ(value("select quantita from opr where progressivo = :p and art_codice = 'COLLA'", richiesta.progressivo),
              300);
    EXPECT_EQ(quantita_riga_ordine(300, "GR", 1000, "*", 3), 300000);
    EXPECT_EQ(quantita_riga_ordine(1, "GR", 3, "/", 3), 0.333);
    EXPECT_EQ(quantita_riga_ordine(1.23456, "", 3, "/", 0), 1.23456);
}

TEST_F(Esplosione, AVariantReplacesItsLineAndAnEquivalentTheComponentChosen) {
    const qint64 gambe = value("select id from dsb where art_codice_figlio = 'GAMBA'").integer();
    insert("tvr", {{"codice", "ALTO"}, {"descrizione", "Tavolo alto"}});
    articolo("GAMBA_ALTA");
    articolo("PIEDINO");
    insert(
        "dsbv",
        {{"id_dsb", gambe}, {"tvr_codice", "ALTO"}, {"art_codice", "GAMBA_ALTA"}, {"quantita", 4}, {"sequenza", "01"}});
    insert(
        "dsbv",
        {{"id_dsb", gambe}, {"tvr_codice", "ALTO"}, {"art_codice", "PIEDINO"}, {"quantita", 0.5}, {"sequenza", "02"}});
    QStringList codici, descrizioni, quantita;
    EXPECT_FALSE(componenti_variante(ARC.arcdit, "", "TAVOLO", "GAMBA", 20, codici, descrizioni, quantita));
    EXPECT_TRUE(componenti_variante(ARC.arcdit, "ALTO", "TAVOLO", "GAMBA", 20, codici, descrizioni, quantita));
    EXPECT_THAT(codici, ElementsAre("GAMBA_ALTA", "PIEDINO"));
    EXPECT_THAT(descrizioni, ElementsAre("GAMBA_ALTA  ****VARIANTE ALTO****", "PIEDINO  ****VARIANTE ALTO****"));
    EXPECT_THAT(quantita, ElementsAre("4", "0,5"));

    insert("equ", {{"art_codice", "PAN"}, {"art_codice_equivalente", "PAN_NOCE"}});
    articolo("PAN_NOCE");
    domande.equivalenti = {{"PAN", "PAN_NOCE"}};
    auto richiesta = ordine("TAVOLO", 2, "solo primo livello");
    richiesta.tvr_codice = "ALTO";
    richiesta.impostazioni.utilizzo_equivalenti = true;
    esplodi_distinta(ARC.arcdit, richiesta);
    EXPECT_THAT(rows("select art_codice, quantita, sequenza_dsb from opr where progressivo = :p order by riga",
                     richiesta.progressivo),
                ElementsAre("VITE|32|0", "PAN_NOCE|2|10", "GAMBA_ALTA|8|20", "PIEDINO|1|20", "COLLA|0,3|40"));
    EXPECT_THAT(domande.chieste, ElementsAre("equivalente PAN"));

    // A second line equal to the replaced one is replaced too, and nothing of the plain legs is left.
    linea("TAVOLO", 20, "GAMBA", 2);
    auto doppia = ordine("TAVOLO", 1, "solo primo livello");
    doppia.tvr_codice = "ALTO";
    esplodi_distinta(ARC.arcdit, doppia);
    EXPECT_THAT(rows("select art_codice, quantita from opr where progressivo = :p and sequenza_dsb = 20 order by riga",
                     doppia.progressivo),
                ElementsAre("GAMBA_ALTA|8", "PIEDINO|1"));
}

TEST_F(Esplosione, ASubcontractedOrderGetsOnlyItsFiscalArticles) {
    execute("update art set tipo_articolo = 'descrittivo' where codice = 'GAMBA'");
    auto richiesta = ordine("TAVOLO", 1, "solo primo livello");
    richiesta.frn_codice = "S";
    esplodi_distinta(ARC.arcdit, richiesta);
    EXPECT_THAT(rows("select art_codice from opr where progressivo = :p order by riga", richiesta.progressivo),
                ElementsAre("VITE", "PAN", "COLLA"));
}

TEST_F(Esplosione, AComponentWithoutALinePriceCostsWhatItsValuationSaysUnlessTheOrderIsSubcontracted) {
    // Production is valued at standard cost; the kit's screws and the legs have one, the top's line has a price.
    set_company("tla_codice_costo_standard", "STD");
    set_company("costo_produzione", "costo standard");
    set_company("valorizzazione_gestionale", "costo standard");
    for (const auto& [articolo, prezzo] : {std::pair{"VITE", 0.2}, {"GAMBA", 7.0}, {"PAN", 9.0}})
        insert("lsa", {{"art_codice", articolo},
                       {"tla_codice", "STD"},
                       {"data_inizio", Date(2000, 1, 1)},
                       {"data_fine", data_fine_illimitata},
                       {"prezzo", prezzo}});
    execute("update dsb set prezzo = 3 where art_codice_figlio = 'PAN'");
    const auto costi = [](int progressivo) {
        return rows("select art_codice, costo_unitario from opr where progressivo = :p order by riga", progressivo);
    };

    auto richiesta = ordine("TAVOLO", 2, "solo primo livello");
    richiesta.impostazioni.assegna_costo_gesordp = true;
    esplodi_distinta(ARC.arcdit, richiesta);
    EXPECT_THAT(costi(richiesta.progressivo), ElementsAre("VITE|0,2", "PAN|3", "GAMBA|7", "COLLA|0"));

    auto subfornito = ordine("TAVOLO", 2, "solo primo livello");
    subfornito.impostazioni.assegna_costo_gesordp = true;
    subfornito.frn_codice = "S";
    esplodi_distinta(ARC.arcdit, subfornito);
    EXPECT_THAT(costi(subfornito.progressivo), ElementsAre("VITE|0", "PAN|3", "GAMBA|0", "COLLA|0"));
}

class EsplosioneUtenti : public CompanyTest {};

TEST_F(EsplosioneUtenti, TwoUsersNeverTakeTheSameStock) {
    add_article(ARC.arcdit, "TAVOLO");
    add_article(ARC.arcdit, "GAMBA");
    insert("dsb", {{"art_codice_padre", "TAVOLO"},
                   {"sequenza", 10},
                   {"art_codice_figlio", "GAMBA"},
                   {"quantita", 4},
                   {"data_fine", data_fine_illimitata}});
    // Ten legs loaded, through the triggers as the movement form would.
    const int carico = setta_valore_generatore(ARC.arcdit, "MMT_PROGRESSIVO");
    insert("mmt", {{"progressivo", carico},
                   {"tmo_codice", "ACQ"},
                   {"tma_codice", "SEDE"},
                   {"data_registrazione", today()},
                   {"ese_codice", sessione.esercizio_corrente},
                   {"tva_codice", "EURO"},
                   {"cambio", 1}});
    insert("mmr", {{"progressivo", carico},
                   {"riga", 1},
                   {"art_codice", "GAMBA"},
                   {"tma_codice", "SEDE"},
                   {"quantita", 10},
                   {"quantita_entrate", 10},
                   {"tipo_movimento", "normale"}});
    constexpr int units = 3;
    Crowd crowd(*this, 2, {.units = units, .articles = {"TAVOLO"}, .kinds = {"explosion"}});
    const WorkLog log = crowd.finish();

    EXPECT_EQ(std::ssize(log.written), 2 * units);
    sql::Connection company(settings());
    EXPECT_EQ(faults_after_work(company, log), "");
    // Six orders want 24 legs of the 10 there are: the first rows take them all, and nobody more.
    EXPECT_THAT(texts(company.select("select count(*), sum(quantita_approntata), min(quantita_approntata) from opr")),
                ElementsAre("6|10|0"));
    EXPECT_EQ(company.value("select approntato from mag where art_codice = 'GAMBA'"), 10);
}

} // namespace
} // namespace zt::test
