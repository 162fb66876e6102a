/*
 * Builds the throwaway folder of one run, its texts and settings drawn from one seeded generator
 * so that a seed and screen can be replayed. makeRunFolder draws the sources first, then the
 * desktop, then the settings. All share one stream, so adding or moving a draw changes what the
 * later ones give, and a kept seed no longer rebuilds its folder. The settings are put together in
 * a global parameter image, so folders must be made one at a time. writeScript needs the script
 * path that makeRunFolder sets, and removeRunFolder also clears up after a failed build.
 */
#include "RunFixtures.h"

#include "RandomSource.h"
#include "common/Syndrome.h"
#include "engine/KeywordTable.h"
#include "printing/PrinterType.h"
#include "settings/DesktopCheck.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"
#include "settings/SettingsValidation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

namespace {

// The desktop of a run: mostly the headless back end's own, now and then a
// smaller or a larger one (the font sizes follow the desktop's width).
struct Desktop {
    int32_t width;
    int32_t height;
};

// One roll is split into shares of 60, 15, 10, 10 and 5 in a hundred; a roll of 80, for example,
// gives 800 by 600.
Desktop chooseDesktop(RandomSource& r) {
    const int64_t roll = r.between(1, 100);
    if (roll <= 60)
        return {1024, 768};
    if (roll <= 75)
        return {640, 480};
    if (roll <= 85)
        return {800, 600};
    if (roll <= 95)
        return {1920, 1080};
    return {3840, 2160};
}

// Binary mode and the string's own length let the parameter image through unchanged, zero bytes
// included.
bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

// The array's size is taken from its type, so a longer text is cut to N - 1 characters and the
// last byte stays zero. Clearing the field first leaves nothing of an earlier value behind, which
// matters because the check value is computed over the raw bytes.
template <std::size_t N>
void setText(char (&field)[N], const char* text) {
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

// Program-like lines: declarations, calls, blank lines, tabs, numbers.
std::string sourceLine(RandomSource& r) {
    static const std::vector<std::string> pieces = {
        "int", "x", "y", "main", "(", ")", "{", "}", ";", "=", "+", "return", "0", "1", "42", "3.14e-5",
        "\t", "  ", "begin", "end", "ID7", "foo", "bar", "\"text\"", "//", "note", "-12,345.67", "if", "while",
    };
    if (r.chance(8))
        return "";
    std::string line;
    for (int64_t n = r.between(1, 12); n > 0; --n) {
        // Three pieces in ten get no space after them, so neighbours can run together, as in
        // "intx".
        line += r.pick(pieces);
        if (r.chance(70))
            line += ' ';
    }
    // A rare unbroken stretch of 80 to 400 letters gives the screens a line far longer than the
    // others.
    if (r.chance(2))
        line += std::string(size_t(r.between(80, 400)), 'w');
    return line;
}

// An old text of lines and a new one made from it by deleting, inserting
// and changing some of them.
void makePair(RandomSource& r, int64_t lines, std::string& oldText, std::string& newText) {
    std::vector<std::string> old;
    for (int64_t i = 0; i < lines; ++i)
        old.push_back(sourceLine(r));
    for (size_t i = 0; i < old.size(); ++i) {
        oldText += old[i] + "\n";
        // One roll settles what happens to the line: 1 to 4 drops it, 5 to 8 replaces it, the rest
        // copy it. From 97 up, a fresh line follows the copy.
        const int64_t roll = r.between(1, 100);
        if (roll <= 4)
            continue;  // deleted
        if (roll <= 8)
            newText += sourceLine(r) + "\n";  // changed
        else
            newText += old[i] + "\n";
        if (roll >= 97)
            newText += sourceLine(r) + "\n";  // inserted
    }
    if (r.chance(20))
        newText.pop_back();  // no newline at the end
}

void chooseOptions(RandomSource& r, SettingsBlock& b) {
    b.splitMode = uint8_t(r.between(0, 3));
    b.controllingSide = int32_t(r.between(0, 1));
    b.lineNumbers = int32_t(r.between(0, 1));
    b.offScreenIndicators = int32_t(r.between(0, 2));
    // Many options are held twice, as an index and as a word. The word is chosen from the index
    // just drawn, so the two agree.
    b.initialMouseScrollingIndex = uint8_t(r.chance(60) ? 1 : 0);
    setText(b.initialMouseScrolling, b.initialMouseScrollingIndex ? "YES" : "NO");
    setText(b.resultsScrollBar, r.chance(30) ? "YES" : "NO");
    static const char* const types[] = {"LINE", "WORD", "PGM"};
    b.comparisonTypeIndex = uint8_t(r.between(0, 2));
    setText(b.comparisonType, types[b.comparisonTypeIndex]);
    if (r.chance(15)) {
        setText(b.comparisonFormat, "TEXT");
        b.textFormat = 1;
    }
    static const char* const printers[] = {"LASER", "POSTSCRIPT", "QUEUED", "DOT-MATRIX", "UDOT-MATRIX",
                                           "DESKJET", "HPGL", "HTML", "OTHER", "ROLL"};
    b.printerTypeIndex = uint8_t(r.between(0, 9));
    if (b.printerTypeIndex == printerQueued)
        b.printerTypeIndex = printerHtml;  // a queue would reach the machine's printers
    // Looked up after the queue has been replaced, so the name matches the index that is stored.
    setText(b.printerType, printers[b.printerTypeIndex]);
    if (r.chance(30)) {
        b.expandTabStopsIndex = 1;
        setText(b.expandTabStops, "YES");
        b.tabStopCount = 2;
        b.tabStops[0] = 5;
        b.tabStops[1] = 17;
        // Repeats the highest stop in the list, so it must change together with tabStops.
        b.lastTabStop = 17;
        b.tabInterval = int32_t(r.between(1, 9));
        if (r.chance(50)) {
            b.excludeColumnCount = 2;
            // The two ranges do not meet, so the first column is always below the second.
            b.excludeColumns[0] = int32_t(r.between(0, 5));
            b.excludeColumns[1] = int32_t(r.between(6, 90));
        }
    }
    b.ignoreBlankLinesIndex = int32_t(r.chance(25));
    setText(b.ignoreBlankLines, b.ignoreBlankLinesIndex ? "YES" : "NO");
    b.ignoreCapitalizationIndex = int32_t(r.chance(25));
    setText(b.ignoreCapitalization, b.ignoreCapitalizationIndex ? "YES" : "NO");
    b.verifyMatchesIndex = int32_t(r.chance(15));
    setText(b.verifyMatches, b.verifyMatchesIndex ? "YES" : "NO");
    b.prefixBouncedLinesIndex = int32_t(r.chance(30));
    setText(b.prefixBouncedLines, b.prefixBouncedLinesIndex ? "YES" : "NO");
    setText(b.skipEqualDirScanMembers, r.chance(50) ? "YES" : "NO");
    if (r.chance(30)) {
        // Two entries as the keyword editor stores them.
        b.keywordProcessingIndex = 1;
        setText(b.keywordProcessing, "YES");
        // Both entries share this pool and are found by offset and length, trailing space
        // included: "begin end " is 10 characters from 0, and "ID* " is 4 characters from 10. A
        // change to the text means new numbers below. The entries are filled from index 1, not 0.
        setText(b.keywordPool, "begin end ID* ");
        b.keywordCount = 2;
        b.keywordOffset[1] = 0;
        b.keywordLength[1] = 10;
        b.keywordAttributes[1] = keywordAttributesOf(keywordPhrase, KeywordAction(r.between(0, 8)), wildcardsNo,
                                                     positionAny);
        b.keywordOffset[2] = 10;
        b.keywordLength[2] = 4;
        b.keywordAttributes[2] = keywordAttributesOf(keywordCollection, KeywordAction(r.between(0, 8)),
                                                     KeywordWildcards(r.between(1, 2)), positionAny);
        setText(b.replacementPool, "X");
        b.replacementOffset[2] = 0;
        b.replacementLength[2] = 1;
    }
}

// Now and then the far edges of what the settings check lets a parameter
// file hold, so the screens meet them too.
void chooseEdges(RandomSource& r, SettingsBlock& b, const Desktop& desktop) {
    const int32_t desktopWidth = desktop.width;
    const int32_t desktopHeight = desktop.height;
    // Most runs leave here with the options as drawn. The others have them overwritten, so this
    // has to come after chooseOptions.
    if (!r.chance(15))
        return;
    b.splitBoundary = r.chance(50) ? -92 : 92;
    b.promptFontSize = r.chance(50) ? 2 : 18;
    b.resultsFontSize = r.chance(50) ? 2 : 18;
    b.linesPerPage = r.chance(50) ? 1 : 9999;
    if (r.chance(50)) {
        // A reference, so the assignment below lands in the settings themselves.
        PlacementArea& area = r.chance(50) ? b.framePlacement.promptArea : b.framePlacement.resultsArea;
        const int32_t slack = 4096;
        // Either an area far larger than the desktop or one lying wholly beyond it. On a desktop
        // 1024 wide, the first reaches from -5120 to 6144 across, the second from 2048 to 6144.
        area = r.chance(50) ? PlacementArea{-desktopWidth - slack, -desktopHeight - slack, 2 * desktopWidth + slack,
                                            2 * desktopHeight + slack}
                            : PlacementArea{2 * desktopWidth, 2 * desktopHeight, 2 * desktopWidth + slack,
                                            2 * desktopHeight + slack};
        b.framePlacement.lastFramePosition = {area.maxX, area.minY};
        b.framePlacement.mode = uint8_t(r.between(0, 2));
    }
    if (r.chance(50)) {
        b.expandTabStopsIndex = 1;
        setText(b.expandTabStops, "YES");
        b.tabStopCount = 10;
        // Gives the stops 310 to 319, the last of them equal to lastTabStop below.
        for (int32_t i = 0; i < 10; ++i)
            b.tabStops[i] = 310 + i;
        b.lastTabStop = 319;
        b.tabInterval = 319;
        b.excludeColumnCount = 2;
        b.excludeColumns[0] = 0;
        // One below the largest 32-bit signed value.
        b.excludeColumns[1] = 2147483646;
    }
}

bool writeParameterFile(RandomSource& r, const std::string& path, const Desktop& desktop) {
    // The image is global and still holds the settings of the folder made before, so it is cleared
    // and set to the defaults before anything is chosen.
    parameterImage = ParameterFile{};
    resetSettingsToDefaults();
    checkDesktopSize(desktop.width, desktop.height);
    setText(settings.listFileSetting, "out.lst");
    chooseOptions(r, settings);
    chooseEdges(r, settings, desktop);
    if (!settingsBlockIsSound(settings)) {
        // The program would take the defaults instead: a fault of the runner.
        std::fprintf(stderr, "marblisk-runner: the settings chosen for a run are not sound\n");
        std::abort();
    }
    // Computed once the settings are final; a later change to them would leave the stored value
    // out of step.
    checkValue = computeSyndrome(reinterpret_cast<const char*>(&settings), sizeof settings);
    return writeFile(path, std::string(reinterpret_cast<const char*>(&parameterImage), sizeof parameterImage));
}

}  // namespace

bool makeRunFolder(const std::string& base, Screen screen, uint64_t seed, RunFolder& folder) {
    std::string pattern = base + "/marblisk-runner-XXXXXX";
    // mkdtemp replaces the six X's in place, so pattern holds the real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        return false;
    // Set before anything else can fail, so the caller can remove a folder that was only partly
    // filled.
    folder.path = pattern;
    const std::string& d = folder.path;
    // Adding the screen gives the screens of one seed different starting states. The product may
    // wrap, which is well defined for unsigned numbers.
    RandomSource r(seed * 0x9E3779B97F4A7C15ULL + uint64_t(screen));

    std::string oldText, newText;
    makePair(r, r.between(10, 120), oldText, newText);
    bool ok = writeFile(d + "/old.c", oldText) && writeFile(d + "/new.c", newText);
    if (screen == Screen::resultsLarge || screen == Screen::dirScan) {
        std::string bigOld, bigNew;
        makePair(r, r.between(5000, 12000), bigOld, bigNew);
        ok = ok && writeFile(d + "/big-old.txt", bigOld) && writeFile(d + "/big-new.txt", bigNew);
    }
    if (screen == Screen::fileList || screen == Screen::dirScan) {
        std::filesystem::create_directories(d + "/a");
        std::filesystem::create_directories(d + "/b");
        for (int i = 1; i <= 6; ++i) {
            std::string o, n;
            makePair(r, r.between(5, 60), o, n);
            const std::string name = std::string("x").append(std::to_string(i)).append(".c");
            ok = ok && writeFile(d + "/" + name, o);
            // The two folders cover the cases of a comparison: x2.c is missing from a and x5.c
            // from b, x4.c and x6.c are the same in both, and x1.c and x3.c have an old and a new
            // text.
            if (i != 2)
                ok = ok && writeFile(d + "/a/" + name, o);
            if (i != 5)
                ok = ok && writeFile(d + "/b/" + name, i % 2 == 0 ? o : n);
        }
        if (screen == Screen::dirScan) {
            std::filesystem::copy_file(d + "/big-old.txt", d + "/a/big.txt");
            std::filesystem::copy_file(d + "/big-new.txt", d + "/b/big.txt");
        }
    }
    // The print spooler's command, as a stand-in that takes the job.
    std::filesystem::create_directories(d + "/bin");
    // The script reads its whole input before it exits, so the program is not writing into a
    // closed pipe. It needs the execute permission to be found through PATH.
    ok = ok && writeFile(d + "/bin/lp", "#!/bin/sh\ncat > /dev/null\nexit 0\n") &&
         chmod((d + "/bin/lp").c_str(), 0755) == 0;
    const std::string prm = d + "/runner.prm";
    // The same desktop goes into the settings and into MARBLISK_DESKTOP below, so the edge
    // placements fit the desktop the program gets.
    const Desktop desktop = chooseDesktop(r);
    ok = ok && writeParameterFile(r, prm, desktop);

    folder.arguments = {std::string("/prm=").append(prm)};
    switch (screen) {
    case Screen::prompt:
    case Screen::setup: break;
    case Screen::results: folder.arguments.insert(folder.arguments.end(), {"old.c", "new.c", "out.lst"}); break;
    case Screen::resultsLarge:
        folder.arguments.insert(folder.arguments.end(), {"big-old.txt", "big-new.txt", "out.lst"});
        break;
    // No shell expands the pattern, so the program receives it as it stands.
    case Screen::fileList: folder.arguments.push_back("*.c"); break;
    case Screen::dirScan:
        // The new side's name is completed from the old side's folder, so
        // both are given whole.
        folder.arguments.insert(folder.arguments.end(), {d + "/a/*", d + "/b/*", "out.lst"});
        break;
    }

    folder.scriptPath = d + "/runner.script";
    folder.environment.clear();
    // The equals sign is part of each prefix, so "LANG=" lets LANG through but not LANGUAGE. Other
    // variables of the runner are left out.
    const char* keep[] = {"ASAN_OPTIONS=", "UBSAN_OPTIONS=", "LSAN_OPTIONS=", "LANG=", "LC_ALL="};
    for (char** e = environ; *e != nullptr; ++e)
        for (const char* prefix : keep)
            if (std::strncmp(*e, prefix, std::strlen(prefix)) == 0)
                folder.environment.push_back(*e);
    // The folder's bin comes first in PATH, so its lp is found before the system's.
    folder.environment.insert(folder.environment.end(), {
        "MARBLISK_BACKEND=headless",
        "MARBLISK_DESKTOP=" + std::to_string(desktop.width) + "x" + std::to_string(desktop.height),
        "MARBLISK_SCRIPT=" + folder.scriptPath,
        "HOME=" + d,
        "XDG_CONFIG_HOME=" + d + "/config",
        "TMPDIR=" + d,
        "PATH=" + d + "/bin:/usr/bin:/bin",
        // No print server: a queue would reach the machine's printers.
        "CUPS_SERVER=" + d + "/no-print-server",
    });
    return ok;
}

void removeRunFolder(const RunFolder& folder) {
    // With an error code, remove_all reports a failure there instead of throwing, so clearing up
    // does not end the runner. An empty path means no folder was made.
    std::error_code ignored;
    if (!folder.path.empty())
        std::filesystem::remove_all(folder.path, ignored);
}

bool writeScript(const RunFolder& folder, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    // Replaces any script already in the folder.
    return writeFile(folder.scriptPath, text);
}
