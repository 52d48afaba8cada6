#pragma once

#include "forms/details/GGRIGHECNF.h"
#include "pricing/ZZESPDIS.h"
#include "pricing/ZZPRZINV.h"

namespace zt {

/// The components of a configured article on a row of a sales document, each priced for the customer and valued at
/// the company's production cost, with the labour of the same configuration and the margin of the whole. A new
/// configuration is first filled from the article's bill of materials and work cycle. The caller passes the
/// configuration's number in `codice`, fills the public fields, shows it modally and then reads `importo` and
/// `forzatura_prezzo`.
class TCARCNF : public TRIGHECNF {
public:
    TCARCNF();

    /// Of the configured article on the document row; shown only.
    double quantita = 0;
    /// The configuration is stored already: nothing is filled in on opening, even when it has no lines.
    bool esiste_cnf = false;
    /// Handed to the sales lists: "si" when the document's prices include VAT.
    QString listino_con_iva;
    /// The customer-order row that the configuration belongs to: the purchase orders made for its components are
    /// marked in the grid.
    int progressivo = 0, riga = 0;

    /// Once closed: the amount of components and labour, and whether the user wants it as the row's price.
    double importo = 0;
    bool forzatura_prezzo = false;

    /// Reads the totals again and shows them with the margin.
    void aggiorna_totali();

private:
    TESPLOSIONE_DISTINTA esplosione_distinta{ARC.arcdit};
    TCERCA_PREZZO cerca_prezzi{ARC.arcdit};
    TPRZINV przinv;

    /// The price list's maximum discount, which the sales lists may replace until the fields are entered again.
    double sconto_massimo = 0;
    /// The list whose password lets a sale pass the maximum discount: `F_PASSWORD_SCONTO_MASSIMO` checks the typed one,
    /// since nobody reads it.
    QString blocco_sconto_massimo, listino_sconto_massimo;
    double importo_iniziale = 0, costo_iniziale = 0;
    /// Lines are being filled from the bill of materials: the totals wait for the end.
    bool in_esplosione = false;

    TMyQuery_zt articolo_configurato{
        ARC.arcdit, "select codice, concat(trim(descrizione1), ' ', descrizione2) descrizione from art "
                    "where codice = :codice"};
    TMyQuery_zt art{ARC.arcdit, "select codice, concat(trim(descrizione1), ' ', descrizione2) descrizione, "
                                "tum_codice, note, obsoleto from art where codice = :codice"};
    TMyQuery_zt tsm{ARC.arcdit, "select codice, descrizione from tsm where codice = :codice"};
    TMyQuery_zt tsm_art{ARC.arcdit, tsm.sql()};
    TMyQuery_zt tlv{ARC.arcdit, "select codice, sconto_massimo, blocco_sconto_massimo from tlv "
                                "where codice = :codice"};
    TMyQuery_zt mag_deposito{ARC.arcdit, "select esistenza, ordinato, impegnato, "
                                         "esistenza + ordinato - impegnato disponibilita, approntato from mag "
                                         "where art_codice = :art_codice and tma_codice = :tma_codice"};
    TMyQuery_zt mag_totale{ARC.arcdit, "select sum(mag.esistenza) esistenza, sum(mag.ordinato) ordinato, "
                                       "sum(mag.impegnato) impegnato, "
                                       "sum(mag.esistenza + mag.ordinato - mag.impegnato) disponibilita, "
                                       "round(sum(mag.approntato), 4) approntato from mag "
                                       "inner join tma on tma.codice = mag.tma_codice "
                                       "where mag.art_codice = :art_codice and tma.proprieta = 'si'"};
    TMyQuery_zt totale_importo_materiale{
        ARC.arcdit, "select if(sum(importo = 0) > 0, null, sum(importo)) importo_materiale from cnf "
                    "where configurazione = :configurazione"};

    trzedit_zt& v_art_codice_configurato;
    trzedit_zt& v_art_descrizione_configurato;
    trznumericedit_zt& v_quantita_configurato;

