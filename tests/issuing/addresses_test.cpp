#include "tests/issuing/amounts_fixture.h"

namespace zt::test {
namespace {

using testing::ElementsAre;

/// Some columns of the print row, "|"-joined.
QString colonne(const riga_stampa& riga, const QStringList& nomi) {
    QStringList valori;
    for (const QString& nome : nomi)
        valori << riga[nome].text();
    return valori.join('|');
}

const QStringList destinazione{"cli_descrizione1_destinazione", "cli_via_destinazione", "cli_cap_citta_provincia_dest",
                               "telefono_destinazione"};
const QStringList consegna{"cli_descrizione1_consegna", "cli_via_consegna", "cli_cap_citta_provincia_cons",
                           "telefono_destinazione"};
const QStringList legale{"cli_descrizione1_legale", "cli_via_legale", "cli_cap_citta_provincia_legale"};

/// Alfa also has an invoicing address, an order address and a branch D1 with a telephone.
class Addresses : public HeaderTest {
protected:
    Addresses() {
        execute("update nom set via_fatturazione = 'via Fatture 5', cap_fatturazione = '20121', "
                "citta_fatturazione = 'Milano', provincia_fatturazione = 'MI', via_ordini_vendita = 'via Ordini 3', "
                "citta_ordini_vendita = 'Monza' where codice = :codice",
                alfa);
        insert("ind", {{"cli_codice", alfa},
                       {"indirizzo", "D1"},
                       {"descrizione1", "Alfa deposito"},
                       {"via", "via Po 2"},
                       {"cap", "10100"},
                       {"citta", "Torino"},
                       {"provincia", "TO"},
                       {"telefono", "011 2233"}});
    }

