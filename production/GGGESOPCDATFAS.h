#pragma once

#include "forms/GGGESGRI.h"

namespace zt {

/// GESOPCDATFAS: the stored day plan of one phase (`opcdatfas`), kept by hand. The base code is the phase `id`, the
/// key of a day is [phase, `data`], and `secondi` holds the work booked that day in the company's planning unit.
///
/// Only an "inserita" phase lets its days be changed or deleted; an "iniziata" phase still takes new days, a
/// "completata" one none. The phase's own dates are not touched here: only the scheduling's update writes them.
class TGESOPCDATFAS : public TGESGRI {
public:
    TGESOPCDATFAS();

protected:
    trzdbdatetimeedit_zt& v_data;
    trzdbnumericedit_zt& v_secondi;
    trzdbedit_zt& v_situazione_fase;

    void FormCreate() override;
    void FormShow() override;
    void assegna_codice() override;
    void controllo_codice() override;
    void controllo_edit() override;
    void controllo_cancella() override;
    void nuovo_record(const ui::Key& tasto) override;
    void inizializza_record() override;
};

} // namespace zt
