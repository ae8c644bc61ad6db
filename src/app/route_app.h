#pragma once

#include "framework/t_application.h"

namespace keelmark {

// Registers the icon and the help pages the windows look up by name.
void registerResources();

// The application object: makes the main window and its keys.
class TRouteApp : public kmf::TApplication {
public:
    TRouteApp(int& argc, char** argv);

protected:
    std::unique_ptr<kmf::TWindow> MakeMainWindow() override;
    void StartInstance() override;
};

}  // namespace keelmark