    /// A document of ALFA whose header has its own address, or none (`via` empty), or branch D1.
    int documento_a(const QString& tdo_codice, const QString& via, const QString& indirizzo = {}) {
        const int progressivo = write_document(tdo_codice, alfa, today());
        execute(QString("update %1 set indirizzo = :indirizzo, descrizione1 = if(:via = '', '', 'Alfa deposito'), "
                        "descrizione2 = '', via = :via, via_01 = '', cap = if(:via = '', '', '10100'), "
                        "citta = if(:via = '', '', 'Torino'), provincia = if(:via = '', '', 'TO') "
                        "where progressivo = :progressivo")
                    .arg(tipo_stampa(value("select tipo_documento from tdo where codice = :c", tdo_codice).text())
                             .testata()),
                indirizzo, via, progressivo);
        return progressivo;
    }
};

TEST_F(Addresses, TheDestinationFollowsTheKindAndTheLegalAddressTheInvoicedParty) {
    struct caso {
        const char* tdo_codice;
        const char* tipo;
        const char* via;
        const char* indirizzo;
        QString destinazione, consegna;
    };
    const QString nessuna_consegna = "|||";
    for (const caso& c : {
             // An invoice's own address wins; without one, a deferred invoice is sent to the invoicing address,
             // an accompanying invoice to the main one.
             caso{"FAIV", "fattura immediata", "via Po 2", "", "Alfa deposito|via Po 2|10100 Torino TO|",
                  nessuna_consegna},
             caso{"FADV", "fattura differita", "", "", "Alfa S.r.l.|via Fatture 5|20121 Milano MI|", nessuna_consegna},
             caso{"FAAV", "fattura accompagnatoria", "", "", "Alfa S.r.l.|via Roma 1|20100 Milano MI|",
                  nessuna_consegna},
             // A DDT to a branch prints it, with no telephone.
             caso{"DDTV", "ddt", "via Po 2", "D1", "Alfa deposito|via Po 2|10100 Torino TO|", nessuna_consegna},
             // Quotes and orders go to the order address and deliver to the document's own, an order to a branch
             // with the branch's telephone.
             caso{"ORDV", "ordine", "via Po 2", "D1", "Alfa S.r.l.|via Ordini 3|Monza|011 2233",
                  "Alfa deposito|via Po 2|10100  Torino  TO|011 2233"},
             caso{"PREV", "preventivo", "via Po 2", "D1", "Alfa S.r.l.|via Ordini 3|Monza|",
                  "Alfa deposito|via Po 2|10100  Torino  TO|"},
         }) {
        SCOPED_TRACE(c.tdo_codice);
        const int progressivo = documento_a(c.tdo_codice, c.via, c.indirizzo);
        const riga_stampa& riga = header_of(open_header(c.tipo), progressivo);
        EXPECT_EQ(colonne(riga, destinazione), c.destinazione);
        EXPECT_EQ(colonne(riga, consegna), c.consegna);
        EXPECT_EQ(colonne(riga, legale), "Alfa S.r.l.|corso Italia 9|20122 Milano MI");
        user.close_window();
    }
}

TEST_F(Addresses, TheDatedRecordAndTheInvoicingCustomerNameTheInvoicedParty) {
    insert("nmd", {{"nom_codice", alfa},
                   {"data_fine", Date(2025, 12, 31)},
                   {"descrizione1", "Alfa spa"},
                   {"via", "via Roma 1"},
                   {"via_legale", "piazza Duomo 1"},
                   {"citta_legale", "Milano"},
                   {"tna_codice_legale", "IT"},
                   {"partita_iva", "09876543210"}});
    // A record that ended before the document is not the one of its day.
    insert("nmd", {{"nom_codice", alfa}, {"data_fine", Date(2024, 12, 31)}, {"descrizione1", "Alfa sas"}});
    execute("update nom set sincronizza_indirizzi = 'no', via_legale = 'via Verdi 7', citta_legale = 'Roma', "
            "partita_iva = '', codice_fiscale = 'BTECFS70B02H501Y' where codice = :codice",
            beta);
    const QStringList identita{"partita_iva", "codice_fiscale", "cli_codice_fiscale_partita_iva"};

    const int fattura = documento_a("FAIV", "");
    auto& form = open_header("fattura immediata");
    const riga_stampa& riga = header_of(form, fattura);
    EXPECT_EQ(colonne(riga, legale), "Alfa spa|piazza Duomo 1|Milano");
    // Sent to the invoicing address, under the names of the day.
    EXPECT_EQ(colonne(riga, destinazione), "Alfa spa|via Fatture 5|20121 Milano MI|");
    EXPECT_EQ(colonne(riga, identita), "IT09876543210|ALFCFS80A01F205X|IT09876543210");

    // Invoiced to a party with no VAT number, whose tax code stands for it.
    execute("update fvt set cli_codice_fatturazione = :beta where progressivo = :p", beta, fattura);
    header_of(form, fattura);
    EXPECT_EQ(colonne(riga, legale), "Beta S.p.A.|via Verdi 7|Roma");
    EXPECT_EQ(colonne(riga, identita), "|BTECFS70B02H501Y|BTECFS70B02H501Y");
    // The delivery address chosen for invoicing is the customer's, whoever is invoiced.
    execute("update fvt set ind_codice_fatturazione = 'D1' where progressivo = :p", fattura);
    EXPECT_EQ(colonne(header_of(form, fattura), destinazione), "Alfa deposito|via Po 2|10100 Torino TO|011 2233");

    // Printing the destination only leaves the legal block empty, unless another party is invoiced.
    execute("update fvt set cli_codice_fatturazione = '', ind_codice_fatturazione = '', "
            "stampa_solo_destinazione = 'si' where progressivo = :p",
            fattura);
    EXPECT_EQ(colonne(header_of(form, fattura), legale), "||");
}

TEST_F(Addresses, ADdtByCarrierNamesTheCarrierAndTheOwnerOfTheGoods) {
    insert("tsp", {{"codice", "VET"},
                   {"descrizione", "Vettore Rapido"},
                   {"tipo", "vettore"},
                   {"tipo_corriere", "sda"},
                   {"cap", "20090"},
                   {"citta", "Segrate"},
                   {"provincia", "MI"}});
    execute("update nom set sda_abbonato = 'SDA77', brt_abbonato = 'BRT1' where codice = :codice", alfa);
    execute("update tdo set data_inizio_trasporto = 'si', ora_inizio_trasporto = 'si' where codice = 'DDTV'");
    const FixedClock alle_otto{DateTime(Date(2025, 3, 10), 8, 30)};
    ARC.utn.open(sessione.utente_corrente);
    const QString utente = ARC.utn["descrizione"].text();

    struct caso {
        const char* scheda;
        QString vettore;
    };
    const QStringList colonne_vettore{"tsp_partita_iva", "tsp_compilatore", "tsp_descrizione_proprietario",
                                      "tsp_cap_citta_pr_proprietario"};
    for (const caso& c : {
             // The schedule names no owner: the customer is, and the user compiles it.
             caso{"select 'IT555' tsp_partita_iva, 'MI123' tsp_iscrizione_albo, '' compilatore, "
                  "'' descrizione_proprietario, '' via_proprietario, '' cap_citta_pr_proprietario, "
                  "'' telefono_proprietario, '' partita_iva_proprietario, 'Alfa srl' cli_descrizione, "
                  "'via Roma 1' cli_via, '20100 Milano MI' cli_cap_citta_provincia, '' cli_telefono, "
                  "'IT01234567890' cli_partita_iva",
                  "IT555|" + utente + "|Alfa srl|20100 Milano MI"},
             caso{"select 'IT555' tsp_partita_iva, '' tsp_iscrizione_albo, 'Rossi' compilatore, "
                  "'Deposito Beta' descrizione_proprietario, '' via_proprietario, "
                  "'10100 Torino TO' cap_citta_pr_proprietario, '' telefono_proprietario, "
                  "'' partita_iva_proprietario, 'Alfa srl' cli_descrizione, '' cli_via, "
                  "'' cli_cap_citta_provincia, '' cli_telefono, '' cli_partita_iva",
                  "IT555|Rossi|Deposito Beta|10100 Torino TO"},
             // In range mode there is no schedule.
             caso{"", "|||"},
         }) {
        SCOPED_TRACE(c.scheda);
        writer.tsp_codice = "VET";
        const int ddt = write_document("DDTV", alfa, today());
        execute("update dvt set data_inizio_trasporto = null, ora_inizio_trasporto = 0, minuto_inizio_trasporto = 0 "
                "where progressivo = :p",
                ddt);
        auto& form = open_header("ddt");
        if (*c.scheda != 0) {
            form.schtrs.set_sql(c.scheda);
            form.schtrs.open();
        }
        const riga_stampa& riga = header_of(form, ddt);
        EXPECT_EQ(colonne(riga, colonne_vettore), c.vettore);
        EXPECT_EQ(colonne(riga, {"tsp_abbonato", "tipo_trasporto", "tsp_cap_citta_provincia"}),
                  "SDA77|vettore|20090  Segrate  MI");
        // The type asks for today's date and time when the document gives none.
        EXPECT_EQ(colonne(riga, {"data_inizio_trasporto", "ora_inizio_trasporto", "minuto_inizio_trasporto",
                                 "data_inizio_trasporto_vettore", "ora_inizio_trasporto_vettore"}),
                  "10/03/2025|8|30|10/03/2025|8");
        user.close_window();
    }

    // Shipped by the sender: no carrier, and the subscriber code of the default courier.
    const int ddt = write_document("DDTV", alfa, today());
    const riga_stampa& riga = header_of(open_header("ddt"), ddt);
    EXPECT_EQ(colonne(riga, {"tsp_abbonato", "data_inizio_trasporto_vettore", "ora_inizio_trasporto_vettore"}),
              "BRT1||0");
}

TEST_F(Addresses, AnInvoicePrintsTheBanksForBillsAndTransfers) {
    insert("arc.abi",
           {{"codice_abi", "03069"}, {"codice_cab", "01600"}, {"banca", "Banca Uno"}, {"sportello", "Milano"}});
    insert("arc.abi",
           {{"codice_abi", "02008"}, {"codice_cab", "01630"}, {"banca", "Banca Due"}, {"sportello", "Roma"}});
    insert("tba", {{"codice", "B2"},
                   {"descrizione", "Banca Due"},
                   {"codice_abi", "02008"},
                   {"codice_cab", "01630"},
                   {"bic", "UNCRITMM"}});
    execute("update cli set codice_abi = '03069', codice_cab = '01600', cin = 'X', conto_corrente = '000123', "
            "iban = :iban, bic = 'BCITITMM', tba_codice = 'B2' where codice = :codice",
            "IT60X0306901600000000000123", alfa);
    const QStringList banche{"banca_appoggio", "sportello_appoggio", "descrizione_banca_bonifici",
                             "banca_appoggio_effetti", "banca_appoggio_bonifici"};

    const int fattura = documento_a("FAIV", "");
    auto& form = open_header("fattura immediata");
    // A transfers bank with a BIC and no IBAN prints the BIC alone.
    EXPECT_EQ(colonne(header_of(form, fattura), banche),
              "Banca Uno|Milano|Banca Due|IBAN: IT60X0306901600000000000123 -- BIC (SWIFT): BCITITMM| -- BIC "
              "(SWIFT): UNCRITMM");

    // Without an IBAN, an Italian customer's bill is paid on its BBAN.
    execute("update cli set iban = '', bic = '' where codice = :codice", alfa);
    EXPECT_EQ(colonne(header_of(form, fattura), banche),
              "Banca Uno|Milano|Banca Due|BBAN: X 03069 01600 000123| -- BIC (SWIFT): UNCRITMM");

    // A DDT that no deferred invoice follows names the banks only.
    execute("update tdo set tdo_codice_differite = '' where codice = 'DDTV'");
    user.close_window();
    const int ddt = documento_a("DDTV", "");
    EXPECT_EQ(colonne(header_of(open_header("ddt"), ddt), banche), "Banca Uno|Milano|Banca Due||");
}

} // namespace
} // namespace zt::test
