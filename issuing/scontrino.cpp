#include "issuing/scontrino.h"

#include "core/arc.h"
#include "core/blocchi.h"
#include "core/importi.h"
#include "core/messaggi.h"
#include "core/numeri.h"
#include "core/testi.h"
#include "platform/base/number.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "platform/ui/application.h"

#include <QCryptographicHash>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <thread>

namespace zt {

namespace {

using namespace std::chrono_literals;
using orologio = std::chrono::steady_clock;

constexpr int numero_incassi = 10;
constexpr int decimali_importi = 2;
constexpr int decimali_massimi_quantita = 3;

/// What the shop settings say of the receipt.
struct impostazioni_negozio {
    /// Only "registratore" writes the records and waits for an answer.
    QString registratore;
    int reparto = 0;
    bool codice_articolo = false, fidelity_card = false;
    int decimali_prezzo = 2;
    /// "si" prints the net price, "no" the list price and the difference; another value the list price alone.
    QString prezzo_netto;
    QString cli_codice;
};

/// A sale as the receipt prints it.
struct vendita {
    int progressivo = 0;
    Date data;
    double numero_documento = 0;
    QString tma_codice, cli_codice, codice_fiscale, codice_fidelity_card, storno_acconto;
    double totale = 0, importo_buoni = 0, importo_non_incassato = 0;
    /// The payments, each with its kind and the register's code of that kind.
    std::array<double, numero_incassi> incassi{};
    std::array<QString, numero_incassi> tts_codici, tipi_registratore;
    QString tipo_buoni;
    /// The receipt that a return gives back.
    QString numero_scontrino_reso;
    Date data_scontrino_reso;
    /// The customer's names and VAT number, printed for a ticket that names its fiscal code.
    QStringList nominativo;
};

struct riga_vendita {
    double quantita = 0, prezzo = 0, importo = 0;
    int reparto = 0;
    QString art_codice, descrizione;
    int decimali_quantita = decimali_massimi_quantita;
};

bool vendita_al_banco(const richiesta_scontrino& richiesta) {
    return richiesta.tipo == "corrispettivi";
}

QString numerata(const char* nome, int numero) {
    return nome + intero_con_zeri(numero, 2);
}

impostazioni_negozio leggi_impostazioni(const sql::Record& tng) {
    return {.registratore = tng["registratore"].text(),
            .reparto = tng["reparto_registratore_cassa"].integer(),
            .codice_articolo = tng["stampa_codice_articolo"].text() == "si",
            .fidelity_card = tng["stampa_fidelity_card"].text() == "si",
            .decimali_prezzo = tng["numero_decimali_prezzo_scontrino"].integer(),
            .prezzo_netto = tng["stampa_prezzo_netto"].text(),
            .cli_codice = tng["cli_codice"].text()};
}

/// The header of the sale; nothing for a cash sale already sent, or a sale that does not exist.
sql::Query leggi_testata(const richiesta_scontrino& richiesta) {
    QString testo;
    if (vendita_al_banco(richiesta)) {
        testo = "select cvt.progressivo, cvt.data_documento data_vendita, cvt.numero_documento, cvt.tma_codice, "
                "cvt.cli_codice, cvt.importo_totale, '' codice_fiscale, cli.codice_fidelity_card, 0 importo_buoni, "
                "0 importo_non_incassato, 'no' storno_acconto, cvt.importo_totale importo_incasso_01, "
                "coalesce(tts.codice, '') tts_codice_01, '' numero_scontrino_reso, null data_scontrino_reso, "
                "coalesce(nullif(tma.cartella_scontrini, ''), tng.cartella_scontrini) cartella_scontrini\n"
                "from cvt\n"
                "inner join tng on tng.codice = 'TNG'\n"
                "inner join tpa on tpa.codice = cvt.tpa_codice\n"
                "left join tts on tts.codice = tpa.tts_codice_fisse\n"
                "inner join cli on cli.codice = cvt.cli_codice\n"
                "left join tma on tma.codice = cvt.tma_codice\n"
                "where cvt.progressivo = :progressivo and coalesce(cvt.stampato, '') = ''";
    } else {
        QString pagamenti;
        for (int numero = 1; numero <= numero_incassi; ++numero)
            pagamenti += QString("ngt.%1, tng.%2 %3, ")
                             .arg(numerata("importo_incasso_", numero), numerata("tipo_pagamento_", numero),
                                  numerata("tts_codice_", numero));
        testo = "select ngt.progressivo, ngt.data_registrazione data_vendita, ngt.numero_documento, ngt.tma_codice, "
                "ngt.cli_codice, ngt.importo_totale, ngt.codice_fiscale, cli.codice_fidelity_card, ngt.importo_buoni, "
                "ngt.importo_non_incassato, ngt.storno_acconto, " +
                pagamenti +
                "ngt.numero_scontrino_reso, ngt.data_scontrino_reso, "
                "coalesce(nullif(tma.cartella_scontrini, ''), tng.cartella_scontrini) cartella_scontrini\n"
                "from ngt\n"
                "inner join tng on tng.codice = 'TNG'\n"
                "inner join cli on cli.codice = ngt.cli_codice\n"
                "left join tma on tma.codice = ngt.tma_codice\n"
                "where ngt.progressivo = :progressivo";
    }
    return ARC.arcdit.select(testo, richiesta.progressivo);
}

/// The register's code of a payment kind.
QString tipo_registratore(const QString& tts_codice) {
    return tts_codice.isEmpty()
               ? QString()
               : ARC.arcdit.value("select tipo_venneg from tts where codice = :codice", tts_codice).text();
}

vendita leggi_vendita(const sql::Dataset& testata, const sql::Record& tng, const impostazioni_negozio& negozio,
                      const richiesta_scontrino& richiesta) {
    vendita v{.progressivo = testata["progressivo"].integer(),
              .data = testata["data_vendita"].date(),
              .numero_documento = testata["numero_documento"].number(),
              .tma_codice = testata["tma_codice"].text(),
              .cli_codice = testata["cli_codice"].text(),
              .codice_fiscale = testata["codice_fiscale"].text().trimmed(),
              .codice_fidelity_card = testata["codice_fidelity_card"].text().trimmed(),
              .storno_acconto = testata["storno_acconto"].text(),
              .totale = testata["importo_totale"].number(),
              .importo_buoni = testata["importo_buoni"].number(),
              .importo_non_incassato = testata["importo_non_incassato"].number(),
              .tipo_buoni = tipo_registratore(tng["tipo_pagamento_buoni"].text()),
              .numero_scontrino_reso = richiesta.numero_scontrino_reso.isEmpty()
                                           ? testata["numero_scontrino_reso"].text()
                                           : richiesta.numero_scontrino_reso,
              .data_scontrino_reso = richiesta.data_scontrino_reso.empty() ? testata["data_scontrino_reso"].date()
                                                                           : richiesta.data_scontrino_reso};
    std::map<QString, QString> tipi;
    for (int numero = 1; numero <= numero_incassi; ++numero) {
        const QString importo = numerata("importo_incasso_", numero), tts = numerata("tts_codice_", numero);
        const std::size_t indice = numero - 1;
        v.incassi[indice] = testata.has_field(importo) ? testata[importo].number() : 0;
        v.tts_codici[indice] = testata.has_field(tts) ? testata[tts].text() : QString();
        if (v.incassi[indice] != 0) {
            const auto [tipo, nuovo] = tipi.try_emplace(v.tts_codici[indice]);
            if (nuovo)
                tipo->second = tipo_registratore(v.tts_codici[indice]);
            v.tipi_registratore[indice] = tipo->second;
        }
    }
    if (!v.codice_fiscale.isEmpty() && v.cli_codice != negozio.cli_codice) {
        const auto nom = ARC.arcdit.select("select descrizione1, descrizione2, partita_iva from nom where codice = :c",
                                           v.cli_codice);
        if (!nom.empty()) {
            v.nominativo << nom["descrizione1"].text();
            if (!nom["descrizione2"].text().trimmed().isEmpty())
                v.nominativo << nom["descrizione2"].text();
            if (!nom["partita_iva"].text().trimmed().isEmpty())
                v.nominativo << "p.iva: " + nom["partita_iva"].text();
        }
    }
    return v;
}

/// The rows that the receipt prints: the sale's own, or one for each VAT rate. A row of a cash sale with neither
/// quantity nor amount prints nothing.
std::vector<riga_vendita> leggi_righe(const richiesta_scontrino& richiesta) {
    const auto raggruppate = [](const QString& righe, const QString& descrizione, const QString& segno) {
        return "select " + segno + "1 quantita, " + segno + "sum(x.importo) prezzo, " + segno +
               "sum(x.importo) importo, tiv.reparto_registratore_cassa, '' art_codice, "
               "concat('" +
               descrizione +
               "', round(tiv.percentuale), '%') art_descrizione, '' tum_codice, min(tiv.percentuale) aliquota\n"
               "from " +
               righe +
               " x inner join tiv on tiv.codice = x.tiv_codice\n"
               "where x.progressivo = :progressivo\n"
               "group by art_descrizione, tiv.reparto_registratore_cassa\n"
               "having sum(x.importo) <> 0\n";
    };
    const auto dettaglio = [](const QString& righe, const QString& prezzo, const QString& segno,
                              const QString& descrizione, const QString& parte) {
        return "select " + parte + " parte, x.quantita, " + prezzo + " prezzo, " + segno +
               "x.importo importo, tiv.reparto_registratore_cassa, x.art_codice, "
               "coalesce(nullif(art.descrizione_scontrino, ''), " +
               descrizione +
               ") art_descrizione, coalesce(nullif(art.tum_codice_vendite, ''), art.tum_codice, '') tum_codice, "
               "x.riga\n"
               "from " +
               righe +
               " x\n"
               "left join art on art.codice = x.art_codice\n"
               "left join tiv on tiv.codice = art.tiv_codice_vendite\n"
               "where x.progressivo = :progressivo and (x.quantita <> 0 or x.importo <> 0)\n";
    };
    QString testo;
    if (vendita_al_banco(richiesta))
        testo = richiesta.raggruppato_iva
                    ? raggruppate("cvi", "Vendite iva ", "") + "order by aliquota desc, reparto_registratore_cassa"
                    : dettaglio("cvr", "x.prezzo", "", "x.descrizione1", "1") + "order by x.sequenza, x.riga";
    else if (richiesta.raggruppato_iva)
        testo = "select * from (\n" +
                raggruppate("(select progressivo, tiv_codice, importo_totale importo from ngv)", "Vendite iva ", "") +
                "union all\n" +
                raggruppate("(select progressivo, tiv_codice, importo_totale importo from ngr)", "Resi iva ", "-") +
                ") righe order by quantita desc, aliquota desc, reparto_registratore_cassa";
    else
        testo = "select * from (\n" +
                dettaglio("(select *, importo_totale importo from ngv)", "x.prezzo", "", "x.descrizione", "1") +
                "union all\n" +
                dettaglio("(select *, importo_totale importo from ngr)", "0", "-", "x.descrizione", "2") +
                ") righe order by parte, riga";

    std::vector<riga_vendita> righe;
    std::map<QString, int> decimali;
    for (const auto& riga : ARC.arcdit.select(testo, richiesta.progressivo)) {
        const QString tum_codice = riga["tum_codice"].text();
        auto [unita, nuova] = decimali.try_emplace(tum_codice);
        if (nuova)
            unita->second = std::min(decimali_unita_misura(tum_codice), decimali_massimi_quantita);
        righe.push_back({.quantita = riga["quantita"].number(),
                         .prezzo = riga["prezzo"].number(),
                         .importo = riga["importo"].number(),
                         .reparto = riga["reparto_registratore_cassa"].integer(),
                         .art_codice = riga["art_codice"].text(),
                         .descrizione = riga["art_descrizione"].text(),
                         .decimali_quantita = unita->second});
    }
    return righe;
}

QString commento(const QString& testo) {
    return testo_tra_virgolette("^," + testo, 2);
}

QString tratteggio() {
    return commento(QString(28, '-'));
}

QString importo(double valore) {
    return puntino(valore, decimali_importi);
}

bool diversi(double a, double b) {
    return arrotonda_importo(a) != arrotonda_importo(b);
}

QString riga_articolo(const riga_vendita& riga, const impostazioni_negozio& negozio) {
    QString descrizione = riga.descrizione;
    if (negozio.codice_articolo)
        descrizione = riga.art_codice.trimmed() + " " + descrizione;
    descrizione = testo_tra_virgolette(descrizione.toUpper().replace("TOTALE", "TOT"), 0);
    const QString reparto = "R" + QString::number(riga.reparto != 0 ? riga.reparto : negozio.reparto);
    if (riga.importo < 0)
        return "R,1," + importo(-riga.importo) + "," + descrizione + "," + reparto;

    // A row with an amount and no quantity is one piece at that amount.
    const bool senza_quantita = riga.quantita == 0;
    const double quantita = senza_quantita ? 1 : riga.quantita;
    const double prezzo = senza_quantita ? riga.importo : riga.prezzo;
    const double prezzo_scontrino =
        negozio.prezzo_netto == "si" ? arrotonda(negozio.decimali_prezzo, riga.importo / quantita) : prezzo;
    QString linea = "R," + puntino(quantita, riga.decimali_quantita) + "," +
                    puntino(prezzo_scontrino, negozio.decimali_prezzo) + "," + descrizione + "," + reparto;
    if (const double esteso = arrotonda_importo(quantita * prezzo);
        negozio.prezzo_netto == "no" && diversi(riga.importo, esteso))
        linea += "," + importo(riga.importo - esteso);
    return linea;
}

/// The records of the receipt, one a line.
QStringList righe_file(const vendita& v, const std::vector<riga_vendita>& righe, const impostazioni_negozio& negozio,
                       const richiesta_scontrino& richiesta) {
    const bool reso = v.totale < 0;
    const double segno = reso ? -1 : 1;
    QStringList linee;
    linee << (reso ? "/," + v.data_scontrino_reso.iso() + "," + io::one_line(v.numero_scontrino_reso.mid(4, 4)) + "," +
                         io::one_line(v.numero_scontrino_reso.left(4))
                   : QString("N,0"));
    if (richiesta.scontrino_totale) {
        linee << "R,1," + importo(std::abs(v.totale)) + ",'TOTALE SCONTRINO',R" + QString::number(negozio.reparto);
    } else {
        double somma = 0;
        for (const riga_vendita& riga : righe) {
            linee << riga_articolo(riga, negozio);
            somma += riga.importo;
        }
        if (diversi(v.totale, somma))
            linee << "S," + importo(arrotonda(decimali_importi, v.totale - somma));
        if (v.storno_acconto == "si")
            linee << "D,\"ACCONTO VERSATO\"";
    }
    if (v.importo_buoni != 0)
        linee << "T," + importo(v.importo_buoni) + ",T" + io::one_line(v.tipo_buoni);
    if (arrotonda_importo(v.totale) != 0) {
        for (std::size_t indice = 0; indice < numero_incassi; ++indice)
            if (v.incassi[indice] != 0)
                linee << "T," + importo(segno * v.incassi[indice]) + ",T" + io::one_line(v.tipi_registratore[indice]);
        if (v.importo_non_incassato != 0)
            linee << "T," + importo(segno * v.importo_non_incassato) + ",CREDITO";
    } else {
        linee << "T,0.00,T1";
    }

    linee << tratteggio() << commento("riferimento " + v.tma_codice + " " + QString::number(v.progressivo));
    if (negozio.fidelity_card && !v.codice_fidelity_card.isEmpty())
        linee << commento("tesserato " + v.codice_fidelity_card);
    if (richiesta.importo_buoni_utilizzati != 0)
        linee << commento("utilizzo buoni euro: " + importo(richiesta.importo_buoni_utilizzati));
    for (const QString& nome : v.nominativo)
        linee << commento(nome);
    if (!v.codice_fiscale.isEmpty())
        linee << commento("cod.fisc.: " + v.codice_fiscale);
    if (!richiesta.note.isEmpty()) {
        linee << tratteggio();
        for (const QString& parte : io::split_lines(richiesta.note))
            linee << commento(parte);
        linee << tratteggio();
    }
    linee << "^,\"\"" << tratteggio();
    for (std::size_t indice = 0; indice < numero_incassi; ++indice)
        if (v.incassi[indice] != 0)
            linee << commento(v.tts_codici[indice] + " " + number_text(v.incassi[indice]) + " €");
    linee << tratteggio();
    if (richiesta.importo_da_incassare > richiesta.importo_incassato)
        linee << commento(
            riempi_destra("non incassato", 18) +
            riempi_sinistra(format_number(richiesta.importo_da_incassare - richiesta.importo_incassato, u"###,##0.00"),
                            10));
    linee << "-";
    return linee;
}

/// "il corrispettivo n. 12 del 10/03/2025 (progressivo 7)"
QString nome_vendita(const richiesta_scontrino& richiesta, const vendita& v) {
    QString nome = vendita_al_banco(richiesta) ? "il corrispettivo" : "la vendita";
    if (v.numero_documento != 0)
        nome += " n. " + number_text(v.numero_documento);
    if (!v.data.empty())
        nome += " del " + v.data.text();
    return nome + " (progressivo " + QString::number(v.progressivo) + ")";
}

/// Waits for the register's answer, asking the user, each time the wait has run out, whether to wait again.
bool attendi_risposta(const QString& file, const attese_registratore& attese) {
    const ui::WaitCursor clessidra;
    auto inizio = orologio::now();
    while (!io::file_exists(file)) {
        if (orologio::now() - inizio < attese.risposta) {
            std::this_thread::sleep_for(100ms);
            ui::repaint_windows();
            continue;
        }
        if (messaggio(msg::domanda,
                      "non creati i riferimenti dello scrontrino\r\nconferma per attendere l'assegnazione") != msg::si)
            return false;
        inizio = orologio::now();
    }
    return true;
}

struct risposta_registratore {
    QString numero_scontrino, matricola;
};

/// The number and serial of the answer, read again while the driver is still writing it; nothing when it has not
/// finished within the wait.
std::optional<risposta_registratore> leggi_risposta(const QString& file, const attese_registratore& attese) {
    const auto fine = orologio::now() + attese.lettura;
    std::optional<risposta_registratore> letta;
    while (true) {
        try {
            const QByteArray contenuto = io::read_file(file);
            const QStringList linee = io::split_lines(io::decode(contenuto, io::Encoding::windows_1252));
            if (!linee.isEmpty() && !linee[0].trimmed().isEmpty()) {
                letta = risposta_registratore{linee[0].trimmed(), linee.value(1).trimmed()};
                // Both lines, or the first with its line break: the driver has done.
                if (linee.size() > 1 || contenuto.endsWith('\n'))
                    break;
            }
        } catch (const Error&) {
            // The driver still holds it.
        }
        if (orologio::now() >= fine)
            break;
        std::this_thread::sleep_for(100ms);
        ui::repaint_windows();
    }
    if (letta)
        io::remove_file(file);
    return letta;
}

void segna_vendita(const richiesta_scontrino& richiesta, const vendita& v,
                   const std::optional<risposta_registratore>& risposta) {
    if (vendita_al_banco(richiesta)) {
        if (risposta)
            ARC.arcdit.execute(
                "update cvt set stampato = 'stampato', numero_scontrino = :numero where progressivo = :progressivo",
                risposta->numero_scontrino, v.progressivo);
        else
            ARC.arcdit.execute("update cvt set stampato = 'stampato' where progressivo = :progressivo", v.progressivo);
    } else if (risposta) {
        ARC.arcdit.execute("update ngt set numero_scontrino = :numero, matricola_registratore = :matricola, "
                           "numero_scontrino_reso = :numero_reso, data_scontrino_reso = :data_reso "
                           "where progressivo = :progressivo",
                           risposta->numero_scontrino, risposta->matricola, v.numero_scontrino_reso,
                           v.data_scontrino_reso, v.progressivo);
    }
}

} // namespace

QString testo_tra_virgolette(const QString& testo, int n) {
    return testo.left(n) + io::double_quoted(io::one_line(testo.mid(n)).trimmed());
}

esito_scontrino scrivi_scontrino(const richiesta_scontrino& richiesta) {
    const auto tng = ARC.arcdit.select("select * from tng where codice = 'TNG'");
    if (tng.empty())
        return esito_scontrino::gia_emesso;
    const impostazioni_negozio negozio = leggi_impostazioni(tng);

    // From its reading to its marking the sale is this user's: a second sender is refused at once, rather than
    // waiting while the register prints, and a receipt already sent is seen in the header read under the lock.
    const QString tabella = vendita_al_banco(richiesta) ? "cvt" : "ngt";
    blocco_nominato blocco_vendita(
        ARC.arcdit, QString("scontrino %1 %2 %3").arg(ARC.arcdit.database(), tabella).arg(richiesta.progressivo),
        portata_blocco::condivisa);
    if (!blocco_vendita.prendi()) {
        messaggio(msg::avviso, QString("lo scontrino %1 con progressivo %2 è già in emissione da un altro utente")
                                   .arg(vendita_al_banco(richiesta) ? "del corrispettivo" : "della vendita")
                                   .arg(richiesta.progressivo));
        return esito_scontrino::non_emesso;
    }
    const auto testata = leggi_testata(richiesta);
    if (testata.empty())
        return esito_scontrino::gia_emesso;
    const vendita v = leggi_vendita(testata, tng, negozio, richiesta);
    // Another kind of register gets an empty file, and no return line to fill.
    const bool registratore = negozio.registratore == "registratore";
    if (registratore && v.totale < 0 && v.numero_scontrino_reso.isEmpty()) {
        messaggio(msg::errore, nome_vendita(richiesta, v) +
                                   " ha totale negativo, ma non indica lo scontrino da rendere\r\n"
                                   "lo scontrino non è stato emesso");
        return esito_scontrino::non_emesso;
    }

    const QString cartella =
        testata["cartella_scontrini"].text().isEmpty() ? QString(".") : testata["cartella_scontrini"].text();
    const QString numero_registratore = ARC.utn["registratore_fiscale"].text();
    const QString file_scontrino = io::join_path(cartella, io::safe_file_name("SCONTR" + numero_registratore + ".TXT"));
    const QString file_risposta = io::join_path(cartella, io::safe_file_name("LASTSCO" + numero_registratore + ".TXT"));
    if (!io::folder_exists(cartella)) {
        messaggio(msg::errore, "la cartella degli scontrini " + io::resolve_path(cartella) +
                                   " non esiste\r\nlo scontrino non è stato emesso");
        return esito_scontrino::non_emesso;
    }

    // One receipt at a time on a register: the driver has not yet taken the previous one while its file is there,
    // and a user who shares the register may be between writing one and reading its answer.
    const QByteArray impronta_registratore = QCryptographicHash::hash(
        (testata["cartella_scontrini"].text() + "|" + numero_registratore).toUtf8(), QCryptographicHash::Md5);
    blocco_nominato blocco_registratore(ARC.arcdit, "registratore " + impronta_registratore.toHex(),
                                        portata_blocco::condivisa);
    while (!blocco_registratore.prendi() || io::file_exists(file_scontrino))
        if (messaggio(msg::domanda, "c'è uno scontrino in elaborazione\r\nconferma per riprovare l'emissione") !=
            msg::si)
            return esito_scontrino::non_emesso;

    if (!registratore) {
        io::write_file(file_scontrino, {});
        segna_vendita(richiesta, v, std::nullopt);
        return esito_scontrino::emesso;
    }
    // An answer left by an earlier receipt that timed out is not this one's, and must be gone before the receipt
    // goes: else it would be read as this one's answer.
    if (!io::remove_file(file_risposta)) {
        messaggio(msg::errore, "non è possibile eliminare la risposta " + io::resolve_path(file_risposta) +
                                   " di uno scontrino precedente\r\nlo scontrino non è stato emesso");
        return esito_scontrino::non_emesso;
    }
    io::write_lines(file_scontrino, righe_file(v, leggi_righe(richiesta), negozio, richiesta));

    std::optional<risposta_registratore> risposta;
    if (attendi_risposta(file_risposta, richiesta.attese))
        risposta = leggi_risposta(file_risposta, richiesta.attese);
    if (!risposta) {
        // A shop ticket records the receipt it gives back, answered or not.
        if (!vendita_al_banco(richiesta))
            ARC.arcdit.execute("update ngt set numero_scontrino_reso = :numero_reso, data_scontrino_reso = :data_reso "
                               "where progressivo = :progressivo",
                               v.numero_scontrino_reso, v.data_scontrino_reso, v.progressivo);
        messaggio(msg::avviso, "il registratore di cassa non ha dato i riferimenti dello scontrino per " +
                                   nome_vendita(richiesta, v) + ", scritto in " + file_scontrino +
                                   "\r\nlo scontrino non risulta emesso e la vendita potrà essere inviata di nuovo: "
                                   "verificare prima sul registratore che non sia stato stampato");
        return esito_scontrino::senza_risposta;
    }
    segna_vendita(richiesta, v, risposta);
    return esito_scontrino::emesso;
}

} // namespace zt
