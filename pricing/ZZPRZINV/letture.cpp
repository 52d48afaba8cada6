#include "pricing/ZZPRZINV/letture.h"

#include "core/arc.h"
#include "core/importi.h"
#include "core/numeri.h"

namespace zt::inventario {

namespace {

const QString da_movimenti =
    " from mmr join mmt on mmt.progressivo = mmr.progressivo join tmo on tmo.codice = mmt.tmo_codice";
const QString nei_depositi_propri = " join tma on tma.codice = mmr.tma_codice and tma.proprieta = 'si'";
const QString dal_piu_recente = " order by mmt.data_registrazione desc, mmr.progressivo desc, mmr.riga desc";
constexpr const char* con_spese = "mmr.importo_euro + mmr.importo_spese_euro";
constexpr const char* senza_spese = "mmr.importo_euro";

QString se_normale(const char* valore) {
    return QString("if(mmr.tipo_movimento = 'normale', %1, 0)").arg(valore);
}

quantita_valore coppia(const sql::Record& riga, int prima_colonna = 0) {
    return {riga.field(prima_colonna).number(), riga.field(prima_colonna + 1).number()};
}

QString nel_periodo(Date dal, Date al) {
    return " and mmt.data_registrazione between " + sql::quote(dal.iso()) + " and " + sql::quote(al.iso());
}

quantita_valore somma_movimenti(const QString& art_codice, const char* valore, const QString& condizione) {
    return coppia(ARC.arcdit.select(
        "select sum(mmr.quantita), sum(" + se_normale(valore) + ")" + da_movimenti + nei_depositi_propri +
            " where mmr.art_codice = :art_codice and mmt.ese_codice = :ese_codice and " + condizione,
        art_codice, sessione.esercizio_corrente));
}

quantita_valore medio_decrementa(const QString& art_codice, Date dal, Date al) {
    return somma_movimenti(art_codice, con_spese,
                           "tmo.valorizzazione = 'decrementa' and mmr.importo_euro <> 0" + nel_periodo(dal, al));
}

quantita_valore mag_esercizio(const QString& art_codice, const QString& ese_codice, Date dal, Date al,
                              bool con_apertura) {
    QString testo = "select f_quantita_entrate_val(:art, :ese, :dal, :al), f_valore_entrate_val(:art, :ese, :dal, :al)";
    testo += con_apertura ? ", f_quantita_apertura(:art, '', :ese), f_valore_apertura(:art, :ese)" : ", 0, 0";
    const auto somme = ARC.arcdit.select(testo, art_codice, ese_codice, dal, al);
    return coppia(somme) + coppia(somme, 2);
}

/// LIFO values the opening stock by its own layers.
bool a_strati(const QString& tipo_inventario) {
    return tipo_inventario.startsWith("l.i.f.o.");
}

quantita_valore entrate_esercizio_non_chiuso(const QString& art_codice, const QString& tipo_inventario) {
    if (sessione.esercizio_chiuso_magazzino_precedente || tipo_inventario == "prezzo medio anno")
        return {};
    return mag_esercizio(art_codice, sessione.esercizio_precedente, sessione.data_inizio_precedente,
                         sessione.data_bilancio_precedente, !a_strati(tipo_inventario));
}

} // namespace

QString listino_costo_standard(const QString& tma_codice) {
    QString listino;
    if (!tma_codice.isEmpty())
        listino =
            ARC.arcdit.value("select tla_codice_costo_standard from tma where codice = :codice", tma_codice).text();
    return listino.isEmpty() ? ARC.dit["tla_codice_costo_standard"].text() : listino;
}

double prezzo_acquisto::netto() const {
    return arrotonda(6, percentuale_totale_sconto(tsm_codice) * prezzo / 100);
}

std::optional<prezzo_acquisto> leggi_listino(const QString& art_codice, const QString& tla_codice, Date data) {
    if (tla_codice.isEmpty())
        return std::nullopt;
    const auto lsa = ARC.arcdit.select(
        "select prezzo, tsm_codice from lsa where art_codice = :art_codice and tla_codice = :tla_codice"
        " and data_inizio <= :data and data_fine >= :data order by data_inizio desc limit 1",
        art_codice, tla_codice, data);
    if (lsa.empty())
        return std::nullopt;
    return prezzo_acquisto{lsa["prezzo"].number(), lsa["tsm_codice"].text()};
}

double costo_ultimo_ordine(const QString& art_codice) {
    const auto oar = ARC.arcdit.select("select quantita, importo_euro from oar where art_codice = :art_codice"
                                       " order by progressivo desc, riga desc limit 1",
                                       art_codice);
    return arrotonda(4, coppia(oar).prezzo());
}

quantita_valore ultimo_carico(const QString& art_codice, Date alla_data) {
    return coppia(ARC.arcdit.select(
        QString("select mmr.quantita, ") + con_spese + da_movimenti + nei_depositi_propri +
            " where mmr.art_codice = :art_codice and tmo.ultimi_valori = 'carico' and mmr.tipo_movimento = 'normale'"
            " and mmr.quantita <> 0 and mmr.importo_euro <> 0 and mmt.data_registrazione <= :data" +
            dal_piu_recente + " limit 1",
        art_codice, alla_data));
}

std::vector<quantita_valore> leggi_carichi(const QString& art_codice, Date alla_data, valore_omaggi omaggi) {
    const QString valore = omaggi == valore_omaggi::contato ? QString(con_spese) : se_normale(con_spese);
    std::vector<quantita_valore> carichi;
    for (const auto& riga :
         ARC.arcdit.select("select mmr.quantita, " + valore + da_movimenti +
                               " where mmr.art_codice = :art_codice and mmr.quantita <> 0 and"
                               " tmo.valorizzazione = 'incrementa' and mmt.data_registrazione <= :data" +
                               dal_piu_recente,
                           art_codice, alla_data))
        carichi.push_back(coppia(riga));
    return carichi;
}

quantita_valore entrate_bilancio(const QString& art_codice, const QString& tipo_inventario) {
    const bool con_apertura = !a_strati(tipo_inventario) && tipo_inventario != "prezzo medio anno";
    return mag_esercizio(art_codice, sessione.esercizio_corrente, sessione.data_inizio, sessione.data_bilancio,
                         con_apertura) +
           entrate_esercizio_non_chiuso(art_codice, tipo_inventario);
}

quantita_valore entrate_dinamiche(const QString& art_codice, const QString& tipo_inventario, Date dal, Date al) {
    quantita_valore entrate =
        somma_movimenti(art_codice, con_spese,
                        "tmo.valorizzazione = 'incrementa' and (mmr.importo_euro <> 0 or mmr.importo_spese_euro <> 0)" +
                            nel_periodo(dal, al));
    if (!a_strati(tipo_inventario))
        entrate = entrate + somma_movimenti(art_codice, senza_spese, "tmo.tipo_movimento = 'apertura inventario'");
    return entrate + entrate_esercizio_non_chiuso(art_codice, tipo_inventario) - medio_decrementa(art_codice, dal, al);
}

quantita_valore entrate_ultimo_mese(const QString& art_codice, Date inizio_decrementi) {
    const Date fine = sessione.data_fine;
    return somma_movimenti(art_codice, senza_spese,
                           "tmo.valorizzazione = 'incrementa' and mmr.importo_euro <> 0" +
                               nel_periodo(fine.add_months(-1), fine)) -
           medio_decrementa(art_codice, inizio_decrementi, fine);
}

std::vector<movimenti_mese> leggi_mesi(const QString& art_codice, Date alla_data) {
    const QString segno = "case tmo.valorizzazione when 'incrementa' then 1 when 'decrementa' then -1 else 0 end";
    const QString testo =
        "select sum(" + segno + " * mmr.quantita), sum(" + segno + " * " + se_normale(con_spese) + ")," +
        " sum(if(tmo.tipo_movimento = 'chiusura inventario', 0, mmr.quantita_entrate - mmr.quantita_uscite)) variazione,"
        " extract(year_month from mmt.data_registrazione) mese" +
        da_movimenti +
        " join tma on tma.codice = mmt.tma_codice and tma.proprieta = 'si'"
        " where mmr.art_codice = :art_codice and mmt.ese_codice = :ese_codice" +
        nel_periodo(sessione.data_inizio, alla_data) + " group by 4 order by 4";
    std::vector<movimenti_mese> mesi;
    for (const auto& mese : ARC.arcdit.select(testo, art_codice, sessione.esercizio_corrente))
        mesi.push_back({coppia(mese), mese["variazione"].number()});
    return mesi;
}

std::vector<chiusura_esercizio> leggi_chiusure(const QString& art_codice) {
    std::vector<chiusura_esercizio> chiusure;
    for (const auto& lif : ARC.arcdit.select(
             "select * from lif where art_codice = :art_codice and ese_codice < :ese_codice order by ese_codice",
             art_codice, sessione.esercizio_corrente))
        chiusure.push_back({lif["ese_codice"].text(), lif["esistenza"].number(), lif["prezzo_medio"].number(),
                            lif["quantita_acquisti"].number()});
    return chiusure;
}

} // namespace zt::inventario
