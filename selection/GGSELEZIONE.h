#pragma once

#include "framework/GGELABORA.h"
#include "selection/criteri.h"

#include <array>
#include <vector>

namespace zt {

/// The kinds of field of a selection dialog.
enum class tipo_campo_selezione {
    /// Six modes, a from-code and a to-code, and the list of chosen codes that Ins fills.
    codice,
    /// The first four modes and no list: a description, an alternative code.
    testo,
    /// "inclusa in" and "esclusa da", and two dates.
    data,
    /// The four modes of a text over a key of four parts, four edits on each side.
    struttura,
};

/// One field of a selection dialog, as data. Its controls are named after `stem`: `v_selezione_<stem>`,
/// `v_da_<stem>`, `v_a_<stem>`, `v_<stem>_lista`; a structure's edits end in `_01` to `_04`.
struct campo_selezione {
    QString stem;
    /// The caption of the label above the field.
    QString etichetta;
    tipo_campo_selezione tipo = tipo_campo_selezione::codice;
    /// What the edits' hints name: "codice cliente" gives "codice cliente di inizio selezione [F4 F5 F6]".
    QString soggetto;
    /// The mode combo's hint, whole.
    QString hint_modo;
    /// The edits' hints, where they are not made from `soggetto`.
    QString hint_da, hint_a;
    /// The edits' maximum length, and their width in characters (0: from the length).
    int lunghezza = 4, larghezza = 0;
    /// The open upper bound that an empty to-code receives; its length is the field's own, whatever `lunghezza`.
    QString fine = "zzzz";
    /// What the list modes write into the to-code; the open upper bound when empty.
    QString fine_elenco;
    /// The lookup of both edits (F4, F5, F6), and the to-code's own where it differs.
    collegamento_archivio archivio, archivio_a;
    /// What Ins passes to the lookup: the table, the lookup (the table's text when empty) and the program; on the
    /// system database with `ins_sistema`.
    QString ins_tabella, ins_lookup, ins_programma;
    bool ins_sistema = false;
    /// The mode combo's items, where they are not those of the kind.
    QStringList modi;
    /// The open-bound completion waits for the form's `controllo`, so that it stops once the form is closing.
    bool attende_controllo = false;
    /// The to-code counts as empty on entering it only when it has no characters at all; else when blank.
    bool vuoto_senza_caratteri = false;
    /// Entering the mode combo in a list mode shows the list again.
    bool invio_modo = false;
    /// Typed codes are filled on the left with "0" to `zeri` characters when the company setting `numerico` is "si".
    int zeri = 0;
    QString numerico;
    /// The column of a two-column dialog: 0 left, 1 right.
    int colonna = 0;
    /// The label's control; "l_" + stem when empty.
    QString nome_etichetta;
};

/// The lookup of a field on the company database: `archivio_ditta("TNA", "TNA", "GESTNA")`.
inline collegamento_archivio archivio_ditta(QString tabella, QString lookup, QString programma = {},
                                            QString menu = "pop_arc") {
    return {.database = "arc.arcdit",
            .table = std::move(tabella),
            .visname = std::move(lookup),
            .program = std::move(programma),
            .popupmenu = std::move(menu)};
}

/// A code of one of the company's small tables, whose lookup and Ins bear the table's name and whose program is "GES"
/// and that name; the table is the stem's second word when not given ("art_tcm_codice": "TCM").
struct codice_tabella {
    QString stem, etichetta;
    /// What the hints name; the label when empty.
    QString soggetto, hint_modo, tabella;
    int lunghezza = 4, colonna = 0;
};
campo_selezione campo_tabella(const codice_tabella& codice);

struct spunta_selezione {
    /// Without "v_": "escludi_obsoleti".
    QString nome;
    QString caption;
};

/// A drop-down list of fixed texts, which the dialog does not act on.
struct scelta_selezione {
    /// Without "v_": "cms_chiusa".
    QString nome;
    QString etichetta;
    QStringList voci;
    int iniziale = 0;
};

/// A selection dialog, as data: its fields in their order (that of FormShow, of the saved-parameter refresh and of
/// controllo_campi), what else it holds, and where it differs from the usual behaviour.
struct dialogo_selezione {
    /// The group box around the fields; none when `gruppo` is empty.
    QString gruppo, titolo_gruppo;
    QString hint_lista = "elementi selezionati [Ins=inserisce Canc=cancella]";
    std::vector<campo_selezione> campi;
    std::vector<scelta_selezione> scelte;
    std::vector<spunta_selezione> spunte;
    /// Columns of fields side by side; each field says in which it stands.
    int colonne = 1;
    /// FormShow arranges every field for its mode; without it the controls keep their first state until a mode
    /// changes.
    bool disponi_alla_mostra = true;
    /// The fields that the saved-parameter refresh arranges again, by stem; all of them when not given.
    std::optional<QStringList> disposti_dopo_parametri;
};

/// The base of the selection dialogs. A dialog is a form class with its table:
///
///     class TSELTCC : public TSELEZIONE {
///     public:
///         TSELTCC() : TSELEZIONE(tabella_seltcc()) {}
///     };
///     ZT_REGISTER_FORM(TSELTCC);
///
/// It reads no data and builds no SQL. Its caller pre-fills it with imposta(), shows it modally, reads it back with
/// leggi() whatever the way it was left, and frees it. It shows no message of its own.
class TSELEZIONE : public TELABORA {
public:
    /// True until "Conferma": the dialog was left with Esc or by closing its window.
    bool tasto_escape = true;

