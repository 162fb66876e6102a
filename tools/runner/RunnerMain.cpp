// marblisk-runner: the program headless under seeded random input scripts.
//
//   marblisk-runner [--first N] [--count M] [--screens a,b] [--steps S]
//                   [--jobs J] [--timeout SECONDS] [--keep DIR] [--program PATH]
//                   [--no-minimise] [--quiet]
//   marblisk-runner --replay FILE --screen NAME --seed N [--timeout SECONDS]
//   marblisk-runner --show --screen NAME --seed N [--steps S]
//
// Runs the scripts of seeds N to N + M - 1 on every chosen screen (all by
// default: prompt, results, results-large, setup, file-list, dir-scan), J at
// a time. A run fails on a sanitizer report, a crash, a hang (no end within
// its time) or an exit status other than 0, 2 and 3; its script and
// standard error go to the keep folder with a minimised script that fails
// the same way, and the runner ends with status 1. --replay runs one script
// in the folder of a screen and seed, shows what the program wrote to
// standard error and says what it gave; --show writes a seed's script.

#include "ChildRun.h"
#include "Minimise.h"
#include "RunFixtures.h"
#include "ScriptGenerator.h"

#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Set by Ctrl+C or a termination request: the runs under way are ended and
// their folders removed before the runner goes.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) { stopRequested = 1; }

struct Options {
    uint64_t first = 1;
    uint64_t count = 100;
    std::vector<Screen> screens;
    int steps = 300;
    int jobs = 2;
    double timeoutSeconds = 120;
    std::string keep = "runner-failures";
    std::string program = MARBLISK_PROGRAM;
    std::string work;
    bool minimise = true;
    bool quiet = false;
    std::string replay;
    Screen replayScreen = Screen::prompt;
    bool replayScreenGiven = false;
    bool show = false;
};

struct Case {
    uint64_t seed;
    Screen screen;
};

struct Failure {
    Case what;
    std::string fault;
    std::vector<std::string> script;
    std::string err;
};

[[noreturn]] void usage(const std::string& why) {
    std::fprintf(stderr,
                 "marblisk-runner: %s\n"
                 "usage: marblisk-runner [--first N] [--count M] [--screens a,b] [--steps S] [--jobs J]\n"
                 "                       [--timeout SECONDS] [--keep DIR] [--program PATH] [--no-minimise]\n"
                 "                       [--quiet]\n"
                 "       marblisk-runner --replay FILE --screen NAME --seed N [--timeout SECONDS]\n"
                 "       marblisk-runner --show --screen NAME --seed N [--steps S]\n",
                 why.c_str());
    std::exit(2);
}

uint64_t number(const char* text, const char* option) {
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (end == text || *end != 0)
        usage(std::string(option) + " needs a number, not \"" + text + "\"");
    return value;
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc)
                usage(a + " needs a value");
            return argv[++i];
        };
        if (a == "--first" || a == "--seed") {
            o.first = number(value(), a.c_str());
        } else if (a == "--count") {
            o.count = number(value(), a.c_str());
        } else if (a == "--steps") {
            o.steps = int(number(value(), a.c_str()));
        } else if (a == "--jobs") {
            o.jobs = std::max(1, int(number(value(), a.c_str())));
        } else if (a == "--timeout") {
            o.timeoutSeconds = double(number(value(), a.c_str()));
        } else if (a == "--keep") {
            o.keep = value();
        } else if (a == "--program") {
            o.program = value();
        } else if (a == "--work") {
            o.work = value();
        } else if (a == "--no-minimise") {
            o.minimise = false;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--show") {
            o.show = true;
        } else if (a == "--replay") {
            o.replay = value();
        } else if (a == "--screen" || a == "--screens") {
            std::stringstream list(value());
            for (std::string name; std::getline(list, name, ',');) {
                Screen s;
                if (!screenNamed(name, s))
                    usage("no screen named \"" + name + "\"");
                o.screens.push_back(s);
                o.replayScreen = s;
                o.replayScreenGiven = true;
            }
        } else {
            usage("unknown option " + a);
        }
    }
    if (o.screens.empty())
        for (const ScreenInfo& s : allScreens())
            o.screens.push_back(s.screen);
    if (o.work.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        o.work = tmp != nullptr && *tmp != 0 ? tmp : "/tmp";
    }
    return o;
}

std::string caseName(const Case& c) {
    return std::string(screenName(c.screen)) + "-" + std::to_string(c.seed);
}

void writeLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::trunc);
    for (const std::string& line : lines)
        out << line << "\n";
}

// A run under way: its case, folder, script and process.
struct Running {
    Case what;
    RunFolder folder;
    std::vector<std::string> script;
    ChildRun run;
};

int replay(const Options& o) {
    if (!o.replayScreenGiven)
        usage("--replay needs --screen");
    std::ifstream in(o.replay);
    if (!in)
        usage("cannot read " + o.replay);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    RunFolder folder;
    if (!makeRunFolder(o.work, o.replayScreen, o.first, folder) || !writeScript(folder, lines)) {
        std::fprintf(stderr, "marblisk-runner: cannot make a run folder in %s\n", o.work.c_str());
        removeRunFolder(folder);
        return 2;
    }
    const RunOutcome outcome = runToEnd(o.program, folder, o.timeoutSeconds);
    removeRunFolder(folder);
    const std::string fault = faultOf(outcome);
    std::fputs(outcome.err.c_str(), stderr);
    std::printf("%s\n", fault.empty() ? "clean" : fault.c_str());
    return fault.empty() ? 0 : 1;
}

