// Reports of the real program for every printer type, with paths, banner
// lines and scanned names holding markup, quotes, control characters and
// bytes from 128 up: each report stays well formed. The HTML parses in an
// HTML5 parser with no error but the missing doctype and shows every path
// and every line; the PostScript renders in Ghostscript with the pages the
// report counts; the printer streams hold no control byte but their codes
// and CR LF.

#include "ToolRun.h"
#include "app/EndToEnd.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A folder name and scanned names as Linux allows them: markup, a quote,
// a PCL reset, a page eject, a line end, UTF-8 letters (whose bytes reach
// into 128..159) and the UTF-8 forms of the control characters NEL and CSI
// (U+0085, U+009B). The directory scan shows the part of a name that its
// wildcard matched.
const std::string hostileFolder = "d<!--&\x1b" "E\x0c\n\xc3\xa9\xe2\x82\xac\xc2\x85";
const std::string hostileName = "p<i>&q\"\x1b\x0c\n\xc3\xa9\xc2\x9b";
const std::vector<std::string> scannedNames = {hostileName + ".c", "plain.c"};

// Source lines with markup of their own.
std::string sourceText(const char* side) {
    std::string text;
    for (int i = 1; i <= 40; ++i)
        text += "line " + std::to_string(i) + " if (a < b && c > \"d\") " + (i % 9 == 0 ? side : "same") + "\n";
    return text;
}

// How a type's report is checked: a printer stream with CR LF line ends,
// PostScript through Ghostscript, HTML through an HTML5 parser, or plain
// text with LF.
enum class Check { printerStream, postScript, html, plainText };

struct TypeCodes {
    const char* name;
    uint8_t index;
    Check check;
    std::string start, stop, before, after;
    // The page ejects the type writes (the page header follows them).
    std::vector<std::string> ejects;
};

const std::string ESC = "\x1b";

const TypeCodes types[] = {
    {"LASER", 0, Check::printerStream, "\x0e" + ESC + "&d0D", "\x0f" + ESC + "&d@", ESC + "E" + ESC + "&l0s0o180u2a5.59c0L", "\x0c" + ESC + "E",
     {ESC + "&a0R\x0c"}},
    {"POSTSCRIPT", 1, Check::postScript, "\x0e", "\x0f", "", "\x0c\nend\n\x04", {}},
    {"DOT-MATRIX", 3, Check::printerStream, ESC + "G", ESC + "H", "\x0f" + ESC + "0", "", {"\x0c"}},
    {"UDOT-MATRIX", 4, Check::printerStream, ESC + "-1", ESC + "-0", "\x0f" + ESC + "0", "", {"\x0c"}},
    {"DESKJET", 5, Check::printerStream, "\x0e", "\x0f", ESC + "E" + ESC + "&l0o5.59c0l4e2A", "\x0c" + ESC + "E", {"\x0c"}},
    {"HPGL", 6, Check::printerStream, "\x0e", "\x0f", ESC + "E" + ESC + "&a0V" + ESC + "%1BSP1 SD3,16.67,6,-3; AD3,16.67,6,3; LB\n",
     "\x03\x0c" + ESC + "E", {"\x03" + ESC + "%0A\x0c" + ESC + "&a0V" + ESC + "%1BLB"}},
    {"HTML", 7, Check::html, "<font color=#0000C0>", "</font>", "<PRE><TT>", "</TT></PRE>", {}},
    {"OTHER", 8, Check::plainText, "", "", "", "", {"\x0c"}},
    {"ROLL", 9, Check::plainText, "", "", "", "", {}},
};

// Removes every occurrence of piece from text.
void strip(std::string& text, const std::string& piece) {
    if (piece.empty())
        return;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at))
        text.erase(at, piece.size());
}

// True when text[at] starts a control character: a C0 control or DEL; in
// text that keeps its bytes from 128 up the UTF-8 form of U+0080..U+009F,
// else any byte of 128..159.
bool controlAt(const std::string& text, std::size_t at, bool keepHighBytes) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x20 || c == 0x7F)
        return true;
    if (!keepHighBytes)
        return c >= 0x80 && c <= 0x9F;
    const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
    return c == 0xC2 && next >= 0x80 && next <= 0x9F;
}

// The control bytes left in a printer stream once its codes and line ends
// are taken out, as "\xNN" texts.
std::string strayControls(std::string stream, const TypeCodes& type, const std::string& lineEnd, bool keepHighBytes) {
    for (const std::string& piece : {type.before, type.after, type.start, type.stop})
        strip(stream, piece);
    for (const std::string& eject : type.ejects)
        strip(stream, eject);
    strip(stream, lineEnd);
    std::string stray;
    for (std::size_t at = 0; at < stream.size(); ++at)
        if (controlAt(stream, at, keepHighBytes)) {
            char text[8];
            std::snprintf(text, sizeof text, "\\x%02X", static_cast<unsigned char>(stream[at]));
            stray += text;
        }
    return stray;
}

// The text as a report writes a data text: control characters as '?'.
std::string shownAs(const std::string& text, bool keepHighBytes) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!controlAt(text, at, keepHighBytes)) {
            out += text[at];
            continue;
        }
        out += '?';
        if (static_cast<unsigned char>(text[at]) == 0xC2 && keepHighBytes)
            ++at;  // the two bytes are one character
    }
    return out;
}

