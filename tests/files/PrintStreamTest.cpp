/*
 * Exercises a print stream from open to close on three kinds of target: a printer, the null device
 * and a plain file. Each test resolves a name into a FileSpec, opens the stream on it, writes
 * through the C file handle and then looks at what arrived. Printer output collects in a spool and
 * reaches lp when the stream is closed, reopened or destroyed, so lp must be installed before that
 * moment. The tests share the process environment (PATH and TMPDIR) and the global message line,
 * which the fixture sets up for each test.
 */
#include "files/PrintStream.h"

#include "files/FileSpec.h"

#include "common/MessageLine.h"

#include "files/TempDir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A stand-in print spooler on a private PATH: it records its arguments and
// the bytes it receives on standard input, and ends with a chosen status.
class PrintStreamTest : public ::testing::Test {
protected:
    // PATH is cut down to the private bin directory, so a real lp on the machine cannot be
    // started, and TMPDIR points to a directory whose content a test can inspect.
    void SetUp() override {
        dir.makeDir("bin");
        dir.makeDir("empty");
        dir.makeDir("tmp");
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        savedTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        setenv("PATH", (dir / "bin").c_str(), 1);
        setenv("TMPDIR", (dir / "tmp").c_str(), 1);
        clearMessageLine();
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        // An unset TMPDIR was saved as an empty string, so it is removed again rather than set to
        // nothing.
        if (savedTmp.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", savedTmp.c_str(), 1);
    }
    void installSpooler(int exitStatus) {
        // The script names /bin/cat in full because PATH holds just the private directory. It
        // writes the arguments before it reads the data, and the exit status comes last, so even a
        // failing lp has taken in the whole job.
        std::string script = "#!/bin/sh\n"
                             "printf '%s\\n' \"$*\" > '" + dir / "args" + "'\n"
                             "/bin/cat > '" + dir / "data" + "'\n"
                             "echo 'request id is fake-1 (1 file(s))'\n"
                             "exit " + std::to_string(exitStatus) + "\n";
        dir.makeFile("bin/lp", script);
        // Without the execute permission the script could not be run as lp.
        chmod((dir / "bin/lp").c_str(), 0755);
    }
    bool jobSent() const { return std::filesystem::exists(dir / "args"); }

    static void resolveName(FileSpec& spec, const char* name) {
        std::strcpy(spec.spec, name);
        spec.normalize();
        spec.resolve(nullptr);
    }

    TempDir dir;
    std::string savedPath, savedTmp;
};

TEST_F(PrintStreamTest, PrinterOutputGoesToTheSpoolerRawWithEveryByte) {
    installSpooler(0);
    FileSpec prn;
    resolveName(prn, "PRN");
    PrintStream stream;
    ASSERT_EQ(stream.open(prn), 1);
    EXPECT_EQ(stream.target(), PrintStream::Target::printer);
    // The length is given because the text holds a zero byte, at which a plain C string would end;
    // the 24 bytes include it and the "tail" behind it. The literal is split after \x1b because E
    // would otherwise be read as another hex digit.
    const std::string bytes("\x1b" "E\x1b&l0O page one\r\n\f\0tail", 24);
    std::fwrite(bytes.data(), 1, bytes.size(), stream.file());
    // The spool is no file anyone can see.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp"));

    EXPECT_EQ(stream.close(), 1);
    EXPECT_FALSE(stream.isOpen());
    EXPECT_EQ(readWhole(dir / "args"), "-o raw\n");
    EXPECT_EQ(readWhole(dir / "data"), bytes);
    EXPECT_STREQ(messageLine, "");
}

TEST_F(PrintStreamTest, RewrittenPrinterOutputIsSentFromTheStart) {
    installSpooler(0);
    FileSpec lpt;
    resolveName(lpt, "lpt2");
    PrintStream stream;
    ASSERT_EQ(stream.open(lpt), 1);
    std::fputs("first draft", stream.file());
    // FINAL overwrites the five letters of "first" and leaves " draft" in place. The file position
    // is then 5, so sending from there would lose the start, and the job has to be read from byte
    // 0.
    std::rewind(stream.file());
    std::fputs("FINAL", stream.file());
    EXPECT_EQ(stream.close(), 1);
    EXPECT_EQ(readWhole(dir / "data"), "FINAL draft");
}

TEST_F(PrintStreamTest, NothingWrittenSendsNoJob) {
    installSpooler(0);
    FileSpec prn;
    resolveName(prn, "LPT1");
    PrintStream stream;
    ASSERT_EQ(stream.open(prn), 1);
    // Closing an empty spool counts as success, although lp is not started.
    EXPECT_EQ(stream.close(), 1);
    EXPECT_FALSE(jobSent());
    EXPECT_STREQ(messageLine, "");
}

TEST_F(PrintStreamTest, MissingSpoolerStillOpensAndSaysSoAtClose) {
    // The empty directory replaces the private bin, so no lp can be found. The open succeeds all
    // the same, since the spooler is first needed at the close.
    setenv("PATH", (dir / "empty").c_str(), 1);
    FileSpec prn;
    resolveName(prn, "prn");
    PrintStream stream;
    ASSERT_EQ(stream.open(prn), 1);
    std::fputs("report", stream.file());
    EXPECT_STREQ(messageLine, "");
    EXPECT_EQ(stream.close(), 0);
    EXPECT_STREQ(messageLine, " *** Printout not sent: no print spooler (lp) *** ");
}

TEST_F(PrintStreamTest, FailingSpoolerReportsItsExitStatus) {
    // The status passes from the script through close into the message, while close itself returns
    // 0.
    installSpooler(3);
    FileSpec prn;
    resolveName(prn, "PRN");
    PrintStream stream;
    ASSERT_EQ(stream.open(prn), 1);
    std::fputs("report", stream.file());
    EXPECT_EQ(stream.close(), 0);
    EXPECT_STREQ(messageLine, " *** Printout not sent: lp exit status 3 *** ");
}

TEST_F(PrintStreamTest, ReopeningOrDestroyingSendsWhatWasSpooled) {
    installSpooler(0);
    FileSpec prn, nul;
    resolveName(prn, "PRN");
    resolveName(nul, "NUL");
    {
        PrintStream stream;
        ASSERT_EQ(stream.open(prn), 1);
        std::fputs("one", stream.file());
        // Opening another target first closes the printer job, which is why the data is there
        // right after this call and before any explicit close.
        ASSERT_EQ(stream.open(nul), 1);
        EXPECT_EQ(readWhole(dir / "data"), "one");
        // Removed so that the "one" of the first job cannot stand in for the second.
        std::filesystem::remove(dir / "data");
        ASSERT_EQ(stream.open(prn), 1);
        std::fputs("two", stream.file());
    }
    // The block has ended without a close, so it was the destructor that sent the second job.
    EXPECT_EQ(readWhole(dir / "data"), "two");
}

TEST_F(PrintStreamTest, NullDeviceSwallowsEverything) {
    installSpooler(0);
    FileSpec nul;
    resolveName(nul, "nul");
    PrintStream stream;
    ASSERT_EQ(stream.open(nul), 1);
    EXPECT_EQ(stream.target(), PrintStream::Target::nullDevice);
    std::fputs("gone", stream.file());
    EXPECT_EQ(stream.close(), 1);
    EXPECT_FALSE(jobSent());
}

TEST_F(PrintStreamTest, PlainFileIsWrittenAndNeverPrinted) {
    installSpooler(0);
    FileSpec out;
    resolveName(out, (dir / "out.lst").c_str());
    PrintStream stream;
    ASSERT_EQ(stream.open(out), 1);
    EXPECT_EQ(stream.target(), PrintStream::Target::file);
    std::fputs("listing\n", stream.file());
    EXPECT_EQ(stream.close(), 1);
    EXPECT_EQ(readWhole(dir / "out.lst"), "listing\n");
    EXPECT_FALSE(jobSent());
}

TEST_F(PrintStreamTest, UnopenableFileLeavesNothingOpen) {
    FileSpec out;
    resolveName(out, (dir / "no/such/dir/out.lst").c_str());
    PrintStream stream;
    EXPECT_EQ(stream.open(out), 0);
    EXPECT_FALSE(stream.isOpen());
    EXPECT_EQ(stream.file(), nullptr);
    EXPECT_EQ(stream.target(), PrintStream::Target::none);
    // Closing a stream that is not open is no error.
    EXPECT_EQ(stream.close(), 1);
}

TEST_F(PrintStreamTest, FifoWithoutReaderIsRefusedWithoutBlocking) {
    // Opening a FIFO for writing normally waits until a reader appears. There is none here, so a
    // blocking open would hang the test instead of failing it.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    FileSpec out;
    resolveName(out, (dir / "pipe").c_str());
    PrintStream stream;
    EXPECT_EQ(stream.open(out), 0);
    EXPECT_FALSE(stream.isOpen());
}

// Opening, checking and closing without output keeps the old listing. The first write empties the
// file, and later writes follow on: "more" lands behind "new", even after a check in between.
TEST_F(PrintStreamTest, AnExistingFileIsEmptiedOnlyByTheFirstWrite) {
    dir.makeFile("out.lst", "an old and longer listing\n");
    FileSpec out;
    resolveName(out, (dir / "out.lst").c_str());
    PrintStream stream;
    ASSERT_EQ(stream.open(out), 1);
    EXPECT_EQ(stream.check(), 1);
    EXPECT_EQ(stream.close(), 1);
    EXPECT_EQ(readWhole(dir / "out.lst"), "an old and longer listing\n");

    ASSERT_EQ(stream.open(out), 1);
    std::fputs("new\n", stream.file());
    // The check also brings buffered output to the file, so the text can be read while the stream
    // is still open.
    EXPECT_EQ(stream.check(), 1);
    EXPECT_EQ(readWhole(dir / "out.lst"), "new\n");
    std::fputs("more\n", stream.file());
    EXPECT_EQ(stream.close(), 1);
    EXPECT_EQ(readWhole(dir / "out.lst"), "new\nmore\n");
    EXPECT_STREQ(messageLine, "");
}

TEST_F(PrintStreamTest, AMissingFileIsMadeOnlyByTheFirstWrite) {
    // A dangling link names a file that printing to it makes.
    std::filesystem::create_symlink(dir / "named.lst", dir / "link.lst");
    // For the link, the file to watch is the one it points to: the write must create named.lst
    // through the link.
    const struct {
        const char* name;
        const char* made;  // the file the write makes
    } cases[] = {{"out.lst", "out.lst"}, {"link.lst", "named.lst"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileSpec out;
        resolveName(out, (dir / c.name).c_str());
        PrintStream stream;
        ASSERT_EQ(stream.open(out), 1);
        EXPECT_EQ(stream.check(), 1);
        EXPECT_EQ(stream.close(), 1);
        EXPECT_FALSE(std::filesystem::exists(dir / c.made));

        ASSERT_EQ(stream.open(out), 1);
        EXPECT_FALSE(std::filesystem::exists(dir / c.made));
        std::fputs("listing\n", stream.file());
        EXPECT_EQ(stream.check(), 1);
        std::fputs("more\n", stream.file());
        EXPECT_EQ(stream.close(), 1);
        EXPECT_EQ(readWhole(dir / c.made), "listing\nmore\n");
        EXPECT_STREQ(messageLine, "");
    }
    // The write went through the link and did not replace it with a plain file.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.lst"));
}

TEST_F(PrintStreamTest, ANameThatCanNeverBeMadeIsRefusedAtTheOpen) {
    dir.makeFile("plain", "");
    std::filesystem::create_symlink(dir / "no/such/dir/out.lst", dir / "nowhere.lst");
    // Three ways to lack a usable directory: it does not exist, a plain file stands in its place,
    // or a link leads to a path whose directory is missing. As creation waits for the first write,
    // the open has to find this out beforehand.
    for (const char* name : {"no/such/dir/out.lst", "plain/out.lst", "nowhere.lst"}) {
        SCOPED_TRACE(name);
        FileSpec out;
        resolveName(out, (dir / name).c_str());
        PrintStream stream;
        EXPECT_EQ(stream.open(out), 0);
        EXPECT_FALSE(stream.isOpen());
    }
}

TEST_F(PrintStreamTest, AFailedWriteIsSaidOnceByCheckOrByClose) {
    FileSpec full;
    // On Linux each write to this device fails with "no space left". The text first sits in the
    // stream's buffer, so the failure appears when check or close flushes it.
    resolveName(full, "/dev/full");
    PrintStream stream;
    ASSERT_EQ(stream.open(full), 1);
    std::fputs("report\n", stream.file());
    EXPECT_EQ(stream.check(), 0);
    EXPECT_STREQ(messageLine, " *** Print To write failed: No space left on device *** ");
    clearMessageLine();
    // The first check reported the failure and cleared it, so a second one finds nothing new and
    // the stream stays usable. The next lost report is a fresh failure, which close then tells.
    EXPECT_EQ(stream.check(), 1);
    EXPECT_TRUE(stream.isOpen());

    std::fputs("the next report\n", stream.file());
    EXPECT_EQ(stream.close(), 0);
    EXPECT_STREQ(messageLine, " *** Print To write failed: No space left on device *** ");
}

// The file size limit makes the spool's write fail with EFBIG, as a full
// temporary directory would.
TEST_F(PrintStreamTest, ASpoolThatLostBytesIsNotPrinted) {
    installSpooler(0);
    FileSpec prn;
    resolveName(prn, "PRN");
    PrintStream stream;
    ASSERT_EQ(stream.open(prn), 1);
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process; when it is ignored, the write fails with an error
    // instead.
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Just the soft limit is lowered. The hard limit stays, so the old value can be set again
    // afterwards.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::fputs(std::string(100, 'x').c_str(), stream.file());
    // The flush must happen while the limit is in force: 100 bytes do not fit into 16. The limit
    // is lifted before the close, so close has to report a failure that happened earlier, and the
    // incomplete job is held back.
    std::fflush(stream.file());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);

    EXPECT_EQ(stream.close(), 0);
    EXPECT_STREQ(messageLine, " *** Print To write failed: File too large *** ");
    EXPECT_FALSE(jobSent());
}

TEST_F(PrintStreamTest, UnwritableSpoolDirectoryFailsTheOpen) {
    // The spool needs its directory from the start, so this failure shows at the open, unlike a
    // missing lp, which shows at the close.
    setenv("TMPDIR", (dir / "no/such/tmp").c_str(), 1);
    FileSpec prn;
    resolveName(prn, "PRN");
    PrintStream stream;
    EXPECT_EQ(stream.open(prn), 0);
    EXPECT_FALSE(stream.isOpen());
}

}  // namespace
