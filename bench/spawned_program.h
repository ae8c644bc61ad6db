// A program of the benchmarks' own started in a process of its own, its
// standard output on a pipe to this one: the probes that time a start or a
// first load in a new process, and the copies that measure memory afresh.
#pragma once

#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace keelmark::bench {

class SpawnedProgram {
public:
    // args[0] is the program's path.
    explicit SpawnedProgram(std::vector<std::string> args) : args_(std::move(args))
    {
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        std::vector<char*> argv;
        for (std::string& arg : args_)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        started_ = posix_spawn(&child_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        output_ = ends[0];
    }
    ~SpawnedProgram()
    {
        succeeded();
        if (output_ >= 0)
            ::close(output_);
    }
    SpawnedProgram(const SpawnedProgram&) = delete;
    SpawnedProgram& operator=(const SpawnedProgram&) = delete;

    // The next byte it writes: false once it has ended without one.
    bool readByte()
    {
        char byte = 0;
        return started_ && ::read(output_, &byte, 1) == 1;
    }
    // What it writes from here to its end.
    std::string readAll()
    {
        std::string text;
        char buffer[256];
        for (ssize_t got = 0; started_ && (got = ::read(output_, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(got));
        return text;
    }
    // Waits for its end: true when it ended with 0.
    bool succeeded()
    {
        if (started_ && !waited_) {
            waited_ = true;
            ::waitpid(child_, &status_, 0);
        }
        return started_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
    }

private:
    std::vector<std::string> args_;
    pid_t child_ = 0;
    int output_ = -1;
    int status_ = 0;
    bool started_ = false;
    bool waited_ = false;
};

}  // namespace keelmark::bench
