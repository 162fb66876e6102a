#pragma once
// What the end-to-end tests share: a temporary directory to run the program
// in, its parameter file there, reading a captured screen, and the exit
// statistics of a run without a comparison.

#include "ProgramRun.h"
#include "common/Syndrome.h"
#include "files/TempDir.h"
#include "settings/SettingsBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

inline constexpr const char* zeroStatistics =
    "\n"
    "THAT'S ALL FOLKS      0 DEL      0 MAT      0 INS     0 DEP     0 PAS\n"
    "                      0 DEL      0 MAT      0 INS\n"
    "                   0.00 TOT   0.00 ONE   0.00 TWO\n";

// A directory for one run, with the parameter file named by "/prm=".
// A parameter file's whole image; null when the file holds anything else.
inline std::unique_ptr<ParameterFile> readParameterImage(const std::string& path) {
    const std::string bytes = readWholeFile(path);
    if (bytes.size() != sizeof(ParameterFile))
        return nullptr;
    auto image = std::make_unique<ParameterFile>();
    std::memcpy(image.get(), bytes.data(), sizeof(ParameterFile));
    return image;
}

// Writes an image with a fresh check value.
inline void writeParameterImage(const std::string& path, ParameterFile image) {
    image.checkValue = computeSyndrome(reinterpret_cast<const char*>(&image.block), sizeof(SettingsBlock));
    writeWholeFile(path, std::string(reinterpret_cast<const char*>(&image), sizeof image));
}

class RunDirectory {
public:
    std::string path(const std::string& name) const { return dir_ / name; }
    std::string parameterFile() const { return dir_ / "test.prm"; }
    std::string prmOption() const { return "/prm=" + parameterFile(); }
    void makeFile(const std::string& name, const std::string& text) const { dir_.makeFile(name, text); }

    ProgramOutcome run(std::vector<std::string> arguments, const std::string& script = "") const {
        arguments.insert(arguments.begin(), prmOption());
        return runProgram(arguments, dir_.path(), script);
    }

    // The parameter file as the program left it; null when it is not a
    // whole image.
    std::unique_ptr<ParameterFile> readParameters() const { return readParameterImage(parameterFile()); }

    // Writes an image with a fresh check value.
    void writeParameters(const ParameterFile& image) const { writeParameterImage(parameterFile(), image); }

    // The parameter file of a run that only started and ended, with one
    // change made to it.
    template <class Change>
    void prepareParameters(Change change) const {
        const ProgramOutcome first = run({"/esc="});
        ASSERT_EQ(first.status, 0) << first.err;
        std::unique_ptr<ParameterFile> image = readParameters();
        ASSERT_NE(image, nullptr);
        change(image->block);
        writeParameters(*image);
    }

private:
    TempDir dir_;
};

template <std::size_t N>
void setText(char (&field)[N], const char* text) {
    std::memset(field, 0, N);
    std::memcpy(field, text, std::min(std::strlen(text), N - 1));
}

// A parameter file for plain-text PRTSTAT reports: printer type OTHER and no
// printer codes in a file.
inline void preparePlainStatistics(const RunDirectory& dir) {
    dir.prepareParameters([](SettingsBlock& block) {
        setText(block.comparisonFormat, "PRTSTAT");
        setText(block.printerType, "OTHER");
        block.printerTypeIndex = 8;
        setText(block.printToFileControlCodes, "NO");
        block.printToFileControlCodesIndex = 1;
    });
}

// A screen as the headless back end writes it: one line of characters and
// one line of attributes (two hex digits a cell) per row.
struct CapturedScreen {
    int32_t columns = 0;
    int32_t rows = 0;
    std::vector<std::string> characters;
    std::vector<std::string> attributes;

    // Row r (1-based) as text; "" outside the screen.
    std::string row(int32_t r) const { return r >= 1 && r <= rows ? characters[r - 1] : ""; }
};

inline CapturedScreen parseScreen(const std::string& text) {
    CapturedScreen screen;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || std::sscanf(line.c_str(), "screen %dx%d", &screen.columns, &screen.rows) != 2)
        return screen;
    for (int32_t r = 0; r < screen.rows && std::getline(in, line); ++r)
        screen.characters.push_back(line);
    if (!std::getline(in, line) || line != "attributes")
        return {};
    for (int32_t r = 0; r < screen.rows && std::getline(in, line); ++r)
        screen.attributes.push_back(line);
    return screen;
}

// How often text occurs in haystack.
inline int countOf(const std::string& haystack, const std::string& text) {
    int count = 0;
    for (std::size_t at = haystack.find(text); at != std::string::npos; at = haystack.find(text, at + 1))
        ++count;
    return count;
}
