// Runs the tests on real widgets. The platform, the DPI, the style and the
// fonts are fixed here so that a test behaves the same from ctest and from the
// shell. Each test runs in a home of its own, which is its current folder too:
// no test sees the settings, recent files, page setups or orvane.ini that
// another test left, nor any of the machine's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QSettings>
#include <QTemporaryDir>

#include <array>
#include <memory>
#include <optional>

namespace {

// What a test may change of the environment: the per-user folders, and the
// print server.
constexpr std::array<const char*, 7> kHomeVariables = {
    "HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "CUPS_SERVER"};

class Home {
public:
    Home()
    {
        if (!folder_.isValid())
            return;
        const QString root = folder_.path();
        for (const char* sub : {"config", "cache", "data", "state", "runtime", "work"})
            QDir(root).mkdir(QString::fromLatin1(sub));
        QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool valid() const { return folder_.isValid(); }
    QString path(const char* sub = nullptr) const
    {
        return sub ? folder_.path() + '/' + QLatin1String(sub) : folder_.path();
    }

    void enter() const
    {
        const QByteArray root = QFile::encodeName(folder_.path());
        qputenv("HOME", root);
        qputenv("XDG_CONFIG_HOME", root + "/config");
        qputenv("XDG_CACHE_HOME", root + "/cache");
        qputenv("XDG_DATA_HOME", root + "/data");
        qputenv("XDG_STATE_HOME", root + "/state");
        qputenv("XDG_RUNTIME_DIR", root + "/runtime");
        // QSettings reads the folder only once per process.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path("config"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path("config"));
        QDir::setCurrent(path("work"));
    }

private:
    QTemporaryDir folder_;
};

// The environment as a test found it, given back when it ends, whatever the
// test set meanwhile.
class SavedEnvironment {
public:
    SavedEnvironment()
    {
        for (std::size_t i = 0; i < kHomeVariables.size(); ++i)
            if (qEnvironmentVariableIsSet(kHomeVariables[i]))
                values_[i] = qgetenv(kHomeVariables[i]);
        folder_ = QDir::currentPath();
    }
    ~SavedEnvironment()
    {
        for (std::size_t i = 0; i < kHomeVariables.size(); ++i) {
            if (values_[i])
                qputenv(kHomeVariables[i], *values_[i]);
            else
                qunsetenv(kHomeVariables[i]);
        }
        QDir::setCurrent(folder_);
    }
    SavedEnvironment(const SavedEnvironment&) = delete;
    SavedEnvironment& operator=(const SavedEnvironment&) = delete;

private:
    std::array<std::optional<QByteArray>, kHomeVariables.size()> values_;
    QString folder_;
};

// A home of its own for every test, and an empty clipboard.
class HomePerTest : public testing::EmptyTestEventListener {
public:
    explicit HomePerTest(const Home& runHome) : runHome_(runHome) {}

    void OnTestStart(const testing::TestInfo&) override
    {
        saved_ = std::make_unique<SavedEnvironment>();
        home_ = std::make_unique<Home>();
        if (home_->valid())
            home_->enter();
        else
            ADD_FAILURE() << "no temporary home for the test";
        // Nor what another test put on the clipboard.
        QGuiApplication::clipboard()->clear();
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        runHome_.enter();
        saved_.reset();
        home_.reset();
    }

private:
    const Home& runHome_;
    std::unique_ptr<SavedEnvironment> saved_;
    std::unique_ptr<Home> home_;
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no screen.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    // What runs outside a test (the environments, the application) has a home of the run's own.
    const Home runHome;
    if (!runHome.valid())
        return 2;
    runHome.enter();
    // A print server that is not there, so that no test sees the machine's
    // printers; a program with a server of its own names it before its tests.
    qputenv("CUPS_SERVER", QFile::encodeName(runHome.path("runtime")) + "/no-cups.sock");
    testing::UnitTest::GetInstance()->listeners().Append(new HomePerTest(runHome));
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", "1");

    int status = 0;
    {
        QApplication app(argc, argv);
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        status = RUN_ALL_TESTS();
    }
    return status;
}
