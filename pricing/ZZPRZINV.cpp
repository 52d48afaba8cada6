#include "pricing/ZZPRZINV.h"

#include "core/arc.h"
#include "core/importi.h"
#include "core/numeri.h"
#include "pricing/ZZPRZINV/letture.h"

namespace zt {

using namespace inventario;

namespace {

double prezzo_arrotondato(double prezzo) {
    return arrotonda(sessione.decimali_prezzo_acq, prezzo);
}

Date inizio_esercizio(const QString& ese_codice) {
    if (ese_codice.isEmpty() || ese_codice == sessione.esercizio_corrente)
        return sessione.data_inizio;
    return ARC.arc
        .value("select data_inizio from ese where dit_codice = :dit_codice and codice = :codice",
               sessione.ditta_corrente, ese_codice)
        .date();
}

bool data_dinamica(Date alla_data) {
    return alla_data != sessione.data_bilancio && alla_data != today();
}

/// The name of a kind, with the figures that it was taken from.
QString con_periodo(const char* tipo_inventario, Date alla_data) {
    return tipo_inventario + QString(data_dinamica(alla_data) ? " dinamico" : " bilancio");
}

quantita_valore entrate(const richiesta_valorizzazione& richiesta, Date dal) {
    return data_dinamica(richiesta.alla_data)
               ? entrate_dinamiche(richiesta.art_codice, richiesta.tipo_inventario, dal, richiesta.alla_data)
               : entrate_bilancio(richiesta.art_codice, richiesta.tipo_inventario);
}

double calcola_medio(const richiesta_valorizzazione& richiesta, Date dal) {
    return prezzo_arrotondato(entrate(richiesta, dal).prezzo());
}

double calcola_fifo(const richiesta_valorizzazione& richiesta, Date dal) {
    const quantita_valore anno = entrate(richiesta, dal);
    return prezzo_arrotondato(prezzo_fifo(richiesta.esistenza, anno.quantita, prezzo_arrotondato(anno.prezzo()),
                                          leggi_chiusure(richiesta.art_codice)));
}

/// Today's price in the company's standard-cost list, before any discount.
valore_inventario costo_standard_di_oggi(const QString& art_codice) {
    const auto riga = leggi_listino(art_codice, listino_costo_standard(), today());
    return {"costo standard", riga ? riga->prezzo : 0};
}

valore_inventario calcola_costo_standard(const richiesta_valorizzazione& richiesta) {
    valore_inventario di_oggi = costo_standard_di_oggi(richiesta.art_codice);
    if (di_oggi.prezzo_inventario != 0)
        return di_oggi;
    const auto riga =
        leggi_listino(richiesta.art_codice, listino_costo_standard(richiesta.tma_codice), richiesta.alla_data);
    return {"listino acquisti costo standard", riga ? riga->netto() : 0};
}

void scrivi_storico_lifo(const QString& art_codice, std::span<const scaglione> scaglioni) {
    for (const scaglione& strato : scaglioni) {
        if (ARC.arcsor.exists("select 1 from stainv_lifo where utn_codice = :utn_codice and art_codice = :art_codice"
                              " and esercizio = :esercizio",
                              sessione.utente_corrente, art_codice, strato.esercizio))
            continue;
        ARC.arcsor.insert("stainv_lifo", {{"utn_codice", sessione.utente_corrente},
                                          {"art_codice", art_codice},
                                          {"esercizio", strato.esercizio},
                                          {"quantita", strato.quantita},
                                          {"prezzo", strato.prezzo},
                                          {"importo", arrotonda_importo(strato.quantita * strato.prezzo)}});
    }
}

} // namespace

valore_inventario TPRZINV::przinv(const richiesta_valorizzazione& richiesta) {
    data_inizio_inventario = inizio_esercizio(richiesta.ese_codice);
    valore_inventario valore = valuta_per_tipo(richiesta);
    if (valore.prezzo_inventario == 0)
        valore = costo_standard_di_oggi(richiesta.art_codice);
    if (valore.prezzo_inventario == 0)
        if (const auto riga = leggi_listino(richiesta.art_codice, ARC.dit["tla_codice_valorizzazione"].text(), today()))
            valore = {"prezzo medio bilancio", riga->netto()};
    return valore;
}

valore_inventario TPRZINV::valuta_per_tipo(const richiesta_valorizzazione& richiesta) const {
    const QString& tipo = richiesta.tipo_inventario;
    const QString& articolo = richiesta.art_codice;
    const auto medio = [&] { return calcola_medio(richiesta, data_inizio_inventario); };
    const auto oppure_medio = [&](const valore_inventario& valore) {
        return valore.prezzo_inventario != 0
                   ? valore
                   : valore_inventario{con_periodo("prezzo medio", richiesta.alla_data), medio()};
    };

    if (tipo == "costo standard")
        return oppure_medio(calcola_costo_standard(richiesta));
    if (tipo == "costo ordine")
        return oppure_medio({tipo, costo_ultimo_ordine(articolo)});
    if (tipo == "fifo a scatti" || tipo == "f.i.f.o. a scatti") {
        const auto carichi = leggi_carichi(articolo, richiesta.alla_data, valore_omaggi::escluso);
        return oppure_medio({tipo, prezzo_arrotondato(prezzo_ultimi_carichi(carichi, richiesta.esistenza))});
    }
    if (tipo == "prezzo medio")
        return {con_periodo("prezzo medio", richiesta.alla_data), medio()};
    if (tipo == "prezzo medio anno")
        return {tipo, medio()};
    if (tipo == "prezzo medio mensile")
        return {tipo, prezzo_medio_mensile(articolo, richiesta.alla_data)};
    if (tipo == "ultimo costo")
        return {con_periodo("ultimo costo", richiesta.alla_data),
                prezzo_arrotondato(ultimo_carico(articolo, richiesta.alla_data).prezzo())};
    if (tipo == "l.i.f.o." || tipo == "l.i.f.o. ultimo mese")
        return {tipo, calcola_lifo(richiesta, medio())};
    if (tipo == "f.i.f.o.")
        return {tipo, calcola_fifo(richiesta, data_inizio_inventario)};
    return {tipo, 0};
}

double TPRZINV::calcola_lifo(const richiesta_valorizzazione& richiesta, double prezzo_corrente) const {
    std::vector<chiusura_esercizio> esercizi = leggi_chiusure(richiesta.art_codice);
    esercizi.push_back({sessione.esercizio_corrente, richiesta.esistenza, prezzo_corrente});
    const std::vector<scaglione> scaglioni = scaglioni_lifo(esercizi);
    if (richiesta.storico)
        scrivi_storico_lifo(richiesta.art_codice, scaglioni);

    const double prezzo = quantita_valore{richiesta.esistenza, valore_scaglioni(scaglioni)}.prezzo();
    if (richiesta.esistenza != 0 && richiesta.tipo_inventario == "l.i.f.o. ultimo mese")
        if (const double ultimo_mese = prezzo_medio_ultimo_mese(richiesta.art_codice);
            ultimo_mese != 0 && prezzo > ultimo_mese)
            return ultimo_mese;
    return arrotonda(6, prezzo);
}

valore_inventario TPRZINV::przinv_gestionale(richiesta_valorizzazione richiesta) {
    richiesta.storico = false;
    valore_inventario valore = przinv(richiesta);
    double sconto = 0;
    for (const auto& frs :
         ARC.arcdit.select("select frs.tsm_codice from frs join art on art.frn_codice = frs.frn_codice"
                           " where art.codice = :art_codice and frs.anno = :anno",
                           richiesta.art_codice, richiesta.alla_data.year()))
        sconto += 100 - percentuale_totale_sconto(frs["tsm_codice"].text());
    valore.prezzo_inventario = arrotonda(9, valore.prezzo_inventario * (100 - sconto) / 100);
    return valore;
}

double TPRZINV::prezzo_medio_mensile(const QString& art_codice, Date alla_data) const {
    return prezzo_arrotondato(media_mensile(leggi_mesi(art_codice, alla_data)));
}

double TPRZINV::prezzo_medio_ultimo_mese(const QString& art_codice) const {
    return prezzo_arrotondato(entrate_ultimo_mese(art_codice, data_inizio_inventario).prezzo());
}

} // namespace zt
