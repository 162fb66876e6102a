/*
 * Long runs are cut into pieces that fit the space left, with a flush whenever the buffer is full.
 */
#include "engine/CodeBuffer.h"

#include <algorithm>
#include <cstring>

void CodeBuffer::putRun(char code, uint32_t count) {
    while (count > 0) {
        if (used_ == capacity)
            flush();
        const uint32_t n = std::min(count, capacity - used_);
        std::memset(bytes_ + used_, code, n);
        used_ += n;
        count -= n;
    }
}

void CodeBuffer::flush() {
    if (used_ > 0 && sink_ != nullptr)
        sink_->write(stream_, bytes_, used_);
    // Reset even without a sink, or putRun would loop forever on a full buffer.
    used_ = 0;
}

bool CodeBuffer::finish() {
    flush();
    return sink_ == nullptr || sink_->finish(stream_);
}
