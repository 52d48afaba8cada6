#include "production/ZZVALDSB.h"

#include "core/arc.h"
#include "core/numeri.h"
#include "production/ciclo_ordine.h"

namespace zt {
namespace {

/// The price of an article in a list on a day, as a column of a statement over `articolo`.
QString prezzo_in_listino(const QString& articolo, const QString& listino, const QString& data) {
    return "coalesce((select lsa.prezzo from lsa where lsa.art_codice = " + articolo +
           " and lsa.tla_codice = " + listino + " and lsa.data_inizio <= " + data + " and lsa.data_fine >= " + data +
           " order by lsa.data_inizio desc limit 1), 0)";
}

} // namespace

double quantita_convertita(double quantita, double coefficiente, const QString& operazione) {
    if (coefficiente == 0)
        return quantita;
    if (operazione == "*")
        return quantita * coefficiente;
    if (operazione == "/")
        return quantita / coefficiente;
    return 0;
}

double prezzo_convertito(double prezzo, double coefficiente, const QString& operazione) {
    if (coefficiente == 0)
        return prezzo;
    if (operazione == "*")
        return prezzo * coefficiente;
    if (operazione == "/")
        return prezzo / coefficiente;
    return prezzo;
}

double costo_cicli_per_pezzo(const std::vector<costo_fase_ordine>& fasi, bool avanzamento_fasi, double quantita) {
    if (quantita == 0)
        return 0;
    double costo = 0;
    for (const costo_fase_ordine& fase : fasi) {
        if (!avanzamento_fasi || !fase.frn_codice.isEmpty())
            costo += fase.costo_totale;
        else if (fase.quantita != 0)
            costo += fase.costo_totale * fase.quantita_consuntivo / fase.quantita;
    }
    return costo / quantita;
}

TVALDSB::TVALDSB(sql::Connection& arcdit) : arcdit(arcdit), tipinv(arcdit) {}

costi_distinta TVALDSB::valorizza_dsb(const valorizzazione_distinta& richiesta) {
    distinte.clear();
    cicli.clear();
    semilavorati.clear();
    QStringList padri;
    return valorizza(richiesta, padri);
}

void TVALDSB::leggi_distinte(const QString& art_codice) {
    if (distinte.contains(art_codice))
        return;
    distinte[art_codice];
    Variant::List padri{art_codice};
    while (!padri.empty()) {
        const auto dsb = arcdit.select(
            "select dsb.art_codice_padre, dsb.art_codice_figlio, dsb.quantita, dsb.prezzo,"
            " coalesce(art.tum_coefficiente_dsb, 0) coefficiente, coalesce(art.operazione_coefficiente_dsb, '')"
            " operazione, " +
                prezzo_in_listino("dsb.art_codice_figlio", ":standard", ":oggi") +
                " costo_standard,"
                " exists (select 1 from dsb figlio where figlio.art_codice_padre = dsb.art_codice_figlio) composto"
                " from dsb left join art on art.codice = dsb.art_codice_figlio"
                " where dsb.art_codice_padre in (:padri) and (dsb.data_inizio <= :oggi or dsb.data_inizio is null)"
                " and dsb.data_fine >= :oggi order by dsb.art_codice_padre, dsb.sequenza, dsb.id",
            {{"standard", ARC.dit["tla_codice_costo_standard"].text()}, {"oggi", today()}, {"padri", padri}});
        padri.clear();
        for (const auto& riga : dsb) {
            linea_distinta linea{.art_codice = riga["art_codice_figlio"].text(),
                                 .quantita = riga["quantita"].number(),
                                 .prezzo = riga["prezzo"].number(),
                                 .coefficiente = riga["coefficiente"].number(),
                                 .operazione = riga["operazione"].text(),
                                 .costo_standard = riga["costo_standard"].number(),
                                 .composto = riga["composto"].integer() != 0};
            if (linea.composto && distinte.try_emplace(linea.art_codice).second)
                padri.emplace_back(linea.art_codice);
            distinte[riga["art_codice_padre"].text()].push_back(std::move(linea));
        }
    }
}

const std::vector<TVALDSB::fase_ciclo>& TVALDSB::leggi_ciclo(const QString& art_codice) {
    const auto [trovato, nuovo] = cicli.try_emplace(art_codice);
    if (nuovo)
        for (const auto& riga : arcdit.select("select cla.fas_codice, fas.mac_codice, fas.tipo_operazione,"
                                              " cla.operatore, cla.quantita from cla join fas on fas.codice ="
                                              " cla.fas_codice where cla.art_codice = :art_codice and"
                                              " fas.tipo_operazione <> 'ignora' order by cla.sequenza, cla.id",
                                              art_codice))
            trovato->second.push_back({.fas_codice = riga["fas_codice"].text(),
                                       .mac_codice = riga["mac_codice"].text(),
                                       .tipo_operazione = riga["tipo_operazione"].text(),
                                       .operatore = riga["operatore"].text(),
                                       .quantita = riga["quantita"].number()});
    return trovato->second;
}

double TVALDSB::prezzo_listino(const QString& art_codice, const QString& tla_codice, Date data) {
    return arcdit
        .value("select " + prezzo_in_listino(":art_codice", ":tla_codice", ":data"), art_codice, tla_codice, data)
        .number();
}

double TVALDSB::prezzo_inventario(const QString& art_codice, const QString& tma_codice, const QString& tipo,
                                  Date data) {
    return przinv
        .przinv({.art_codice = art_codice, .tma_codice = tma_codice, .tipo_inventario = tipo, .alla_data = data})
        .prezzo_inventario;
}

costi_distinta TVALDSB::valorizza(const valorizzazione_distinta& richiesta, QStringList& padri) {
    const QString& articolo = richiesta.art_codice;
    if (padri.contains(articolo))
        throw Error("la distinta base dell'articolo [" + articolo + "] contiene l'articolo stesso");

    costi_distinta costi;
    if (richiesta.usa_costo_standard)
        costi.costo_totale = costi.costo_componenti =
            prezzo_listino(articolo, ARC.dit["tla_codice_costo_standard"].text(), today());
    if (costi.costo_totale != 0)
        return costi;

    padri.push_back(articolo);
    if (richiesta.tipo_costo == "tutti" || richiesta.tipo_costo == "materiali") {
        leggi_distinte(articolo);
        QString tipo_componenti = richiesta.valorizzazione_forzata;
        for (const linea_distinta& linea : distinte[articolo]) {
            if (linea.composto) {
                auto valutato = semilavorati.find(linea.art_codice);
                if (valutato == semilavorati.end()) {
                    valorizzazione_distinta parte = richiesta;
                    parte.art_codice = linea.art_codice;
                    parte.tipo_costo = "tutti";
                    parte.quantita_produzione = 1;
                    valutato = semilavorati.emplace(linea.art_codice, valorizza(parte, padri)).first;
                }
                costi.costo_totale += linea.quantita * valutato->second.costo_totale;
                costi.costo_componenti += linea.quantita * valutato->second.costo_componenti;
                continue;
            }
            const double quantita = quantita_convertita(linea.quantita, linea.coefficiente, linea.operazione);
            double importo = 0;
            if (linea.prezzo != 0)
                importo = linea.prezzo * quantita;
            else if (richiesta.usa_costo_standard)
                importo = linea.costo_standard * quantita;
            else {
                if (tipo_componenti.isEmpty())
                    tipo_componenti = tipinv.tipo_inventario("gestionale", articolo);
                importo = linea.quantita *
                          prezzo_convertito(prezzo_inventario(linea.art_codice, {}, tipo_componenti, today()),
                                            linea.coefficiente, linea.operazione);
            }
            costi.costo_totale = arrotonda(6, costi.costo_totale + importo);
            costi.costo_componenti = arrotonda(6, costi.costo_componenti + importo);
        }
    }
    padri.pop_back();

    if (richiesta.tipo_costo == "tutti" || richiesta.tipo_costo == "lavorazioni") {
        if (const double prezzo = prezzo_listino(articolo, richiesta.tla_codice, today()); prezzo != 0) {
            costi.costo_cicli_globali = arrotonda(6, prezzo * richiesta.quantita_produzione);
            costi.costo_totale = arrotonda(6, prezzo * richiesta.quantita_produzione + costi.costo_totale);
        }
        for (const fase_ciclo& fase : leggi_ciclo(articolo)) {
            const double costo =
                calfas.calcola_costo({.art_codice = articolo,
                                      .art_codice_finito = articolo,
                                      .fas_codice = fase.fas_codice,
                                      .mac_codice = fase.mac_codice,
                                      .data = today(),
                                      .quantita = quantita_fase(fase.tipo_operazione, fase.quantita, fase.operatore,
                                                                richiesta.quantita_produzione)});
            costi.costo_cicli_singoli += costo;
            costi.costo_totale += costo;
        }
    }
    return costi;
}

std::map<int, double> TVALDSB::costi_componenti(int progressivo, int riga, Date data_registrazione,
                                                const QString& tipo_inventario) {
    if (data_registrazione.empty())
        data_registrazione = today();
    const QString tla_costo_standard = ARC.dit["tla_codice_costo_standard"].text();
    // Rows with no warehouse are valued too: an order may leave it empty.
    const auto righe = arcdit.select(
        "select opr.riga, opr.art_codice, opr.tma_codice, opr.quantita, opr.costo_unitario,"
        " coalesce(tma.tla_codice_costo_standard, '') tla_codice_costo_standard, " +
            prezzo_in_listino("opr.art_codice", ":standard", ":oggi") +
            " costo_standard from opr join art on art.codice = opr.art_codice"
            " left join tma on tma.codice = opr.tma_codice"
            " where opr.progressivo = :progressivo and (:riga = 0 or opr.riga = :riga) order by opr.riga",
        {{"standard", tla_costo_standard}, {"oggi", today()}, {"progressivo", progressivo}, {"riga", riga}});
    std::map<int, double> costi;
    for (const auto& componente : righe) {
        double costo = componente["costo_unitario"].number();
        if (costo == 0) {
            const QString art_codice = componente["art_codice"].text();
            const QString tma_codice = componente["tma_codice"].text();
            const QString tipo =
                tipo_inventario.isEmpty() ? tipinv.tipo_inventario("produzione", art_codice) : tipo_inventario;
            if (tipo != "costo standard")
                costo = prezzo_inventario(art_codice, tma_codice, tipo, data_registrazione);
            else if (costo = componente["costo_standard"].number(); costo == 0) {
                const QString listino = componente["tla_codice_costo_standard"].text();
                costo =
                    prezzo_listino(art_codice, listino.isEmpty() ? tla_costo_standard : listino, data_registrazione);
                if (costo == 0)
                    costo = prezzo_inventario(art_codice, tma_codice, "prezzo medio", data_registrazione);
            }
        }
        costi[componente["riga"].integer()] = costo;
    }
    return costi;
}

double TVALDSB::calcola_costo_produzione(int progressivo, int riga, bool solo_ciclo, Date data_registrazione,
                                         const QString& tipo_inventario) {
    if (data_registrazione.empty())
        data_registrazione = today();

    const auto testata = arcdit.select("select art_codice, quantita, avanzamento_fasi from opt"
                                       " where progressivo = :progressivo",
                                       progressivo);
    if (testata.empty())
        return 0;

    double materiali = 0;
    if (riga != 0 || !solo_ciclo) {
        const std::map<int, double> costi = costi_componenti(progressivo, riga, data_registrazione, tipo_inventario);
        if (riga != 0)
            return costi.empty() || solo_ciclo ? 0 : costi.begin()->second;
        const auto quantita = arcdit.select("select riga, quantita from opr join art on art.codice = opr.art_codice"
                                            " where opr.progressivo = :progressivo order by opr.riga",
                                            progressivo);
        for (const auto& componente : quantita)
            materiali = arrotonda(sessione.decimali_max_prezzo_acq,
                                  componente["quantita"].number() * costi.at(componente["riga"].integer()) + materiali);
    }

    std::vector<costo_fase_ordine> fasi;
    for (const auto& fase : arcdit.select("select frn_codice, costo_totale, quantita, quantita_consuntivo from opc"
                                          " where progressivo = :progressivo order by sequenza",
                                          progressivo))
        fasi.push_back({.frn_codice = fase["frn_codice"].text(),
                        .costo_totale = fase["costo_totale"].number(),
                        .quantita = fase["quantita"].number(),
                        .quantita_consuntivo = fase["quantita_consuntivo"].number()});
    const double quantita = testata["quantita"].number();
    const double per_pezzo =
        costo_cicli_per_pezzo(fasi, testata["avanzamento_fasi"].text() != "no", quantita) +
        prezzo_listino(testata["art_codice"].text(), ARC.dit["tla_codice"].text(), data_registrazione);
    if (solo_ciclo)
        return per_pezzo;
    return arrotonda_importo(per_pezzo * quantita) + materiali;
}

} // namespace zt
