#pragma once

#include "core/arc.h"
#include "core/sessione.h"
#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"
#include "issuing/GGSTAVEN.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {

/// The issuing form, with the pass after the print in reach.
class Issuer : public TSTAVEN {
public:
    explicit Issuer(const QString& kind) { tipo_documento = kind; }

    using TSTAVEN::aggiorna_numero_collegati;
    using TSTAVEN::aggiornamenti_dopo_stampa;
    using TSTAVEN::testata;
    using TSTAVEN::v_cancella_mmt_vuoti;
    using TSTAVEN::v_stampa_cliente;
    using TSTAVEN::v_tipo_stampa;
};

/// 10 March 2025. Customers ALFA and BETA; SCATOLA sold in boxes, lots kept by LOTTO, the service TRASPORTO. The
/// document types of the demo record a contact of kind EMD when a document is issued.
class UpdatesTest : public CompanyTest {
protected:
    UpdatesTest() {
        work_in_year(2025);
        add_customer(ARC.arcdit, "ALFA");
        add_customer(ARC.arcdit, "BETA");
        add_article(ARC.arcdit, "SCATOLA");
        add_article(ARC.arcdit, "VITE");
        add_article(ARC.arcdit, "LOTTO", {{"lotti", "si"}, {"scarico_lotti_automatico", "data scadenza"}});
        add_article(ARC.arcdit, "TRASPORTO", {{"tipo_articolo", "non fiscale"}});
        insert("ttc", {{"codice", "EMD"}, {"descrizione", "Emissione documento"}});
        execute("update tdo set ttc_codice = 'EMD'");
    }

    /// A numbered document of that type for the customer, dated today, with the rows given as (article,
    /// quantity, price); gives its key.
    int document(const QString& tdo_codice, const QString& customer, double number,
                 const std::vector<std::tuple<QString, double, double>>& rows, const sql::Values& header = {}) {
        writer.tdo_codice = tdo_codice;
        writer.cli_codice = customer;
        writer.data_documento = today();
        writer.numero_documento = number;
        writer.salta_numerazione = "ni";
        writer.crea_testata();
        for (const auto& [article, quantity, price] : rows) {
            writer.art_codice = article;
            writer.quantita = quantity;
            writer.prezzo = price;
            writer.crea_riga();
        }
        writer.crea_piede();
        const int progressivo = writer.progressivo;
        if (!header.empty())
            ARC.arcdit.update(
                tipo_stampa(kind_of(tdo_codice)).testata(),
                value("select id from " + tipo_stampa(kind_of(tdo_codice)).testata() + " where progressivo = :p",
                      progressivo),
                header);
        return progressivo;
    }

    static QString kind_of(const QString& tdo_codice) {
        return value("select tipo_documento from tdo where codice = :c", tdo_codice).text();
    }

    /// The print lines of that document's rows, as the build lays them.
    static std::vector<std::pair<int, int>> lines_of(const QString& rows_table, int progressivo) {
        std::vector<std::pair<int, int>> lines;
        for (const auto& row :
             select("select riga from " + rows_table + " where progressivo = :p order by riga", progressivo))
            lines.emplace_back(progressivo, row["riga"].integer());
        return lines;
    }

    /// Lays print lines in that order: a document's header columns and the row's number and article kind. A row
    /// number of -1 lays a consignment note line, which has none.
    void lay(const QString& kind, const std::vector<std::pair<int, int>>& lines) {
        const auto& tipo = tipo_stampa(kind);
        riga_stampa line(ARC.arcsor);
        for (const auto& [progressivo, row] : lines) {
            const auto header = select("select * from " + tipo.testata() + " where progressivo = :p", progressivo);
            line.azzera_tutto();
            for (const char* column : {"progressivo", "numero_documento", "serie_documento", "data_documento",
                                       "cli_codice", "tdo_codice", "ora_inizio_trasporto", "minuto_inizio_trasporto"})
                line[column] = header[column].value();
            line["data_inizio_trasporto"] = header["data_inizio_trasporto"].date().text();
            line["codice"] = progressivo;
            if (row >= 0) {
                line["riga"] = QString("%1").arg(row, 6, 10, QChar('0'));
                line["tipo_articolo"] = value("select art.tipo_articolo from " + tipo.righe() +
                                                  " r join art on art.codice = r.art_codice"
                                                  " where r.progressivo = :p and r.riga = :r",
                                              progressivo, row);
            }
            line.inserisci();
        }
    }

    /// The pass after a print of that kind.
    Issuer& issue(const QString& kind, const std::function<void(Issuer&)>& options = {}) {
        auto& form = user.open<Issuer>(kind);
        if (options)
            options(form);
        form.aggiornamenti_dopo_stampa();
        return form;
    }

    static void clear_print() {
        ARC.arcsor.execute("delete from staven where utn_codice = :u", sessione.utente_corrente);
    }

    FixedClock clock{Date(2025, 3, 10)};
    tdocven writer{ARC.arcdit};
    User user;
};

} // namespace zt::test
