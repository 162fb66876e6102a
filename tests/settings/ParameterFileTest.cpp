// The parameter file search, check, load and save, run in a temporary
// directory through the locations seam.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <functional>

#include "common/MessageLine.h"
#include "common/RunStatus.h"
#include "common/SharedState.h"
#include "common/Syndrome.h"
#include "settings/DesktopCheck.h"
#include "settings/LoadSettings.h"
#include "settings/ParameterFile.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"
#include "settings/SettingsTestSupport.h"

namespace {

// The check covers the first 9364 bytes, saveTime included; the check value itself follows at
// offset 9364 and makes the file 9368 bytes long.
uint32_t syndromeOf(const void* bytes) {
    return computeSyndrome(static_cast<const char*>(bytes), 9364);
}

// Goes from the highest byte down, so 78 56 34 12 in the file gives 0x12345678. The cast to
// uint8_t keeps a negative char from spreading its sign over the upper bits. The caller must have
// made sure that four bytes follow the offset.
uint32_t littleEndianAt(const std::vector<char>& bytes, std::size_t offset) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
    return value;
}

// The image a fresh start gives on a 1024 x 768 desktop, saveTime 0.
ParameterFile freshImage() {
    // Order matters: the defaults are laid over a cleared image, and the desktop check then sets
    // the desktop's size and fonts. The global image is overwritten and stays so after the return.
    parameterImage = ParameterFile{};
    resetSettingsToDefaults();
    checkDesktopSize(1024, 768);
    return parameterImage;
}

// Gives each test its own directory tree and a closed, cleared parameter file. A typical test
// writes files with writeParameterFile, calls load, looks at parameterFilePath and the global
// settings to see which file was used, then saves and reads the bytes back. The stream, image and
// path are globals, so a test that loads again closes the file first.
class ParameterFileSearch : public ::testing::Test {
protected:
    void SetUp() override {
        closeParameterFile();
        parameterImage = ParameterFile{};
        batchMode = 0;
        clearMessageLine();
        // The configuration directory is not made here, so that tests can see whether the load
        // creates it, and with how many levels.
        std::filesystem::create_directory(dir.path("work"));
        std::filesystem::create_directory(dir.path("program"));
        locations = {dir.path("work"), dir.path("program"), dir.path("config/deep/marblisk")};
    }
    void TearDown() override { closeParameterFile(); }

    // Returns what loadSettings returns.
    bool load(std::vector<std::string> arguments = {}) {
        // The fixture has to outlive the call of loadSettings, which looks up its options in the
        // argument globals. The image is cleared so that whatever a test finds in it afterwards
        // comes from this load.
        CommandLineFixture line(std::move(arguments));
        parameterImage = ParameterFile{};
        return loadSettings(1024, 768, locations);
    }

    // Writes a sound parameter file: the fresh image changed by edit, with
    // its check value.
    std::vector<char> writeParameterFile(const std::string& path,
                                         const std::function<void(SettingsBlock&)>& edit) {
        // The check value is computed after the edit, since it must cover the edited bytes;
        // otherwise the load would take the file for a damaged one and use the defaults.
        freshImage();
        edit(settings);
        checkValue = syndromeOf(&settings);
        const char* raw = reinterpret_cast<const char*>(&parameterImage);
        std::vector<char> bytes(raw, raw + sizeof parameterImage);
        writeBytes(path, bytes);
        // Cleared again, so that a later check cannot find the edited values merely left in
        // memory.
        parameterImage = ParameterFile{};
        return bytes;
    }

    std::string workFile() const { return dir.path("work/ksilbram.prm"); }
    std::string programFile() const { return dir.path("program/ksilbram.prm"); }
    std::string configFile() const { return dir.path("config/deep/marblisk/ksilbram.prm"); }

    TempDirectory dir;
    ParameterFileLocations locations;
};

