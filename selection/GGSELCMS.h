#pragma once

#include "selection/GGSELEZIONE.h"

namespace zt {

/// Job orders, by code, three date ranges, state, type and person in charge, and the sub-jobs of one single job.
/// The sub-job group is open only while the job code is "incluso in" from one code to the same; otherwise it is
/// greyed and its field reset to the whole range. Job codes are filled with "0" to 9 characters when the company's
/// job orders are numeric. The completions of the dates, the type and the person in charge stop once the dialog is
/// closing; those of the job and sub-job codes do not.
class TSELCMS : public TSELEZIONE {
public:
    TSELCMS();
    static const dialogo_selezione& campi_tabella();

    ui::GroupBox& v_sottocommesse = add<ui::GroupBox>("v_sottocommesse", {.caption = "sottocommesse"});

protected:
    void FormCreate() override;
    /// Also settles the job code's values for its mode, as leaving its mode combo does.
    void FormShow() override;
    void tool_leggi_parselClick() override;
    /// A sub-job edit looks up, and opens in its program, the sub-job of the job in the from-code.
    void set_codice_archivio() override;

    void esci_modo(riga_selezione& riga) override;
    void esci_da(riga_selezione& riga) override;
    void esci_a(riga_selezione& riga, int parte) override;
    /// The sub-jobs' lookup lists those of the job in the from-code.
    void inserisci(riga_selezione& riga) override;

private:
    /// Opens the sub-job group for a single job, or greys and resets it.
    void aggiorna_sottocommesse();
    /// The sub-job edit with the focus, or null.
    const trzedit_zt* sottocommessa_attiva();

    riga_selezione& commessa;
    riga_selezione& sottocommessa;
};

} // namespace zt
