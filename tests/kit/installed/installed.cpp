#include "tests/kit/installed/installed.h"

#include "platform/base/date.h"
#include "platform/base/error.h"
#include "tests/kit/installed/scripts.h"

#include <QProcess>

namespace zt::test {
namespace {

QString run_tool(Stage stage) {
    QProcess tool;
    // The tool works on this process's day, which a test may have set.
    tool.start(ZT_MAKE_TEMPLATE, {QString::number(static_cast<int>(stage)), today().iso()});
    if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        throw Error(ZT_MAKE_TEMPLATE " failed: " + QString::fromUtf8(tool.readAllStandardError()));
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

} // namespace

QString installed_folder(Stage stage) {
    static std::map<std::pair<Stage, int>, QString> folders;
    QString& folder = folders[{stage, today().serial()}];
    if (folder.isEmpty())
        folder = run_tool(stage);
    return folder;
}

void unpack_scripts(const QString& installation_folder) {
    copy_scripts(ZT_ARCHIVE_FOLDER, installation_folder);
}

} // namespace zt::test
