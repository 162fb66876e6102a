// Handing a printout to lp, with a stand-in lp on PATH: the job's bytes
// reach it, and whatever it says ends up in the program's own message,
// never on the program's standard output or standard error.

#include <gtest/gtest.h>

#include "common/MessageLine.h"
#include "files/PrintSpooler.h"
#include "files/TempDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PrintSpooler : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        savedPath = path != nullptr ? path : "";
        dir.makeDir("bin");
        setenv("PATH", (dir / "bin").c_str(), 1);
        clearMessageLine();
    }
    void TearDown() override { setenv("PATH", savedPath.c_str(), 1); }

    // An lp that keeps its arguments and its standard input, then runs body.
    void standIn(const std::string& body) const {
        const std::string script = dir / "bin/lp";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "echo \"$@\" > '" << (dir / "arguments") << "'\n"
                              << "/bin/cat > '" << (dir / "job") << "'\n"
                              << body << "\n";
        chmod(script.c_str(), 0755);
    }

    // Submits a spool file holding text; returns what submitToPrintSpooler
    // returned, with the program's standard output and error in out and err.
    int submit(const std::string& text, std::string& out, std::string& err) const {
        const std::string spool = dir / "spool";
        std::ofstream(spool, std::ios::binary) << text;
        const int descriptor = ::open(spool.c_str(), O_RDONLY);
        EXPECT_GE(descriptor, 0);
        ::lseek(descriptor, 0, SEEK_END);  // read from the start all the same
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int accepted = submitToPrintSpooler(descriptor);
        err = ::testing::internal::GetCapturedStderr();
        out = ::testing::internal::GetCapturedStdout();
        ::close(descriptor);
        return accepted;
    }

    TempDir dir;
    std::string savedPath;
};

TEST_F(PrintSpooler, WhatLpSaysBecomesPartOfTheMessage) {
    struct Case {
        const char* name;
        const char* body;
        int accepted;
        const char* message;
    } cases[] = {
        {"accepted, with a notice", "echo 'request id is q-7 (1 file(s))'; echo 'lp: warning' >&2; exit 0", 1, ""},
        {"no default destination", "echo 'lp: Error - No default destination.' >&2; exit 1", 0,
         " *** Printout not sent: lp: Error - No default destination. *** "},
        {"two lines, not naming lp", "printf 'scheduler not running\\n\\nretry later\\n' >&2; exit 1", 0,
         " *** Printout not sent: lp: scheduler not running; retry later *** "},
        // Colour codes, a tab, DEL and the UTF-8 form of CSI (U+009B) would
        // act on a terminal; a UTF-8 letter stays whole.
        {"control characters", "printf 'lp: \\033[31mno\\tqueue\\033[0m\\177\\302\\2332J\\r\\ncaf\\303\\251\\n' >&2; exit 1", 0,
         " *** Printout not sent: lp: ?[31mno?queue?[0m??2J; caf\xc3\xa9 *** "},
        {"refused without a word", "exit 3", 0, " *** Printout not sent: lp exit status 3 *** "},
        {"killed", "kill -9 $$", 0, " *** Printout not sent: lp stopped by signal 9 *** "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearMessageLine();
        standIn(c.body);
        std::string out;
        std::string err;
        EXPECT_EQ(c.accepted, submit("\x1B" "E page\f", out, err));
        EXPECT_STREQ(c.message, messageLine);
        EXPECT_EQ("", out);
        EXPECT_EQ("", err);
        EXPECT_EQ("-o raw\n", readText(dir / "arguments"));
        EXPECT_EQ("\x1B" "E page\f", readText(dir / "job"));
    }
}

TEST_F(PrintSpooler, WithoutLpTheMessageSaysSo) {
    std::string out;
    std::string err;
    EXPECT_EQ(0, submit("page\f", out, err));
    EXPECT_STREQ(" *** Printout not sent: no print spooler (lp) *** ", messageLine);
    EXPECT_EQ("", err);
}

}  // namespace
