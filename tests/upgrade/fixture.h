#pragma once

#include "install/upgrade/aggiornamento.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "tests/kit/database/server.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace zt::test {

/// Keeps what a run reports.
struct Report : Avanzamento {
    void gruppo(const QString& testo) override {
        groups += testo;
        announce(testo);
    }
    void archivio(const QString& testo) override { announce(testo); }
    void messaggio(const QString& testo) override { messages += testo; }
    void avviso(const QString& testo) override { warnings += testo; }
    void rifiuto(const QString& istruzione, const sql::ServerError& errore) override {
        refusals.emplace_back(errore.number(), istruzione);
    }

    void announce(const QString& testo) const {
        if (trace)
            *trace += "# " + testo;
    }

    /// When set, it also gets each release and step as it is announced, after a "# ".
    QStringList* trace = nullptr;
    QStringList groups;
    QStringList messages;
    QStringList warnings;
    std::vector<std::pair<int, QString>> refusals;
};

/// An installation's folders, empty at first.
class Folders {
public:
    Folders() { io::make_folder(exe()); }

    QString root() const { return root_.path(); }
    QString exe() const { return root_.filePath("exe"); }

    void write(const QString& path, const QString& text) const {
        io::make_folder(QFileInfo(root_.filePath(path)).path());
        io::write_text(root_.filePath(path), text);
    }

    QStringList files(const QString& folder) const { return QDir(root_.filePath(folder)).entryList(QDir::Files); }

private:
    QTemporaryDir root_;
};

/// Each row as its fields joined by "|".
inline QStringList rows(sql::Connection& connection, const QString& statement) {
    QStringList lines;
    const sql::Query query = connection.select(statement);
    for (const auto& row : query) {
        QStringList fields;
        for (int column = 0; column < query.column_count(); ++column)
            fields += row.field(column).is_null() ? "null" : row.field(column).text();
        lines += fields.join('|');
    }
    return lines;
}

/// A server with three databases that hold nothing but the table registry.
class EmptyDatabases : public testing::Test {
protected:
    EmptyDatabases() {
        TMyConnection_zt(server.settings())
            .send_batch("create database arc collate utf8_bin; create database arc_ordinamento collate utf8_bin;"
                        "create database arc_demo collate utf8_bin;"
                        "create table arc.tbl (id serial, codice varchar(30), descrizione varchar(60),"
                        "record_standard varchar(2))");
        connessioni.nome_database_ditta("DEMO");
    }

    Server server;
    Folders folders;
    Report report;
    Connessioni connessioni{server.settings()};
    TMyConnection_zt& arc = connessioni.arc;
    TMyConnection_zt& arcdit = connessioni.arcdit;
    Schema sistema{arc, arc, report};
    Schema ditta{arcdit, arc, report};
};

} // namespace zt::test
