#pragma once
// A result sink that keeps the five streams in memory.

#include "engine/ResultSink.h"

#include <string>

class MemorySink final : public ResultSink {
public:
    // Empties the streams.
    bool open() override;
    void write(ResultStream stream, const char* bytes, std::size_t count) override;
    bool finish(ResultStream stream) override;

    // What a stream holds, its end code included once it is complete.
    const std::string& text(ResultStream stream) const;

private:
    std::string streams_[resultStreamCount];
};
