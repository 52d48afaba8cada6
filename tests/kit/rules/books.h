#pragma once

#include "tests/kit/database/server.h"

namespace zt::test {

/// Settles a connection as a login to DEMO in the year 2024 does.
void log_in_to_2024(sql::Connection& connection);

/// The installed company on a server of its own, driven by plain SQL, with these master rows:
/// - owned warehouses M1 and M2, the second committed and ordered through the first;
/// - articles A, B, C and F; customers K1 and K2; supplier S1;
/// - the movement kinds CAR (load), VEN (sale), RES (return of a sale), REF (return to a supplier), APE and CHI
///   (opening and closing inventory) and IGN (no effect on stock).
class Books {
public:
    Books();

    /// Runs statements separated by ";".
    void run(const QString& statements) { db.send_batch(statements); }

    /// A result as text: fields separated by "|", rows by "; ". Numbers have no trailing zeros, dates are ISO.
    std::string read(const QString& query);

    /// A sale or purchase header of K1 or S1 in euro, of the table's usual type and without a movement kind.
    void add_header(const QString& table, int progressivo, const sql::Values& columns = {});

    /// A row of such a document: in M1 with VAT code 22, unless the columns say otherwise.
    void add_row(const QString& table, int progressivo, int riga, const sql::Values& columns);

    /// A movement header in euro, in the fiscal year of its date.
    void add_movement(int progressivo, const QString& kind, const QString& date, const sql::Values& columns = {});

    /// A row of that movement for article A in M1, with the in/out split filled and the amount also in euro.
    void add_movement_row(int progressivo, int riga, double quantity, double price, double amount,
                          const sql::Values& columns = {});

    Server server;
    sql::Connection db;
};

/// The columns by which a row takes another; `extent` is "saldo" or "acconto".
sql::Values taken_from(const QString& origin, int progressivo, int riga, const QString& extent);

/// Both sets of columns; of two equal names the first wins.
sql::Values joined(sql::Values columns, const sql::Values& others);

} // namespace zt::test
