// The line-code writer: which matching lines show around each change.

#include "engine/CodeBuffer.h"
#include "engine/LineCode.h"
#include "engine/LineCodeWriter.h"
#include "engine/MemorySink.h"
#include "settings/SettingsBlock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A line-code writer whose codes are kept in memory.
struct KeptWriter {
    MemorySink sink;
    CodeBuffer codes;
    LineCodeWriter writer{.codes = &codes};

    KeptWriter() { start(); }
    // A new comparison: an empty stream.
    void start() {
        sink.open();
        codes.attach(sink, ResultStream::oldLines);
    }
    std::string written() {
        codes.flush();
        return sink.text(ResultStream::oldLines);
    }
};

// Runs the verdicts through a fresh writer and returns what it wrote.
std::string writeCodes(int32_t context, uint8_t textFormat, const std::string& verdicts) {
    contextLines = context;
    settings.textFormat = textFormat;
    KeptWriter kept;
    for (char v : verdicts)
        kept.writer.put(v);
    return kept.written();
}

// Expands a compact spelling of a code sequence: "10M C 2S" is ten M, one C
// and two S.
std::string expand(const char* compact) {
    std::string s;
    int count = 0;
    for (const char* p = compact; *p; ++p) {
        if (*p >= '0' && *p <= '9') {
            count = count * 10 + (*p - '0');
        } else if (*p != ' ') {
            s.append(count == 0 ? 1 : count, *p);
            count = 0;
        }
    }
    return s;
}

struct Case {
    const char* name;
    int32_t context;
    uint8_t textFormat;
    const char* verdicts;
    const char* written;
};

TEST(LineCodeWriter, ContextAroundChanges) {
    const Case cases[] = {
        {"the documented K=2 example", 2, 0, "10M C 10M E", "B 7S MM C MM B 7S E"},
        {"no change: all suppressed, no break", 2, 0, "MMMMME", "SSSSSE"},
        {"no lines at all", 2, 0, "E", "E"},
        {"K=0: every run a break, changes alone", 0, 0, "MMCMCCME", "BSCBCCBE"},
        {"run of 3K-1 between changes shown whole", 2, 0, "C 5M C", "C 5M C"},
        {"run of 3K: K each side, K lines folded", 2, 0, "C 6M C", "C MM BS MM C"},
        {"after X only K-1 lines lead", 2, 0, "X 6M C", "X M BSS MM C"},
        {"after X in TEXT the full K lead", 2, 1, "X 6M C", "X MM BS MM C"},
        {"after X with K=1 no line leads", 1, 0, "MMXMMC", "MMXBMC"},
        {"hidden lines at the end of a run extend the tail", 2, 0, "C 6M RR C", "C MM BS 4M C"},
        {"a hidden line inside a run is an ordinary match", 1, 0, "CMRMMMC", "CMBSSMC"},
        {"a hidden line right after a change is written at once", 1, 0, "CRMMME", "CMMBSE"},
        {"U flushes the trailing context without a code", 1, 0, "MMMUE", "BSME"},
        {"short first run shown whole", 3, 0, "MMC", "MMC"},
        {"after the last change only the lead shows", 1, 0, "CMMMME", "CMBSSE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(writeCodes(c.context, c.textFormat, expand(c.verdicts)), expand(c.written));
    }
}

TEST(LineCodeWriter, EndStartsOver) {
    contextLines = 1;
    settings.textFormat = 0;
    KeptWriter kept;
    LineCodeWriter& writer = kept.writer;
    for (char v : std::string("MMCMMMCME"))
        writer.put(v);
    EXPECT_EQ(writer.started, 0);
    EXPECT_EQ(writer.inRun, 1);
    EXPECT_EQ(writer.afterX, 0);
    // A second comparison through the same writer is unaffected by the first.
    kept.start();
    for (char v : std::string("MMMME"))
        writer.put(v);
    EXPECT_EQ(kept.written(), "SSSSE");
}

TEST(LineCodeWriter, WithoutStreamWritesNothing) {
    contextLines = 2;
    LineCodeWriter writer;
    for (char v : std::string("MMCXMRUE"))
        writer.put(v);
    EXPECT_EQ(writer.run, 0);
}

}  // namespace
