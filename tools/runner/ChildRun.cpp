/*
 * Runs a program as a child process in a run folder, with a time limit, and turns its end into an
 * outcome and a one-line fault text. start forks the child, sends its error output to a file in
 * the folder and sets the deadline; poll must then be called until it returns true, because it
 * both reaps the child and enforces the deadline. The process id is the shared state: while it is
 * negative there is no child to wait for or kill. The child leads its own process group, so one
 * kill also reaches the processes it started that stay in the group. runToEnd wraps the whole
 * sequence, and faultOf judges the outcome.
 */
#include "ChildRun.h"

#include "common/RunStatus.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

// Older kernel headers stop before the truncate right (Landlock ABI 3).
#ifndef LANDLOCK_ACCESS_FS_TRUNCATE
#define LANDLOCK_ACCESS_FS_TRUNCATE (1ULL << 14)
#endif

namespace {

constexpr std::size_t keptErrorBytes = 256 * 1024;

// With the version flag the call creates no ruleset and returns the ABI number; it is negative
// where the kernel lacks Landlock or has it switched off.
long landlockAbi() {
    return syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
}

// Every right that writes, as far as the kernel's Landlock knows them.
uint64_t writeRights(long abi) {
    uint64_t rights = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR | LANDLOCK_ACCESS_FS_REMOVE_FILE |
                      LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG |
                      LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_BLOCK |
                      LANDLOCK_ACCESS_FS_MAKE_SYM;
    // The kernel rejects a whole ruleset that names a right it doesn't know, so the newer rights
    // are added only from the ABI that brought them.
    if (abi >= 2)
        rights |= LANDLOCK_ACCESS_FS_REFER;
    if (abi >= 3)
        rights |= LANDLOCK_ACCESS_FS_TRUNCATE;
    return rights;
}

// The rights must be among those the ruleset handles. The descriptor only identifies the path to
// the kernel and can be closed once the rule is added.
bool allowBeneath(int ruleset, const char* path, uint64_t rights) {
    const int fd = open(path, O_PATH | O_CLOEXEC);
    if (fd < 0)
        return false;
    landlock_path_beneath_attr rule{};
    rule.allowed_access = rights;
    rule.parent_fd = fd;
    const bool ok = syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0;
    close(fd);
    return ok;
}

// In the child: writes only beneath the folder, and to the null device.
// Reading and running programs stay free.
void confineWrites(const std::string& folder) {
    const long abi = landlockAbi();
    // Without Landlock the program still runs, with its writes unconfined; writesAreConfined lets
    // a caller find out beforehand.
    if (abi < 1)
        return;
    const uint64_t rights = writeRights(abi);
    landlock_ruleset_attr attributes{};
    // A handled right is denied wherever no rule grants it. Reading and executing aren't listed,
    // which is why they stay free.
    attributes.handled_access_fs = rights;
    const int ruleset = int(syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0));
    if (ruleset < 0)
        return;
    // The null device is not a directory, and the kernel refuses a rule that gives directory
    // rights, such as creating files, to anything else.
    const uint64_t fileRights = LANDLOCK_ACCESS_FS_WRITE_FILE | (abi >= 3 ? LANDLOCK_ACCESS_FS_TRUNCATE : 0);
    allowBeneath(ruleset, folder.c_str(), rights);
    allowBeneath(ruleset, "/dev/null", fileRights);
    // An unprivileged process may restrict itself only after giving up new privileges. The
    // restriction survives execve and passes on to the program's own children.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0)
        syscall(SYS_landlock_restrict_self, ruleset, 0);
    close(ruleset);
}

// What the child writes to its error file when it cannot start the program.
constexpr const char* startFailureText = "marblisk-runner: cannot start the program";

// In the child, with its error file on descriptor 2: says why and ends.
[[noreturn]] void startFailed(int status) {
    // Uses bare write and _exit, so the child neither flushes stdio buffers copied from the parent
    // nor runs its exit handlers. faultOf looks for this same text.
    const std::size_t length = std::strlen(startFailureText);
    if (write(2, startFailureText, length) == ssize_t(length))
        (void)write(2, "\n", 1);
    _exit(status);
}

// Builds the null-terminated array execve expects. The pointers lead into the strings themselves,
// so texts must stay alive and unchanged while the array is in use.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& t : texts)
        out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

// The name must be followed directly by '=': "ASAN_OPTIONS_X=1" doesn't count as ASAN_OPTIONS.
bool hasVariable(const std::vector<std::string>& environment, const char* name) {
    const std::size_t n = std::strlen(name);
    for (const std::string& e : environment)
        if (e.compare(0, n, name) == 0 && e.size() > n && e[n] == '=')
            return true;
    return false;
}

}  // namespace

bool writesAreConfined() { return landlockAbi() >= 1; }

