#pragma once
// The outside tools that check a report as a reader of it would: an HTML5
// parser and a PostScript interpreter. A test whose tool is not installed
// skips with a message that names the package (scripts/setup installs it).

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace tool_run {

struct ToolOutcome {
    int status = -1;  // exit status; -1 when it did not start or was killed
    std::string out;  // standard output and standard error together
};

// Runs argv[0] (an absolute path) with the arguments; its output collects
// in outputFile.
inline ToolOutcome runTool(const std::vector<std::string>& argv, const std::string& outputFile) {
    ToolOutcome outcome;
    std::vector<char*> pointers;
    std::vector<std::string> copies = argv;
    for (std::string& a : copies)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return outcome;
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status))
        outcome.status = WEXITSTATUS(status);
    std::ifstream in(outputFile, std::ios::binary);
    outcome.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return outcome;
}

// Ghostscript, or empty when it is not installed.
inline std::string ghostscript() {
    for (const char* candidate : {"/usr/bin/gs", "/usr/local/bin/gs"})
        if (access(candidate, X_OK) == 0)
            return candidate;
    return {};
}

// A Python that has html5lib (Debian's python3-html5lib goes with the
// system's Python), or empty.
inline std::string pythonWithHtml5lib(const std::string& scratchFile) {
    for (const char* candidate : {"/usr/bin/python3", "/usr/local/bin/python3"}) {
        if (access(candidate, X_OK) != 0)
            continue;
        if (runTool({candidate, "-c", "import html5lib"}, scratchFile).status == 0)
            return candidate;
    }
    return {};
}

}  // namespace tool_run

#define MARBLISK_NEED_TOOL(path, package)                                                                 \
    do {                                                                                                  \
        if ((path).empty())                                                                               \
            GTEST_SKIP() << "needs the package " package " (scripts/setup installs it); not installed here"; \
    } while (0)
