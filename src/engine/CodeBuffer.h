#pragma once
// The codes of one result stream on their way to its sink, handed over a few
// thousand at a time, so that putting one code costs no more than a putc.

#include "engine/ResultSink.h"

#include <cstdint>

class CodeBuffer {
public:
    // Sends the codes to stream of sink from now on; what is held is dropped.
    void attach(ResultSink& sink, ResultStream stream) {
        sink_ = &sink;
        stream_ = stream;
        used_ = 0;
    }

    void put(char code) {
        if (used_ == capacity)
            flush();
        bytes_[used_++] = code;
    }
    // count times code.
    void put(char code, uint32_t count) {
        // Most runs are a few codes: a loop is quicker than a call.
        constexpr uint32_t shortRun = 8;
        if (count <= shortRun && count <= capacity - used_) {
            for (uint32_t k = 0; k < count; ++k)
                bytes_[used_ + k] = code;
            used_ += count;
            return;
        }
        putRun(code, count);
    }

    // Hands what is held to the sink; without a sink it is dropped.
    void flush();

    // Flushes and tells the sink that the stream is complete; false when it
    // lost bytes of it.
    bool finish();

private:
    static constexpr uint32_t capacity = 4096;

    void putRun(char code, uint32_t count);

    ResultSink* sink_ = nullptr;
    ResultStream stream_ = ResultStream::oldWords;
    uint32_t used_ = 0;
    char bytes_[capacity] = {};
};
