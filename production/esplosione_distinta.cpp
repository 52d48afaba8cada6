#include "production/esplosione_distinta.h"

#include "core/numeri.h"
#include "production/ciclo_ordine.h"
#include "production/formula.h"

#include <map>
#include <set>

namespace zt {

bool esiste_distinta_base(sql::Connection& arcdit, const QString& articolo, const Date& data) {
    return arcdit.exists("select 1 from dsb where art_codice_padre = :articolo"
                         " and (data_inizio <= :data or data_inizio is null) and data_fine >= :data limit 1",
                         articolo, data);
}

namespace {

const QString solo_primo_livello = QStringLiteral("solo primo livello");
const QString tutti_i_livelli = QStringLiteral("tutti i livelli fino alle materie prime");
const QString tutti_i_semilavorati = QStringLiteral("generazione ordini per tutti i semilavorati");

/// The width of `opr.formula`.
constexpr qsizetype lunghezza_formula = 256;
/// Rows a statement inserts at most.
constexpr int righe_per_inserimento = 500;

struct componente {
    QString art_codice;
    double quantita = 0;
    /// The quantity as the bill line or the variant holds it, for the row's formula text.
    QString testo_quantita;
};

struct linea_distinta {
    QString art_codice_figlio;
    int sequenza = 0;
    double quantita = 0;
    QString formula;
    double prezzo = 0;
    QString descrizione;
    QString tma_codice;
    /// The child is a "livello distinta" article, dissolved into its own components.
    bool livello = false;
    /// What the order's variant puts in place of the child; empty when it replaces nothing.
    std::vector<componente> variante;
};

/// The bills of materials valid at the order's date, read level by level with one statement for each, with the
/// variant's components of their lines.
class distinte {
public:
    distinte(sql::Connection& arcdit, Date data, QString tvr_codice, bool ogni_livello)
        : arcdit(arcdit), data(data), tvr_codice(std::move(tvr_codice)), ogni_livello(ogni_livello) {}

    /// Reads the bills of the articles, and below them those of every component when all levels are read, else
    /// only those of the "livello distinta" components.
    void leggi(const QStringList& articoli) {
        Variant::List padri;
        for (const QString& articolo : articoli)
            if (!lette.contains(articolo))
                padri.emplace_back(articolo);
        while (!padri.empty()) {
            Variant::List figli;
            for (const Variant& padre : padri)
                lette.try_emplace(padre.text());
            bool lette_linee = false;
            for (const auto& riga : arcdit.select(
                     "select dsb.art_codice_padre, dsb.art_codice_figlio, dsb.sequenza, dsb.quantita,"
                     " dsb.formula, dsb.prezzo, dsb.descrizione, dsb.tma_codice, art.tipo_articolo from dsb"
                     " left join art on art.codice = dsb.art_codice_figlio where dsb.art_codice_padre in (:padri)"
                     " and (dsb.data_inizio <= :data or dsb.data_inizio is null) and dsb.data_fine >= :data"
                     " order by dsb.art_codice_padre, dsb.id",
                     padri, data)) {
                auto& linee = lette[riga["art_codice_padre"].text()];
                linee.push_back({.art_codice_figlio = riga["art_codice_figlio"].text(),
                                 .sequenza = riga["sequenza"].integer(),
                                 .quantita = riga["quantita"].number(),
                                 .formula = riga["formula"].text(),
                                 .prezzo = riga["prezzo"].number(),
                                 .descrizione = riga["descrizione"].text(),
                                 .tma_codice = riga["tma_codice"].text(),
                                 .livello = riga["tipo_articolo"].text() == "livello distinta"});
                lette_linee = true;
            }
            for (const Variant& padre : padri) {
                auto& linee = lette[padre.text()];
                for (auto& linea : linee)
                    if (ogni_livello || linea.livello)
                        figli.emplace_back(linea.art_codice_figlio);
            }
            if (!tvr_codice.isEmpty() && lette_linee)
                leggi_varianti(padri, figli);
            padri.clear();
            std::set<QString> nuovi;
            for (const Variant& figlio : figli)
                if (!lette.contains(figlio.text()) && nuovi.insert(figlio.text()).second)
                    padri.push_back(figlio);
        }
    }

    /// The valid lines of the article's bill, read now when they were not yet.
    const std::vector<linea_distinta>& linee(const QString& articolo) {
        if (!lette.contains(articolo))
            leggi({articolo});
        return lette.at(articolo);
    }

