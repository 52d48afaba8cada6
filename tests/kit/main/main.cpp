#include <QApplication>
#include <QTemporaryDir>

#include <gmock/gmock.h>

/// Windows are offscreen unless ZT_TEST_PLATFORM names another Qt platform, such as "xcb" under Xvfb.
int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("ZT_TEST_PLATFORM", "offscreen").toUtf8());
    qputenv("ZT_DISPOSABLE_DATA", "1");
    const QTemporaryDir runtime_folder;
    qputenv("XDG_RUNTIME_DIR", runtime_folder.path().toUtf8());
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
