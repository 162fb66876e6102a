// F12 in the results display of the running program writes the merged file
// to the Print To target: the displayed file with the taken rows from the
// other one, every line whole, and nothing of the target lost when the save
// fails or is refused.

#include "EndToEnd.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

// The keys of a display in the expanded vertical split (the default) that
// put the cursor on row `row` and take that row: C switches the cursor on
// at the top row, Down moves it, Shift+Down marks the row it leaves.
std::string markRow(int row) {
    std::string keys = "key c\n";
    for (int i = 0; i < row; ++i)
        keys += "key down\n";
    return keys + "key shift+down\n";
}

// The display opens on the new file; F12 saves, Escape leaves the display,
// Escape at the next Old File prompt ends the run.
constexpr const char* saveAndLeave = "key f12\nkey esc\nkey esc\n";

// Sets the Minimum Surround of the parameter file.
void useSurround(RunDirectory& dir, int surround) {
    dir.prepareParameters([surround](SettingsBlock& block) {
        char text[8];
        std::snprintf(text, sizeof text, "%4d", surround);
        setText(block.minimumSurround, text);
    });
}

struct MergeRun {
    const char* name;
    std::string oldText;
    std::string newText;
    int surround;
    std::string keys;  // before the save
    std::string expected;
};

void PrintTo(const MergeRun& run, std::ostream* out) { *out << run.name; }

class MergedSaveRun : public ::testing::TestWithParam<MergeRun> {};

TEST_P(MergedSaveRun, WritesWhatTheScreenShowsAsTaken) {
    const MergeRun& c = GetParam();
    RunDirectory dir;
    useSurround(dir, c.surround);
    dir.makeFile("old.c", c.oldText);
    dir.makeFile("new.c", c.newText);
    dir.makeFile("merged.c", "what the target held before\n");
    const ProgramOutcome outcome = dir.run({"old.c", "new.c", "merged.c"}, c.keys + saveAndLeave);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(readWholeFile(dir.path("merged.c")), c.expected);
    EXPECT_EQ(readWholeFile(dir.path("old.c")), c.oldText);
    EXPECT_EQ(readWholeFile(dir.path("new.c")), c.newText);
}

const std::string longOld(400, 'x');
const std::string longNew(400, 'y');
const std::string pieceOld(312, 'x');
const std::string pieceNew(312, 'y');

INSTANTIATE_TEST_SUITE_P(
    Lines, MergedSaveRun,
    ::testing::Values(
        MergeRun{"NothingTakenGivesTheDisplayedFile", "int a;\nint b;\nint c;\n", "int a;\nint x;\nint c;\nint d;\n",
                 5, "", "int a;\nint x;\nint c;\nint d;\n"},
        // Rows: a, b (the new b has no line end), old-only c.
        MergeRun{"AnUnterminatedLineEndsBeforeATakenLine", "a\nb\nc\n", "a\nb", 5, markRow(2), "a\nb\nc\n"},
        MergeRun{"TheLineEndInsertedIsTheFilesOwn", "a\r\nb\r\nc\r\n", "a\r\nb", 5, markRow(2), "a\r\nb\r\nc\r\n"},
        MergeRun{"AnUnterminatedLastLineStaysAsItIs", "a\nb\nc\n", "a\nb", 5, "", "a\nb"},
        // The 400-character lines are shown as rows 1 and 2 (lines 00002
        // and 00003); marking either takes the whole line.
        MergeRun{"MarkingTheFirstRowOfALongLineTakesAllOfIt", "head\n" + longOld + "\ntail\n",
                 "head\n" + longNew + "\ntail\n", 5, markRow(1), "head\n" + longOld + "\ntail\n"},
        MergeRun{"MarkingTheLastRowOfALongLineTakesAllOfIt", "head\n" + longOld + "\ntail\n",
                 "head\n" + longNew + "\ntail\n", 5, markRow(2), "head\n" + longOld + "\ntail\n"},
        // A line of exactly one piece's length shows an empty second piece.
        MergeRun{"MarkingTheEmptyPieceTakesTheWholeLine", "head\n" + pieceOld + "\ntail\n",
                 "head\n" + pieceNew + "\ntail\n", 5, markRow(2), "head\n" + pieceOld + "\ntail\n"},
        // The long old line stands beside two short new lines.
        MergeRun{"ALongLineTakesTheRowsItSpans", "a\n" + longOld + "\n", "a\nshort1\nshort2\n", 5, markRow(2),
                 "a\n" + longOld + "\n"},
        // With no surround the matching a is folded into a separator row;
        // the old-only b follows it.
        MergeRun{"AnOldOnlyRowAfterAFoldedRunIsTaken", "a\nb\n", "a\n", 0, markRow(1), "a\nb\n"},
        MergeRun{"ANewOnlyRowAfterAFoldedRunIsLeftOut", "a\nb\nc\n", "a\nb\nc\nx\ny\nz\n", 0, markRow(1),
                 "a\nb\nc\ny\nz\n"}),
    [](const ::testing::TestParamInfo<MergeRun>& info) { return std::string(info.param.name); });

