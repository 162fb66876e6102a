// The line store: records in memory, the paged store with its spill file,
// and the queries that the results display makes of it.

#include "results/DisplayState.h"
#include "results/LineStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

namespace {

// The store takes its record width, record size and paging from globals, not from its constructor.
// A test that needs another shape therefore calls shape before it builds its store, and no store
// should outlive a change of shape.
class LineStoreTest : public ::testing::Test {
protected:
    void SetUp() override { shape(80, false); }
    // Goes back to the widest shape, in memory, so that a paged or narrow shape does not leak into
    // the next test.
    void TearDown() override { shape(318, false); }

    static void shape(int32_t cells, bool paged) {
        rowCells = cells;
        // Two bytes for each 16-bit cell plus 12 for the other fields: 80 cells give 172 bytes,
        // 318 give 648. The spill file sizes below are multiples of this.
        recordSize = 2 * cells + 12;
        storePaged = paged ? 1 : 0;
        spillFileUsed = paged ? 1 : 0;
    }

    // A record with line number n and its cells derived from n.
    static LineRecord makeRecord(int32_t n) {
        LineRecord record;
        record.lineNumber = n;
        record.firstTextColumn = static_cast<uint16_t>(n % 300);
        // Each record's letters are shifted by one from its neighbour's: record 1 starts with 'b',
        // record 2 with 'c'. Records 26 apart have equal cells, so the line number must be checked
        // too.
        for (int32_t k = 0; k < rowCells; ++k)
            record.cells[k] = static_cast<uint16_t>('a' + (n + k) % 26);
        return record;
    }

    static void expectRecord(const LineRecord& r, int32_t n) {
        // A wrong record ends the helper here, before its cells add failures of their own; the
        // calling test still goes on.
        ASSERT_EQ(r.lineNumber, n);
        EXPECT_EQ(r.firstTextColumn, n % 300);
        for (int32_t k = 0; k < rowCells; ++k)
            ASSERT_EQ(r.cells[k], 'a' + (n + k) % 26) << "record " << n << " cell " << k;
    }

    static void fill(LineStore& store, uint32_t count) {
        // The number is one more than the index, so index 10 must give back record 11.
        for (uint32_t i = 0; i < count; ++i)
            store.put(i, makeRecord(static_cast<int32_t>(i) + 1));
    }

