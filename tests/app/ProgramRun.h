#pragma once
// Runs the marblisk executable of this build as a child process for the
// end-to-end tests: the headless back end, a script file of keys, a working
// directory, and what it wrote to standard output and standard error with
// its exit status. A run that takes too long is killed, so no test hangs.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

struct ProgramOutcome {
    int status = -1;          // exit status; -1 when killed or not started
    std::string out;          // standard output
    std::string err;          // standard error
};

inline std::string programUnderTest() {
    return std::string(MARBLISK_BINARY_DIR) + "/src/app/marblisk";
}

inline std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeWholeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Runs the program with the arguments in directory. script is the text of
// the headless input script (none when empty); extraEnvironment are
// NAME=VALUE entries added to this process's environment. Without
// headless, the program chooses its back end itself. program is the
// executable to run (a copy of it runs beside files of its own).
inline ProgramOutcome runProgram(const std::vector<std::string>& arguments, const std::string& directory,
                                 const std::string& script = "",
                                 const std::vector<std::string>& extraEnvironment = {}, bool headless = true,
                                 const std::string& program = programUnderTest()) {
    ProgramOutcome outcome;
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        if (entry.rfind("MARBLISK_", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0 &&
            entry.rfind("WAYLAND_DISPLAY=", 0) != 0)
            environment.push_back(entry);
    }
    if (headless)
        environment.push_back("MARBLISK_BACKEND=headless");
    if (!script.empty()) {
        const std::string scriptPath = directory + "/.script";
        writeWholeFile(scriptPath, script);
        environment.push_back("MARBLISK_SCRIPT=" + scriptPath);
    }
    for (const std::string& entry : extraEnvironment)
        environment.push_back(entry);

    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> argPointers;
    for (std::string& a : argv)
        argPointers.push_back(a.data());
    argPointers.push_back(nullptr);
    std::vector<char*> envPointers;
    for (std::string& e : environment)
        envPointers.push_back(e.data());
    envPointers.push_back(nullptr);

    int outPipe[2];
    int errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0)
        return outcome;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argPointers[0], &actions, nullptr, argPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        outcome.err = "cannot start " + program;
        return outcome;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&outcome.out, &outcome.err};
    int open = 2;
    bool killed = false;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(child, SIGKILL);
            killed = true;
            break;
        }
        if (poll(fds, 2, static_cast<int>(left.count())) < 0)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(got));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (pollfd& f : fds)
        if (f.fd >= 0)
            close(f.fd);
    int status = 0;
    waitpid(child, &status, 0);
    if (!killed && WIFEXITED(status))
        outcome.status = WEXITSTATUS(status);
    return outcome;
}
