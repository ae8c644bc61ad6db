// The windows look their icon and help pages up by name: register them once
// the test main has made the application; files are written as the program writes them.
#include <gtest/gtest.h>

#include "app/route_app.h"

namespace {

class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        keelmark::registerResources();
        keelmark::installSafeFileReplacement();
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace
