#include "core/messaggi.h"
#include "core/numeri.h"
#include "documents/postings/ZZLIBRERIE.h"
#include "documents/postings/registrazione.h"

namespace zt {
namespace {

/// As quantities are stored; rounding to it keeps a binary remainder from reaching one more lot.
constexpr int decimali_quantita = 6;

bool ha_lotti(const origine_riga& origine) {
    return !ARC.arcdit.value("select id from ltm where " + condizione_origine("ltm") + " limit 1", origine.colonne())
                .is_null();
}

/// The lots with something available in the row's warehouse, in the order in which they are taken, read as they
/// stand and locked until the transaction ends: a second writer waits, and then sees what the first one took, where a
/// plain read would give it its transaction's older snapshot. Each lot is locked before its balance, and the lots of
/// the article in code order, as the lot movement's trigger takes them, so that writers wait rather than deadlock.
TMyQuery_zt lotti_disponibili(const dati_lotti& dati, bool per_scadenza, bool escludi_approntato) {
    const QString disponibile =
        dati.esistenza == "approntato" || escludi_approntato ? "ltp.esistenza - ltp.approntato" : "ltp.esistenza";
    return ARC.arcdit.select(QString("select ltp.lot_codice, %1 disponibile from lot straight_join ltp"
                                     " on ltp.art_codice = lot.art_codice and ltp.lot_codice = lot.lotto"
                                     " where lot.art_codice = :art_codice and ltp.tma_codice = :tma_codice and %1 > 0"
                                     " order by %2 lot.data_scadenza, ltp.lot_codice for update")
                                 .arg(disponibile, per_scadenza ? "" : "lot.data_ora_creazione,"),
                             dati.art_codice, dati.tma_codice);
}

/// Takes the row's quantity from the lots in turn, and gives what they could not cover.
double preleva(const origine_riga& origine, dati_lotti dati, const TMyQuery_zt& lotti) {
    double residuo = arrotonda(decimali_quantita, dati.quantita);
    for (const auto& lotto : lotti) {
        dati.quantita = std::min(residuo, lotto["disponibile"].number());
        scrivi_movimento_lotto(origine, dati, lotto["lot_codice"].text());
        residuo = arrotonda(decimali_quantita, residuo - dati.quantita);
        if (residuo == 0)
            break;
    }
    return residuo;
}

/// Within the caller's transaction nobody is asked while its locks are held: the lots are created, which is the
/// question's default, and the user is told once the transaction has ended.
bool conferma_lotti_automatici() {
    const QString senza_lotti = "la riga del documento è senza lotti";
    if (ARC.arcdit.in_transaction()) {
        messaggio_dopo_transazione(msg::informazione, senza_lotti + "\r\ni lotti sono stati creati automaticamente");
        return true;
    }
    return messaggio(msg::domanda, senza_lotti + "\r\nconfermare per crearli automaticamente") == msg::si;
}

} // namespace

bool assegna_lotti_automatici(const origine_riga& origine, const dati_lotti& dati, const opzioni_lotti& opzioni) {
    const bool lotto_indicato = !opzioni.lotto.isEmpty();
    const bool prelievo = dati.esistenza == "decrementa" || dati.esistenza == "approntato";
    if (!prelievo && !lotto_indicato && !opzioni.forza_automatico)
        return false;

    const auto art = ARC.arcdit.select(
        "select scarico_lotti_automatico, conferma_lotto_automatico from art where codice = :codice", dati.art_codice);
    const bool automatico = lotto_indicato || art["scarico_lotti_automatico"] != "nessuno";
    if (!opzioni.forza_automatico && (!automatico || ha_lotti(origine)))
        return false;
    if (opzioni.chiedi_conferma && !conferma_lotti_automatici())
        return false;

    if (lotto_indicato) {
        scrivi_movimento_lotto(origine, dati, opzioni.lotto);
    } else {
        // The caller's transaction, or one of its own: without one the lots would be free again before they are taken.
        sql::Transaction transazione(ARC.arcdit);
        const TMyQuery_zt lotti =
            lotti_disponibili(dati, art["scarico_lotti_automatico"] == "data scadenza", opzioni.escludi_approntato);
        if (lotti.empty() && !opzioni.forza_automatico)
            return false;
        const double scoperto = preleva(origine, dati, lotti);
        transazione.commit();
        if (scoperto != 0 && !opzioni.accetta_parziale)
            return false;
    }
    return art["conferma_lotto_automatico"] != "si";
}

void scrivi_movimento_lotto(const origine_riga& origine, const dati_lotti& dati, const QString& lotto) {
    inserisci_registrazione("ltm", origine,
                            {{"art_codice", dati.art_codice},
                             {"tma_codice", dati.tma_codice},
                             {"lotto", lotto},
                             {"quantita", dati.quantita},
                             {"esistenza", dati.esistenza},
                             {"data_registrazione", dati.data_registrazione},
                             {"descrizione", dati.descrizione},
                             {"cfg_tipo", dati.cfg_tipo},
                             {"cfg_codice", dati.cfg_codice},
                             {"numero_documento", dati.numero_documento},
                             {"serie_documento", dati.serie_documento},
                             {"data_documento", dati.data_documento}});
}

void crea_movimenti_lotti(const origine_riga& origine, const dati_lotti& dati, const opzioni_lotti& opzioni) {
    if (dati.esistenza != "ignora" && !assegna_lotti_automatici(origine, dati, opzioni))
        apri_finestra_riga(origine, opzioni.tabella_riga, [origine, dati] { apri_finestra_lotti(origine, dati); });
}

void apri_finestra_lotti(const origine_riga& origine, const dati_lotti& dati) {
    const bool manuale = ARC.dit["gestione_manuale_matricole"] == "si" || ha_lotti(origine);
    if (manuale || apri_matricole_riga(origine, dati))
        apri_lotti_riga(origine, dati);
}

} // namespace zt
