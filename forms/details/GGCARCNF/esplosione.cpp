#include "forms/details/GGCARCNF.h"

#include "core/finestre.h"

namespace zt {

// Filling a new configuration.

bool TCARCNF::esiste_distinta(const QString& art_codice) {
    return !ARC.arcdit.value("select 1 from dsb where art_codice_padre = :art_codice limit 1", art_codice).is_null();
}

QString TCARCNF::scegli_equivalente(const QString& art_codice) {
    if (ARC.arcdit.value("select 1 from equ where art_codice = :art_codice limit 1", art_codice).is_null())
        return art_codice;
    const auto equivalenti = crea_finestra<programma_eseguibile>("VISEQU");
    if (!equivalenti)
        return art_codice;
    equivalenti->codice = art_codice;
    equivalenti.form->ShowModal();
    const QString scelto = equivalenti->codice.text();
    return scelto.isEmpty() ? art_codice : scelto;
}

void TCARCNF::esplodi_configurazione() {
    try {
        const ScopedValue in_serie(salta_esegui_query_codice, true);
        const ScopedValue senza_totali(in_esplosione, true);
        esplodi_componenti();
        esplodi_manodopera();
    } catch (const Error& errore) {
        refresh_record();
        messaggio(msg::errore, errore.message());
    }
    refresh_record();
    esegui_query_codice();
}

void TCARCNF::esplodi_componenti() {
    esplosione_distinta.esplosione(documento.art_codice, 1, false);
    std::vector<std::pair<QString, double>> componenti;
    sql::Dataset& esplosi = esplosione_distinta.tabella_esplosione();
    for (esplosi.first(); !esplosi.eof(); esplosi.next())
        componenti.emplace_back(esplosi["art_codice"].text(), esplosi["quantita"].number());
    int sequenza = 0;
    for (const auto& [figlio, quantita_figlio] : componenti) {
        sequenza += 10;
        tabella.append();
        codice = Variant::List{configurazione, sequenza};
        inizializza_record();
        tabella["art_codice"] = scegli_equivalente(figlio);
        tabella["quantita"] = quantita_figlio;
        controllo_articolo(false);
        cerca_prezzo_costo();
        calcola_importo();
        calcola_costo_globale();
        scrivi_record();
    }
}

void TCARCNF::esplodi_manodopera() {
    const auto ciclo = ARC.arcdit.select(
        "select cla.fas_codice, cla.quantita, fas.art_codice, fas.tum_codice, art.frn_codice from cla "
        "inner join fas on fas.codice = cla.fas_codice left join art on art.codice = fas.art_codice "
        "where cla.art_codice = :art_codice order by cla.sequenza, cla.fas_codice",
        documento.art_codice);
    int sequenza = 0;
    for (const auto& fase : ciclo) {
        sequenza += 10;
        sql::Values linea{{"configurazione", configurazione},
                          {"sequenza", sequenza},
                          {"fas_codice", fase["fas_codice"]},
                          {"quantita", fase["quantita"]}};
        if (const QString articolo = fase["art_codice"].text(); !articolo.isEmpty()) {
            const prezzo_trovato trovato = cerca_prezzi.cerca_prezzo(
                documento.richiesta(articolo, fase["quantita"].number(), decimali_prezzo_documento));
            const linea_configurazione prezzata{.tum_codice = fase["tum_codice"].text(),
                                                .quantita = fase["quantita"].number(),
                                                .prezzo = trovato.prezzo,
                                                .tsm_codice = trovato.tsm_codice,
                                                .tsm_codice_art = trovato.tsm_codice_art};
            linea.insert(linea.end(),
                         {{"frn_codice", fase["frn_codice"]},
                          {"prezzo", trovato.prezzo},
                          {"tsm_codice", trovato.tsm_codice},
                          {"tsm_codice_art", trovato.tsm_codice_art},
                          {"prezzo_netto",
                           documento.prezzo_netto_sconti == "si" ? trovato.prezzo : prezzo_netto_linea(prezzata)},
                          {"importo", importo_linea(prezzata)}});
        }
        ARC.arcdit.insert("cnl", linea);
    }
}

} // namespace zt
