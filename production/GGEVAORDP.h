#pragma once

#include "framework/GGELABORA.h"
#include "production/evasione_ordine.h"

#include <optional>

namespace zt {

/// What the quantity panel holds for one work row; the rules below keep its four values consistent.
struct riga_evasione {
    /// Still to produce, and produced now (0 leaves the order out).
    double quantita = 0, quantita_evasa = 0;
    /// "saldo", "acconto" or empty.
    QString saldo_acconto;
    bool saldo_materie_prime = false, scarti = false;
};

/// The produced quantity as the article allows it: rounded to its decimals when it has more.
double quantita_prodotta_ammessa(double quantita, int decimali);
/// On leaving the produced quantity: "acconto" when some is left to produce, else "saldo".
void assegna_tipo_evasione(riga_evasione& riga);
/// On leaving the fulfilment kind, or the whole panel: "saldo" when nothing is left, "acconto" clears both boxes, and
/// without the components' balance the scrap is valued too. With `uscita_pannello` a row of 0 loses its kind.
void regola_tipo_evasione(riga_evasione& riga, bool uscita_pannello);

/// EVAORDP: fulfils many production orders in one run.
///
/// The parameters choose the orders (article, delivery date, one order, job order); "Conferma" lists the
/// subcontracted ones above, which are only shown, and below the orders that may be fulfilled, as the user's rows of
/// the work table `evaordp`. For each row the user gives the quantity produced now and whether it closes the order;
/// Enter gives the whole remaining quantity as "saldo". "lettore" appends rows read from a hand-held terminal.
/// "memorizza produzione" then fulfils the rows in their order, each order in a transaction of its own after its
/// questions have been asked, and closes: a refused or failed order is told and ends the run, and the orders written
/// before it stay.
///
/// The order form creates it for one order, sets `progressivo` and `quantita_evadere` and shows it modally. A caller
/// that has filled the user's work rows itself passes a 30th value that is not null: the rows are then only written.
class TEVAORDP : public TELABORA {
public:
    TEVAORDP();

    /// The one order to fulfil, and the quantity proposed for it.
    int progressivo = 0;
    double quantita_evadere = 0;

    /// The user's work rows, in the order chosen by a click on a title.
    TMyQuery_zt evaordp{ARC.arcsor};
    TMyQuery_zt conto_lavoro{ARC.arcdit};

    /// The titles of the lower grid, and that of the column that orders the rows.
    static inline const QColor titolo_colonna{0, 255, 255}, titolo_ordinamento{0, 255, 0};

    /// The user's rows of `evaordp` in the order of the column `colonna` (0 to 13) of the lower grid.
    static QString ordinamento_righe(int colonna);

private:
    // The parameters page.
    TMyQuery_zt art{ARC.arcdit,
                    "select concat(trim(descrizione1), ' ', descrizione2) descrizione from art where codice = :codice"};
    TMyQuery_zt opt{ARC.arcdit, "select concat(opt.numero_documento, ' ', art.descrizione1) descrizione from opt"
                                " left join art on art.codice = opt.art_codice where opt.progressivo = :progressivo"};
    TMyQuery_zt cms{ARC.arcdit, "select descrizione1 descrizione from cms where codice = :codice"};

    trzedit_zt& v_art_codice = add<trzedit_zt>(
        "v_art_codice", {.label = "articolo",
                         .hint = "articolo degli ordini da evadere [F4 F5 F6] [F9=ordini da evadere] [spazio=tutti]",
                         .max_length = 50,
                         .lookcoll = {.table = "art", .visname = "ART", .program = "GESART"},
                         .on_exit = [this] { controllo_articolo(true); },
                         .on_key_down = [this](ui::Key& key) { v_art_codiceKeyDown(key); }});
    trzedit_zt& v_art_descrizione = descrizione("v_art_descrizione", art);
    trzdatetimeedit_zt& v_alla_data = add<trzdatetimeedit_zt>(
        "v_alla_data", {.label = "data consegna",
                        .hint = "ordini con consegna fino alla data [Alt+Giù per aprire il calendario]",
                        .on_exit = [this] { completa_alla_data(); }});
    trzdatetimeedit_zt& v_data_registrazione =
        add<trzdatetimeedit_zt>("v_data_registrazione", {.label = "data registrazione",
                                                         .hint = "data di registrazione dei movimenti di magazzino",
                                                         .on_exit = [this] { controllo_data_registrazione(); }});
    trznumericedit_zt& v_progressivo =
        add<trznumericedit_zt>("v_progressivo", {.label = "ordine",
                                                 .hint = "un solo ordine di produzione [F4 F5 F6] [0=tutti]",
                                                 .width = 10,
                                                 .format = "0;0;#",
                                                 .lookcoll = {.table = "opt", .visname = "OPT", .program = "GESORDP"},
                                                 .on_exit = [this] { controllo_ordine(true); }});
    trzedit_zt& v_opt_descrizione = descrizione("v_opt_descrizione", opt);
    trzedit_zt& v_cms_codice =
        add<trzedit_zt>("v_cms_codice", {.label = "commessa",
                                         .hint = "commessa degli ordini [F4 F5 F6] [spazio=tutte]",
                                         .max_length = 20,
                                         .lookcoll = {.table = "cms", .visname = "CMS", .program = "GESCMS"},
                                         .on_exit = [this] { controllo_commessa(true); }});
    trzedit_zt& v_cms_descrizione = descrizione("v_cms_descrizione", cms);
    ui::Button& v_lettore = add<ui::Button>("v_lettore", {.caption = "lettore",
                                                          .hint = "acquisizione movimenti da lettore laser portatile",
                                                          .icon = "upc-scan",
                                                          .on_click = [this] { v_lettoreClick(); }});

