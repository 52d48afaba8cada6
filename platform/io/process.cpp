#include "platform/io/process.h"

#include "platform/base/error.h"
#include "platform/base/refusal.h"
#include "platform/io/paths.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace zt::io {
namespace {

QString find_program(const QString& program) {
    const QString path = resolve_path(program);
    if (QString found = QStandardPaths::findExecutable(path); !found.isEmpty() && !path.contains('/'))
        return found;
    if (const QFileInfo file(path); file.isFile() && file.isExecutable())
        return file.absoluteFilePath();
    return path.endsWith(".exe", Qt::CaseInsensitive) ? find_program(path.chopped(4)) : QString();
}

void prepare(QProcess& process, const Command& command) {
    const QString program = find_program(command.program);
    if (program.isEmpty())
        throw Error(QString("il programma %1 non esiste o non è eseguibile").arg(command.program));
    process.setProgram(program);
    process.setArguments(command.arguments);
    process.setWorkingDirectory(resolve_path(command.folder));
    process.setStandardInputFile(QProcess::nullDevice());
}

[[noreturn]] void fail_to_run(const QProcess& process) {
    throw Error(QString("impossibile eseguire il programma %1: %2").arg(process.program(), process.errorString()));
}

} // namespace

void open_with_desktop(const QString& target) {
    // xdg-open ends at once on a desktop, and waits for the viewer elsewhere: one that is still running after a
    // moment has found a viewer, and is left to it. The moment passes in the shell, so that nothing is killed.
    static const QString script = R"(xdg-open "$1" >/dev/null 2>&1 </dev/null & opener=$!
for tick in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do
    kill -0 $opener 2>/dev/null || { wait $opener; exit $?; }
    sleep 0.1
done
exit 0)";
    if (run_program({.program = "sh", .arguments = {"-c", script, "sh", target}}).exit_code != 0)
        throw Refusal("nessun programma di questo computer lo apre");
}

std::function<void(const QString&)> document_opener = open_with_desktop;

QStringList split_arguments(const QString& text) {
    return QProcess::splitCommand(text);
}

void start_program(const Command& command) {
    QProcess process;
    prepare(process, command);
    if (!process.startDetached())
        fail_to_run(process);
}

ProgramResult run_program(const Command& command) {
    QProcess process;
    prepare(process, command);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        fail_to_run(process);
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

void open_document(const QString& target) {
    static const QRegularExpression address("^([a-z][a-z0-9+.-]+://|mailto:|www\\.)",
                                            QRegularExpression::CaseInsensitiveOption);
    const QString text = target.trimmed();
    if (address.match(text).hasMatch()) {
        document_opener(text.startsWith("www.", Qt::CaseInsensitive) ? "https://" + text : text);
        return;
    }
    const QFileInfo file(resolve_path(text));
    if (!file.exists())
        throw Error(QString("il file %1 non esiste").arg(file.filePath()));
    document_opener(file.absoluteFilePath());
}

} // namespace zt::io
