#pragma once
// The line store holds the LineRecords of one results display, addressed by
// record index. When they fit into the memory budget every record is held in
// one buffer. Otherwise the store is paged: only a window of records is in
// memory and the whole set lives in a spill file (a temporary file, removed
// when it is closed), from which the window is reloaded around the record
// asked for.
//
// The store is filled with put in index order, ended with flush, and read
// with get from then on. Its shape follows the globals of DisplayState.h at
// construction: rowCells and recordSize, storePaged and spillFileUsed.
//
// One thread at a time uses a store; get copies a record into the store's
// own fetched record, so a caller uses a record before it asks for the
// next.

#include "results/LineRecord.h"

#include <cstdint>
#include <cstdio>

struct RowBuffer;
struct RowDescriptor;

// One block move between a store's buffer and its spill file.
struct TransferRequest {
    int32_t direction = 0;     // transferWrite or transferRead
    int32_t byteCount = 0;     // a whole number of records
    int64_t fileOffset = 0;    // where a read starts, from the start of the file
    uint8_t* buffer = nullptr; // the records in memory
};
inline constexpr int32_t transferWrite = 0;
inline constexpr int32_t transferRead = 1;

class LineStore {
public:
    // A store for total records; window is the number held in memory when
    // the store is paged. Stops the program when the buffer or the spill
    // file cannot be had.
    LineStore(uint32_t total, uint32_t window);
    virtual ~LineStore();
    LineStore(const LineStore&) = delete;
    LineStore& operator=(const LineStore&) = delete;

    // Stores a copy of record as record i; i = 0, 1, 2, ... in order. Only
    // the first recordSize bytes are kept.
    void put(uint32_t i, const LineRecord& record);
    // A copy of record i, valid until the next get of this store.
    const LineRecord& get(uint32_t i);
    // Ends the filling: a paged store writes its last block.
    void flush();
    // Moves the records of a request between memory and the spill file.
    void transferBlock(const TransferRequest& request);

    // The text cells of record i as an upper-case string in destination,
    // which holds at least rowCells - 5 bytes; returns destination.
    char* lineText(char* destination, uint32_t i);
    // The record's line number; 0 for separator and message records.
    int32_t lineNumber(uint32_t i);
    // Cell 0 of record i, or blankCell when i is beyond the store.
    uint16_t firstCell(uint32_t i);

    // Row rendering (defined with the renderers): what a pane row of the
    // given width shows of record index, and that row drawn into a buffer.
    RowDescriptor describeRow(uint32_t index, int32_t width);
    void renderRow(const RowDescriptor& descriptor, int32_t width, RowBuffer& into);

    uint32_t totalRecords = 0;  // records in the store
    uint32_t windowSize = 0;    // records in memory: the window when paged, else totalRecords
    uint32_t first = 0;         // index of the first record in memory
    uint32_t last = 0;          // index of the last record in memory
    uint8_t* scrn = nullptr;    // the record buffer; slot k holds record first + k
    FILE* spill = nullptr;      // the spill file, when the store was built with spillFileUsed

private:
    // Writes the records first .. last to the spill file at its position.
    void writeWindow();
    // Reads the records first .. last from the spill file.
    void readWindow();
    uint8_t* slot(uint32_t i) const;

    // The shape the store was built with.
    bool paged_ = false;
    bool spilled_ = false;
    int32_t recordBytes_ = 0;
    // What get copied out last; beyond recordSize bytes it keeps what it
    // had.
    LineRecord fetched_;
};
