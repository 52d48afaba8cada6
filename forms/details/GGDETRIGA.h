#pragma once

#include "forms/GGGESGRD.h"
#include "forms/details/campi.h"
#include "forms/details/dettagli.h"

namespace zt {

/// The base of the grid forms that share one document row out among postings. The caller passes the row in `codice`
/// (see `origine_riga`). It numbers and links new postings, keeps their totals in `query`, balances with F11 and checks
/// the totals before closing.
class TDETRIGA : public TGESGRD {
public:
    /// The document row, from FormShow on.
    origine_riga origine;

protected:
    struct definizione {
        /// The postings' table.
        QString tabella;
        /// The grid's query, up to its where clause.
        QString griglia;
        QString ordinamento;
        /// The select list of `query`.
        QString totali;
        /// Opened on a posting by a double click; may be empty.
        QString programma_archivio;
    };
    explicit TDETRIGA(definizione dettaglio);

    /// Disabled strips, above the grid for the document row and under it for the totals.
    ui::Panel& pannello_parametri = add<ui::Panel>("pannello_parametri", {.enabled = false});
    ui::Panel& pannello_totali = add<ui::Panel>("pannello_totali", {.enabled = false});

    /// Declares a field of those strips that shows a text; one that shows a number; one bound to `query`.
    trznumericedit_zt& totale(QString nome, QString etichetta, QString campo);
    /// The fields that show `origine`, to be placed.
    Row riga_origine() const;
    /// Lets F11 and the balance tool act in these fields. Entering a number among them sets `variato_importo`.
    void consenti_saldo(std::initializer_list<ui::Field*> campi);
    /// Gives fields and grid columns their decimals, with zero shown blank.
    void formatta(int decimali, std::initializer_list<trznumericedit_zt*> campi, const QStringList& colonne);

    /// What a new posting takes from the document row, besides its link.
    virtual sql::Values campi_riga() const = 0;
    /// Assigns to the posting in edit what makes the totals equal the row's: see a_saldo().
    virtual void assegna_saldo() = 0;
    /// Compares the totals with the row and tells the user of a difference; false keeps the form open.
    virtual bool controllo_quadratura() = 0;

    /// What `campo` of the current posting must be for the stored `totale` to become `valore_riga`.
    double a_saldo(const char* campo, double valore_riga, const trznumericedit_zt& totale);
    /// Shows the two values and asks whether to go on all the same. `totali` introduces the first, `diverso` the
    /// second.
    static bool accetta_differenza(const QString& totali, double totale, const QString& diverso, double valore_riga,
                                   int decimali);
    /// The user can store postings here, and so can mend a difference.
    bool puo_memorizzare() const;

    /// Stores a new posting with these values on top of campi_riga(); only within scrivi_serie().
    void scrivi_voce(const sql::Values& valori);
    /// Runs `scrittura`, then reads the grid and the totals once for all that it stored.
    void scrivi_serie(const ui::Handler& scrittura);
    void aggiorna_totali();
    /// Postings were stored or deleted, and the totals are up to date.
    virtual void voci_cambiate() {}

    ui::Layout disposizione() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    bool FormCloseQuery() override;
    void esegui_query_codice() override;
    void pannello_codiceExit() override;
    void assegna_codice() override;
    void inizializza_record() override;
    void v_grigliaEnter() override;
    void v_grigliaDblClick() override;
    void after_post() override;
    void after_delete() override;

private:
    void saldo_riga();
    int nuovo_progressivo();

    definizione dettaglio;
    ui::ToolButton& v_tool_saldo =
        strumento("v_tool_saldo", "calculator", "saldo riga [F11]", [this] { saldo_riga(); });
    trzedit_zt& v_documento_origine = dato("v_documento_origine", "documento origine", 26);
    trzedit_zt& v_doc_progressivo_origine = dato("v_doc_progressivo_origine", "progressivo", 9);
    trzedit_zt& v_doc_riga_origine = dato("v_doc_riga_origine", "riga", 6);
};

} // namespace zt
