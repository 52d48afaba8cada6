#pragma once

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace zt::test {

/// A fixture with an empty folder.
class InFolder : public testing::Test {
protected:
    QString at(const QString& name) const { return folder_.filePath(name); }

private:
    QTemporaryDir folder_;
};

} // namespace zt::test