    trznumericedit_zt& v_profitto = totale("v_profitto", "profitto");
    trzedit_zt& v_margine;

    trzdbedit_zt& v_art_codice;
    trzedit_zt& v_art_descrizione = descrizione("v_art_descrizione", art);
    trzdbnumericedit_zt& v_quantita;
    trzdbnumericedit_zt& v_prezzo;
    trzdbedit_zt& v_tsm_codice;
    trzedit_zt& v_tsm_descrizione = descrizione("v_tsm_descrizione", tsm);
    trzdbedit_zt& v_tsm_codice_art;
    trzedit_zt& v_tsm_art_descrizione = descrizione("v_tsm_art_descrizione", tsm_art);
    trzdbnumericedit_zt& v_importo;
    trzdbnumericedit_zt& v_costo_unitario;
    trzdbnumericedit_zt& v_costo_globale;
    ui::CheckBox& v_stampa_documento;
    trzdbmemo_zt& v_note;

    /// The stock of the current component: in the document's warehouse, and in all those the company owns.
    struct giacenza {
        const char* campo;
        trznumericedit_zt& deposito;
        trznumericedit_zt& totale;
    };
    /// Its label, and the hint of both fields.
    giacenza riquadro_giacenza(const char* campo, const QString& etichetta, const QString& titolo);
    std::array<giacenza, 5> giacenze;

    ui::ToolButton& v_manodopera;
    ui::ToolButton& v_prezzo_da_costo;
    ui::ToolButton& v_forzatura_prezzo;

    trzdbedit_zt& sconto(QString nome, const char* campo, QString etichetta, TMyQuery_zt& controllo_sconto);

    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void FormKeyDown(ui::Key& key) override;
    void esegui_query_codice() override;
    void pannello_campiEnter() override;
    void controllo_campi() override { controlla_codici(true); }
    void visualizza_descrizioni() override { controlla_codici(false); }
    void before_post() override;
    void after_post() override;
    void after_delete() override;
    void calcola_margine() override;
    void v_grigliaDrawColumnCell(ui::GridCell& cella) override;

    void leggi_documento();
    /// Fills a new configuration from the bill of materials of the article and its work cycle.
    void esplodi_configurazione();
    void esplodi_componenti();
    void esplodi_manodopera();
    /// The article to put in place of a component that has equivalents, as the user chooses it.
    static QString scegli_equivalente(const QString& art_codice);
    static bool esiste_distinta(const QString& art_codice);

    void controlla_codici(bool blocco);
    void controllo_articolo(bool blocco);
    void mostra_giacenze();
    /// The price and discounts of the component for the customer, and its unit cost.
    void cerca_prezzo_costo();
    void calcola_importo();
    void calcola_costo_globale();
    void calcola_prezzi_netti();
    /// The amount may be typed only for a component without price, by a user who may change sales amounts.
    void abilita_importo();
    /// A component without quantity has no price.
    void azzera_prezzo_senza_quantita();
    void azzera_sconti_senza_prezzo();
    void controlla_sconto_massimo();

    void v_art_codiceExit();
    void v_quantitaEnter();
    void v_quantitaExit();
    void v_prezzoEnter();
    void v_prezzoExit();
    void scontoExit(trzdbedit_zt& campo, TMyQuery_zt& controllo_sconto);
    /// To the document currency's amount decimals.
    void arrotonda_importo_campo();
    void v_costo_unitarioExit();
    void v_manodoperaClick();
    void v_prezzo_da_costoClick();
    void v_forzatura_prezzoClick();

    void codice_articolo_cliente();
    void articoli_equivalenti();
    void ultimi_prezzi(const QString& tipo_modulo, bool modificabile = false);
    /// A price chosen in a view comes into the component; should that fail, the component keeps what it had.
    void prendi_prezzo_scelto(const std::function<void()>& prendi);
    void listini_acquisto(bool per_costo);
    void listini_vendita();
    void aggiungi_note_articolo();
};

class TCARCNFINH : public TCARCNF {};

} // namespace zt
