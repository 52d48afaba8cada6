#pragma once

// How the suite and the upgrade read zt.cfg. Header only: the upgrade does not link `core`.

#include "core/credenziali.h"
#include "platform/base/error.h"
#include "platform/io/ini_file.h"
#include "platform/io/paths.h"
#include "platform/sql/connection.h"

#include <QDir>
#include <QFileInfo>

namespace zt {

/// The zt.cfg of a folder. A missing file is empty and gives the defaults; one that holds no setting at all (blank, or
/// damaged past reading) raises, naming the file, rather than send the program to a default server that is not there.
inline io::IniFile leggi_zt_cfg(const QString& cartella) {
    const QString percorso = io::join_path(cartella, "zt.cfg");
    const QFileInfo file(percorso);
    if ((file.exists() || file.isSymLink()) && !file.isFile())
        throw Error("il file di configurazione " + percorso + " non è leggibile: non è un file");
    io::IniFile zt_cfg(percorso);
    if (file.exists() && zt_cfg.empty())
        throw Error("il file di configurazione " + percorso +
                    " è vuoto o danneggiato: non contiene alcuna impostazione, nemmeno la chiave server della "
                    "sezione [gestione archivi]");
    return zt_cfg;
}

/// The key server_porta, which counts only for a server that is not embedded: missing, empty or 0 gives the default.
inline int leggi_porta(const io::IniFile& zt_cfg) {
    const QString scritta = zt_cfg.value("gestione archivi", "server_porta");
    if (scritta.isEmpty())
        return porta_predefinita;
    bool valida = false;
    const int porta = scritta.toUShort(&valida);
    if (!valida)
        throw Error("il valore [" + scritta + "] della chiave server_porta nella sezione [gestione archivi] di " +
                    zt_cfg.path() + " non è un numero di porta (da 1 a 65535)");
    return porta == 0 ? porta_predefinita : porta;
}

/// The keys tls_obbligatorio and tls_certificato_ca, into the settings of a server that is not embedded. With "si"
/// the link refuses a server that offers no TLS or whose certificate does not check against the authorities of
/// tls_certificato_ca (a PEM file, relative to zt.cfg's folder; missing or empty gives the system's).
inline void leggi_tls(const io::IniFile& zt_cfg, sql::ConnectionSettings& server) {
    server.tls_required = zt_cfg.value("gestione archivi", "tls_obbligatorio").toLower() == "si";
    const QString autorita = io::resolve_path(zt_cfg.value("gestione archivi", "tls_certificato_ca"));
    server.tls_authority = autorita.isEmpty()
                               ? QString()
                               : QDir::cleanPath(QDir(QFileInfo(zt_cfg.path()).path()).absoluteFilePath(autorita));
}

} // namespace zt
