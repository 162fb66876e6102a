#include "files/PrintSpooler.h"

#include "common/MessageLine.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace {

// The status a process gets when its program could not be started.
constexpr int commandNotFoundStatus = 127;

void reportNoSpooler() { setMessageLine(" *** Printout not sent: no print spooler (lp) *** "); }

// Runs lp and returns its wait status, or -1 with messageLine set.
int runSpooler(int descriptor) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        setMessageLine(" *** Printout not sent: %s *** ", std::strerror(errno));
        return -1;
    }
    // The job's bytes come in on standard input; lp's own report of the job
    // number would mix with the program's output, so it goes nowhere.
    posix_spawn_file_actions_adddup2(&actions, descriptor, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    char program[] = "lp";
    char option[] = "-o";
    char raw[] = "raw";
    char* arguments[] = {program, option, raw, nullptr};
    pid_t child = 0;
    int started = posix_spawnp(&child, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started == ENOENT) {
        reportNoSpooler();
        return -1;
    }
    if (started != 0) {
        setMessageLine(" *** Printout not sent: lp could not be started: %s *** ", std::strerror(started));
        return -1;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            setMessageLine(" *** Printout not sent: lp lost: %s *** ", std::strerror(errno));
            return -1;
        }
    }
    return status;
}

}  // namespace

int submitToPrintSpooler(int descriptor) {
    if (lseek(descriptor, 0, SEEK_SET) < 0) {
        setMessageLine(" *** Printout not sent: %s *** ", std::strerror(errno));
        return 0;
    }
    int status = runSpooler(descriptor);
    if (status < 0)
        return 0;
    if (WIFEXITED(status)) {
        int code = WEXITSTATUS(status);
        if (code == 0)
            return 1;
        if (code == commandNotFoundStatus)
            reportNoSpooler();
        else
            setMessageLine(" *** Printout not sent: lp exit status %d *** ", code);
        return 0;
    }
    if (WIFSIGNALED(status))
        setMessageLine(" *** Printout not sent: lp stopped by signal %d *** ", WTERMSIG(status));
    else
        setMessageLine(" *** Printout not sent: lp exit status %d *** ", status);
    return 0;
}