TEST_F(ParameterFileSearch, FreshStartCreatesTheConfigurationFileAndSavesTheDefaults) {
    load();
    EXPECT_STREQ(configFile().c_str(), parameterFilePath);  // with its directories
    EXPECT_FALSE(exists(workFile()));
    EXPECT_FALSE(exists(programFile())) << "a build folder removed would take the settings with it";
    EXPECT_EQ(0x90689A99u, syndromeOf(&settings));  // defaults after the desktop check, saveTime 0
    EXPECT_EQ(12, settings.resultsFontSize);

    saveParameterFile();
    const std::vector<char> file = readBytes(configFile());
    ASSERT_EQ(9368u, file.size());
    EXPECT_EQ(syndromeOf(file.data()), littleEndianAt(file, 9364));
    // This comes after the save because freshImage overwrites the global image that the save
    // writes out. The comparison stops at 9360, where the four bytes of saveTime begin.
    const ParameterFile expected = freshImage();
    EXPECT_EQ(0, std::memcmp(&expected, file.data(), 9360));  // all but saveTime and the check
    EXPECT_STREQ("", messageLine);
}

TEST_F(ParameterFileSearch, PrmOptionNamesTheFileAndCreatesIt) {
    const std::string named = dir.path("X.PRM");
    load({"/prm=" + named});
    EXPECT_STREQ(named.c_str(), parameterFilePath);
    saveParameterFile();
    EXPECT_EQ(9368u, readBytes(named).size());
    EXPECT_FALSE(exists(workFile()));
    EXPECT_FALSE(exists(programFile()));
}

TEST_F(ParameterFileSearch, WorkingDirectoryFileIsUsedOnlyWhenItExists) {
    // A fresh start has 85 lines per page, so 60 shows that the file was read and 85 that the
    // defaults were used. The other tests use the same pair of values.
    writeParameterFile(workFile(), [](SettingsBlock& s) { s.linesPerPage = 60; });
    load();
    EXPECT_STREQ(workFile().c_str(), parameterFilePath);
    EXPECT_EQ(60, settings.linesPerPage);
    EXPECT_FALSE(exists(programFile()));
}

TEST_F(ParameterFileSearch, ReadOnlyFilesAreNeverReadOrWritten) {
    const std::string named = dir.path("named.prm");
    std::vector<std::vector<char>> originals;
    // All three places searched before the configuration directory hold a sound file that cannot
    // be written. Each is passed over, even the one named by "/prm=", and the order of originals
    // follows this list.
    for (const std::string& path : {named, workFile(), programFile()}) {
        originals.push_back(writeParameterFile(path, [](SettingsBlock& s) { s.linesPerPage = 60; }));
        chmod(path.c_str(), 0444);
    }
    load({"/prm=" + named});
    EXPECT_STREQ(configFile().c_str(), parameterFilePath);  // with its directories created
    EXPECT_EQ(85, settings.linesPerPage);
    saveParameterFile();
    EXPECT_EQ(9368u, readBytes(configFile()).size());
    EXPECT_EQ(originals[0], readBytes(named));
    EXPECT_EQ(originals[1], readBytes(workFile()));
    EXPECT_EQ(originals[2], readBytes(programFile()));
}

TEST_F(ParameterFileSearch, NoUsableCandidateRunsOnTheDefaultsAndSavesNothing) {
    // The program directory does not exist and is not created for the file, unlike the
    // configuration directory. With no stream open, saving does nothing and leaves no message.
    locations = {"", dir.path("missing/dir"), ""};
    load();
    EXPECT_EQ(nullptr, parameterFileStream);
    EXPECT_STREQ("", parameterFilePath);
    EXPECT_EQ(85, settings.linesPerPage);
    saveParameterFile();
    EXPECT_STREQ("", messageLine);
    EXPECT_FALSE(exists(dir.path("missing")));
}

