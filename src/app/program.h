#pragma once

namespace keelmark {

// The whole program, as the entry runs it: the application object, the
// command line, the main window with its keys, the message loop. Returns the
// exit status.
int runProgram(int& argc, char** argv);

}  // namespace keelmark
