#pragma once

#include "platform/base/error.h"
#include "platform/io/files.h"
#include "platform/report/report.h"
#include "platform/sql/dataset.h"
#include "tests/kit/paper/paper.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace zt::report {

/// A report on rows of (customer, article, amount, note).
class ReportTest : public ::testing::Test {
protected:
    ReportTest() { report.pipeline = "rows"; }

    QString write(const QString& name, const QString& json) const {
        io::write_text(folder.filePath(name), json, io::Encoding::utf8);
        return folder.filePath(name);
    }

    /// Loads these bands, on paper 100 mm wide and `height` high.
    void use(const QString& bands, int height = 297) {
        report.load_template(
            write("test.rtm", QString(R"({"paper": [100, %1], "bands": [%2]})").arg(height).arg(bands)));
    }

    QStringList pages() { return test::page_texts(report.lay_out()); }

    QString print_to(Device device, const QString& name) {
        report.device = device;
        report.file_name = folder.filePath(name);
        report.print();
        return report.file_name;
    }

    template <class Action>
    static std::string failure(Action action) {
        try {
            action();
        } catch (const Error& error) {
            return error.what();
        }
        return "no failure";
    }

    QTemporaryDir folder;
    sql::MemoryTable rows{{{"customer"}, {"article"}, {"amount", sql::FieldKind::number}, {"note"}}};
    Pipelines pipelines{{"rows", &rows}};
    Report report{pipelines};
};

} // namespace zt::report