TEST(MergedSaveScreen, MarkingOneRowOfALongLineShowsTheWholeLineTaken) {
    RunDirectory dir;
    dir.makeFile("old.c", "head\n" + longOld + "\ntail\n");
    dir.makeFile("new.c", "head\n" + longNew + "\ntail\n");
    const std::string shot = dir.path("marked.screen");
    const ProgramOutcome outcome =
        dir.run({"old.c", "new.c", "merged.c"}, markRow(2) + "screen " + shot + "\nkey esc\nkey esc\nkey esc\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const CapturedScreen screen = parseScreen(readWholeFile(shot));
    // Both rows of the long line have the double bar of a taken row and show
    // the old file's text in the displayed file's pane; head and tail not.
    EXPECT_EQ(screen.row(2).rfind("00001│head", 0), 0u) << screen.row(2);
    EXPECT_EQ(screen.row(3).rfind("00002║xxx", 0), 0u) << screen.row(3);
    EXPECT_EQ(screen.row(4).rfind("00003║xxx", 0), 0u) << screen.row(4);
    EXPECT_EQ(screen.row(5).rfind("00004│tail", 0), 0u) << screen.row(5);
}

// A long line whose first piece matches and is folded into a separator row
// with the matching lines before it; only its second piece is shown.
// Marking that row takes the whole line from the old file and nothing
// else of the run, and the separator is not shown as taken.
TEST(MergedSaveScreen, ALongLineHalfInAFoldedRunIsTakenAloneFromItsShownRow) {
    RunDirectory dir;
    dir.prepareParameters([](SettingsBlock& block) {
        setText(block.comparisonType, "PGM");
        block.comparisonTypeIndex = 2;
        setText(block.minimumSurround, "   0");
    });
    dir.makeFile("old.c", "x\nm1\nm2\n" + pieceOld + "\n");
    dir.makeFile("new.c", "X\r\nm1\r\nm2\r\n" + pieceOld + "QQ\r\n");
    const std::string shot = dir.path("marked.screen");
    const ProgramOutcome outcome = dir.run({"old.c", "new.c", "merged.c"},
                                           markRow(2) + "screen " + shot + "\n" + saveAndLeave);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(readWholeFile(dir.path("merged.c")), "X\r\nm1\r\nm2\r\n" + pieceOld + "\n");
    const CapturedScreen screen = parseScreen(readWholeFile(shot));
    EXPECT_EQ(screen.row(2).rfind("00001│X", 0), 0u) << screen.row(2);
    EXPECT_EQ(screen.row(3).rfind(">>>>>│---", 0), 0u) << screen.row(3);
    // The taken row shows the old file's empty second piece.
    EXPECT_EQ(screen.row(4).rfind("00005║ ", 0), 0u) << screen.row(4);
}

TEST(MergedSaveScreen, AReportAfterTheSaveLeavesTheMergedFile) {
    RunDirectory dir;
    dir.makeFile("old.c", "int a;\nint b;\n");
    dir.makeFile("new.c", "int a;\nint c;\n");
    const std::string shot = dir.path("report.screen");
    // F12 saves the new file, F9 would print the listing into the same file.
    const ProgramOutcome outcome =
        dir.run({"old.c", "new.c", "merged.c"}, "key f12\nkey f9\nscreen " + shot + "\nkey esc\nkey esc\nkey esc\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(readWholeFile(dir.path("merged.c")), "int a;\nint c;\n");
    const CapturedScreen screen = parseScreen(readWholeFile(shot));
    EXPECT_NE(screen.row(screen.rows).find("merged file"), std::string::npos) << screen.row(screen.rows);
}

// No temporary file is left beside a target named merged.
void expectNoTemporaryFile(const RunDirectory& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir.path("")))
        EXPECT_EQ(entry.path().filename().string().rfind(".merged", 0), std::string::npos) << entry.path();
}

