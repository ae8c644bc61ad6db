// Keelmark's start, as its entry runs it (the application object, the command
// line, the main window with its keys, the message loop), to its first shown
// window; first_exposure.cpp tells and ends it.
#include "app/program.h"

int main(int, char** argv)
{
    // The program sees its own name alone, as when started with no file.
    int programArgc = 1;
    char* programArgv[] = {argv[0], nullptr};
    return keelmark::runProgram(programArgc, programArgv);
}
