#include "pricing/ZZCERCA_PREZZO.h"

#include "core/arc.h"
#include "core/testi.h"
#include "pricing/ZZCERCA_PREZZO/ricerca.h"

namespace zt {

namespace {

constexpr std::pair<const char*, prezzo_trovato (*)(const prezzi::ricerca&)> tipi_prezzo[] = {
    {"costo standard", prezzi::cerca_costo_standard},
    {"prezzo medio", prezzi::cerca_prezzo_medio},
    {"fifo a scatti", prezzi::cerca_fifo_a_scatti},
    {"ultimo prezzo acquisto", prezzi::cerca_ultimo_acquisto},
    {"listino acquisto", prezzi::cerca_condizioni_acquisto},
    {"ultimo prezzo cliente", prezzi::cerca_ultimo_del_cliente},
    {"ultimo prezzo vendita", prezzi::cerca_ultima_vendita},
    {"listino vendita", prezzi::cerca_condizioni_vendita},
};

richiesta_prezzo completata(richiesta_prezzo richiesta) {
    if (richiesta.tva_codice.isEmpty())
        richiesta.tva_codice = sessione.valuta_ditta;
    if (richiesta.cambio == 0)
        richiesta.cambio = 1;
    if (sessione.codice_nom_numerico)
        richiesta.cfg_codice = riempi_sinistra(richiesta.cfg_codice, 8, '0');
    if (sessione.codice_articolo_numerico)
        richiesta.art_codice = riempi_sinistra(richiesta.art_codice, 9, '0');
    return richiesta;
}

QString notifica_della_ditta(const QString& cfg_tipo) {
    if (cfg_tipo == "C")
        return ARC.dit["notifica_listino_utilizzato_ven"].text();
    if (cfg_tipo == "F")
        return ARC.dit["notifica_listino_utilizzato_acq"].text();
    return {};
}

prezzo_trovato cerca_per_tipo_prezzo(const prezzi::ricerca& in_corso) {
    for (const auto& [tipo_prezzo, cerca] : tipi_prezzo)
        if (in_corso.richiesta.tipo_prezzo == QLatin1String(tipo_prezzo))
            return cerca(in_corso);
    return {};
}

} // namespace

TCERCA_PREZZO::TCERCA_PREZZO() : TCERCA_PREZZO(ARC.arcdit) {}
TCERCA_PREZZO::TCERCA_PREZZO(sql::Connection& arcdit) : arcdit(arcdit) {}
TCERCA_PREZZO::~TCERCA_PREZZO() = default;

prezzo_trovato TCERCA_PREZZO::cerca_prezzo(const richiesta_prezzo& richiesta) {
    if (notifica_listino_utilizzato != "blocca notifica")
        notifica_listino_utilizzato = notifica_della_ditta(richiesta.cfg_tipo);
    if (!ricorda)
        cliente.reset();
    else if (!cliente)
        cliente = std::make_unique<prezzi::cliente_vendita>();
    return cerca_per_tipo_prezzo({arcdit, completata(richiesta), notifica_listino_utilizzato == "si", cliente.get()});
}

QString lettura_articolo_vendita(const QString& colonne, const QString& join) {
    // The list's row is the one that `riga_listino` would find: of a list that exists, the newest valid on the date.
    return "select a.ts3_codice, l.codice, l.tum_codice_vendite tum_codice_vendite_listino,"
           " pva.tsm_codice sconto_massimo, r.id, r.prezzo, r.tsm_codice, r.escludi_sconto_incondizionato,"
           " if(r.id is null, null, t.tva_codice) tva_codice, r.art_codice, r.tlv_codice, r.data_inizio, r.tum_prezzo,"
           " r.gestione_scaglioni, cast(:codice as char) codice_letto, cast(:listino as char) listino_letto,"
           " cast(:data as date) data_letta" +
           colonne +
           " from art a"
           " left join art l on l.codice = if(a.art_codice_listino <> '', a.art_codice_listino, a.codice)"
           " left join pva on pva.art_codice = l.codice and pva.gestione_sconto = 'si'"
           " left join tlv t on t.codice = :listino"
           " left join lsv r on r.id = (select v.id from lsv v where v.art_codice = coalesce(l.codice, '')"
           " and v.tlv_codice = t.codice and v.data_inizio <= :data and v.data_fine >= :data"
           " order by v.data_inizio desc limit 1)" +
           join + " where a.codice = :codice";
}

void TCERCA_PREZZO::dimentica_cliente() {
    if (cliente)
        *cliente = {};
}

} // namespace zt
