#pragma once
// Report tests: default settings, the Print To stream on a file in a fresh
// temporary directory, a fixed report time, and the bytes written read back.

#include "common/MessageLine.h"
#include "common/SharedState.h"
#include "files/FileSpec.h"
#include "files/PrintStream.h"
#include "printing/PostScriptHeader.h"
#include "printing/Report.h"
#include "printing/ReportTime.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace report_test {

inline const std::string ESC = "\x1b";
inline const std::string FF = "\x0c";

inline std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeWhole(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Stores a control-code field and its length as the printer setup does.
template <std::size_t N>
void setCodes(uint8_t (&field)[N], int32_t& length, const std::string& bytes) {
    std::memset(field, 0, N);
    std::memcpy(field, bytes.data(), bytes.size());
    length = static_cast<int32_t>(bytes.size());
}

// A job of three pages on a 4-line page: two lines, a group of three that
// ejects page 1, a group of three that ejects page 2. The title is fixed,
// the header 20 wide.
inline void threePageJob() {
    settings.linesPerPage = 4;
    printWidthValue = 30;
    report.startJob("TITLE");
    report.needLines(2);
    report.putString("a\nb\n");
    report.needLines(3);
    report.putString("c\n");
    report.needLines(3);
    report.putString("d\n");
    report.endJob();
}

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/marblisk-report-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        setenv("TZ", "UTC", 1);
        tzset();
        reportTimeOverride = 741484148;  // Wed Jun 30 23:49:08 1993 UTC
        resetSettingsToDefaults();
        printWidthValue = 79;
        sendControlCodes = 1;
        sendHighlightCodes = 1;
        scanActive = 0;
        clearMessageLine();
        postScriptHeaderOverride.clear();
        openOutput("out.prn");
    }
    void TearDown() override {
        listStream.close();
        reportTimeOverride = 0;
        postScriptHeaderOverride.clear();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::string path(const std::string& name) const { return dir + "/" + name; }

    void openOutput(const std::string& name) {
        FileSpec spec;
        std::snprintf(spec.spec, sizeof spec.spec, "%s", path(name).c_str());
        spec.normalize();
        spec.resolve(nullptr);
        ASSERT_EQ(listStream.open(spec), 1);
        outputPath = path(name);
    }

    // Everything written so far.
    std::string output() {
        if (listStream.file() != nullptr)
            std::fflush(listStream.file());
        return readWhole(outputPath);
    }

    void setType(uint8_t type) { settings.printerTypeIndex = type; }

    std::string dir;
    std::string outputPath;
};

}  // namespace report_test
