#pragma once

#include <QStringList>

#include <map>

namespace zt {

/// The modes of a selection field, in the order in which its combo offers them. A text field offers the first four,
/// a date field the two of its own.
namespace modo_selezione {
inline const QString incluso_in = "incluso in";
inline const QString escluso_da = "escluso da";
inline const QString contiene = "contiene";
inline const QString non_contiene = "non contiene";
inline const QString in_elenco = "in elenco";
inline const QString non_in_elenco = "non in elenco";
inline const QString inclusa_in = "inclusa in";
inline const QString esclusa_da = "esclusa da";
} // namespace modo_selezione

/// What a caller keeps of one selection field between runs: the mode, the from and to values (texts as the dialog's
/// edits hold them, dates in the Italian short form, empty for no date) and the listed codes, in the list's order.
struct criteri_selezione {
    QString modo, da, a;
    QStringList lista;

    bool operator==(const criteri_selezione&) const = default;
};

/// All that a caller keeps of its selection on one archive: a set of criteria for each field, by the field's stem
/// (`cli_tna_codice`), the texts of its fixed-value combos and the state of its check boxes, by the control's name
/// without "v_" (`cms_chiusa`, `escludi_obsoleti`), and whether the user left the dialog without confirming.
/// `eseguito` is raised by every selection; a caller that finds it raised before a run skips asking and lowers it.
struct selezione_archivio {
    std::map<QString, criteri_selezione> campi;
    std::map<QString, QString> scelte;
    std::map<QString, bool> spunte;
    bool tasto_escape = false;
    bool eseguito = false;

    /// The criteria of that field; empty ones until it is first selected.
    criteri_selezione& operator[](const QString& stem) { return campi[stem]; }
    const criteri_selezione& campo(const QString& stem) const {
        static const criteri_selezione vuoto;
        const auto trovato = campi.find(stem);
        return trovato == campi.end() ? vuoto : trovato->second;
    }
    bool escludi_obsoleti() const { return spunta("escludi_obsoleti"); }
    bool spunta(const QString& nome) const {
        const auto trovata = spunte.find(nome);
        return trovata != spunte.end() && trovata->second;
    }
};

/// The conditions that the archives' "extra" dialogs gave at the last selection, which their filters append: complete
/// lines, each beginning with "and". One set for the process. Nothing in this system fills them, so they stay empty.
struct condizioni_extra {
    QString articoli, clienti, fornitori, nominativi, agenti;
};
inline condizioni_extra filtro_extra;

} // namespace zt
