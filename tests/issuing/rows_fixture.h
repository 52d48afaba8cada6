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
    using TSTAVEN::numero_documento;
    using TSTAVEN::query;
    using TSTAVEN::query_descrizioni_lingua;
    using TSTAVEN::tr0;
    using TSTAVEN::v_fattura_conto_vendita;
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
                azzera_stato_righe();
            }
            righe_documento();
        }
    }
};

/// March 2025. Customer K buys the article A (kg, 1.5 kg gross) and the lot article L; documents are written with the
/// sales writer, unnumbered, and the rows are read by a statement of the columns that the rows print.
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

    /// Opens the form's `query` on the rows of the family's documents. `overrides` come first in the select list,
    /// so that they stand for the selection's columns of the same names.
    void select_rows(TSTAVEN_RIGHE& form, const QString& overrides = {}) const {
        const QString t = form_family(form);
        form.query.set_sql(
            "select " + (overrides.isEmpty() ? QString() : overrides + ", ") +
            "x1.data_documento, x1.serie_documento, x1.numero_documento, x1.progressivo, x2.sequenza, x2.riga, "
            "x2.riga_ddt, x2.note, x2.note_art, x2.ignora_note_art, x2.stampa_configurazioni, "
            "x2.prezzi_configurazione, x2.tipo_movimento, x2.art_codice, x2.quantita, x2.tum_codice, "
            "x2.tum_quantita_base, x2.documento_origine, x2.doc_progressivo_origine, x2.doc_riga_origine, "
            "x2.configurazione, x2.formula, x2.totale_progressivo, x2.data_riferimento_conai, x2.riga_origine_conai, "
            "x2.quantita_unitaria_conai, x2.quantita_conai, x2.percentuale_esenzione_conai, x2.peso_netto_riga, "
            "x2.descrizione1 doc_descrizione1, x2.descrizione2 doc_descrizione2, x2.importo importo_subtotale, "
            "x2.prezzo, x2.tsm_codice, tsm.descrizione tsm_descrizione, tsm.percentuale_totale "
            "tsm_percentuale_totale, x2.tsm_codice_art, tsm_art.descrizione tsm_art_descrizione, "
            "tsm_art.percentuale_totale tsm_art_percentuale_totale, x2.importo_sconto importo_sconto_riga, "
            "x2.importo, x1.gestione_alimentari, 'si' stampa_prezzo, tdo.descrizioni_articolo_unite "
            "tdo_descrizioni_articolo_unite, tdo.note_articolo tdo_note_articolo, tdo.lotti_singola_riga "
            "tdo_lotti_singola_riga, art.tum_codice tum_codice_base, art.descrizione1 art_descrizione1, "
            "art.descrizione2 art_descrizione2, art.tipo_articolo art_tipo_articolo, art.tub_codice art_tub_codice, "
            "art.pezzi_confezione art_pezzi_confezione, art.stampa_note_vendite art_stampa_note_vendite, "
            "art.note art_note, art.peso_lordo art_peso_lordo, art.peso_netto art_peso_netto, art.volume art_volume, "
            "art.percentuale_oscillazione_cambio art_perc_oscillazione_cambio, art.stampa_lotti_consecutivi, "
            "art.codice_alternativo art_codice_alternativo, '' codice_barre, 0 valore_costo_standard, "
            "tum.descrizione tum_descrizione, '' tmr_descrizione, '' nomenclatura_combinata, "
            "0 tiv_righe_percentuale, cli.stampa_codice_articolo_cliente, '' arc_codice_articolo_cliente, "
            "'' arc_descrizione_art_cli, '' arc_codice_barre, cli.riepilogo_conai, cli.stampa_prezzo_netto, "
            "cli.stampa_prezzo_netto_tsm_codice, cli.valori_in_bolla, null fadv_documento_origine, "
            "null fadv_doc_progressivo_origine, null tva_codice_oc, null prezzo_oc, "
            "null perc_oscillazione_cambio_oc, null cambio_documento_oscill_cambio, "
            "null cambio_ordine_oscill_cambio_tva, null cambio_ordine_oscill_cambio "
            "from " +
            t + "r x2 inner join " + t + "t x1 on x1.progressivo = x2.progressivo " +
            "inner join tdo on tdo.codice = x1.tdo_codice inner join cli on cli.codice = x1.cli_codice "
            "left join art on art.codice = x2.art_codice left join tum on tum.codice = x2.tum_codice "
            "left join tsm on tsm.codice = x2.tsm_codice left join tsm tsm_art on tsm_art.codice = x2.tsm_codice_art "
            "order by x1.progressivo, x2.sequenza, x2.riga");
        form.query.open();
    }

    /// The family's letter and "v": "fv", "dv".
    static QString form_family(TSTAVEN_RIGHE& form) { return QString(tipo_stampa(form.tipo_documento).lettera) + 'v'; }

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