// Keeps the failing script and its standard error at once, so nothing is
// lost when the runner is stopped before the end.
void keep(const Options& o, const Failure& f) {
    std::filesystem::create_directories(o.keep);
    const std::string base = o.keep + "/" + caseName(f.what);
    writeLines(base + ".script", f.script);
    std::ofstream(base + ".stderr") << f.err;
    std::printf("FAIL %s (seed %llu, screen %s): %s\n", caseName(f.what).c_str(),
                static_cast<unsigned long long>(f.what.seed), screenName(f.what.screen), f.fault.c_str());
    std::fflush(stdout);
}

// At the end: the minimised script and how to replay it.
void report(const Options& o, const Failure& f) {
    const std::string base = o.keep + "/" + caseName(f.what);
    std::printf("%s: %s\n", caseName(f.what).c_str(), f.fault.c_str());
    std::string replayed = base + ".script";
    if (o.minimise) {
        MinimiseLimits limits;
        limits.timeoutSeconds = o.timeoutSeconds;
        if (f.fault.rfind("hang", 0) == 0)
            limits.runs = 30;
        const std::vector<std::string> small =
            minimiseScript(o.program, o.work, f.what.screen, f.what.seed, f.script, f.fault, limits);
        writeLines(base + ".min.script", small);
        replayed = base + ".min.script";
        std::printf("  minimised to %zu of %zu lines: %s\n", small.size(), f.script.size(), replayed.c_str());
        for (std::size_t i = 0; i < small.size() && i < 12; ++i)
            std::printf("    %s\n", small[i].c_str());
    }
    std::printf("  standard error: %s.stderr\n  replay: marblisk-runner --replay %s --screen %s --seed %llu\n",
                base.c_str(), replayed.c_str(), screenName(f.what.screen),
                static_cast<unsigned long long>(f.what.seed));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    if (!std::filesystem::exists(o.program))
        usage("no program at " + o.program);
    if (!writesAreConfined())
        std::fprintf(stderr, "marblisk-runner: this kernel cannot confine the program's file writes (no "
                             "Landlock); typed names cannot hold '/', but take care where it runs\n");
    if (!o.replay.empty())
        return replay(o);
    if (o.show) {
        if (!o.replayScreenGiven)
            usage("--show needs --screen");
        for (const std::string& line : generateScript(o.replayScreen, o.first, o.steps))
            std::printf("%s\n", line.c_str());
        return 0;
    }

    std::deque<Case> waiting;
    for (uint64_t seed = o.first; seed < o.first + o.count; ++seed)
        for (Screen s : o.screens)
            waiting.push_back({seed, s});
    const std::size_t total = waiting.size();
    std::vector<std::unique_ptr<Running>> running;
    std::vector<Failure> failures;
    std::size_t done = 0;
    // How the clean runs ended: the program itself (0), with trouble it
    // said (2), or with the script used up (3).
    std::size_t endedBy[4] = {};
    const auto started = std::chrono::steady_clock::now();

    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    while (!waiting.empty() || !running.empty()) {
        if (stopRequested) {
            for (auto& r : running) {
                r->run.stop();
                removeRunFolder(r->folder);
            }
            std::printf("runner: stopped after %zu of %zu scripts, %zu failed\n", done, total, failures.size());
            return 130;
        }
        while (!waiting.empty() && int(running.size()) < o.jobs) {
            auto r = std::make_unique<Running>();
            r->what = waiting.front();
            waiting.pop_front();
            r->script = generateScript(r->what.screen, r->what.seed, o.steps);
            if (!makeRunFolder(o.work, r->what.screen, r->what.seed, r->folder) ||
                !writeScript(r->folder, r->script) || !r->run.start(o.program, r->folder, o.timeoutSeconds)) {
                std::fprintf(stderr, "marblisk-runner: cannot start a run in %s\n", o.work.c_str());
                removeRunFolder(r->folder);
                for (auto& other : running) {
                    other->run.stop();
                    removeRunFolder(other->folder);
                }
                return 2;
            }
            running.push_back(std::move(r));
        }
        bool ended = false;
        for (auto it = running.begin(); it != running.end();) {
            Running& r = **it;
            if (!r.run.poll()) {
                ++it;
                continue;
            }
            const std::string fault = faultOf(r.run.outcome());
            if (!fault.empty()) {
                failures.push_back({r.what, fault, r.script, r.run.outcome().err});
                keep(o, failures.back());
            }
            else if (r.run.outcome().exitStatus >= 0 && r.run.outcome().exitStatus <= 3)
                ++endedBy[r.run.outcome().exitStatus];
            removeRunFolder(r.folder);
            it = running.erase(it);
            ended = true;
            if (++done % 100 == 0 && !o.quiet) {
                std::printf("runner: %zu of %zu scripts, %zu failed\n", done, total, failures.size());
                std::fflush(stdout);
            }
        }
        if (!ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const Failure& f : failures)
        report(o, f);
    std::printf("runner: %zu scripts of %d steps (seeds %llu to %llu), %zu clean, %zu failed, %.0f s\n", total,
                o.steps, static_cast<unsigned long long>(o.first),
                static_cast<unsigned long long>(o.first + o.count - 1), total - failures.size(), failures.size(),
                seconds);
    std::printf("runner: the clean runs ended with their script used up %zu times, by the program %zu times, "
                "with trouble said %zu times\n",
                endedBy[3], endedBy[0], endedBy[2]);
    return failures.empty() ? 0 : 1;
}
