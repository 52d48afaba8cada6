#pragma once

#include "platform/sql/connection.h"

/// Master rows for a test, on a connection to the installed company. Whatever the triggers require and `columns` do
/// not give is taken from data/demo/impianto: unit PZ, VAT code 22, price list BASE, payment RD, every category 0.
/// The description is the code. Each gives the new row's `id`.
namespace zt::test {

/// `add_article(ARC.arcdit, "A1", {{"lotti", "si"}})`
qint64 add_article(sql::Connection& company, const QString& code, const sql::Values& columns = {});

/// A row of `nom`: Italian, in euro.
qint64 add_name(sql::Connection& company, const QString& code, const sql::Values& columns = {});

/// A row of `cli`, and its name when there is none. Call `add_name` first to choose description and address.
qint64 add_customer(sql::Connection& company, const QString& code, const sql::Values& columns = {});

/// The same for `frn`.
qint64 add_supplier(sql::Connection& company, const QString& code, const sql::Values& columns = {});

} // namespace zt::test