// Returns false only when fork fails. A later failure in the child shows up as exit status 126 or
// 127, through poll.
bool ChildRun::start(const std::string& program, const RunFolder& folder, double timeoutSeconds) {
    outcome_ = RunOutcome{};
    errPath_ = folder.path + "/runner.stderr";
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), folder.arguments.begin(), folder.arguments.end());
    std::vector<std::string> env = folder.environment;
    // A value set by the run folder wins over these defaults.
    if (!hasVariable(env, "ASAN_OPTIONS"))
        env.push_back("ASAN_OPTIONS=abort_on_error=1:detect_leaks=1");
    if (!hasVariable(env, "UBSAN_OPTIONS"))
        env.push_back("UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1");
    // Both arrays are built before the fork, so the child has nothing to allocate before execve.
    std::vector<char*> argp = pointers(argv);
    std::vector<char*> envp = pointers(env);

    pid_ = fork();
    if (pid_ < 0)
        return false;
    if (pid_ == 0) {
        // Parent and child both set the group, because either may run first and the group must
        // exist before a kill is sent to it.
        setpgid(0, 0);
        const int in = open("/dev/null", O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        const int err = open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Without the error file there is nowhere to write a reason, so the status alone has to
        // tell.
        if (err < 0)
            _exit(126);
        dup2(err, 2);
        if (in < 0 || out < 0 || chdir(folder.path.c_str()) != 0)
            startFailed(126);
        dup2(in, 0);
        dup2(out, 1);
        confineWrites(folder.path);
        // No PATH search takes place, and a relative program path is resolved from the run folder,
        // since chdir has already happened. execve returns only on failure.
        execve(argp[0], argp.data(), envp.data());
        startFailed(127);
    }
    setpgid(pid_, pid_);
    deadline_ = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                        std::chrono::duration<double>(timeoutSeconds));
    return true;
}

// Expects a child already reaped, with its id still in pid_, because the group kill below needs
// it.
void ChildRun::finish(int status) {
    if (WIFEXITED(status))
        outcome_.exitStatus = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        outcome_.signal = WTERMSIG(status);
    std::ifstream in(errPath_, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The beginning is kept and the rest cut off.
    if (text.size() > keptErrorBytes)
        text.resize(keptErrorBytes);
    outcome_.err = std::move(text);
    // Whatever the program started (the spooler's stand-in) goes with it.
    kill(-pid_, SIGKILL);
    pid_ = -1;
}

bool ChildRun::poll() {
    if (pid_ < 0)
        return true;
    int status = 0;
    // Asked before the clock is checked, so a child that ended by itself counts as ended even if
    // this poll comes after the deadline.
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
        finish(status);
        return true;
    }
    if (std::chrono::steady_clock::now() < deadline_)
        return false;
    kill(-pid_, SIGKILL);
    // This wait may block, but only briefly: SIGKILL can't be caught, and the wait keeps the child
    // from staying a zombie.
    waitpid(pid_, &status, 0);
    finish(status);
    outcome_.timedOut = true;
    // finish has just recorded the runner's own SIGKILL; clearing it keeps a timeout from looking
    // like a crash.
    outcome_.signal = 0;
    return true;
}

// Abandons the run: the child is killed and reaped, but its error file isn't read and no outcome
// is recorded.
void ChildRun::stop() {
    if (pid_ < 0)
        return;
    kill(-pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

RunOutcome runToEnd(const std::string& program, const RunFolder& folder, double timeoutSeconds) {
    ChildRun run;
    if (!run.start(program, folder, timeoutSeconds)) {
        RunOutcome failed;
        failed.err = "the runner could not start the program";
        return failed;
    }
    while (!run.poll())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return run.outcome();
}

// Returns an empty text when there is no fault. The order of the checks matters: a sanitizer
// report outranks the timeout, signal or exit status that came with it.
std::string faultOf(const RunOutcome& outcome) {
    const std::string& err = outcome.err;
    // A sanitizer's own words come first: they say what went wrong where.
    for (const char* marker : {"ERROR: AddressSanitizer: ", "ERROR: LeakSanitizer: ", "runtime error: ",
                               "WARNING: AddressSanitizer", "ERROR: ThreadSanitizer"}) {
        // The order of the markers decides, not their place in the text, when several reports are
        // present.
        const std::size_t at = err.find(marker);
        if (at == std::string::npos)
            continue;
        std::size_t begin = err.rfind('\n', at);
        begin = begin == std::string::npos ? 0 : begin + 1;
        std::string line = err.substr(begin, err.find('\n', at) - begin);
        // "==123==ERROR: AddressSanitizer: x on address 0x..": the kind and
        // where, without the numbers that change from run to run.
        if (const std::size_t id = line.find("==ERROR"); id != std::string::npos)
            line = line.substr(id + 2);
        if (const std::size_t address = line.find(" on address"); address != std::string::npos)
            line.resize(address);
        // "file:line:column: runtime error: what: values": the place and
        // what, without the values.
        if (const std::size_t ub = line.find("runtime error: "); ub != std::string::npos)
            if (const std::size_t colon = line.find(':', ub + 15); colon != std::string::npos)
                line.resize(colon);
        // "==123==ERROR: AddressSanitizer: heap-use-after-free on address 0x10" has become "ERROR:
        // AddressSanitizer: heap-use-after-free". "a.c:3:5: runtime error: signed integer
        // overflow: 1 + 2" ends before its last colon, as the search starts behind the 15
        // characters of the marker.
        return line;
    }
    // The program refusing what the runner set up for it, or the runner not
    // starting it at all, is the runner's fault, not the program's.
    for (const char* marker : {"marblisk: input script", "marblisk: cannot read the input script",
                               "marblisk: MARBLISK_DESKTOP", startFailureText}) {
        // Quotes the first line of the error output, whichever line held the marker.
        if (err.find(marker) != std::string::npos)
            return "the runner's set-up failed: " + err.substr(0, err.find('\n'));
    }
    if (outcome.timedOut)
        return "hang: no end within its time";
    if (outcome.signal != 0)
        return "crash: signal " + std::to_string(outcome.signal) + " (" + strsignal(outcome.signal) + ")";
    if (outcome.exitStatus != exitNormal && outcome.exitStatus != exitTrouble && outcome.exitStatus != exitScriptUsedUp)
        return "exit status " + std::to_string(outcome.exitStatus);
    return "";
}
