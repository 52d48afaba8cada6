#pragma once

#include "core/configurazione.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "tests/kit/database/server.h"
#include "tests/kit/installed/installed.h"

namespace zt::test {

/// $ZT_HOME as release 10.00 left it, with a server on its "database" folder and an administrator "admin".
struct OldHome {
    explicit OldHome(Stage stage) {
        qputenv("ZT_HOME", folder.path().toUtf8());
        copy_folder(installed_folder(stage), path("database"));
        server.emplace(Server::InPlace{}, path("database"));
        db.configure(server->settings("arc"));
        db.send_batch("create user admin identified by 'segreta'; grant all on *.* to admin with grant option");
        io::make_folder(path("exe"));
        io::write_text(path("exe/ZT"), "old program");
        scrivi_registro(path("registro.zt"), {"10.00.00", folder.path()});
        configure("server=127.0.0.1\nserver_porta=" + QString::number(server->port()));
    }

    void configure(const QString& keys) const { io::write_text(path("exe/zt.cfg"), "[gestione archivi]\n" + keys); }
    QString path(const QString& name) const { return folder.filePath(name); }
    QString registered_release() const { return leggi_registro(path("registro.zt")).versione; }
    QString marker() { return db.value("select utn_codice_manutenzione from ggg").text(); }

    QTemporaryDir folder;
    std::optional<Server> server;
    sql::Connection db;
};

} // namespace zt::test
