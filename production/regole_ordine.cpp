#include "production/regole_ordine.h"

#include "core/numeri.h"

namespace zt::regole_ordine {

abilitazioni_testata abilitazioni(const stato_ordine& stato) {
    const bool esistente = stato.memorizzato && !stato.nuovo;
    const bool inserito = esistente && stato.situazione == "inserito";
    const bool evaso = stato.situazione == "evaso";
    const bool sul_codice = stato.parte_attiva == parte::codice;
    const bool in_testata = sul_codice || stato.parte_attiva == parte::campi;
    const bool scrive = !stato.sola_lettura;
    return {
        .tipo_esplosione = stato.nuovo,
        .articolo_finito = stato.nuovo,
        .quantita_finiti = stato.nuovo || (esistente && !evaso && (!stato.avanzamento_fasi || !stato.fase_corrente)),
        .movimenti_depositi = stato.nuovo || inserito,
        .lettore = inserito,
        .fornitore = (stato.nuovo || inserito) && !stato.avanzamento_fasi,
        .top_codice = stato.usa_top_codice && (sul_codice || stato.nuovo),
        .abilita_evasione = stato.accettazione_ordini,
        .abilita_evasione_visibile = stato.conferma_evasione,
        .cancella_con_collegati = inserito && scrive,
        .carico_produzione = esistente && (stato.situazione == "inserito" || stato.situazione == "evaso parziale"),
        .situazione_fasi = esistente && stato.avanzamento_fasi,
        .ordine_memorizzato = esistente,
        .varia_deposito_righe = esistente && scrive,
        .assegna_date_lavoro = esistente && !evaso,
        .aggiorna_data_consegna = esistente && stato.documento_origine == "ordine ven" && scrive,
        .evadi = esistente && !evaso && !stato.conto_lavoro && scrive,
        .avanzamento = esistente && !evaso && !stato.conto_lavoro && stato.avanzamento_fasi,
        .visualizza_variabili = esistente && stato.variabili_formula,
        .aggiorna_dsb = stato.parte_attiva == parte::campi && stato.con_articolo && scrive,
        .strumenti_conto_lavoro = esistente && !stato.avanzamento_fasi && stato.conto_lavoro && !evaso,
        .storno_evasione = esistente && !stato.in_modifica && stato.situazione != "inserito" && !stato.conto_lavoro,
        .chiusura_ordine =
            in_testata && esistente && !stato.in_modifica && stato.situazione == "evaso parziale" && scrive,
        .movimento_carico = esistente && stato.quantita_evasa != 0,
        .documenti_conto_lavoro = esistente && stato.conto_lavoro,
        .ordine_cliente = esistente && stato.ovr_progressivo != 0,
        .documento_origine = esistente && !stato.documento_origine.isEmpty(),
        .lotti_ordine = esistente && stato.lotti_materie_prime && !stato.conto_lavoro && !evaso,
        .distinta_prelievo = sul_codice && esistente,
        .documenti_allegati = sul_codice,
    };
}

abilitazioni_righe abilitazioni(const stato_ordine& ordine, const stato_riga& riga) {
    const bool griglia = ordine.parte_attiva == parte::griglia;
    return {
        .griglia = griglia,
        .ordine_produzione = griglia && riga.semilavorato,
        .annulla_rda = griglia && riga.richieste_acquisto,
        .lotti = griglia && ordine.lotti_materie_prime && riga.lotti_articolo && !ordine.conto_lavoro &&
                 ordine.situazione != "evaso",
        .movimenti_scarico = griglia && riga.quantita_evasa != 0,
        .equivalenti = ordine.parte_attiva == parte::righe && riga.memorizzata,
    };
}

valori_testata valori_tipo_documento(valori_testata attuali, const scelta_tipo_documento& scelta) {
    const auto prendi = [](QString& campo, const QString& valore) {
        if (!valore.isEmpty())
            campo = valore;
    };
    if (const valori_testata* tipo = scelta.tipo) {
        attuali.serie_documento = tipo->serie_documento;
        attuali.avanzamento_fasi = tipo->avanzamento_fasi;
        attuali.tipo_esplosione = tipo->tipo_esplosione;
        attuali.fasi_non_sequenziali = tipo->avanzamento_fasi == "si" ? tipo->fasi_non_sequenziali : "no";
        prendi(attuali.tmo_codice_finiti, tipo->tmo_codice_finiti);
        prendi(attuali.tmo_codice_materie_prime, tipo->tmo_codice_materie_prime);
        prendi(attuali.tma_codice_materie_prime, tipo->tma_codice_materie_prime);
        if (!scelta.sottordine)
            prendi(attuali.tma_codice_finiti, tipo->tma_codice_finiti);
    } else {
        const valori_testata& ditta = scelta.ditta;
        attuali.serie_documento.clear();
        attuali.avanzamento_fasi = ditta.avanzamento_fasi;
        attuali.fasi_non_sequenziali = "no";
        attuali.tipo_esplosione = ditta.tipo_esplosione;
        attuali.tmo_codice_finiti = ditta.tmo_codice_finiti;
        attuali.tma_codice_finiti = ditta.tma_codice_finiti;
        attuali.tmo_codice_materie_prime = ditta.tmo_codice_materie_prime;
        attuali.tma_codice_materie_prime = ditta.tma_codice_materie_prime;
    }
    prendi(attuali.tma_codice_materie_prime, scelta.tma_conto_terzi);
    if (attuali.tma_codice_finiti.isEmpty())
        attuali.tma_codice_finiti = scelta.ditta.tma_codice_finiti;
    // The raw materials take the finished goods' default too: the user sees it on the header before saving.
    if (attuali.tma_codice_materie_prime.isEmpty())
        attuali.tma_codice_materie_prime = scelta.ditta.tma_codice_finiti;
    return attuali;
}

std::optional<proposta_deposito> deposito_commessa(const QString& deposito_ordine, const QString& deposito_commessa,
                                                   const QString& deposito_sottocommessa) {
    if (!deposito_commessa.isEmpty() && deposito_commessa != deposito_ordine && deposito_sottocommessa.isEmpty())
        return proposta_deposito{.tma_codice = deposito_commessa, .origine = origine_deposito::commessa};
    if (!deposito_sottocommessa.isEmpty() && deposito_sottocommessa != deposito_ordine)
        return proposta_deposito{.tma_codice = deposito_sottocommessa, .origine = origine_deposito::sottocommessa};
    return std::nullopt;
}

QString domanda_deposito(bool finiti, origine_deposito origine) {
    return QString("aggiorna il deposito %1 per adeguarlo a quello della %2")
        .arg(finiti ? "prodotti finiti" : "materie prime",
             origine == origine_deposito::commessa ? "commessa" : "sottocommessa");
}

double quantita_in_unita(double quantita, int decimali) {
    const double in_unita = arrotonda(decimali, quantita);
    return in_unita != arrotonda(4, quantita) ? in_unita : quantita;
}

esito controllo_quantita_finito(const quantita_finito& valori) {
    if (valori.memorizzato && valori.variata && (valori.evaso || valori.fase_corrente))
        return {"non è possibile modificare la quantità perché l'ordine è già stato movimentato", true};
    if (valori.quantita < valori.quantita_evasa)
        return {"la quantità non può essere inferiore alla quantità evasa", true};
    if (valori.memorizzato && valori.quantita < valori.quantita_iniziata)
        return {"la quantità non può essere inferiore alla quantità iniziata della fase aperta", true};
    return {};
}

esito controllo_quantita_componente(double quantita, double quantita_evasa) {
    if (quantita_evasa > quantita)
        return {"la quantità non può essere inferiore alla quantità utilizzata", true};
    return {};
}

esito controllo_quantita_approntata(double quantita, double quantita_evasa, double quantita_approntata) {
    if (quantita_approntata > arrotonda(6, quantita - quantita_evasa))
        return {"quantità superiore al residuo da utilizzare per la produzione", true};
    return {};
}

bool multiplo_del_finito(double quantita, double quantita_finiti, int decimali) {
    if (quantita_finiti == 0)
        return true;
    const double per_pezzo = quantita / quantita_finiti;
    return arrotonda(6, per_pezzo) == arrotonda(6, arrotonda(decimali, per_pezzo));
}

QColor colore_esistenza(double esistenza) {
    if (esistenza < 0)
        return Qt::red;
    return esistenza == 0 ? QColor(Qt::yellow) : QColor(0, 255, 0);
}

QColor colore_deposito(const QString& situazione, const QString& oar, const QString& rda) {
    if (situazione != "inserito" && situazione != "evaso parziale")
        return {};
    if (oar == "si")
        return Qt::cyan;
    if (rda == "si")
        return QColor(0, 255, 0);
    if (rda == "autorizzata")
        return Qt::magenta;
    return {};
}

QColor colore_articolo(const QString& art_codice_prelevato, const QString& nca, const QString& art_codice_standard) {
    if (!art_codice_prelevato.isEmpty())
        return Qt::red;
    if (nca == "si")
        return Qt::cyan;
    if (!art_codice_standard.isEmpty())
        return Qt::magenta;
    return {};
}

} // namespace zt::regole_ordine