    bool letta(const QString& articolo) const { return lette.contains(articolo); }
    bool ha_distinta(const QString& articolo) { return !linee(articolo).empty(); }
    const std::map<QString, std::vector<linea_distinta>>& tutte() const { return lette; }

private:
    sql::Connection& arcdit;
    Date data;
    QString tvr_codice;
    bool ogni_livello;
    std::map<QString, std::vector<linea_distinta>> lette;

    void leggi_varianti(const Variant::List& padri, Variant::List& figli) {
        // A variant replaces every line of the parent with that sequence and child, as equal lines are one.
        std::map<std::tuple<QString, int, QString>, std::vector<linea_distinta*>> linee_per_chiave;
        for (const Variant& padre : padri)
            for (auto& linea : lette[padre.text()])
                linee_per_chiave[{padre.text(), linea.sequenza, linea.art_codice_figlio}].push_back(&linea);
        for (const auto& riga :
             arcdit.select("select dsb.art_codice_padre, dsb.sequenza dsb_sequenza, dsb.art_codice_figlio,"
                           " dsbv.art_codice, dsbv.quantita from dsbv join dsb on dsb.id = dsbv.id_dsb"
                           " where dsbv.tvr_codice = :tvr_codice and dsb.art_codice_padre in (:padri)"
                           " order by dsb.id, dsbv.sequenza, dsbv.id",
                           tvr_codice, padri)) {
            const auto trovata = linee_per_chiave.find(
                {riga["art_codice_padre"].text(), riga["dsb_sequenza"].integer(), riga["art_codice_figlio"].text()});
            if (trovata == linee_per_chiave.end())
                continue;
            for (linea_distinta* linea : trovata->second) {
                linea->variante.push_back(
                    {riga["art_codice"].text(), riga["quantita"].number(), riga["quantita"].text()});
                if (ogni_livello || linea->livello)
                    figli.emplace_back(riga["art_codice"].text());
            }
        }
    }
};

/// The articles of the orders that this one was opened for, from the top of the tree down to its parent.
QStringList articoli_ordini_padre(sql::Connection& arcdit, int progressivo) {
    QStringList articoli;
    std::set<int> visti{progressivo};
    for (bool trovato = true; trovato;) {
        trovato = false;
        for (const auto& padre : arcdit.select("select padre.progressivo, padre.art_codice from opt"
                                               " join opt padre on padre.progressivo = opt.doc_progressivo_origine"
                                               " where opt.progressivo = :progressivo"
                                               " and opt.documento_origine = 'ordine produzione'",
                                               progressivo)) {
            progressivo = padre["progressivo"].integer();
            trovato = visti.insert(progressivo).second;
            if (trovato)
                articoli.prepend(padre["art_codice"].text());
        }
    }
    return articoli;
}

Error contiene_se_stesso(const QString& articolo) {
    return Error("la distinta base dell'articolo [" + articolo + "] contiene l'articolo stesso");
}

/// Refuses a bill that reaches an article of its own chain of parents, following the bills that were read.
void rifiuta_cicli(distinte& lette, const QString& articolo, QStringList& catena, std::set<QString>& concluse) {
    if (catena.contains(articolo))
        throw contiene_se_stesso(articolo);
    if (concluse.contains(articolo) || !lette.letta(articolo))
        return;
    catena << articolo;
    for (const linea_distinta& linea : lette.linee(articolo)) {
        rifiuta_cicli(lette, linea.art_codice_figlio, catena, concluse);
        for (const componente& variante : linea.variante)
            rifiuta_cicli(lette, variante.art_codice, catena, concluse);
    }
    catena.removeLast();
    concluse.insert(articolo);
}

struct riga_lista {
    double quantita = 0;
    QString formula;
    double costo_unitario = 0;
    QString note;
};

/// The list is kept by sequence and article, as the explosion reads it.
using chiave_lista = std::pair<int, QString>;

struct ciclo_livello {
    QString art_codice;
    double quantita = 0;
};

struct dati_articolo {
    QString tipo_articolo;
    bool materia_prima = false;
    QString tum_codice_dsb;
    double tum_coefficiente_dsb = 0;
    QString operazione_coefficiente_dsb;
    bool assistenza_tecnica = false;
    /// The decimals of the stock unit, 4 when it is unknown.
    int decimali = 4;
    /// The article whose stock it moves.
    QString art_codice_magazzino;
};

/// The computation of the rows, in memory: nothing here writes.
class esplosione {
public:
    esplosione(sql::Connection& arcdit, const richiesta_esplosione& richiesta)
        : arcdit(arcdit), richiesta(richiesta),
          bills(arcdit, richiesta.data_documento, richiesta.tvr_codice,
                richiesta.tipo_esplosione == tutti_i_livelli || richiesta.tipo_esplosione == tutti_i_semilavorati),
          variabili(leggi_variabili_formula(richiesta.formula)) {}