// A pair big enough that the save runs while the window gets moves and
// resizes: every 100th line differs, and the first.
struct BigPair {
    std::string oldText, newText;
};

BigPair bigPair(int lines) {
    BigPair pair;
    pair.oldText.reserve(static_cast<std::size_t>(lines) * 24);
    pair.newText.reserve(static_cast<std::size_t>(lines) * 24);
    for (int i = 1; i <= lines; ++i) {
        const std::string line = "line number " + std::to_string(i) + " of the pair\n";
        pair.oldText += line;
        pair.newText += i % 100 == 1 ? "changed " + line : line;
    }
    return pair;
}

// The script of a save during which the mouse moves and the window is
// resized `times` times; shot names the screen written at the last step for
// the job.
std::string saveUnderInput(const std::string& shot, int times) {
    // The first row is the changed first line; it is taken.
    std::string script = markRow(0) + "key f12\n";
    for (int i = 0; i < times; ++i) {
        script += "job move " + std::to_string(5 + i % 60) + " " + std::to_string(3 + i % 20) + "\n";
        script += "job resize " + std::to_string(880 + (i % 4) * 40) + " " + std::to_string(480 + (i % 5) * 30) + "\n";
    }
    return script + "job screen " + shot + "\n";
}

class MergedSaveDuringInput : public ::testing::Test {
protected:
    void SetUp() override {
        dir.prepareParameters([](SettingsBlock& block) { block.initialMouseScrollingIndex = 1; });
        const BigPair pair = bigPair(400000);
        dir.makeFile("old.c", pair.oldText);
        dir.makeFile("new.c", pair.newText);
        expected = pair.newText;
        expected.replace(0, expected.find('\n') + 1, "line number 1 of the pair\n");
    }

    RunDirectory dir;
    std::string expected;
};