TEST_F(ParameterFileSearch, AnExistingFileBesideTheProgramIsStillUsedFirst) {
    // A file that exists here wins over making a new one in the configuration directory, which is
    // then not created at all.
    writeParameterFile(programFile(), [](SettingsBlock& s) { s.linesPerPage = 60; });
    load();
    EXPECT_STREQ(programFile().c_str(), parameterFilePath);
    EXPECT_EQ(60, settings.linesPerPage);
    EXPECT_FALSE(exists(dir.path("config")));
}

// When the configuration directory cannot hold the file, a new one is made
// beside the program.
TEST_F(ParameterFileSearch, WithoutAConfigurationFileTheProgramDirectoryGetsIt) {
    std::string deep = dir.path("config");
    // Each level adds 41 characters until the directory has at least 247; with the 13 of
    // "/ksilbram.prm" the path then passes the 259 that can be held. Names of 40 characters stay
    // well within the limit for a single directory name, so only the whole path is too long.
    const std::string level = "/" + std::string(40, 'd');
    while (deep.size() + std::strlen("/ksilbram.prm") <= 259) deep.append(level);
    // A plain file stands where a directory would be needed, so "plain/marblisk" cannot be
    // created.
    writeBytes(dir.path("plain"), {'x'});
    const std::string cases[] = {deep, dir.path("plain/marblisk")};
    for (const std::string& configuration : cases) {
        SCOPED_TRACE(configuration);
        closeParameterFile();
        // The file made in the round before must go, or the second round would find it in the
        // search and not show that a new one is made.
        std::filesystem::remove(programFile());
        locations.configurationDirectory = configuration;
        load();
        EXPECT_STREQ(programFile().c_str(), parameterFilePath);
        EXPECT_FALSE(exists(configuration + "/ksilbram.prm"));
    }
}

TEST_F(ParameterFileSearch, AnEmptyFileGivesTheDefaultsAndIsThenWrittenWhole) {
    // A file of length 0 counts as a parameter file yet to be filled, whereas one of 100 bytes is
    // refused.
    writeBytes(programFile(), {});
    load();
    EXPECT_STREQ(programFile().c_str(), parameterFilePath);
    EXPECT_STREQ("PRN", settings.listFileSetting);
    saveParameterFile();
    EXPECT_EQ(9368u, readBytes(programFile()).size());
}

// A file that is not a parameter file is never written: named by "/prm=" it
// is refused, naming it; found in the search it is passed over.
TEST_F(ParameterFileSearch, FilesThatAreNoParameterFileAreLeftUntouched) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* reason;
    } cases[] = {
        {"a short file", [](const std::string& p) { writeBytes(p, std::vector<char>(100, 'z')); }, "100 bytes; a parameter file holds 9368"},
        {"a file one byte too long", [](const std::string& p) { writeBytes(p, std::vector<char>(9369, 'z')); },
         "9369 bytes; a parameter file holds 9368"},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(0, mkfifo(p.c_str(), 0644)); }, "not a regular file"},
        {"a directory", [](const std::string& p) { std::filesystem::create_directory(p); }, "a directory"},
        {"a link to a character device", [](const std::string& p) { std::filesystem::create_symlink("/dev/null", p); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same object is tried under both rules: named, the load fails and opens nothing;
        // found beside the program, the search goes on to the configuration directory.
        for (const bool named : {true, false}) {
            closeParameterFile();
            std::filesystem::remove_all(programFile());
            std::filesystem::remove_all(dir.path("config"));
            const std::string path = named ? dir.path("named.prm") : programFile();
            // remove_all also takes a directory or a FIFO left by the round before, and removes a
            // link itself, not the device it points to.
            std::filesystem::remove_all(path);
            c.make(path);
            // A failed ASSERT inside make returns only from the lambda, so the test has to stop
            // itself here.
            ASSERT_FALSE(HasFatalFailure());
            // symlink_status does not follow links, so a link replaced by a regular file would
            // show as a changed type. Contents are read only from regular files, because opening a
            // FIFO to read could wait forever for a writer.
            const auto before = std::filesystem::symlink_status(path).type();
            const std::vector<char> bytes = std::filesystem::is_regular_file(path) ? readBytes(path) : std::vector<char>();

            // The trouble status of a named round would otherwise still be set in later rounds.
            resetRunStatus();
            ::testing::internal::CaptureStderr();
            const bool loaded = named ? load({"/prm=" + path}) : load();
            const std::string said = ::testing::internal::GetCapturedStderr();
            if (named) {
                EXPECT_FALSE(loaded);
                EXPECT_EQ("marblisk: not a parameter file, left untouched: " + path + " (" + c.reason + ")\n", said);
                EXPECT_EQ(exitTrouble, runExitStatus());
                EXPECT_EQ(nullptr, parameterFileStream);
            } else {
                EXPECT_TRUE(loaded);
                EXPECT_EQ("", said);
                EXPECT_STREQ(configFile().c_str(), parameterFilePath);
                // The save has a real target here, the configuration file, so the checks below
                // show that the object passed over stays as it was even when something is written.
                saveParameterFile();
            }
            EXPECT_EQ(before, std::filesystem::symlink_status(path).type());
            if (std::filesystem::is_regular_file(path)) {
                EXPECT_EQ(bytes, readBytes(path));
            }
        }
    }
    // The status is global and would carry over into later tests of the same process.
    resetRunStatus();
}