    void controlla_catena() {
        bills.leggi({richiesta.art_codice});
        QStringList catena = articoli_ordini_padre(arcdit, richiesta.progressivo);
        std::set<QString> concluse;
        rifiuta_cicli(bills, richiesta.art_codice, catena, concluse);
        catena_padri = catena;
        catena_padri << richiesta.art_codice;
    }

    void calcola() {
        if (richiesta.impostazioni.utilizzo_equivalenti)
            leggi_equivalenti();
        riga_di({0, richiesta.art_codice}).quantita = richiesta.quantita;
        // Each pass explodes the first row of the list that has a bill to explode, and starts again. The rows still
        // to explode are kept apart in the list's order, so that no pass reads the whole list again.
        while (!da_esplodere.empty()) {
            const chiave_lista chiave = *da_esplodere.begin();
            da_esplodere.erase(da_esplodere.begin());
            const auto riga = lista.find(chiave);
            const double quantita = riga->second.quantita;
            lista.erase(riga);
            esplodi(chiave.second, quantita);
        }
    }

    const std::map<chiave_lista, riga_lista>& righe() const { return lista; }
    const std::vector<ciclo_livello>& cicli() const { return cicli_livello; }
    distinte& bill() { return bills; }

private:
    sql::Connection& arcdit;
    const richiesta_esplosione& richiesta;
    distinte bills;
    variabili_formula variabili;
    QStringList catena_padri;
    std::set<QString> con_equivalenti;
    std::map<QString, double> costi;
    std::map<chiave_lista, riga_lista> lista;
    /// The rows of the list whose article is yet to be exploded.
    std::set<chiave_lista> da_esplodere;
    std::vector<ciclo_livello> cicli_livello;

    /// The list row of the key, added when missing: the order's article, and under all levels every article with
    /// a bill, are then to be exploded.
    riga_lista& riga_di(const chiave_lista& chiave) {
        const auto [riga, nuova] = lista.try_emplace(chiave);
        if (nuova && (chiave.second == richiesta.art_codice ||
                      (richiesta.tipo_esplosione == tutti_i_livelli && bills.ha_distinta(chiave.second))))
            da_esplodere.insert(chiave);
        return riga->second;
    }

    void leggi_equivalenti() {
        Variant::List articoli;
        for (const auto& [padre, linee] : bills.tutte())
            for (const linea_distinta& linea : linee) {
                articoli.emplace_back(linea.art_codice_figlio);
                for (const componente& variante : linea.variante)
                    articoli.emplace_back(variante.art_codice);
            }
        if (articoli.empty())
            return;
        for (const auto& riga :
             arcdit.select("select distinct art_codice from equ where art_codice in (:articoli)", articoli))
            con_equivalenti.insert(riga["art_codice"].text());
    }

    /// The article that the user picks in place of one with equivalents. One with a bill of its own is checked as
    /// the order's own components are.
    QString equivalente(const QString& articolo) {
        if (!con_equivalenti.contains(articolo))
            return articolo;
        if (richiesta.domande == nullptr)
            throw Error("l'esplosione non può chiedere gli articoli equivalenti");
        QString scelto = richiesta.domande->scegli_equivalente(articolo);
        if (scelto.isEmpty() || scelto == articolo)
            return articolo;
        const bool nuova = !bills.letta(scelto);
        if (nuova)
            bills.leggi({scelto});
        // Under all levels the equivalent is exploded in its turn: a bill of it that leads back to the component
        // would have the component replaced by it again, without end.
        QStringList catena = catena_padri;
        if (richiesta.tipo_esplosione == tutti_i_livelli)
            catena << articolo;
        std::set<QString> concluse;
        rifiuta_cicli(bills, scelto, catena, concluse);
        // The components of the bills just read may have equivalents of their own.
        if (nuova)
            leggi_equivalenti();
        return scelto;
    }