    /// What a caller sets before the show. A mode that is not among the combo's items leaves no item shown; the
    /// mode of a criterion that was never chosen (empty), like an empty text of a fixed combo, keeps the combo as it
    /// is.
    void imposta(const selezione_archivio& selezione);
    /// What a caller reads after the show: every field, the fixed combos and the check boxes, and `tasto_escape`.
    /// A structure's parts go under "<stem>_01" to "<stem>_04", its mode under the stem.
    void leggi(selezione_archivio& selezione) const;

    const dialogo_selezione& tabella() const { return tabella_; }

protected:
    /// The controls of one field. The pointers that the kind has no use for are null.
    struct riga_selezione {
        const campo_selezione& campo;
        ui::Label& etichetta;
        trzcombobox_zt& modo;
        trzedit_zt* da = nullptr;
        trzedit_zt* a = nullptr;
        trzcombobox_zt* lista = nullptr;
        std::array<trzedit_zt*, 4> da_parti{}, a_parti{};

        bool in_elenco() const;
        bool in_intervallo() const;
    };

    explicit TSELEZIONE(const dialogo_selezione& tabella);

    riga_selezione& riga(const QString& stem);
    std::vector<riga_selezione>& righe() { return righe_; }

    /// Receives the codes chosen in the lookup of Ins.
    QStringList lista_multiselezione;

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void pannello_parametriExit() override;
    void tool_leggi_parselClick() override;
    void v_confermaClick() override;
    /// The open-bound completion of every field, in the table's order.
    void controllo_campi() override;
    /// A structure's side travels through the lookup as a key of four parts.
    void set_codice_archivio() override;
    void get_codice_archivio() override;

    // The behaviour of one field, each the handler of one event; a dialog that differs overrides one of them.

    /// Enabling by mode; the change of the mode combo.
    virtual void disponi(riga_selezione& riga);
    /// Leaving the mode combo resets the values that the mode does not use.
    virtual void esci_modo(riga_selezione& riga);
    virtual void entra_modo(riga_selezione& riga);
    /// Entering an empty to-code copies the from-code, selected; a structure copies its four parts.
    virtual void entra_a(riga_selezione& riga);
    /// Leaving the from-code: the numeric filling.
    virtual void esci_da(riga_selezione& riga);
    /// Leaving the to-code (or a structure's part): the numeric filling, then the completion.
    virtual void esci_a(riga_selezione& riga, int parte);
    /// An enabled, empty to-code becomes the open upper bound; a structure's part fills it and the later ones.
    virtual void completa(riga_selezione& riga, int parte);
    /// Ins on the list: the lookup of several codes, which join the list once each.
    virtual void inserisci(riga_selezione& riga);
    virtual void esci_lista(riga_selezione& /*riga*/) {}

    /// Adds the codes that the list does not hold yet (exact comparison), and shows its first item.
    static void aggiungi_codici(trzcombobox_zt& lista, const QStringList& codici);
    /// Fills a typed code with "0" when the field asks for it and its company setting is "si".
    void riempi_codice(const riga_selezione& riga, trzedit_zt& campo) const;
    void disponi_tutti();
    /// The label above the field's controls. A dialog that arranges its fields otherwise than in columns lays out
    /// `pannello_parametri` again in its constructor, with these.
    ui::Layout disposizione_riga(riga_selezione& riga) const;

private:
    void crea_riga(const campo_selezione& campo);
    /// The field whose structure holds the focused control, and the side: null when none.
    riga_selezione* struttura_attiva(bool& lato_da);

    const dialogo_selezione& tabella_;
    std::vector<riga_selezione> righe_;
    std::vector<trzcombobox_zt*> scelte_;
    std::vector<ui::CheckBox*> spunte_;
};

/// The "extra" dialog of an archive: its parameter page is empty, and `filtro_extra` holds what its opener put there,
/// further conditions that each begin with "and".
class TSELEXTRA : public TELABORA {
public:
    bool tasto_escape = true;
    QString filtro_extra;

protected:
    TSELEXTRA();
    void v_confermaClick() override;
};

} // namespace zt