// A link in the working directory could be planted in a shared folder to
// have another file overwritten: it is never followed there. Elsewhere a
// link to a parameter file is the user's own.
TEST_F(ParameterFileSearch, ALinkIsFollowedOnlyOutsideTheWorkingDirectory) {
    const std::vector<char> victim =
        writeParameterFile(dir.path("victim"), [](SettingsBlock& s) { s.linesPerPage = 60; });
    std::filesystem::create_symlink(dir.path("victim"), workFile());
    load();
    EXPECT_STREQ(configFile().c_str(), parameterFilePath);
    EXPECT_EQ(85, settings.linesPerPage);
    // Saving after the link was passed over must go to the configuration file; through the link it
    // would have put 85 in place of the victim's 60.
    saveParameterFile();
    EXPECT_EQ(victim, readBytes(dir.path("victim")));

    for (const std::string& link : {dir.path("named.prm"), programFile()}) {
        SCOPED_TRACE(link);
        closeParameterFile();
        // Without the link in the working directory the search can reach the next place. The
        // configuration file saved above still exists, so the round for the program directory also
        // shows that this directory comes before it.
        std::filesystem::remove(workFile());
        std::filesystem::create_symlink(dir.path("victim"), link);
        load(link == programFile() ? std::vector<std::string>{} : std::vector<std::string>{"/prm=" + link});
        EXPECT_STREQ(link.c_str(), parameterFilePath);
        EXPECT_EQ(60, settings.linesPerPage);
        // Only the link is removed; its target is needed again in the second round.
        std::filesystem::remove(link);
    }
}