TEST_F(MergedSaveDuringInput, MovesAndResizesWhileTheSaveWaitsChangeNothing) {
    // The merged text goes into a FIFO that is read only once the last step
    // for the job has run, so the save is still writing through all of them.
    const std::string fifo = dir.path("merged.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string during = dir.path("during.screen");
    const std::string after = dir.path("after.screen");
    std::atomic<bool> ended{false};
    std::string received;
    std::thread reader([&] {
        const int descriptor = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            return;
        while (!ended && !std::filesystem::exists(during))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
        char buffer[65536];
        for (ssize_t got; (got = read(descriptor, buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(got));
        close(descriptor);
    });
    const ProgramOutcome outcome =
        dir.run({"old.c", "new.c", fifo}, saveUnderInput(during, 200) + "screen " + after + "\nkey esc\nkey esc\n");
    ended = true;
    reader.join();
    ASSERT_EQ(outcome.status, 0) << outcome.err.substr(0, 2000);
    EXPECT_TRUE(received == expected) << received.size() << " bytes instead of " << expected.size();
    // The last step for the job met the job still running.
    const CapturedScreen duringScreen = parseScreen(readWholeFile(during));
    EXPECT_NE(duringScreen.row(1).find("Printing"), std::string::npos) << duringScreen.row(1);
    // After the job the display was laid out for the last size and drawn
    // where it stood.
    const CapturedScreen afterScreen = parseScreen(readWholeFile(after));
    EXPECT_EQ(afterScreen.row(1).find("Printing"), std::string::npos) << afterScreen.row(1);
    EXPECT_EQ(afterScreen.row(2).rfind("00001", 0), 0u) << afterScreen.row(2);
}

TEST_F(MergedSaveDuringInput, AFileSavedUnderMovesAndResizesIsWhole) {
    // A file is written as fast as it goes: a few steps meet the job.
    const ProgramOutcome outcome = dir.run({"old.c", "new.c", "merged.c"},
                                           saveUnderInput(dir.path("during.screen"), 20) + "key esc\nkey esc\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err.substr(0, 2000);
    EXPECT_TRUE(readWholeFile(dir.path("merged.c")) == expected);
    expectNoTemporaryFile(dir);
}

// Runs the program with the file size limit and SIGXFSZ ignored, as its
// child inherits them: a write past the limit fails with EFBIG.
ProgramOutcome runWithFileSizeLimit(const RunDirectory& dir, const std::vector<std::string>& arguments,
                                    const std::string& script, rlim_t limit) {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = limit;
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    setrlimit(RLIMIT_FSIZE, &limited);
    const ProgramOutcome outcome = dir.run(arguments, script);
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);
    return outcome;
}

// Marks every row of a display that is at most a page longer than its last
// page: Home, the cursor, Shift+End marks down to the last page and
// Shift+Down the rest.
std::string markEveryRowOf(int pageRows) {
    std::string keys = "key home\nkey c\nkey shift+end\n";
    for (int i = 0; i < pageRows; ++i)
        keys += "key shift+down\n";
    return keys;
}

TEST(MergedSaveFailure, ASecondSaveThatCannotWriteLeavesTheFirstByteForByte) {
    const std::string markEveryRow = markEveryRowOf(60);
    RunDirectory dir;
    // A long old file against a short new one: the new file saved as it
    // is stays below the limit, the old file taken whole does not.
    std::string oldText;
    for (int i = 1; i <= 2000; ++i)
        oldText += "old line " + std::to_string(i) + " with some more text\n";
    const std::string newText = "old line 1 with some more text\nnew line\n";
    dir.makeFile("old.c", oldText);
    dir.makeFile("new.c", newText);
    const rlim_t limit = 20000;
    ASSERT_GT(oldText.size(), limit);

    // The first F12 saves the new file; the cursor then marks every row and
    // the second F12 fails on the limit.
    const std::string shot = dir.path("failed.screen");
    const std::string script =
        "key f12\n" + markEveryRow + "key f12\nscreen " + shot + "\nkey esc\nkey esc\nkey esc\nkey esc\n";
    const ProgramOutcome limited = runWithFileSizeLimit(dir, {"old.c", "new.c", "merged.c"}, script, limit);
    EXPECT_EQ(limited.status, 0) << limited.err;
    EXPECT_EQ(readWholeFile(dir.path("merged.c")), newText);
    const CapturedScreen screen = parseScreen(readWholeFile(shot));
    const std::string hint = screen.row(screen.rows);
    EXPECT_NE(hint.find("Merged File Not Saved - File too large"), std::string::npos) << hint;
    expectNoTemporaryFile(dir);

    // Without the limit the same save succeeds.
    const ProgramOutcome free = dir.run({"old.c", "new.c", "merged.c"}, markEveryRow + saveAndLeave);
    EXPECT_EQ(free.status, 0) << free.err;
    EXPECT_TRUE(readWholeFile(dir.path("merged.c")) == oldText);
}

// A batch run of F12 to the Print To target: the failure goes to standard
// error and the run ends with exit status 2.
ProgramOutcome batchSave(const RunDirectory& dir, const std::string& target) {
    dir.makeFile("old.c", "int a;\n");
    dir.makeFile("new.c", "int b;\n");
    return dir.run({"/esc=", "old.c", "new.c", target}, saveAndLeave);
}

// The file at path is the same file as before and holds what it held.
void expectUntouched(const std::string& path, const struct stat& before, const std::string& held) {
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, before.st_nlink);
    EXPECT_EQ(readWholeFile(path), held);
}

TEST(MergedSaveFailure, AFileWithTwoNamesIsRefusedAndLeftAsItWas) {
    RunDirectory dir;
    dir.makeFile("merged.c", "kept\n");
    ASSERT_EQ(link(dir.path("merged.c").c_str(), dir.path("twin.c").c_str()), 0);
    struct stat before {};
    ASSERT_EQ(stat(dir.path("merged.c").c_str(), &before), 0);
    const ProgramOutcome outcome = batchSave(dir, "merged.c");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("marblisk: *** Merged File Not Saved - More Than One Name: " + dir.path("merged.c") +
                               " ***"),
              std::string::npos)
        << outcome.err;
    expectUntouched(dir.path("merged.c"), before, "kept\n");
}

// Makes a directory take no new file, also from root (immutable when the
// file system allows it, else without write permission); undone at the end.
class LockedDirectory {
public:
    explicit LockedDirectory(const std::string& path) : path_(path) {
        if (geteuid() == 0) {
            immutable_ = setImmutable(true);
            locked_ = immutable_;
        } else {
            locked_ = chmod(path.c_str(), 0555) == 0;
        }
    }
    ~LockedDirectory() {
        if (immutable_)
            setImmutable(false);
        else if (locked_)
            chmod(path_.c_str(), 0755);
    }
    bool locked() const { return locked_; }

private:
    bool setImmutable(bool on) {
        const int descriptor = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0)
            return false;
        int flags = 0;
        bool done = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        close(descriptor);
        return done;
    }

    std::string path_;
    bool immutable_ = false;
    bool locked_ = false;
};

