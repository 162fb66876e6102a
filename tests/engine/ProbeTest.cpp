// The engine probe as a program: its arguments, its settings file (read only)
// and its exact output.

#include "ProbeRun.h"
#include "common/Syndrome.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using probe_run::probePath;
using probe_run::Result;
using probe_run::runProbe;

// Each test fills a directory of its own through write and hands the paths to the probe. The probe
// is a separate process and can't see this one's settings, so a test passes them in a file made by
// parameterFile.
class Probe : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the name must be a writable array, and dir_ is
        // copied from it only afterwards.
        char pattern[] = "/tmp/marblisk-probe-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        struct stat s;
        ASSERT_EQ(stat(probePath, &s), 0) << "build marblisk-probe first";
    }
    void TearDown() override {
        for (const std::string& f : files_)
            unlink(f.c_str());
        // rmdir removes only an empty directory, so the files noted by write go first; a file made
        // another way would keep the directory on disk.
        rmdir(dir_.c_str());
    }
    std::string write(const std::string& name, const std::string& content) {
        std::string path = dir_ + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
        files_.push_back(path);
        return path;
    }
    // A parameter file with the defaults and the given type and surround.
    std::string parameterFile(const char* type, const char* surround, bool damaged = false) {
        // The settings are global to the test process; the reset keeps values from an earlier call
        // out of this file.
        resetSettingsToDefaults();
        std::snprintf(settings.comparisonType, sizeof settings.comparisonType, "%s", type);
        std::snprintf(settings.minimumSurround, sizeof settings.minimumSurround, "%s", surround);
        ParameterFile image = parameterImage;
        image.checkValue = computeSyndrome(reinterpret_cast<const char*>(&image.block), sizeof image.block);
        // The check value was taken from the intact block. Flipping one bit now turns the L of
        // LINE (0x4C) into 0x0C, so block and value disagree.
        if (damaged)
            image.block.comparisonType[0] ^= 0x40;
        return write("test.prm", std::string(reinterpret_cast<const char*>(&image), sizeof image));
    }
    std::string dir_;
    std::vector<std::string> files_;
};

// With one context line, only c, the neighbour of the added x, stays M in oldLine, while a and b
// become B and S.
TEST_F(Probe, PrintsTheFiveWorkFilesAndTheStatistics) {
    std::string oldPath = write("old.txt", "a\nb\nc\n");
    std::string newPath = write("new.txt", "a\nb\nc\nx\n");
    std::string prm = parameterFile("LINE", "   1");
    struct stat before;
    ASSERT_EQ(stat(prm.c_str(), &before), 0);

    Result r = runProbe({"/prm=" + prm, oldPath, newPath});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::string codes =
        "oldWord: MMME\nnewWord: MMMCE\nalign: BBBNE\noldLine: BSME\nnewLine: BSMCE\n";
    // Fatal on purpose: the substr below throws when the output is shorter than codes.
    ASSERT_EQ(r.out.substr(0, codes.size()), codes);
    const std::string statistics = r.out.substr(codes.size());
    const std::string counts =
        "THAT'S ALL FOLKS      0 DEL      3 MAT      1 INS     1 DEP     0 PAS\n"
        "                      0 DEL      3 MAT      1 INS\n";
    ASSERT_EQ(statistics.substr(0, counts.size()), counts);
    // The times: three fixed-width fields, and nothing after their line.
    const std::string times = statistics.substr(counts.size());
    float total = -1, one = -1, two = -1;
    // sscanf returns 3 once the last number is read, even if TWO is missing, so the label
    // positions are checked separately. The fields are 23, 7 and 7 wide, each with a label of 4,
    // and the line end makes 50.
    EXPECT_EQ(std::sscanf(times.c_str(), "%f TOT%f ONE%f TWO", &total, &one, &two), 3) << times;
    EXPECT_EQ(times.size(), 50u) << times;
    EXPECT_EQ(times.substr(23, 4), " TOT");
    EXPECT_EQ(times.substr(34, 4), " ONE");
    EXPECT_EQ(times.substr(45), " TWO\n");
    EXPECT_GE(total, 0.0f);

    // The parameter file is only read.
    struct stat after;
    ASSERT_EQ(stat(prm.c_str(), &after), 0);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    // A rewrite with the same bytes keeps the size, and one within the same second shows only in
    // the nanoseconds.
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST_F(Probe, SettingsFallBackToTheDefaults) {
    std::string oldPath = write("old.txt", "a\nb\nc\n");
    std::string newPath = write("new.txt", "a\nb\nc\nx\n");
    const std::string defaults = "oldLine: MMME\nnewLine: MMMCE\n";  // five context lines
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
    };
    // This file asks for one context line, so a probe that accepted it would print oldLine as BSME
    // and miss the expected MMME.
    const std::string damaged = parameterFile("LINE", "   1", true);
    const std::string absent = dir_ + "/absent.prm";
    const Case cases[] = {
        {"no parameter file", {oldPath, newPath}},
        {"a damaged parameter file", {"/prm=" + damaged, oldPath, newPath}},
        {"a parameter file that is not there", {"/prm=" + absent, oldPath, newPath}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result r = runProbe(c.arguments);
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find(defaults), std::string::npos) << r.out;
    }
    struct stat s;
    EXPECT_NE(stat(absent.c_str(), &s), 0);  // never created
}

TEST_F(Probe, UnreadableFilesAndBadArguments) {
    std::string oldPath = write("old.txt", "a\n");
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
    };
    // In the first three cases oldPath is readable, so the other name alone causes the failure.
    // dir_ exists but is a directory, which tests a failed read rather than a missing name.
    const Case cases[] = {
        {"missing new file", {oldPath, dir_ + "/absent"}},
        {"missing old file", {dir_ + "/absent", oldPath}},
        {"an old file that cannot be read", {dir_, oldPath}},
        {"one name only", {oldPath}},
        {"three names", {oldPath, oldPath, oldPath}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result r = runProbe(c.arguments);
        // runProbe gives -1 for a probe that was killed or never started, so a crash can't pass as
        // a refusal.
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err, "");
    }
}

}  // namespace