    double costo(const linea_distinta& linea, const QString& articolo) {
        if (!richiesta.impostazioni.assegna_costo_gesordp || linea.prezzo != 0 || !richiesta.frn_codice.isEmpty())
            return linea.prezzo;
        const auto [costo, nuovo] = costi.try_emplace(articolo);
        if (nuovo)
            costo->second = costo_componente(arcdit, articolo, richiesta.tma_codice_materie_prime);
        return costo->second;
    }

    double coefficiente(const QString& padre, const linea_distinta& linea) const {
        if (padre != richiesta.art_codice || richiesta.formula.isEmpty() || linea.formula.isEmpty())
            return 1;
        try {
            return valuta_formula(lega_variabili(linea.formula, variabili));
        } catch (const Error& errore) {
            throw Error("la formula " + linea.formula + " del componente [" + linea.art_codice_figlio +
                        "] non si può calcolare: " + errore.message());
        }
    }

    void esplodi(const QString& padre, double quantita_padre) {
        for (const linea_distinta& linea : bills.linee(padre)) {
            const int sequenza = richiesta.tipo_esplosione == tutti_i_livelli ? 0 : linea.sequenza;
            std::vector<componente> componenti = linea.variante;
            if (componenti.empty())
                componenti.push_back({linea.art_codice_figlio, linea.quantita, Variant(linea.quantita).text()});
            const double k = coefficiente(padre, linea);
            for (const componente& c : componenti) {
                if (c.quantita == 0)
                    continue;
                QString articolo = c.art_codice;
                if (richiesta.impostazioni.utilizzo_equivalenti && !lista.contains({sequenza, articolo}))
                    articolo = equivalente(articolo);
                const double quantita = c.quantita * quantita_padre * k;
                if (linea.livello) {
                    // A level gets no row of its own, so that no pass finds it again.
                    esplosione_livello_distinta(articolo, arrotonda(4, quantita));
                    continue;
                }
                riga_lista& riga = riga_di({sequenza, articolo});
                if (!linea.formula.isEmpty())
                    riga.formula = c.testo_quantita + " * " + linea.formula;
                riga.quantita = arrotonda(4, quantita + riga.quantita);
                riga.costo_unitario = costo(linea, articolo);
                riga.note = linea.descrizione;
            }
        }
    }

    /// The components of a "livello distinta" article join the list by article, whatever their sequence, and its
    /// cycle joins the order's.
    void esplosione_livello_distinta(const QString& livello, double quantita_livello) {
        for (const linea_distinta& linea : bills.linee(livello)) {
            if (linea.quantita == 0)
                continue;
            if (linea.livello) {
                esplosione_livello_distinta(linea.art_codice_figlio, arrotonda(4, quantita_livello * linea.quantita));
                continue;
            }
            auto trovata = std::find_if(lista.begin(), lista.end(), [&linea](const auto& riga) {
                return riga.first.second == linea.art_codice_figlio;
            });
            riga_lista& riga = trovata == lista.end() ? riga_di({0, linea.art_codice_figlio}) : trovata->second;
            if (!linea.formula.isEmpty())
                riga.formula = Variant(linea.quantita).text() + " * " + linea.formula;
            riga.quantita = arrotonda(4, linea.quantita * quantita_livello + riga.quantita);
            riga.costo_unitario = costo(linea, linea.art_codice_figlio);
            riga.note = linea.descrizione;
        }
        cicli_livello.push_back({livello, quantita_livello});
    }
};

std::map<QString, dati_articolo> leggi_articoli(sql::Connection& arcdit, const Variant::List& articoli) {
    std::map<QString, dati_articolo> dati;
    if (articoli.empty())
        return dati;
    for (const auto& riga : arcdit.select(
             "select art.codice, art.tipo_articolo, art.materia_prima, art.tum_codice_dsb, art.tum_coefficiente_dsb,"
             " art.operazione_coefficiente_dsb, art.tcn_codice, coalesce(tum.decimali, 4) decimali,"
             " coalesce(nullif(art.art_codice_magazzino, ''), art.codice) art_codice_magazzino from art"
             " left join tum on tum.codice = art.tum_codice where art.codice in (:articoli)",
             articoli))
        dati[riga["codice"].text()] = {.tipo_articolo = riga["tipo_articolo"].text(),
                                       .materia_prima = riga["materia_prima"].text() == "si",
                                       .tum_codice_dsb = riga["tum_codice_dsb"].text(),
                                       .tum_coefficiente_dsb = riga["tum_coefficiente_dsb"].number(),
                                       .operazione_coefficiente_dsb = riga["operazione_coefficiente_dsb"].text(),
                                       .assistenza_tecnica = !riga["tcn_codice"].text().isEmpty(),
                                       .decimali = riga["decimali"].integer(),
                                       .art_codice_magazzino = riga["art_codice_magazzino"].text()};
    return dati;
}

/// The articles among those given that have a valid bill, in one statement.
std::set<QString> con_distinta(sql::Connection& arcdit, const Variant::List& articoli, const Date& data) {
    std::set<QString> trovati;
    if (articoli.empty())
        return trovati;
    for (const auto& riga :
         arcdit.select("select distinct art_codice_padre from dsb where art_codice_padre in (:articoli)"
                       " and (data_inizio <= :data or data_inizio is null) and data_fine >= :data",
                       articoli, data))
        trovati.insert(riga["art_codice_padre"].text());
    return trovati;
}

/// A row as it is written, but for its prepared quantity.
struct riga_ordine {
    QString art_codice;
    QString tma_codice;
    double quantita = 0;
    QString formula;
    double costo_unitario = 0;
    QString note;
    bool semilavorato = false;
    bool assistenza_tecnica = false;
    int sequenza_dsb = 0;
    QString art_codice_magazzino;
    double quantita_approntata = 0;
};

/// What is available of each stock row, read under lock so that no other explosion takes it meanwhile.
class disponibilita {
public:
    disponibilita(sql::Connection& arcdit, const std::vector<riga_ordine>& righe) {
        Variant::List articoli;
        for (const riga_ordine& riga : righe)
            articoli.emplace_back(riga.art_codice_magazzino);
        if (articoli.empty())
            return;
        for (const auto& riga : arcdit.select("select art_codice, tma_codice, esistenza - approntato disponibile"
                                              " from mag where art_codice in (:articoli)"
                                              " order by art_codice, tma_codice for update",
                                              articoli))
            disponibile[{riga["art_codice"].text(), riga["tma_codice"].text()}] = riga["disponibile"].number();
    }

