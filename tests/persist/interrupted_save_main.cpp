// A save that is killed at one of its stages, in a process of its own:
//   interrupted_save <file> <new contents file> <stage number> unnamed|named
// Ends by SIGKILL at the stage, or exits 0 when the save never reached it.
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "persist/atomic_file.h"
#include "persist/save_stage.h"

namespace {

int killAt = -1;

void killAtTheStage(keelmark::SaveStage stage)
{
    if (static_cast<int>(stage) == killAt)
        std::raise(SIGKILL);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    std::ifstream in(argv[2], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    killAt = std::atoi(argv[3]);
    keelmark::setSaveStageHook(&killAtTheStage);
    const auto way =
        std::string(argv[4]) == "named" ? keelmark::TemporaryFile::Named : keelmark::TemporaryFile::Unnamed;
    return keelmark::replaceFileAtomically(argv[1], bytes, way) ? 0 : 1;
}
