#pragma once

#include "core/database.h"
#include "core/sessione.h"
#include "selection/criteri.h"

#include <vector>

namespace zt {

/// The archives that print and batch programs filter through a selection dialog.
enum class archivio_filtro { articoli, clienti, commesse, nominativi, fornitori, agenti, depositi };

/// How the conditions of one selection field are written.
enum class genere_campo {
    codice,        ///< a code column: ranges, patterns and lists
    descrizione,   ///< the two description lines, lowered; no list
    responsabile,  ///< one text column, lowered; no list
    data,          ///< a date range, "inclusa in" or "esclusa da"
    situazione,    ///< the state of a job order, by the text of its combo
    sottocommesse, ///< the sub-jobs of the one job chosen, and their state
};

/// Which records without a code a field keeps, where an archive treats them in its own way.
enum class senza_codice {
    nessuno,
    agente,   ///< "or (tag.codice = '' or tag.codice is null)", by mode and by an empty from-code
    deposito, ///< "or tma.codice is null" in the negative modes
    marchio,  ///< an excluded range keeps the empty code unless the range starts there
};

/// One selection field as its filter writes it.
struct campo_filtro {
    QString stem; ///< the key of its criteria in `selezione_archivio`; none for a state
    genere_campo genere = genere_campo::codice;
    QString colonna;
    QString seconda_colonna; ///< of a description
    /// The run of "z" that stands for no upper limit: an empty from-code up to it writes nothing.
    QString limite;
    bool lista = true; ///< whether "in elenco" and "non in elenco" apply
    senza_codice vuoti = senza_codice::nessuno;
    /// The name of a date's parameters; a range adds "da_" and "a_" before it.
    QString parametro;
    /// The fixed-value combo whose text it reads (`selezione_archivio::scelte`), for the states of job orders.
    QString scelta;
};

/// What a filter writes for one archive, in the order of its conditions.
struct tabella_filtro {
    QString sigla; ///< the alias that the caller's query gives the archive; it also starts the parameters' names
    std::vector<campo_filtro> campi;
    /// When the first field selects one single code ("incluso in" from a code to the same), the fields that follow
    /// are not written, except the sub-jobs, which are written only then.
    bool codice_singolo = false;
    QString riga_obsoleti; ///< "and cli.obsoleto = 'no'"; none for archives without the flag
    QString condizioni_extra::*extra = nullptr;
    QString testi_filtro::*descrizione = nullptr;
};

const tabella_filtro& tabella(archivio_filtro archivio);

/// What a filter adds to a query. The lines hold each value as a ":name" parameter, and a list of codes as one "in"
/// of a list parameter; a statement kept as text takes `righe_con_valori()` instead. `descrizione` is what a report
/// prints: the conditions with their values written out, a list as a chain of comparisons, joined without separator
/// and without the first "and".
struct condizioni_filtro {
    QStringList righe;
    sql::Values valori;
    /// The lines as they read with their values written out, one condition or joining word each.
    QStringList righe_descritte;
    QString descrizione;

    bool empty() const { return righe.isEmpty(); }
    /// Appends the lines and sets their parameters.
    void aggiungi_a(TMyQuery_zt& query) const;
    QStringList righe_con_valori() const;
};

struct opzioni_filtro {
    bool escludi_obsoleti = false;
    /// The archive's extra conditions (`filtro_extra`), after the others.
    bool extra = true;
    /// The first condition begins the where clause ("where (1 = 1)" when it is open) instead of continuing it.
    bool primo = false;
    /// The caller's query joins `cmt`; otherwise the sub-jobs are a sub-query.
    bool join_sottocommesse = true;
    /// Parameter names that the lines must not use, such as the caller's own.
    QStringList nomi_occupati;
};

/// The conditions of the criteria on one archive. Nothing for a field left open, for an empty list, or for a mode
/// that is none of its own.
condizioni_filtro condizioni(archivio_filtro archivio, const selezione_archivio& selezione,
                             const opzioni_filtro& opzioni = {});

/// Appends the conditions to a query whose where clause is written (each line begins with "and"), and keeps their
/// description in the login for the print. The caller opens the query.
void filtro(archivio_filtro archivio, TMyQuery_zt& query, const selezione_archivio& selezione,
            opzioni_filtro opzioni = {});

/// With the line of obsolete records when the selection ticks "escludi obsoleti".
void filtro_clienti(TMyQuery_zt& query, const selezione_archivio& selezione);
void filtro_nominativi(TMyQuery_zt& query, const selezione_archivio& selezione);
void filtro_fornitori(TMyQuery_zt& query, const selezione_archivio& selezione);
void filtro_articoli(TMyQuery_zt& query, const selezione_archivio& selezione);
void filtro_agenti(TMyQuery_zt& query, const selezione_archivio& selezione);
/// `primo`: the query has no where clause yet.
void filtro_depositi(TMyQuery_zt& query, const selezione_archivio& selezione, bool primo = false);
/// `join_sottocommesse`: the query joins `cmt`.
void filtro_commesse(TMyQuery_zt& query, const selezione_archivio& selezione, bool join_sottocommesse = true);

/// The conditions of the fields alone, without the extra ones; "_attivi" adds the line of obsolete records.
condizioni_filtro condizioni_clienti(const selezione_archivio& selezione);
condizioni_filtro condizioni_clienti_attivi(const selezione_archivio& selezione);
condizioni_filtro condizioni_nominativi(const selezione_archivio& selezione);
condizioni_filtro condizioni_nominativi_attivi(const selezione_archivio& selezione);
condizioni_filtro condizioni_fornitori(const selezione_archivio& selezione);
condizioni_filtro condizioni_fornitori_attivi(const selezione_archivio& selezione);
condizioni_filtro condizioni_articoli(const selezione_archivio& selezione);
condizioni_filtro condizioni_articoli_attivi(const selezione_archivio& selezione);

/// What was appended to `testo` after its first `lunghezza` characters, as a description: trimmed, without its first
/// word (the "and"), its lines joined without separator.
QString estrai_condizioni(const QString& testo, qsizetype lunghezza);

} // namespace zt
