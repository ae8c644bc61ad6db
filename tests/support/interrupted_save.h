#pragma once

#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "persist/atomic_file.h"
#include "persist/save_stage.h"
#include "support/temp_folder.h"

namespace keelmark::test {

// Saves `bytes` over `path` in a child process that is killed at `stage`, as
// a kill or a power cut would end the program there. Returns the child's
// wait status: killed by SIGKILL when the save reached the stage.
inline int saveKilledAt(const std::string& path, const std::string& bytes, SaveStage stage,
                        TemporaryFile way = TemporaryFile::Unnamed)
{
    TempFolder scratch;
    const std::string contents = scratch.file("contents");
    writeWholeFile(contents, bytes);
    const std::string number = std::to_string(static_cast<int>(stage));
    const char* kind = way == TemporaryFile::Named ? "named" : "unnamed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl(KEELMARK_INTERRUPTED_SAVE, KEELMARK_INTERRUPTED_SAVE, path.c_str(), contents.c_str(), number.c_str(),
                kind, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = -1;
    if (child > 0)
        ::waitpid(child, &status, 0);
    return status;
}

inline bool killedBySigkill(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

}  // namespace keelmark::test
