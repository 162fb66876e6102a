// Where the program keeps its settings, and the files it must never take
// for its parameter file: a source named by mistake, a FIFO, a folder, a
// link planted in the working directory.

#include "EndToEnd.h"

#include <sys/stat.h>

#include <cstdlib>

namespace {

TEST(ParameterFileAtStart, APrmOptionNamingNoParameterFileIsRefusedAndLeftAlone) {
    struct Case {
        const char* what;
        const char* name;
        const char* reason;
    } cases[] = {
        {"a source typed by mistake", "old.c", "14 bytes; a parameter file holds 9368"},
        {"a FIFO, which must not hold the start up", "fifo", "not a regular file"},
        {"a folder", "folder", "a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunDirectory dir;
        dir.makeFile("old.c", "int a;\nint c;\n");
        dir.makeFile("new.c", "int b;\nint c;\n");
        ASSERT_EQ(mkfifo(dir.path("fifo").c_str(), 0644), 0);
        std::filesystem::create_directory(dir.path("folder"));
        const ProgramOutcome outcome =
            runProgram({"/esc=", "/prm=" + dir.path(c.name), "old.c", "new.c"}, dir.path(""));
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "marblisk: not a parameter file, left untouched: " + dir.path(c.name) + " (" +
                                   c.reason + ")\n");
        EXPECT_EQ(readWholeFile(dir.path("old.c")), "int a;\nint c;\n");
    }
}

// The program runs as a copy in a folder of its own, so that what it would
// write beside itself is seen (and no build tree is written to).
class ParameterFileSearchAtStart : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(dir.path("bin"));
        std::filesystem::create_directory(dir.path("work"));
        std::filesystem::copy_file(programUnderTest(), program());
        const char* saved = std::getenv("XDG_CONFIG_HOME");
        if (saved != nullptr) savedConfig = saved;
        hadConfig = saved != nullptr;
        setenv("XDG_CONFIG_HOME", dir.path("config").c_str(), 1);
    }
    void TearDown() override {
        if (hadConfig)
            setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    std::string program() const { return dir.path("bin/marblisk"); }
    ProgramOutcome start() const { return runProgram({"/esc="}, dir.path("work"), "", {}, true, program()); }
    bool isParameterFile(const std::string& path) const {
        std::error_code none;
        return std::filesystem::is_regular_file(path) && std::filesystem::file_size(path, none) == sizeof(ParameterFile);
    }

    RunDirectory dir;
    std::string savedConfig;
    bool hadConfig = false;
};

TEST_F(ParameterFileSearchAtStart, ANewParameterFileGoesToTheConfigurationFolder) {
    const ProgramOutcome outcome = start();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(isParameterFile(dir.path("config/marblisk/ksilbram.prm")));
    EXPECT_FALSE(std::filesystem::exists(dir.path("bin/ksilbram.prm"))) << "a new build would lose it";
    EXPECT_FALSE(std::filesystem::exists(dir.path("work/ksilbram.prm")));
}

TEST_F(ParameterFileSearchAtStart, WithoutAConfigurationFolderItGoesBesideTheProgram) {
    dir.makeFile("config", "a file where the folder would be\n");
    const ProgramOutcome outcome = start();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(isParameterFile(dir.path("bin/ksilbram.prm")));
    EXPECT_EQ(readWholeFile(dir.path("config")), "a file where the folder would be\n");
}

TEST_F(ParameterFileSearchAtStart, ALinkPlantedInTheWorkingDirectoryIsPassedOver) {
    // The victim has the size of a parameter file, so only the link itself
    // can tell it apart.
    const std::string victim(sizeof(ParameterFile), 'v');
    dir.makeFile("victim", victim);
    std::filesystem::create_symlink(dir.path("victim"), dir.path("work/ksilbram.prm"));
    const ProgramOutcome outcome = start();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(readWholeFile(dir.path("victim")), victim);
    EXPECT_TRUE(isParameterFile(dir.path("config/marblisk/ksilbram.prm")));
}

}  // namespace
