#pragma once

#include <QString>

/// DEMO, the company that a new installation starts with.
namespace zt {

class Avanzamento;
class Connessioni;

/// The system, work and DEMO databases as they were at release 10.00, with DEMO's row in `dit`: ready for an upgrade.
void crea_database_demo(Connessioni& connessioni, Avanzamento& avanzamento);

enum class DatiDemo {
    /// The company's settings, last, this and next fiscal year, the user DEMO, the calendar and the code tables.
    impianto,
    /// Articles, customers, suppliers and prices, which need `impianto`; with them the rows of `ditta_collegata_demo`
    /// in the system database.
    esempi,
    /// The rows of `ditta_collegata_demo` in its own database, which must have been made.
    collegata,
};

/// The company of the customer C001 of DEMO, into which DEMO's DDTs for that customer are copied.
inline constexpr const char* ditta_collegata_demo = "CASA";

/// Runs the scripts of one part of the data on the upgraded databases, in one transaction of the company's. `cartella`
/// holds what data/demo does, and may be a resource folder. A failure raises, naming the script.
void carica_ditta_demo(Connessioni& connessioni, const QString& cartella, DatiDemo dati);

} // namespace zt
