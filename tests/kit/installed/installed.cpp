#include "tests/kit/installed/installed.h"

#include "platform/base/error.h"
#include "tests/kit/installed/scripts.h"

#include <QProcess>

namespace zt::test {
namespace {

QString run_tool(Stage stage) {
    QProcess tool;
    tool.start(ZT_MAKE_TEMPLATE, {QString::number(static_cast<int>(stage))});
    if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        throw Error(ZT_MAKE_TEMPLATE " failed: " + QString::fromUtf8(tool.readAllStandardError()));
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

} // namespace

QString installed_folder(Stage stage) {
    static std::map<Stage, QString> folders;
    QString& folder = folders[stage];
    if (folder.isEmpty())
        folder = run_tool(stage);
    return folder;
}

void unpack_scripts(const QString& installation_folder) {
    copy_scripts(ZT_ARCHIVE_FOLDER, installation_folder);
}

} // namespace zt::test
