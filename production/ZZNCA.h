#pragma once

#include "warehouse/non_conformita.h"

namespace zt {

/// The non-conformities of document rows: a header in `nct`, and in `ncr` the actions taken, each linked to the
/// document row that carried it out. The database closes and reopens a header as its actions come and go.
class tnca : public servizio_nca {
public:
    /// The document row that the origin was made from.
    QString documento_ricerca, modulo_ricerca;
    int progressivo_ricerca = 0, riga_ricerca = 0;

    void crea_nct() override;
    void assegna_nct() override;
    void crea_ncr() override;
    void cancella_ncr() override;
    /// Deletes the non-conformity of the origin when that is its only action row. One with more is shown instead.
    void cancella_nct();
    /// When the row that the origin was made from has a non-conformity and the origin has none, asks for an action
    /// and adds it there. Needs `data_registrazione` too.
    void crea_ncr_derivata();

private:
    QString tipo_origine() const;
    /// The non-conformity with an action row for the origin, or 0.
    int nct_di_origine() const;
    void scegli_nct();
    bool scegli_azione();
    void inserisci_testata();
    /// Gives the number of the row.
    int inserisci_riga();
};

/// Opens a document program modally on a document and, unless it is 0, on one of its rows.
void apri_documento_su_riga(const QString& programma, int progressivo, int riga = 0);

} // namespace zt
