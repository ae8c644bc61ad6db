// Runs the framework tests on real widgets. The platform, the DPI, the style
// and the fonts are fixed here so that a test behaves the same from ctest and
// from the shell; everything Qt writes goes into a folder of this run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>

namespace {

void setEnv(const char* name, const QByteArray& value) { qputenv(name, value); }

void sandboxHome(const QTemporaryDir& sandbox) {
    const QByteArray root = QFile::encodeName(sandbox.path());
    for (const char* sub : {"config", "cache", "data", "runtime"})
        QDir(sandbox.path()).mkdir(QString::fromLatin1(sub));
    QFile::setPermissions(sandbox.path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setEnv("HOME", root);
    setEnv("XDG_CONFIG_HOME", root + "/config");
    setEnv("XDG_CACHE_HOME", root + "/cache");
    setEnv("XDG_DATA_HOME", root + "/data");
    setEnv("XDG_RUNTIME_DIR", root + "/runtime");
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no screen.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    QTemporaryDir sandbox;
    if (!sandbox.isValid())
        return 2;
    sandboxHome(sandbox);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        setEnv("QT_QPA_PLATFORM", "offscreen");
    setEnv("QT_FONT_DPI", "96");
    setEnv("QT_ENABLE_HIGHDPI_SCALING", "0");
    setEnv("QT_SCALE_FACTOR", "1");

    int status = 0;
    {
        QApplication app(argc, argv);
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        status = RUN_ALL_TESTS();
    }
    return status;
}
