#pragma once

#include "forms/GGSTAMPA.h"
#include "selection/criteri.h"
#include "warehouse/elenco_etichette.h"
#include "warehouse/etichette.h"
#include "warehouse/report_etichette.h"

#include <memory>
#include <vector>

namespace zt {

/// "Etichette articoli": price and shelf labels of articles, three to a row (docs/labels.md). The articles come from
/// the mode of `v_selezione`: up to ten typed rows, a selection of the archive, the rows of documents or movements
/// gathered in the user's label list `etiartmo`, the stock of the owned warehouses, or the codes of the barcode
/// reader. Conferma gathers them, writes their labels into the user's rows of `etiart` (`foglio_etichette`) and
/// prints those through the label report.
///
/// A user has one label table and one label list: while one print of the user runs, a preview included, on any
/// workstation, another is refused with a message.
class TETIART : public TSTAMPA, public finestra_etichette {
public:
    TETIART();

    /// The article handed to the first typed row, from `sessione.valori_passati` (see finestra_etichette).
    QString art_codice_passato, codice_barre_passato, tipo_barcode_passato, note_passato;
    double quantita_passata = 0;
    /// A warehouse handed over: in the stock mode the warehouse selection is asked at Conferma.
    QString tma_codice_passato;

private:
    /// One of the ten typed rows.
    struct riga_manuale {
        TMyQuery_zt art{ARC.arcdit, "select codice, obsoleto, concat(trim(descrizione1), ' ', descrizione2) "
                                    "descrizione, etichetta_singola from art where codice = :codice"};
        trzedit_zt* art_codice = nullptr;
        trzedit_zt* descrizione = nullptr;
        trznumericedit_zt* numero = nullptr;
        trzedit_zt* note = nullptr;
        trzedit_zt* codice_barre = nullptr;
        trzcombobox_zt* tipo_barcode = nullptr;
    };

    TMyQuery_zt tlv{ARC.arcdit, "select codice, descrizione, iva_inclusa from tlv where codice = :codice"};

    trzcombobox_zt& v_selezione = add<trzcombobox_zt>(
        "v_selezione", {.label = "selezione",
                        .hint = "modalità di selezione degli articoli da etichettare",
                        .items = {"manuale", "automatica", "documenti di vendita", "documenti di acquisto",
                                  "movimenti magazzino", "giacenza deposito", "lettore"},
                        .on_exit = [this] { v_selezioneExit(); },
                        .on_change = [this] { v_selezioneChange(); }});
    trzedit_zt& v_tlv_codice =
        add<trzedit_zt>("v_tlv_codice", {.label = "listino",
                                         .hint = "listino di vendita dei prezzi delle etichette [F4 F5]",
                                         .max_length = 4,
                                         .lookcoll = {.table = "tlv", .visname = "TLV", .program = "GESTLV"},
                                         .on_exit = [this] { v_tlv_codiceExit(); }});
    trzedit_zt& v_tlv_descrizione = descrizione("v_tlv_descrizione", tlv);
    trzdatetimeedit_zt& v_data_riferimento = add<trzdatetimeedit_zt>(
        "v_data_riferimento",
        {.label = "attivo alla data", .hint = "data di validità del prezzo di listino [Alt+Giù per il calendario]"});
    ui::CheckBox& v_con_iva =
        add<ui::CheckBox>("v_con_iva", {.caption = "con iva", .hint = "spunta per stampare i prezzi iva compresa"});
    ui::CheckBox& v_promozioni = add<ui::CheckBox>(
        "v_promozioni", {.caption = "promozioni", .hint = "spunta per stampare il prezzo delle promozioni in corso"});
    trznumericedit_zt& v_decimali = add<trznumericedit_zt>(
        "v_decimali", {.label = "decimali", .hint = "decimali dei prezzi stampati (da 0 a 6)", .width = 3});
    trznumericedit_zt& v_colonne = add<trznumericedit_zt>(
        "v_colonne", {.label = "colonne", .hint = "etichette per riga (da 1 a 3)", .width = 3, .on_exit = [this] {
                          v_colonneExit();
                      }});
    trznumericedit_zt& v_riga_inizio =
        add<trznumericedit_zt>("v_riga_inizio", {.label = "riga e colonna inizio stampa",
                                                 .hint = "prima riga del foglio di etichette da utilizzare (da 1 a 50)",
                                                 .width = 3,
                                                 .text = "1",
                                                 .on_exit = [this] { controlla_riga_inizio(); }});
    trznumericedit_zt& v_colonna_inizio = add<trznumericedit_zt>(
        "v_colonna_inizio",
        {.hint = "prima colonna della riga da utilizzare", .width = 3, .text = "1", .on_exit = [this] {
             controlla_colonna_inizio();
         }});
    trzcombobox_zt& v_ordinamento =
        add<trzcombobox_zt>("v_ordinamento", {.label = "ordinamento",
                                              .hint = "ordine di stampa delle etichette, con una sola colonna",
                                              .items = {"", "codice", "descrizione", "ubicazione"}});
    ui::Button& v_selart = add<ui::Button>("v_selart", {.caption = "filtro articoli",
                                                        .hint = "selezione degli articoli da etichettare",
                                                        .enabled = false,
                                                        .on_click = [this] { richiedi_filtro_articoli(); }});
    ui::Button& v_seltma = add<ui::Button>("v_seltma", {.caption = "filtro depositi",
                                                        .hint = "selezione dei depositi della giacenza",
                                                        .enabled = false,
                                                        .on_click = [this] { richiedi_filtro_depositi(); }});
    ui::GroupBox& v_selezione_manuale = add<ui::GroupBox>("v_selezione_manuale", {.caption = "selezione manuale"});
    std::vector<std::unique_ptr<riga_manuale>> righe_manuali;

    /// The article and warehouse criteria, kept from one Conferma to the next.
    selezione_archivio selezione_art, selezione_tma;
    /// The company's default barcode type and settings, read at show.
    QString tipo_codice_barre, etichetta_extra;
    /// The price list whose `iva_inclusa` last set "con iva": leaving its field unchanged keeps the user's choice.
    QString tlv_codice_seguito;
    int colonne = 3;
    /// The list table of the document modes, "etiartmo" once the list was made or handed over.
    QString tabella_ordinamento;
    QString formato_display;
    double prezzo_costo = 0;
    QString cli_codice_passato;

    report_etichette etichette{ppReport_etichette, query_stampa};

    void aggiungi_riga_manuale(int numero);
    riga_manuale& riga(int indice) { return *righe_manuali[indice]; }
    selezione_etichette modo() const;

    void FormCreate() override;
    void FormShow() override;
    void controllo_campi() override;
    void visualizza_stampa_elabora() override;
    void set_codice_archivio() override;
    void get_codice_archivio() override;
    void v_confermaClick() override;
    void stampa() override;

    void v_selezioneChange();
    void v_selezioneExit();
    void v_tlv_codiceExit();
    void v_colonneExit();
    void controlla_riga_inizio();
    void controlla_colonna_inizio();
    void v_art_codiceExit(int indice);
    void v_codice_barreChange(int indice);
    bool controlla_articolo(int indice, bool blocco);
    void segui_listino();

    void richiedi_filtro_articoli();
    void richiedi_filtro_depositi();
    /// The dialogs, the label list or the stock list of the mode; false when the form closed instead.
    bool prepara_selezione();
    void scrivi_giacenze();
    /// The article's own label model, when it has one.
    void modello_articolo(const QString& art_codice);

    /// What the print labels, in order; empty when nothing qualifies.
    std::vector<articolo_etichette> sorgente();
    std::vector<articolo_etichette> righe_elenco(const QString& tabella, bool con_voce);
    std::vector<articolo_etichette> etichette_da_lettore();
};

} // namespace zt
