#include "documents/postings/ZZLIBRERIE.h"

#include "core/messaggi.h"
#include "documents/postings/registrazione.h"

namespace zt {
namespace {

bool ha_ubicazioni(const origine_riga& origine, const QString& tmo_codice) {
    sql::Values chiave = origine.colonne();
    chiave.emplace_back("tmo_codice", tmo_codice);
    return !ARC.arcdit
                .value("select id from ubm where " + condizione_origine("ubm") + " and tmo_codice = :tmo_codice",
                       chiave)
                .is_null();
}

bool ubicazione_unica(const QString& tub_codice) {
    return ARC.arcdit.value("select ubicazione_unica from tub where codice = :codice", tub_codice) == "si";
}

} // namespace

void apri_finestra_riga(const origine_riga& origine, const QString& tabella_riga, std::function<void()> apri) {
    if (tabella_riga.isEmpty() || !ARC.arcdit.in_transaction()) {
        apri();
        return;
    }
    dopo_transazione([origine, tabella_riga, apri = std::move(apri)] {
        const bool presente =
            !ARC.arcdit
                 .value("select id from " + tabella_riga + " where progressivo = :progressivo and riga = :riga",
                        origine.doc_progressivo_origine, origine.doc_riga_origine)
                 .is_null();
        if (presente)
            apri();
    });
}

void crea_cmm(const origine_riga& origine, dati_commesse dati, const opzioni_commessa& opzioni) {
    dati.importo *= opzioni.segno;
    dati.quantita *= opzioni.segno;
    if (dati.cms_codice.isEmpty() || dati.tipologia.isEmpty() || opzioni.mostra_dialogo) {
        apri_finestra_riga(origine, opzioni.tabella_riga, [origine, dati] { apri_commesse_riga(origine, dati); });
        return;
    }

    inserisci_registrazione("cmm", origine,
                            {{"cms_codice", dati.cms_codice},
                             {"tipologia", dati.tipologia},
                             {"costo_ricavo", dati.costo_ricavo},
                             {"data_registrazione", dati.data_registrazione},
                             {"descrizione", dati.descrizione},
                             {"art_codice", dati.art_codice},
                             {"quantita", dati.quantita},
                             {"importo", dati.importo},
                             {"cfg_tipo", dati.cfg_tipo},
                             {"cfg_codice", dati.cfg_codice},
                             {"numero_documento", dati.numero_documento},
                             {"serie_documento", dati.serie_documento},
                             {"data_documento", dati.data_documento},
                             {"doc_riga_dettaglio_origine", opzioni.doc_riga_dettaglio_origine}});
    controlla_articolo_commessa(dati.art_codice, dati.cms_codice);
}

void crea_ubicazioni(const origine_riga& origine, const dati_ubicazioni& dati, const opzioni_ubicazioni& opzioni) {
    if (dati.tipo_movimento.isEmpty() || ARC.dit["ubicazione_multipla"] != "si")
        return;
    if (dati.quantita == 0) {
        ARC.arcdit.execute("delete from ubm where " + condizione_origine("ubm"), origine.colonne());
        return;
    }

    const QString predefinita =
        ARC.arcdit.value("select tub_codice from tma where codice = :codice", opzioni.tma_codice).text();
    const bool senza_scelta = opzioni.forza_scrittura || !predefinita.isEmpty() || ubicazione_unica(dati.tub_codice);
    if (!senza_scelta || ha_ubicazioni(origine, dati.tmo_codice)) {
        apri_finestra_riga(origine, opzioni.tabella_riga, [origine, dati] { apri_ubicazioni_riga(origine, dati); });
        return;
    }

    inserisci_registrazione("ubm", origine,
                            {{"data_registrazione", dati.data_registrazione},
                             {"art_codice", dati.art_codice},
                             {"tub_codice", predefinita.isEmpty() ? dati.tub_codice : predefinita},
                             {"tipo_movimento", dati.tipo_movimento},
                             {"quantita", dati.quantita},
                             {"tmo_codice", dati.tmo_codice}});
}

void apri_lavorazione_conto_terzi(const origine_riga& origine, const dati_lavorazione& dati) {
    apri_lavorazione_riga(origine, dati);
}

} // namespace zt