    /// Takes what there is of the quantity, and never less than nothing.
    double prendi(const QString& articolo, const QString& tma_codice, double quantita) {
        double& resto = disponibile[{articolo, tma_codice}];
        const double presa = std::max(0.0, std::min(quantita, resto));
        resto -= presa;
        return presa;
    }

private:
    std::map<std::pair<QString, QString>, double> disponibile;
};

void inserisci_righe(sql::Connection& arcdit, int progressivo, const std::vector<riga_ordine>& righe) {
    const QString colonne = "progressivo, riga, art_codice, tma_codice, quantita, formula, costo_unitario, note,"
                            " semilavorato, assistenza_tecnica, sequenza_dsb, quantita_approntata";
    for (size_t inizio = 0; inizio < righe.size(); inizio += righe_per_inserimento) {
        QStringList valori;
        for (size_t i = inizio; i < std::min(righe.size(), inizio + righe_per_inserimento); ++i) {
            const riga_ordine& riga = righe[i];
            valori << "(" +
                          sql::quote(Variant::List{progressivo, static_cast<int>(i) + 1, riga.art_codice,
                                                   riga.tma_codice, riga.quantita, riga.formula, riga.costo_unitario,
                                                   riga.note, QString(riga.semilavorato ? "si" : "no"),
                                                   QString(riga.assistenza_tecnica ? "si" : "no"), riga.sequenza_dsb,
                                                   riga.quantita_approntata}) +
                          ")";
        }
        arcdit.send("insert into opr (" + colonne + ") values " + valori.join(", "));
    }
}

} // namespace

double quantita_riga_ordine(double quantita, const QString& tum_codice_dsb, double tum_coefficiente_dsb,
                            const QString& operazione_coefficiente_dsb, int decimali) {
    if (tum_codice_dsb.isEmpty() || tum_coefficiente_dsb == 0)
        return quantita;
    return arrotonda(decimali, operazione_coefficiente_dsb == "*" ? quantita * tum_coefficiente_dsb
                                                                  : quantita / tum_coefficiente_dsb);
}

esito_esplosione esplodi_distinta(sql::Connection& arcdit, const richiesta_esplosione& richiesta) {
    if (richiesta.tipo_esplosione != solo_primo_livello && richiesta.tipo_esplosione != tutti_i_livelli &&
        richiesta.tipo_esplosione != tutti_i_semilavorati)
        return {};
    esplosione calcolo(arcdit, richiesta);
    calcolo.controlla_catena();
    calcolo.calcola();

    Variant::List articoli;
    for (const auto& [chiave, riga] : calcolo.righe())
        articoli.emplace_back(chiave.second);
    const auto dati = leggi_articoli(arcdit, articoli);
    const bool subfornitura = !richiesta.frn_codice.isEmpty();
    const bool semilavorati = richiesta.tipo_esplosione != tutti_i_livelli;

    // The warehouse of a component comes from its line in the order article's own bill.
    std::map<QString, QString> tma_linea;
    for (const linea_distinta& linea : calcolo.bill().linee(richiesta.art_codice))
        if (!linea.tma_codice.isEmpty())
            tma_linea.try_emplace(linea.art_codice_figlio, linea.tma_codice);

    std::vector<riga_ordine> righe;
    for (const auto& [chiave, riga] : calcolo.righe()) {
        const auto articolo = dati.find(chiave.second);
        const dati_articolo vuoto;
        const dati_articolo& art = articolo == dati.end() ? vuoto : articolo->second;
        if (riga.quantita == 0 || (subfornitura && art.tipo_articolo != "fiscale"))
            continue;
        const auto tma = tma_linea.find(chiave.second);
        righe.push_back(
            {.art_codice = chiave.second,
             .tma_codice = tma == tma_linea.end() ? richiesta.tma_codice_materie_prime : tma->second,
             .quantita = quantita_riga_ordine(riga.quantita, art.tum_codice_dsb, art.tum_coefficiente_dsb,
                                              art.operazione_coefficiente_dsb, art.decimali),
             .formula = riga.formula,
             .costo_unitario = riga.costo_unitario,
             .note = riga.note,
             .assistenza_tecnica = art.assistenza_tecnica,
             .sequenza_dsb = chiave.first,
             .art_codice_magazzino = art.art_codice_magazzino.isEmpty() ? chiave.second : art.art_codice_magazzino});
        if (riga.formula.size() > lunghezza_formula)
            throw Error(QString("la formula della riga %1, articolo [%2], supera i %3 caratteri ammessi")
                            .arg(righe.size())
                            .arg(chiave.second)
                            .arg(lunghezza_formula));
    }

    if (semilavorati) {
        Variant::List da_cercare;
        for (const riga_ordine& riga : righe)
            if (!calcolo.bill().letta(riga.art_codice))
                da_cercare.emplace_back(riga.art_codice);
        const std::set<QString> trovati = con_distinta(arcdit, da_cercare, richiesta.data_documento);
        for (riga_ordine& riga : righe) {
            const bool letta = calcolo.bill().letta(riga.art_codice);
            if (letta ? !calcolo.bill().ha_distinta(riga.art_codice) : !trovati.contains(riga.art_codice))
                continue;
            riga.semilavorato = true;
            const auto articolo = dati.find(riga.art_codice);
            if (articolo == dati.end() || !articolo->second.materia_prima)
                continue;
            if (richiesta.tipo_esplosione == solo_primo_livello)
                riga.semilavorato = false;
            else if (richiesta.domande == nullptr)
                throw Error("l'esplosione non può chiedere se produrre le materie prime");
            else
                riga.semilavorato = !richiesta.domande->conferma_materia_prima(riga.art_codice);
        }
    }

    sql::Transaction transazione(arcdit);
    if (!calcolo.cicli().empty()) {
        const ordine_produzione ordine = leggi_ordine_produzione(arcdit, richiesta.progressivo);
        for (const ciclo_livello& ciclo : calcolo.cicli())
            genera_ciclo_lavorazione(arcdit, ordine, ciclo.art_codice, modo_ciclo::livello, ciclo.quantita);
    }
    if (richiesta.impostazioni.assegnazione_produzione) {
        disponibilita stock(arcdit, righe);
        for (riga_ordine& riga : righe)
            riga.quantita_approntata = stock.prendi(riga.art_codice_magazzino, riga.tma_codice, riga.quantita);
    }
    inserisci_righe(arcdit, richiesta.progressivo, righe);
    transazione.commit();

    esito_esplosione esito{.righe = static_cast<int>(righe.size())};
    if (richiesta.creazione_automatica && richiesta.tipo_esplosione == tutti_i_semilavorati)
        for (size_t i = 0; i < righe.size(); ++i)
            if (righe[i].semilavorato)
                esito.sottordini.push_back(
                    {static_cast<int>(i) + 1, righe[i].art_codice, righe[i].quantita, righe[i].note});
    return esito;
}

} // namespace zt
