#pragma once

#include "core/database.h"
#include "install/upgrade/ZZRELEASE/domini.h"
#include "install/upgrade/avanzamento.h"

namespace zt {

/// Changes the structure of one database.
///
/// Every step is replayed at every upgrade, so the routines pass over the refusals that mean "already there" or
/// "already gone". Any other (a lost connection, a denied right, a full disk) raises `sql::ServerError`.
/// A mistake in a step, such as an unknown domain, is reported as a message and changes nothing.
class Schema {
public:
    /// `sistema` holds the table registry `tbl`.
    Schema(TMyConnection_zt& connessione, TMyConnection_zt& sistema, Avanzamento& avanzamento)
        : connessione_(connessione), sistema_(sistema), avanzamento_(avanzamento) {}

    /// With `id`, the audit columns and their triggers, and a row in `tbl`. A work table also gets `utn_codice`.
    void crea_tabella(const QString& tabella, const QString& descrizione);
    /// With its row in `tbl`.
    void elimina_tabella(const QString& tabella);

    void aggiungi_campo(const QString& tabella, const Campo& campo);
    /// In one statement, in this order. The columns that the table has already are passed over, and so is the second
    /// of two equal names.
    void aggiungi_campi(const QString& tabella, const std::vector<Campo>& nuovi);
    void elimina_campo(const QString& tabella, const QString& campo);
    /// The column becomes nullable and takes the domain's default. Raises on every refusal, such as a missing column
    /// or data that does not fit.
    void modifica_campo(const QString& tabella, const QString& campo, const QString& dominio);
    void assegna_default_campo(const QString& tabella, const QString& campo, const QString& valore);

    /// An index of that name stays as it is.
    void crea_indice(const QString& tabella, const Indice& indice);
    void elimina_indice(const QString& tabella, const QString& nome);

    /// Converts the database and its tables to a character set and its binary collation. A table that the server
    /// will not convert stays as it is.
    void converti_caratteri(const QString& set_caratteri);

    /// Runs a statement as the routines do: false when it was passed over.
    bool tenta(const QString& istruzione);
    /// Shows "<database>  -  <testo>" as the current step.
    void annuncia(const QString& testo);

    /// The base tables, in name order.
    QStringList tabelle();
    /// The columns of a table, in lower case; none when it is missing.
    QStringList campi(const QString& tabella);
    /// The names of the triggers.
    QStringList elenco_trigger();

    /// The "create table" of the skeleton followed by further column and index definitions.
    QString istruzione_crea_tabella(const QString& tabella, const QString& descrizione,
                                    const QStringList& definizioni = {}) const;
    /// The columns, in parentheses, that the index gets in this database.
    QString campi_indice(const Indice& indice) const;
    /// Gives the table its row in `tbl`, unless it has one or belongs to the shared work database.
    void registra_tabella(const QString& tabella, const QString& descrizione);

    TMyConnection_zt& connessione() const { return connessione_; }
    Avanzamento& avanzamento() const { return avanzamento_; }
    const QString& database() const { return connessione_.database(); }

private:
    bool tenta(TMyConnection_zt& connessione, const QString& istruzione);
    bool di_ordinamento() const;
    bool ordinamento_condiviso() const;
    Caratteri caratteri() const;
    QStringList scheletro() const;

    TMyConnection_zt& connessione_;
    TMyConnection_zt& sistema_;
    Avanzamento& avanzamento_;
};

/// The first field of every row, as text.
QStringList prima_colonna(sql::Query righe);

/// "TABELLA_NOME".
QString nome_indice(const QString& tabella, const QString& nome);

} // namespace zt