int postScriptPages(const std::string& stream) {
    int pages = 0;
    for (std::size_t at = stream.find("%!\n"); at != std::string::npos; at = stream.find("%!\n", at + 1))
        ++pages;  // each job's first page
    for (std::size_t at = stream.find(" Page "); at != std::string::npos; at = stream.find(" Page ", at + 1))
        ++pages;  // and every page header after it
    return pages;
}

class HostileNamesRun : public ::testing::TestWithParam<TypeCodes> {
protected:
    void SetUp() override {
        fs::create_directories(dir.path(hostileFolder + "/old"));
        fs::create_directories(dir.path(hostileFolder + "/new"));
        for (const std::string& name : scannedNames) {
            dir.makeFile(hostileFolder + "/old/" + name, sourceText("old"));
            dir.makeFile(hostileFolder + "/new/" + name, sourceText("new"));
        }
    }

    // A batch run of a directory scan in the format; returns the list file.
    std::string runScan(const char* format) {
        const TypeCodes& type = GetParam();
        dir.prepareParameters([&](SettingsBlock& block) {
            setText(block.comparisonFormat, format);
            setText(block.printerType, type.name);
            block.printerTypeIndex = type.index;
            block.linesPerPage = 20;
            auto codes = [](uint8_t* field, int32_t& length, const std::string& bytes) {
                std::memcpy(field, bytes.data(), bytes.size());
                length = static_cast<int32_t>(bytes.size());
            };
            codes(block.startHighlightCodes, block.startHighlightLength, type.start);
            codes(block.stopHighlightCodes, block.stopHighlightLength, type.stop);
            codes(block.beforePrintCodes, block.beforePrintLength, type.before);
            codes(block.afterPrintCodes, block.afterPrintLength, type.after);
        });
        const ProgramOutcome outcome = dir.run({"/esc=", dir.path(hostileFolder + "/old/*.c"),
                                                dir.path(hostileFolder + "/new/*.c"), dir.path("out.lst")});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        return readWholeFile(dir.path("out.lst"));
    }

    RunDirectory dir;
};

TEST_P(HostileNamesRun, ListingsAndScanReportStayWellFormed) {
    const TypeCodes& type = GetParam();
    // The printer languages read bytes as an 8-bit character set, whose
    // codes 128..159 are control codes too.
    const bool keepHighBytes = type.check == Check::html || type.check == Check::plainText;
    for (const std::string format : {"PRTONLY", "PRTSTAT"}) {
        SCOPED_TRACE(format);
        const bool listing = format == "PRTONLY";
        const std::string report = runScan(format.c_str());
        ASSERT_FALSE(report.empty());
        // A listing shows the paths of the pairs; the scan report its
        // patterns and the matched part of each name.
        const std::vector<std::string> shown =
            listing ? std::vector<std::string>{shownAs(dir.path(hostileFolder + "/old/" + scannedNames[0]), keepHighBytes),
                                               shownAs(dir.path(hostileFolder + "/new/" + scannedNames[0]), keepHighBytes)}
                    : std::vector<std::string>{shownAs(dir.path(hostileFolder + "/old/*.c"), keepHighBytes),
                                               shownAs(hostileName, keepHighBytes)};
        std::string text = report;
        switch (type.check) {
        case Check::printerStream:
            EXPECT_EQ(strayControls(report, type, "\r\n", false), "");
            break;
        case Check::plainText:
            EXPECT_EQ(strayControls(report, type, "\n", true), "");
            break;
        case Check::postScript: {
            const std::string gs = tool_run::ghostscript();
            MARBLISK_NEED_TOOL(gs, "ghostscript");
            const tool_run::ToolOutcome bbox = tool_run::runTool(
                {gs, "-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=bbox", "-o", "/dev/null", dir.path("out.lst")},
                dir.path("gs.out"));
            EXPECT_EQ(bbox.status, 0) << bbox.out;
            EXPECT_EQ(bbox.out.find("Error"), std::string::npos) << bbox.out;
            EXPECT_EQ(countOf(bbox.out, "%%BoundingBox"), postScriptPages(report)) << bbox.out;
            if (listing) {
                EXPECT_GT(postScriptPages(report), countOf(report, "%!\n")) << "the listings run over their pages";
            }
            break;
        }
        case Check::html: {
            const std::string python = tool_run::pythonWithHtml5lib(dir.path("python.out"));
            MARBLISK_NEED_TOOL(python, "python3-html5lib");
            const tool_run::ToolOutcome parsed = tool_run::runTool(
                {python, std::string(MARBLISK_SOURCE_DIR) + "/tests/printing/check_html.py", dir.path("out.lst")},
                dir.path("html.out"));
            ASSERT_EQ(parsed.status, 0) << parsed.out;
            const std::size_t textAt = parsed.out.find("text:\n");
            ASSERT_NE(textAt, std::string::npos) << parsed.out;
            // The preset codes start the document with <PRE>, without a doctype.
            EXPECT_EQ(parsed.out.substr(0, textAt), "error: expected-doctype-but-got-start-tag\n");
            text = parsed.out.substr(textAt + 6);
            for (int i = 1; listing && i <= 40; ++i)
                EXPECT_NE(text.find("line " + std::to_string(i) + " if (a < b && c > \"d\") "), std::string::npos) << i;
            break;
        }
        }
        for (const std::string& name : shown)
            EXPECT_NE(text.find(name), std::string::npos) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Types, HostileNamesRun, ::testing::ValuesIn(types),
                         [](const ::testing::TestParamInfo<TypeCodes>& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
