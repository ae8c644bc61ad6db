/*
 * Hands the command line to runProgram and exits with its result.
 */
#include "app/program.h"

int main(int argc, char** argv) { return keelmark::runProgram(argc, argv); }
