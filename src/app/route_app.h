#pragma once

#include <string>

#include "framework/windows/t_application.h"

namespace keelmark {

// The name and version the program answers to, on the command line and to
// the desktop; needs no application object.
void setProgramIdentity();

// Registers the icon and the help pages the windows look up by name.
void registerResources();

// Every file the framework writes (a printed PDF) takes its place through
// the program's one safe replacement.
void installSafeFileReplacement();

// The application object: makes the main window and its keys.
class TRouteApp : public kmf::TApplication {
public:
    TRouteApp(int& argc, char** argv);

    // The file the main window opens once it is shown, as a file named on
    // the command line; empty for none.
    void OpenAtStart(const std::string& path) { StartFile = path; }

protected:
    std::unique_ptr<kmf::TWindow> MakeMainWindow() override;
    void StartInstance() override;

private:
    std::string StartFile;  // in the file system's own bytes
};

}  // namespace keelmark