    static off_t spillBytes(LineStore& store) {
        // fstat sees only what has reached the file, so the stream's buffer is emptied first. The
        // store must be paged, or there is no stream.
        std::fflush(store.spill);
        struct stat st {};
        fstat(fileno(store.spill), &st);
        return st.st_size;
    }
};

TEST_F(LineStoreTest, InMemoryStoreKeepsEveryRecordAndNeedsNoSpillFile) {
    // The window asked for is larger than the store and is cut to its 300 records.
    LineStore store(300, 500);
    EXPECT_EQ(store.windowSize, 300u);
    EXPECT_EQ(store.last, 299u);
    EXPECT_EQ(store.spill, nullptr);
    fill(store, 300);
    store.flush();
    for (uint32_t i : {299u, 0u, 150u, 7u})
        expectRecord(store.get(i), static_cast<int32_t>(i) + 1);
}

TEST_F(LineStoreTest, RecordBeyondTheCellsIsNotCopied) {
    // Six cells hold only the number part, so cell 6 is the first one that must not be stored.
    shape(6, false);
    LineStore store(1, 1);
    LineRecord record = makeRecord(1);
    record.cells[6] = 'Z';
    store.put(0, record);
    // The copy that get gives keeps what it had beyond the cells.
    EXPECT_EQ(store.get(0).cells[6], 0);
}

TEST_F(LineStoreTest, PagedStoreMovesItsWindowByBlocksAndReloadsAroundTheRecord) {
    shape(80, true);
    LineStore store(1450, 500);
    ASSERT_NE(store.spill, nullptr);
    // Fills the window, 0 to 499, exactly; nothing has to leave it yet.
    fill(store, 500);
    EXPECT_EQ(spillBytes(store), 0);
    // The first record past the window writes all 500 held records, 86000 bytes, and moves the
    // window on by a whole block.
    store.put(500, makeRecord(501));
    EXPECT_EQ(store.first, 500u);
    EXPECT_EQ(store.last, 999u);
    EXPECT_EQ(spillBytes(store), 500 * recordSize);
    for (uint32_t i = 501; i < 1450; ++i)
        store.put(i, makeRecord(static_cast<int32_t>(i) + 1));
    store.flush();
    // The last, partly filled block is written by flush.
    EXPECT_EQ(spillBytes(store), 1450 * recordSize);

    // A reload puts the record in the middle, 250 after the window's start, but not before record
    // 0: 10 gives 0 to 499, 1200 gives 950 to 1449, 700 gives 450 to 949.
    expectRecord(store.get(10), 11);
    EXPECT_EQ(store.first, 0u);
    EXPECT_EQ(store.last, 499u);
    expectRecord(store.get(1200), 1201);
    EXPECT_EQ(store.first, 950u);
    EXPECT_EQ(store.last, 1449u);
    expectRecord(store.get(1449), 1450);
    expectRecord(store.get(700), 701);
    EXPECT_EQ(store.first, 450u);
    EXPECT_EQ(store.last, 949u);
    expectRecord(store.get(0), 1);
}

TEST_F(LineStoreTest, PagedStoreSmallerThanItsWindowWritesOnlyAtFlush) {
    shape(318, true);
    LineStore store(40, 500);
    EXPECT_EQ(store.last, 39u);
    fill(store, 40);
    EXPECT_EQ(spillBytes(store), 0);
    store.flush();
    EXPECT_EQ(spillBytes(store), 40 * recordSize);
    for (uint32_t i = 0; i < 40; ++i)
        expectRecord(store.get(i), static_cast<int32_t>(i) + 1);
}

TEST_F(LineStoreTest, QueriesOfTextNumberAndFirstCell) {
    LineStore store(2, 2);
    LineRecord record = makeRecord(9);
    const char text[] = "abc xyz";
    for (int32_t k = 0; k < rowCells; ++k)
        record.cells[k] = blankCell;
    record.cells[0] = makeCell('>', true);
    // Text starts at cell 6, after the number and a blank. Only "xyz" is marked as changed, and
    // lineText must drop the marks, raise the case and pad to the 74 text cells.
    for (int32_t k = 0; text[k] != '\0'; ++k)
        record.cells[6 + k] = makeCell(static_cast<uint8_t>(text[k]), k > 3);
    store.put(0, record);
    store.put(1, makeRecord(0));
    store.flush();

    char buffer[400];
    std::string line = store.lineText(buffer, 0);
    EXPECT_EQ(line, "ABC XYZ" + std::string(80 - 6 - 7, ' '));
    EXPECT_EQ(store.lineNumber(0), 9);
    EXPECT_EQ(store.lineNumber(1), 0);
    EXPECT_EQ(store.firstCell(0), makeCell('>', true));
    EXPECT_EQ(store.firstCell(2), blankCell);
    // The largest index would wrap to 0 if the bounds check added one to it.
    EXPECT_EQ(store.firstCell(0xFFFFFFFFu), blankCell);
}

TEST_F(LineStoreTest, LineTextOfARecordWithoutTextCellsIsEmpty) {
    shape(6, false);
    LineStore store(1, 1);
    store.put(0, makeRecord(1));
    char buffer[8];
    // Filled first, so that an empty result proves that a terminator was written.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_STREQ(store.lineText(buffer, 0), "");
}

TEST_F(LineStoreTest, EmptyStoreAnswersTheQueriesAsBeyondTheStore) {
    LineStore store(0, 0);
    store.flush();
    EXPECT_EQ(store.firstCell(0), blankCell);
}

using LineStoreDeathTest = LineStoreTest;

TEST_F(LineStoreDeathTest, AccessOutsideAStoreInMemoryAndLineNumberBeyondItStopTheProgram) {
    // This style runs the test program anew for each death statement instead of only forking.
    // Every store is built inside its statement, so it exists only in the child process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            LineStore store(3, 3);
            store.put(3, LineRecord{});
        },
        "Assertion failed: .*BRELLIAN");
    EXPECT_DEATH(
        {
            LineStore store(3, 3);
            store.get(5);
        },
        "Assertion failed: .*BRELLIAN");
    EXPECT_DEATH(
        {
            LineStore store(3, 3);
            store.lineNumber(3);
        },
        "Assertion failed: .*BRELLIAN");
}

}  // namespace
