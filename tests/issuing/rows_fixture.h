#pragma once

#include "core/arc.h"
#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"
#include "issuing/GGSTAVEN.h"
#include "tests/kit/company/company.h"

#include <gmock/gmock.h>

namespace zt::test {

/// The issuing form with its row phase at hand: the rows of the documents in `query` are laid into `staven` one by
/// one, each document's after its header columns, as the print builder lays them.
class TSTAVEN_RIGHE : public TSTAVEN {
public:
    explicit TSTAVEN_RIGHE(const QString& tipo) {
        tipo_documento = tipo;
        this->tipo = &tipo_stampa(tipo);
    }
    using TSTAVEN::apri_selezione;
    using TSTAVEN::componi_selezione;
    using TSTAVEN::numero_documento;
    using TSTAVEN::query;
    using TSTAVEN::query_descrizioni_lingua;
    using TSTAVEN::tr0;
    using TSTAVEN::v_al_numero_documento;
    using TSTAVEN::v_alla_data_documento;
    using TSTAVEN::v_alla_serie_documento;
    using TSTAVEN::v_dal_numero_documento;
    using TSTAVEN::v_dalla_data_documento;
    using TSTAVEN::v_dalla_serie_documento;
    using TSTAVEN::v_fattura_conto_vendita;
    using TSTAVEN::v_ordinamento;
    using TSTAVEN::v_prezzo_ddt;
    using TSTAVEN::v_stampa_prezzo_netto;

    /// Every record of `query`, with the few header columns that the rows' keys take.
    void lay_rows() {
        riga = std::make_unique<riga_stampa>(ARC.arcsor);
        double documento = 0;
        for (query.first(); !query.eof(); query.next()) {
            if (query["progressivo"].number() != documento) {
                documento = query["progressivo"].number();
                numero_documento = query["numero_documento"].number();
                (*riga)["progressivo"] = query["progressivo"].integer();
                (*riga)["codice"] = query["progressivo"].integer();
                (*riga)["data_documento"] = query["data_documento"].date();
                (*riga)["serie_documento"] = query["serie_documento"].text();
                (*riga)["numero_documento"] = numero_documento;
                (*riga)["codice_lingua"] = query["codice_lingua"].text();
                azzera_stato_righe();
            }
            righe_documento();
        }
    }
};

/// March 2025. Customer K buys the article A (1.5 kg gross) and the lot article L; documents are written with the
/// sales writer, unnumbered, and chosen by the selection of a run.
class RowsTest : public CompanyTest {
protected:
    RowsTest() {
        work_in_year(2025);
        add_article(ARC.arcdit, "A", {{"descrizione1", "Vite"}, {"peso_lordo", 1.5}, {"peso_netto", 1.2}});
        add_article(ARC.arcdit, "L", {{"descrizione1", "Farina"}, {"lotti", "si"}});
        add_customer(ARC.arcdit, "K");
        execute("delete from tsm");
        insert("tsm", {{"codice", "S10"}, {"descrizione", "10"}, {"percentuale_totale", 90}});
        insert("tsm", {{"codice", "S5"}, {"descrizione", "5"}, {"percentuale_totale", 95}});
        ARC.ricarica_impostazioni();
        writer.salta_numerazione = "si";
    }

    /// A header of K of that type.
    qint64 header(const QString& tdo_codice) {
        writer.tdo_codice = tdo_codice;
        writer.cli_codice = "K";
        writer.data_documento = Date(2025, 3, 10);
        writer.crea_testata();
        return writer.progressivo;
    }
    void row(const QString& article, double quantity, double price = 0) {
        writer.art_codice = article;
        writer.quantita = quantity;
        writer.prezzo = price;
        writer.crea_riga();
    }
    void text_row(const QString& text) {
        writer.art_descrizione1 = text;
        writer.crea_riga();
    }

    /// Opens the form's `query` on every row of the kind's documents of 2025, as a run selects them.
    static void select_rows(TSTAVEN_RIGHE& form) {
        form.v_dal_numero_documento.set_text("0");
        form.v_al_numero_documento.set_text("999999999");
        form.v_dalla_serie_documento.set_text("");
        form.v_alla_serie_documento.set_text("zzzzzzzz");
        form.v_dalla_data_documento.set_text("01/01/2025");
        form.v_alla_data_documento.set_text("31/12/2025");
        form.componi_selezione();
        form.apri_selezione();
    }

    /// The user's print lines in print order, as the named columns joined by "|".
    static QStringList lines(const QString& columns) {
        return texts(ARC.arcsor.select("select " + columns +
                                           " from staven where utn_codice = :utente "
                                           "order by data_documento, numero_documento, codice, sequenza, riga, id",
                                       sessione.utente_corrente));
    }

    FixedClock clock{Date(2025, 3, 10)};
    tdocven writer{ARC.arcdit};
};

} // namespace zt::test
