#pragma once
// Runs the engine probe of this build as a child process: its arguments, no
// shell, and what it wrote to standard output and standard error with its
// exit status.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace probe_run {

inline const char* const probePath = MARBLISK_BINARY_DIR "/tools/probe/marblisk-probe";

struct Result {
    int status = -1;  // exit status; -1 when it did not start or was killed
    std::string out, err;
};

inline std::string drain(int fd) {
    std::string s;
    char buffer[65536];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        s.append(buffer, size_t(n));
    close(fd);
    return s;
}

// Runs the probe with the arguments. Standard error is read after standard
// output, so the probe must not fill the error pipe (it writes a line at most).
inline Result runProbe(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(probePath));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2], err[2];
    Result r;
    if (pipe(out) != 0)
        return r;
    if (pipe(err) != 0) {
        close(out[0]);
        close(out[1]);
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, probePath, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    r.out = drain(out[0]);
    r.err = drain(err[0]);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        r.status = WEXITSTATUS(status);
    return r;
}

}  // namespace probe_run
