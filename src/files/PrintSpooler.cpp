#include "files/PrintSpooler.h"

#include "common/ControlCharacters.h"
#include "common/MessageLine.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

extern char** environ;

namespace {

// The status a process gets when its program could not be started.
constexpr int commandNotFoundStatus = 127;
// How much of lp's own report is kept for the message.
constexpr std::size_t mostReportCharacters = 200;

void reportNoSpooler() { setMessageLine(" *** Printout not sent: no print spooler (lp) *** "); }

// What lp wrote to its standard error, on one line: line ends become "; ",
// blanks around it go, any other control character becomes '?' (the text
// goes to a terminal and into the error box), and a text that does not name
// lp gets "lp: " first.
std::string oneLineReport(const std::string& raw) {
    std::string text;
    for (std::size_t at = 0; at < raw.size(); ++at) {
        const char c = raw[at];
        if (c == '\n' || c == '\r') {
            while (!text.empty() && (text.back() == ' ' || text.back() == ';')) text.pop_back();
            if (!text.empty()) text += "; ";
        } else if (const std::size_t control = utf8ControlLength(raw.c_str(), at, raw.size()); control > 0) {
            text += '?';
            at += control - 1;
        } else {
            text += c;
        }
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == ';')) text.pop_back();
    std::size_t first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
    if (text.size() > mostReportCharacters) text.resize(mostReportCharacters);
    if (!text.empty() && text.rfind("lp", 0) != 0) text.insert(0, "lp: ");
    return text;
}

// Reads everything from the descriptor until its end, keeping the first
// characters, and closes it.
std::string drain(int descriptor) {
    std::string kept;
    char buffer[512];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        if (kept.size() < 4 * mostReportCharacters) kept.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    return kept;
}

// Runs lp and returns its wait status, or -1 with messageLine set. What lp
// says on its standard error is left in report: it belongs in the program's
// own message, not on the program's standard error.
int runSpooler(int descriptor, std::string& report) {
    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) {
        setMessageLine(" *** Printout not sent: %s *** ", std::strerror(errno));
        return -1;
    }
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        setMessageLine(" *** Printout not sent: %s *** ", std::strerror(errno));
        ::close(errorPipe[0]);
        ::close(errorPipe[1]);
        return -1;
    }
    // The job's bytes come in on standard input; lp's own report of the job
    // number would mix with the program's output, so it goes nowhere.
    posix_spawn_file_actions_adddup2(&actions, descriptor, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errorPipe[1], STDERR_FILENO);

    char program[] = "lp";
    char option[] = "-o";
    char raw[] = "raw";
    char* arguments[] = {program, option, raw, nullptr};
    pid_t child = 0;
    int started = posix_spawnp(&child, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(errorPipe[1]);
    if (started != 0) {
        ::close(errorPipe[0]);
        if (started == ENOENT)
            reportNoSpooler();
        else
            setMessageLine(" *** Printout not sent: lp could not be started: %s *** ", std::strerror(started));
        return -1;
    }
    report = oneLineReport(drain(errorPipe[0]));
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
    std::string report;
    int status = runSpooler(descriptor, report);
    if (status < 0)
        return 0;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return 1;
    if (!report.empty()) {
        setMessageLine(" *** Printout not sent: %s *** ", report.c_str());
    } else if (WIFEXITED(status)) {
        if (WEXITSTATUS(status) == commandNotFoundStatus)
            reportNoSpooler();
        else
            setMessageLine(" *** Printout not sent: lp exit status %d *** ", WEXITSTATUS(status));
    } else if (WIFSIGNALED(status)) {
        setMessageLine(" *** Printout not sent: lp stopped by signal %d *** ", WTERMSIG(status));
    } else {
        setMessageLine(" *** Printout not sent: lp exit status %d *** ", status);
    }
    return 0;
}
