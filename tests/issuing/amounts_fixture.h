#pragma once

#include "tests/issuing/fixture.h"
#include "tests/kit/installed/rows.h"

namespace zt::test {

/// The issuing form with the header's money and addresses at hand.
class HeaderForm : public IssuingForm {
public:
    using IssuingForm::IssuingForm;
    using TSTAVEN::importo_conai;
    using TSTAVEN::schtrs;
    using TSTAVEN::tabella_scadenze;
};

/// Alfa (C002) has its registered office in corso Italia 9, Milano, apart from its address in Milano, a VAT number
/// and a tax code; article B is sold at 10 %.
class HeaderTest : public IssuingTest {
protected:
    HeaderTest() {
        execute("update nom set sincronizza_indirizzi = 'no', via = 'via Roma 1', cap = '20100', provincia = 'MI', "
                "via_legale = 'corso Italia 9', cap_legale = '20122', citta_legale = 'Milano', "
                "provincia_legale = 'MI', partita_iva = '01234567890', codice_fiscale = 'ALFCFS80A01F205X' "
                "where codice = :codice",
                alfa);
        add_article(ARC.arcdit, "B", {{"tiv_codice_vendite", "10"}});
    }

    /// The form of that kind, shown.
    HeaderForm& open_header(const QString& kind) { return user.open(ui::create<HeaderForm>(kind)); }

    /// Lays the header of the document `progressivo` as a run does: the form's selection chooses the documents of its
    /// kind, and the builder lays the header at the document's first record. The row stays the form's, from one
    /// header to the next.
    static const riga_stampa& header_of(HeaderForm& form, int progressivo) {
        choose(form);
        if (!form.riga)
            form.riga = std::make_unique<riga_stampa>(ARC.arcsor);
        for (form.query.first(); !form.query.eof(); form.query.next())
            if (form.query["progressivo"].integer() == progressivo) {
                form.intestazione_documento();
                break;
            }
        EXPECT_EQ((*form.riga)["progressivo"].integer(), progressivo) << "not chosen";
        return *form.riga;
    }
};

} // namespace zt::test
