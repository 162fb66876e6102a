/*
 * Keeps the records in one buffer and, when paged, treats it as a window that moves over the
 * record indexes. put moves on by whole blocks, writing the finished one first; get places the
 * window around an index it misses and reloads it from the spill file. Both use the same buffer,
 * so flush must follow the last put, or the last block would be missing from the file when get
 * reloads.
 */
#include "results/LineStore.h"

#include "common/InternalCheck.h"
#include "engine/WorkFiles.h"
#include "results/DisplayState.h"
#include "results/LineStoreSpillFile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// The staging buffer of a transfer holds one record of the largest size and
// a little spare.
constexpr std::size_t stagingSize = 652;
static_assert(stagingSize >= sizeof(LineRecord));

}  // namespace

// The paging flags and the record size are copied from the globals, so a later change of those
// leaves this store's layout alone.
LineStore::LineStore(uint32_t total, uint32_t window)
    : totalRecords(total), paged_(storePaged != 0), spilled_(spillFileUsed != 0), recordBytes_(recordSize) {
    MARBLISK_CHECK(recordBytes_ > 0 && static_cast<std::size_t>(recordBytes_) <= sizeof(LineRecord),
                   "recordSize le sizeof(LineRecord)", 15203);
    // A paged window needs at least one record, or no index would fit.
    windowSize = paged_ ? std::max<uint32_t>(window, 1) : total;
    // One slot at least, so that an empty store still owns a buffer.
    std::size_t slots = std::max<uint32_t>(windowSize, 1);
    scrn = static_cast<uint8_t*>(std::malloc(slots * static_cast<std::size_t>(recordBytes_)));
    MARBLISK_CHECK(scrn != nullptr, "scrn ne NULL", 15211);
    first = 0;
    // Both ends are inclusive: a window of 100 over 250 records starts as 0 to 99, over 40 records
    // as 0 to 39.
    last = totalRecords == 0 ? 0 : std::min(windowSize - 1, totalRecords - 1);
    if (spilled_) {
        spill = openSpillFile();
        MARBLISK_CHECK(spill != nullptr, "spill ne NULL", 15219);
        bufferStream(spill);
    }
}

LineStore::~LineStore() {
    std::free(scrn);
    if (spill != nullptr)
        std::fclose(spill);
}

uint8_t* LineStore::slot(uint32_t i) const {
    return scrn + static_cast<std::size_t>(i - first) * static_cast<std::size_t>(recordBytes_);
}

void LineStore::put(uint32_t i, const LineRecord& record) {
    if (i < first || i > last) {
        MARBLISK_CHECK(paged_, "put within the window", 15240);
        // writeWindow takes its range from first and last, so it has to run before they move.
        if (spilled_)
            writeWindow();
        // Blocks start at multiples of windowSize: with 100 of 250 records, record 200 gives the
        // block 200 to 249.
        first = windowSize * (i / windowSize);
        last = std::min(first + windowSize - 1, totalRecords == 0 ? 0 : totalRecords - 1);
    }
    std::memcpy(slot(i), &record, static_cast<std::size_t>(recordBytes_));
}

void LineStore::flush() {
    if (!spilled_)
        return;
    writeWindow();
    std::fflush(spill);
    std::rewind(spill);
}

const LineRecord& LineStore::get(uint32_t i) {
    if (i < first || i > last) {
        MARBLISK_CHECK(paged_, "get within the window", 15262);
        uint32_t half = windowSize / 2;
        // Half the window lies before the record asked for, which serves scrolling both ways: with
        // 100 of 250 records, record 120 gives 70 to 169 and record 240 gives 190 to 249.
        first = i < half ? 0 : i - half;
        last = std::min(first + windowSize - 1, totalRecords == 0 ? 0 : totalRecords - 1);
        if (spilled_)
            readWindow();
    }
    std::memcpy(&fetched_, slot(i), static_cast<std::size_t>(recordBytes_));
    return fetched_;
}

void LineStore::writeWindow() {
    if (last < first)
        return;
    TransferRequest request;
    request.direction = transferWrite;
    request.byteCount = static_cast<int32_t>((last - first + 1) * static_cast<uint32_t>(recordBytes_));
    request.fileOffset = static_cast<int64_t>(first) * recordBytes_;
    request.buffer = scrn;
    transferBlock(request);
}

void LineStore::readWindow() {
    if (last < first)
        return;
    TransferRequest request;
    request.direction = transferRead;
    request.byteCount = static_cast<int32_t>((last - first + 1) * static_cast<uint32_t>(recordBytes_));
    request.fileOffset = static_cast<int64_t>(first) * recordBytes_;
    request.buffer = scrn;
    transferBlock(request);
}

void LineStore::transferBlock(const TransferRequest& request) {
    if (spill == nullptr)
        return;
    uint8_t staging[stagingSize];
    std::size_t bytes = static_cast<std::size_t>(recordBytes_);
    uint8_t* buffer = request.buffer;
    // A write ignores fileOffset and goes on at the file's current position, so blocks land at
    // their offsets only because put fills the store in index order.
    if (request.direction == transferWrite) {
        for (int32_t left = request.byteCount; left > 0; left -= recordBytes_) {
            std::memcpy(staging, buffer, bytes);
            std::fwrite(staging, 1, bytes, spill);
            buffer += bytes;
        }
        return;
    }
    fseeko(spill, static_cast<off_t>(request.fileOffset), SEEK_SET);
    for (int32_t left = request.byteCount; left > 0; left -= recordBytes_) {
        // A short read leaves what the staging buffer held; the free-space
        // test before the store was built guards against a full drive.
        std::fread(staging, 1, bytes, spill);
        std::memcpy(buffer, staging, bytes);
        buffer += bytes;
    }
}

char* LineStore::lineText(char* destination, uint32_t i) {
    const LineRecord& record = get(i);
    // A record of 648 bytes gives 318 cells, so 312 characters and the closing null are written.
    int32_t cells = (recordBytes_ - recordHeaderSize) / 2;
    int32_t n = 0;
    for (int32_t k = firstTextCell; k < cells; ++k)
        destination[n++] = static_cast<char>(std::toupper(cellCharacter(record.cells[k])));
    destination[n] = '\0';
    return destination;
}

int32_t LineStore::lineNumber(uint32_t i) {
    MARBLISK_CHECK(i < totalRecords, "i lt totalRecords", 15330);
    return get(i).lineNumber;
}

uint16_t LineStore::firstCell(uint32_t i) {
    // An index beyond the store gets a blank here, where lineNumber makes it a failed check.
    if (i >= totalRecords)
        return blankCell;
    return get(i).cells[0];
}