// A target in a folder that takes no new file, with a path too long for
// the message row.
class LockedFolderTarget : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(dir.path(folder));
        dir.makeFile(folder + "/merged.c", "kept\n");
        ASSERT_EQ(stat(target.c_str(), &before), 0);
        lock = std::make_unique<LockedDirectory>(dir.path(folder));
        if (!lock->locked())
            GTEST_SKIP() << "this file system cannot lock a directory";
        // What the folder says to a new file there.
        const std::string probe = dir.path(folder + "/probe");
        const int descriptor = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_LT(descriptor, 0);
        reason = std::strerror(errno);
    }
    void TearDown() override {
        lock.reset();
        if (!IsSkipped()) {
            expectUntouched(target, before, "kept\n");
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path(folder)), {}), 1);
        }
    }

    RunDirectory dir;
    const std::string folder = "a-folder-whose-name-alone-takes-up-half-of-the-message-row";
    const std::string target = dir.path(folder + "/merged.c");
    struct stat before {};
    std::unique_ptr<LockedDirectory> lock;
    std::string reason;
};

TEST_F(LockedFolderTarget, IsRefusedWithTheWholePathOnStandardError) {
    const ProgramOutcome outcome = batchSave(dir, target);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("marblisk: *** Merged File Not Saved - Folder of " + target + ": " + reason + " ***"),
              std::string::npos)
        << outcome.err;
}

TEST_F(LockedFolderTarget, IsRefusedOnTheMessageRowWithTheReasonInView) {
    dir.makeFile("old.c", "int a;\n");
    dir.makeFile("new.c", "int b;\n");
    const std::string shot = dir.path("refused.screen");
    const ProgramOutcome outcome =
        dir.run({"old.c", "new.c", target}, "key f12\nscreen " + shot + "\nkey esc\nkey esc\nkey esc\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const CapturedScreen screen = parseScreen(readWholeFile(shot));
    std::string hint = screen.row(screen.rows);
    hint.erase(hint.find_last_not_of(' ') + 1);
    // The path is shortened in its middle, so that the reason stays whole.
    const std::string lead = " *** Merged File Not Saved - Folder of ";
    const std::string end = ".c: " + reason + " ***";
    EXPECT_EQ(hint.rfind(lead + target.substr(0, 4), 0), 0u) << hint;
    ASSERT_GE(hint.size(), end.size()) << hint;
    EXPECT_EQ(hint.substr(hint.size() - end.size()), end) << hint;
    EXPECT_NE(hint.find("...", lead.size()), std::string::npos) << hint;
    EXPECT_LE(hint.size(), 80u) << hint;
}

}  // namespace
