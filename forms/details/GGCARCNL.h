#pragma once

#include "forms/details/GGRIGHECNF.h"
#include "pricing/ZZCALFAS.h"

namespace zt {

/// The labour of a configuration: work phases, each with its supplier, priced for the customer and costed by the
/// phase's cost. The configuration's form opens it; `codice` is the configuration and 0.
class TCARCNL : public TRIGHECNF {
public:
    TCARCNL();

private:
    TCERCA_PREZZO cerca_prezzi{ARC.arcdit};
    TCALFAS calfas;

    TMyQuery_zt totale_materiale{ARC.arcdit, "select round(coalesce(sum(importo), 0), 2) importo_materiale "
                                             "from cnf where configurazione = :configurazione"};
    TMyQuery_zt fas{ARC.arcdit, "select codice, descrizione, tum_codice, art_codice, mac_codice from fas "
                                "where codice = :codice"};
    TMyQuery_zt frn{ARC.arcdit, "select codice, concat(trim(descrizione1), ' ', citta) descrizione from frn "
                                "where codice = :codice"};
    TMyQuery_zt tsm{ARC.arcdit, "select codice, descrizione from tsm where codice = :codice"};
    TMyQuery_zt tsm_art{ARC.arcdit, tsm.sql()};

    trznumericedit_zt& v_margine = totale("v_margine", "margine");

    trzdbedit_zt& v_fas_codice;
    trzedit_zt& v_fas_descrizione = descrizione("v_fas_descrizione", fas);
    trzedit_zt& v_fas_tum_codice;
    trzdbedit_zt& v_frn_codice;
    trzedit_zt& v_frn_descrizione = descrizione("v_frn_descrizione", frn);
    trzdbnumericedit_zt& v_quantita;
    trzdbnumericedit_zt& v_prezzo;
    trzdbedit_zt& v_tsm_codice;
    trzedit_zt& v_tsm_descrizione = descrizione("v_tsm_descrizione", tsm);
    trzdbedit_zt& v_tsm_codice_art;
    trzedit_zt& v_tsm_art_descrizione = descrizione("v_tsm_art_descrizione", tsm_art);
    trzdbnumericedit_zt& v_importo;
    trzdbnumericedit_zt& v_costo_unitario;

    trzdbedit_zt& sconto(QString nome, QString etichetta, TMyQuery_zt& controllo_sconto);

    void FormCreate() override;
    void FormShow() override;
    void pannello_campiEnter() override;
    void controllo_campi() override { controlla_codici(true); }
    void visualizza_descrizioni() override { controlla_codici(false); }
    void after_post() override;
    void after_delete() override;
    void calcola_margine() override;

    void controlla_codici(bool blocco);
    void aggiorna_totali_materiale();
    /// The price and discounts of the phase's article for the customer, and the phase's unit cost.
    void cerca_prezzo_costo();
    void calcola_importo();
    void calcola_prezzi_netti();
    void codiceExit(trzdbedit_zt& campo, TMyQuery_zt& controllo_codice);
    void numeroExit(trzdbnumericedit_zt& campo);
    void scontoExit(trzdbedit_zt& campo, TMyQuery_zt& controllo_sconto);
};

} // namespace zt
