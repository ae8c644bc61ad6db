#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "support/ordinary_user.h"
#include "support/temp_folder.h"

namespace keelmark::test {

// Points XDG_STATE_HOME at a folder of the test's own for its lifetime, so
// that recovery copies land there and never in the home of whoever runs the
// tests; the ordinary user of the tests may write it too.
class StateFolder {
public:
    StateFolder()
    {
        if (const char* previous = std::getenv("XDG_STATE_HOME"))
            previous_ = previous;
        OrdinaryUser::handOver(folder_.path().string());
        ::setenv("XDG_STATE_HOME", folder_.path().c_str(), 1);
    }
    ~StateFolder()
    {
        if (previous_)
            ::setenv("XDG_STATE_HOME", previous_->c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
    }
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;

    // Where the program keeps its recovery copies under this state folder.
    std::string copies() const { return folder_.file("Keelmark"); }

private:
    TempFolder folder_;
    std::optional<std::string> previous_;
};

}  // namespace keelmark::test