    // The results page.
    ui::Label& v_titolo_conto_lavoro = add<ui::Label>("v_titolo_conto_lavoro", {.caption = "ordini a terzisti"});
    trzdbgrid_zt& v_griglia_righe;
    ui::Label& v_titolo_ordini = add<ui::Label>("v_titolo_ordini", {.caption = "ordini da evadere"});
    trzdbgrid_zt& v_griglia;
    ui::Panel& pannello_quantita =
        add<ui::Panel>("pannello_quantita", {.on_enter = [this] { pannello_quantitaEnter(); },
                                             .on_exit = [this] { pannello_quantitaExit(); }});
    trzdbnumericedit_zt& v_quantita;
    trzdbcombobox_zt& v_saldo_acconto;
    ui::CheckBox& v_saldo_materie_prime;
    ui::CheckBox& v_scarti;
    ui::Button& v_memorizza = add<ui::Button>("v_memorizza", {.caption = "memorizza produzione",
                                                              .hint = "evade gli ordini con la quantità prodotta",
                                                              .icon = "save",
                                                              .primary = true,
                                                              .enabled = false,
                                                              .on_click = [this] { v_memorizzaClick(); }});

    /// Opened by a caller that wrote the work rows itself.
    bool da_rilprod = false;
    /// Some row has a produced quantity.
    bool evaso_uno = false;
    /// The column of the lower grid that orders the rows.
    int ordinamento = 0;
    /// The row to return to when the grid is entered again.
    QString locate_art_codice;
    int locate_progressivo = 0;
    /// The article decimals of the row in the panel.
    int decimali_riga = 4;

    void FormCreate() override;
    void FormShow() override;
    void pannello_parametriEnter() override;
    void pannello_parametriExit() override;
    void controllo_campi() override;
    void visualizza_stampa_elabora() override;
    void v_confermaClick() override;

    void controllo_articolo(bool blocco);
    void controllo_ordine(bool blocco);
    void controllo_commessa(bool blocco);
    void completa_alla_data();
    /// Refuses, putting the focus on it, a registration date outside the fiscal year.
    void controllo_data_registrazione();
    void v_art_codiceKeyDown(ui::Key& key);

    /// Writes the user's rows for the orders that the parameters choose; false when there is none.
    bool seleziona_ordini();
    void apri_righe();
    /// Empties the user's rows and shows them so.
    void svuota_righe();
    /// The results page with the rows as they are.
    void mostra_risultati();
    void v_grigliaKeyDown(ui::Key& key);
    void v_grigliaTitleClick(int colonna);
    void v_grigliaEnter();
    void v_grigliaExit();
    void v_griglia_righeDoubleClick();
    void v_grigliaDoubleClick();
    void pannello_quantitaEnter();
    void pannello_quantitaExit();
    void v_quantitaExit();
    void v_saldo_accontoChange();
    /// The two boxes can be changed only for a "saldo".
    void caselle_secondo_tipo(const QString& saldo_acconto);
    void v_saldo_accontoExit();
    void v_scartiClick();
    riga_evasione riga_corrente() const;
    void scrivi_riga(const riga_evasione& riga);

    void v_lettoreClick();
    void v_memorizzaClick();
    /// Asks what the order needs and writes it in a transaction of its own; false when it was refused or failed.
    std::optional<esito_evasione> memorizza_ordine(const sql::Record& riga);
};

} // namespace zt
