#pragma once

#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace zt {

/// A column, declared by its domain.
struct Campo {
    QString nome;
    QString dominio;
    /// Empty: the domain's own default. Only blanks: no default at all.
    QString valore_default;
    bool not_null = false;
};

/// An index, named TABLE_NOME on the server.
struct Indice {
    QString nome;
    QStringList campi;
    bool unico = false;
};

/// What a structure file can ask for (docs/structure.md).
namespace passo {

struct CreaTabella {
    QString tabella;
    QString descrizione;
};
struct EliminaTabella {
    QString tabella;
};
struct AggiungiCampo {
    QString tabella;
    Campo campo;
};
struct EliminaCampo {
    QString tabella;
    QString campo;
};
struct ModificaCampo {
    QString tabella;
    QString campo;
    QString dominio;
};
struct AssegnaDefault {
    QString tabella;
    QString campo;
    QString valore;
};
struct CreaIndice {
    QString tabella;
    Indice indice;
};
struct EliminaIndice {
    QString tabella;
    QString nome;
};
struct Sql {
    QString testo;
    /// "Already there" and "already gone" are no failure.
    bool tentativo = false;
};
struct Migrazione {
    QString nome;
    QStringList argomenti;
};

} // namespace passo

using Passo = std::variant<passo::CreaTabella, passo::EliminaTabella, passo::AggiungiCampo, passo::EliminaCampo,
                           passo::ModificaCampo, passo::AssegnaDefault, passo::CreaIndice, passo::EliminaIndice,
                           passo::Sql, passo::Migrazione>;
using Passi = std::vector<Passo>;

} // namespace zt
