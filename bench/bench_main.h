#pragma once

namespace bench {

// The one main() of the benchmark programs that need the toolkit: the
// application object (on the offscreen platform unless one is named), the
// program's resources, then the benchmarks. A program may add a mode of its
// own, run instead of the benchmarks when the first argument names it.
class ProgramMode {
public:
    using Run = int (*)(int argc, char** argv);
    // Made at namespace scope, before main() runs.
    ProgramMode(const char* option, Run run);
};

}  // namespace bench
