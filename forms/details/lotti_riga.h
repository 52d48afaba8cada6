#pragma once

#include "forms/details/GGCARLTM01.h"
#include "forms/details/dettagli.h"

namespace zt {

/// What the two forms for the lots of a document row have in common.
class lotti_riga {
public:
    /// `dati` must outlive it, and be filled by the time of apri().
    explicit lotti_riga(const dati_lotti& dati) : dati(dati) {}

    /// The row's article: `descrizione1`, `descrizione2`.
    TMyQuery_zt art{ARC.arcdit, "select descrizione1, descrizione2, controllo_esistenza_lotto from art "
                                "where codice = :codice"};

    /// Reads the article, the movement kind and the delivery note.
    void apri();
    /// What a lot movement takes from the row.
    sql::Values campi_riga() const;

    /// The article has that lot.
    bool esiste(const QString& lotto) const;
    /// The article asks to be told of a load on a lot that exists, and of an unload from one that does not.
    bool controlla_esistenza() const { return art["controllo_esistenza_lotto"] == "si"; }
    /// Asks in the first of those cases; false when the user declines.
    bool conferma_carico(const QString& lotto, const QString& soggetto = "il lotto") const;

    /// The `id` of the row's movement of that lot; null when there is none.
    Variant movimento_di(const origine_riga& origine, const QString& lotto) const;

    /// Asks for a run of serial numbers; nothing when the user gives up.
    std::optional<serie_matricole> chiedi_serie() const;
    /// Hands to `scrivi` each number of the run that conferma_carico() lets pass.
    void per_ogni_matricola(const serie_matricole& serie, const std::function<void(const QString&)>& scrivi) const;

    /// The goods come back from a delivery note.
    bool da_ddt() const { return dati.progressivo_ddt != 0; }
    /// Reads again its lots that are still in stock.
    void rileggi_ddt();
    /// The first of them; empty when there is none.
    QString primo_lotto_ddt() const;
    /// True without a delivery note, for one of those lots, and for another that the user accepts.
    bool controllo_lotto_ddt(const QString& lotto) const;
    /// Lets the user choose among them, and puts the choice into the field.
    void scegli_lotto_ddt(ui::Edit& campo);

private:
    const dati_lotti& dati;
    TMyQuery_zt ltm_ddt{ARC.arcdit};
    QString descrizione_causale;
};

/// Makes the field take lot codes in the case of the company's `case_lotti`.
void applica_case_lotti(ui::Edit& campo);

} // namespace zt