// One byte of a sound file changed: only blanks and TABs are invisible to the
// check value.
TEST_F(ParameterFileSearch, ChangedByteGivesTheDefaultsUnlessBlankBecomesTab) {
    struct Case {
        const char* what;
        std::function<void(std::vector<char>&)> change;
        bool kept;
    };
    // Each change hits one byte by its offset in the file: 1220 holds the 60 of linesPerPage, 807
    // the first character of minimumSurround and 9364 the first byte of the check value. The check
    // value is not computed again, so the load has to notice the change by itself.
    const Case cases[] = {
        {"linesPerPage 60 -> 61", [](std::vector<char>& b) { b[1220] = 61; }, false},
        {"a blank -> TAB", [](std::vector<char>& b) { b[807] = '\t'; }, true},  // "  5"
        {"the check value", [](std::vector<char>& b) { b[9364] ^= 1; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        closeParameterFile();
        std::vector<char> bytes =
            writeParameterFile(programFile(), [](SettingsBlock& s) { s.linesPerPage = 60; });
        c.change(bytes);
        writeBytes(programFile(), bytes);
        load();
        // A rejected file does not stop the load: the path is still usable and the settings fall
        // back to 85.
        EXPECT_EQ(c.kept ? 60 : 85, settings.linesPerPage);
        if (c.kept) {
            EXPECT_STREQ("\t 5", settings.minimumSurround);
        }
    }
}

TEST_F(ParameterFileSearch, UnsoundBlockGetsTheDefaultsButKeepsTheUnchangedFields) {
    // The check value matches these bytes, so it is the count of 11 itself that is turned down.
    // The defaults set the count to 0 but do not touch tabStops[0], which shows that they are laid
    // over the loaded block and not over a cleared one.
    writeParameterFile(programFile(), [](SettingsBlock& s) {
        s.tabStopCount = 11;
        s.tabStops[0] = 7;
    });
    load();
    EXPECT_EQ(0, settings.tabStopCount);
    EXPECT_EQ(7, settings.tabStops[0]);
}

TEST_F(ParameterFileSearch, BytesBehindTheNulsSurviveLoadAndSave) {
    const std::vector<char> original = writeParameterFile(programFile(), [](SettingsBlock& s) {
        // The 11 bytes are "PRN", its NUL, "hidden" and the closing NUL. Text fields are buffers
        // of fixed size, and a copy that stopped at the first NUL would lose the rest.
        std::memcpy(s.listFileSetting, "PRN\0hidden", 11);
        std::memcpy(s.tabStopsText + 8, "behind", 6);
        s.jobProperties[4000] = 0x5A;
        s.breakCharacter = ' ';
    });
    load();
    EXPECT_EQ(0, std::memcmp("PRN\0hidden", settings.listFileSetting, 11));
    // Loading also passes the saved break character on to the global that is in use.
    EXPECT_EQ(' ', activeBreakCharacter);
    saveParameterFile();
    const std::vector<char> saved = readBytes(programFile());
    ASSERT_EQ(9368u, saved.size());
    // saveTime may differ after a new save, so only the bytes before it are compared; the check
    // value must then fit the bytes as saved.
    EXPECT_TRUE(std::equal(original.begin(), original.begin() + 9360, saved.begin()));
    EXPECT_EQ(syndromeOf(saved.data()), littleEndianAt(saved, 9364));
}

TEST_F(ParameterFileSearch, SaveThenLoadGivesTheSameImage) {
    load();
    settings.linesPerPage = 66;
    std::memcpy(settings.oldFileSetting, "old.c", 6);
    settings.keywordCount = 2;
    settings.keywordOffset[2] = 10;
    settings.keywordLength[2] = 5;
    saveParameterFile();
    // Copied after the save, so that saveTime and the check value are those written to the file.
    // The load clears the image first, and the comparison of all its bytes therefore rests on the
    // file alone.
    const ParameterFile saved = parameterImage;
    closeParameterFile();
    load();
    EXPECT_EQ(0, std::memcmp(&saved, &parameterImage, sizeof saved));
}

TEST_F(ParameterFileSearch, EscOptionSwitchesBatchModeOn) {
    for (const char* option : {"/ESC=", "/esc=x"}) {
        closeParameterFile();
        load({option});
        EXPECT_EQ(1, batchMode) << option;
    }
    // batchMode is still 1 from the loop, so the 0 below shows that a load without a usable option
    // switches it off again.
    closeParameterFile();
    load({"/esc"});
    EXPECT_EQ(0, batchMode);
}

TEST_F(ParameterFileSearch, FailedWriteIsReported) {
    // Writes to /dev/full fail for lack of space. The stream is set directly because the search
    // accepts no device, and TearDown closes it. A buffered stream may report such a failure only
    // when it is flushed, so the result of fwrite alone would not be enough to notice it.
    parameterFileStream = std::fopen("/dev/full", "r+b");
    ASSERT_NE(nullptr, parameterFileStream);
    saveParameterFile();
    EXPECT_STREQ(" *** Can't write parameter file *** ", messageLine);
}

}  // namespace
