#pragma once

#include "core/lookup.h"
#include "forms/GGGESARC.h"
#include "forms/details/dettagli.h"

namespace zt {

/// The toll-processing job of a load: what the customer delivered, and what its processing will be charged.
class TCRELCT : public TGESARC {
public:
    dati_lavorazione dati;
    /// The load's row, which the caller passes in `codice`; from FormShow on.
    origine_riga origine;

private:
    /// The job's number.
    int progressivo = 0;

    TMyQuery_zt cli{ARC.arcdit, "select descrizione1, citta, tlv_codice from cli where codice = :codice"};
    TMyQuery_zt art{ARC.arcdit, "select descrizione1, descrizione2, tum_codice from art where codice = :codice"};
    TMyQuery_zt fct{ARC.arcdit, "select descrizione1 from fct where codice = :codice"};
    TMyQuery_zt art_lavorazione{ARC.arcdit, "select descrizione1, obsoleto from art where codice = :codice"};
    TMyQuery_zt tsm{ARC.arcdit, "select descrizione from tsm where codice = :codice"};
    TMyQuery_zt tsm_art{ARC.arcdit, tsm.sql()};

    trznumericedit_zt& v_progressivo = del_documento<trzdbnumericedit_zt>("progressivo", "progressivo");
    trzdatetimeedit_zt& v_data_registrazione =
        del_documento<trzdbdatetimeedit_zt>("data_registrazione", "data registrazione");
    trzedit_zt& v_numero_documento = del_documento<trzdbnumericedit_zt>("numero_documento", "numero documento");
    trzedit_zt& v_serie_documento = del_documento<trzdbedit_zt>("serie_documento", "/");
    trzedit_zt& v_data_documento = del_documento<trzdbdatetimeedit_zt>("data_documento", "data documento");
    trzedit_zt& v_cli_codice = del_documento<trzdbedit_zt>("cli_codice", "cliente");
    trzedit_zt& v_cli_descrizione1 = descrizione("v_cli_descrizione1", cli, "descrizione1");
    trzedit_zt& v_cli_citta = descrizione("v_cli_citta", cli, "citta");
    trzedit_zt& v_art_codice = del_documento<trzdbedit_zt>("art_codice", "codice articolo");
    trzedit_zt& v_art_descrizione1 = descrizione("v_art_descrizione1", art, "descrizione1");
    trzedit_zt& v_art_descrizione2 = descrizione("v_art_descrizione2", art, "descrizione2");
    trzedit_zt& v_art_tum_codice =
        add<trzdbeditdescrizione_zt>("v_art_tum_codice", {.label = "u.m.", .data = {art, "tum_codice"}, .width = 4});

    trzedit_zt& v_riferimento = campo<trzdbedit_zt>(
        "riferimento",
        {.label = "riferimento cliente", .hint = "riferimento del cliente [F4=riferimenti delle lavorazioni aperte]"});
    trzedit_zt& v_riferimento_interno = campo<trzdbedit_zt>("riferimento_interno", {.label = "riferimento interno"});
    trzedit_zt& v_quantita_tum = campo<trzdbnumericedit_zt>("quantita_tum", {.label = "numero pezzi"});
    trznumericedit_zt& v_quantita =
        campo<trzdbnumericedit_zt>("quantita", {.label = "quantità carico",
                                                .on_enter = [this] { variato_importo = v_quantita.number(); },
                                                .on_exit = [this] { v_quantitaExit(); }});
    trznumericedit_zt& v_quantita_origine =
        add<trznumericedit_zt>("v_quantita_origine", {.label = "quantità riga documento", .enabled = false});
    trzedit_zt& v_fct_codice =
        campo<trzdbedit_zt>("fct_codice", {.label = "produttore",
                                           .hint = "codice produttore [F4 F5]",
                                           .lookcoll = {.table = "fct", .visname = "FCT", .program = "GESFCT"},
                                           .on_exit = [this] { controllo_produttore(true); }});
    trzedit_zt& v_fct_descrizione1 = descrizione("v_fct_descrizione1", fct, "descrizione1");
    trzedit_zt& v_numero_certificato =
        campo<trzdbedit_zt>("numero_certificato", {.label = "numero / data certificato"});
    trzedit_zt& v_data_certificato = campo<trzdbdatetimeedit_zt>("data_certificato", {});
    trzedit_zt& v_data_produzione = campo<trzdbdatetimeedit_zt>("data_produzione", {.label = "data produzione"});
    trzedit_zt& v_pezzatura =
        campo<trzdbedit_zt>("pezzatura", {.label = "pezzatura", .on_exit = [this] { controllo_produttore(true); }});
    trzedit_zt& v_art_codice_lavorazione = campo<trzdbedit_zt>(
        "art_codice_lavorazione",
        {.label = "addebito lavorazione",
         .hint = "articolo con cui si addebita la lavorazione [F4 F5 F6]",
         .width = 20,
         .lookcoll = {.table = "art", .visname = "ART", .program = "GESART", .popupmenu = pop_arc_art},
         .on_enter = [this] { variato_stringa = v_art_codice_lavorazione.text(); },
         .on_exit = [this] { v_art_codice_lavorazioneExit(); }});
    trzedit_zt& v_art_descrizione1_lavorazione =
        descrizione("v_art_descrizione1_lavorazione", art_lavorazione, "descrizione1");
    trznumericedit_zt& v_prezzo = campo<trzdbnumericedit_zt>(
        "prezzo",
        {.label = "prezzo", .decimals = 6, .format = ",0.000000;-,0.000000;#", .on_exit = [this] { v_prezzoExit(); }});
    trzedit_zt& v_tsm_codice = sconto("tsm_codice", "sconto", tsm);
    trzedit_zt& v_tsm_descrizione = descrizione("v_tsm_descrizione", tsm);
    trzedit_zt& v_tsm_codice_art = sconto("tsm_codice_art", "sconto articolo", tsm_art);
    trzedit_zt& v_tsm_descrizione_art = descrizione("v_tsm_descrizione_art", tsm_art);

    /// Declares the field "v_" + `colonna`, bound to that column of the job.
    template <class T>
    T& campo(const QString& colonna, opzioni_campo opzioni) {
        opzioni.data = {tabella, colonna};
        return add<T>("v_" + colonna, opzioni);
    }
    /// The same for one that the load decides.
    template <class T>
    T& del_documento(const QString& colonna, const QString& etichetta) {
        return campo<T>(colonna, {.label = etichetta, .read_only = true});
    }
    trzedit_zt& sconto(const QString& colonna, QString etichetta, TMyQuery_zt& controllo_sconto);

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    /// Drops the pending changes and closes.
    void esci() override;
    void assegna_codice() override { codice = progressivo; }
    void controllo_campi() override { controllo_codici(true); }
    void visualizza_descrizioni() override;
    void controllo_cancella() override;
    void after_delete() override { Close(); }

    void disponi_campi();
    void crea_lavorazione();
    void controllo_codici(bool blocco);
    void controllo_produttore(bool blocco);
    void controllo_sconti(bool blocco);
    void v_quantitaExit();
    void v_art_codice_lavorazioneExit();
    void v_prezzoExit();
    void proponi_prezzo();
    void scegli_riferimento();
};

class TCRELCTINH : public TCRELCT {};

} // namespace zt
