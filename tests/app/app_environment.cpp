// The windows look their icon and help pages up by name: register them once
// the test main has made the application. Each test starts with a per-user
// configuration of its own, empty, so that no test sees the recent files or
// the window place another one left.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include "app/route_app.h"

namespace {

class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override { keelmark::registerResources(); }
};

class FreshUserConfig : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        folder_ = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_->path());
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // Back to the test run's own sandbox, which the test main set up.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qEnvironmentVariable("XDG_CONFIG_HOME"));
        folder_.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);
[[maybe_unused]] const bool listening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshUserConfig);
    return true;
}();

}  // namespace
