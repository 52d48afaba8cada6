#pragma once

#include "platform/base/date.h"

#include <QString>

#include <chrono>

/// The receipt of a sale on the fiscal cash register. The system does not talk to the register: its driver watches
/// an exchange folder, prints the receipt that the file "SCONTR<n>.TXT" describes, removes it, and answers with
/// "LASTSCO<n>.TXT", whose first line is the receipt's number and the second the register's serial number. <n> is
/// the user's register number (`utn.registratore_fiscale`); the folder is the warehouse's `cartella_scontrini`, else
/// the shop settings' (`tng` "TNG").
namespace zt {

/// How long the receipt waits for the register.
struct attese_registratore {
    /// For the answer, before asking whether to wait longer.
    std::chrono::milliseconds risposta{8000};
    /// For an answer that the driver is still writing: after it the answer counts as not given.
    std::chrono::milliseconds lettura{3000};
};

/// The sale to hand to the register.
struct richiesta_scontrino {
    /// The sale's key.
    int progressivo = 0;
    /// "corrispettivi" for a cash sale (`cvt`); any other text for a ticket of the shop (`ngt`).
    QString tipo = "corrispettivi";
    /// One line with the total in place of the rows.
    bool scontrino_totale = false;
    /// One line for each VAT rate in place of the rows.
    bool raggruppato_iva = false;
    /// Printed at the foot as comment lines, one for each of its lines.
    QString note;
    /// Amounts that only add comment lines: what was due against what was paid, and the vouchers used.
    double importo_da_incassare = 0, importo_incassato = 0, importo_buoni_utilizzati = 0;
    /// The receipt that a shop ticket with a negative total gives back; by default the ticket's own.
    QString numero_scontrino_reso;
    Date data_scontrino_reso;
    attese_registratore attese;
};

/// Whether the sale may go on to be issued.
enum class esito_scontrino {
    /// The register has answered, and the sale holds its receipt's number; or the register is of a kind that does
    /// not answer, and the sale is marked sent.
    emesso,
    /// Nothing was due: a cash sale already sent, or no such sale.
    gia_emesso,
    /// Nothing was written or marked: the user gave up waiting for the previous receipt, the sale was refused, or
    /// another user is sending it.
    non_emesso,
    /// The receipt was written but the register gave no answer: the sale is not marked, and may be sent again.
    senza_risposta,
};

/// Writes the receipt of the sale for the register, waits for its answer and stores it on the sale, asking the user
/// while it waits. A receipt goes once: the sale is held under a named lock from its reading to its marking, so that
/// a second user who sends it meanwhile is refused at once, and read again under it; users who share a register
/// take it in turns. The questions and waits run with no transaction open. A sale with a negative total and no
/// receipt to give back is refused with a message, unless the register is of a kind that gets an empty file. What
/// the user must know has been told.
esito_scontrino scrivi_scontrino(const richiesta_scontrino& richiesta);

/// The text between double quotes with its own quotes doubled, its control characters and line breaks made blanks
/// (the register reads a line break as the end of a record), and trimmed of blanks at both ends; its first `n`
/// characters stay outside as they are: `^,"a ""b"" c"` for (`^,  a "b"\r\nc `, 2).
QString testo_tra_virgolette(const QString& testo, int n);

} // namespace zt
