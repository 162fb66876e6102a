#pragma once
// Where a comparison's results go: five streams of codes (see LineCode.h and
// WorkFiles.h for what each holds), each ended by codeEnd. The program's sink
// is the five work files (WorkFileSink); a MemorySink keeps the streams in
// memory, for tests and tools that only collect the results.

#include <cstddef>
#include <cstdint>

enum class ResultStream : uint8_t { oldWords, newWords, alignment, oldLines, newLines };
inline constexpr int resultStreamCount = 5;

class ResultSink {
public:
    virtual ~ResultSink() = default;

    // Readies the five streams for a comparison. False when that cannot be
    // done, with messageLine saying why: the comparison does not run.
    virtual bool open() = 0;

    // Takes the next bytes of a stream.
    virtual void write(ResultStream stream, const char* bytes, std::size_t count) = 0;

    // The stream is complete: its end code was the last byte written. False
    // when bytes written to it were lost.
    virtual bool finish(ResultStream stream) = 0;
};
