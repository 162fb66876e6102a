/*
 * Collects result bytes in one string per stream, indexed by the ResultStream value; without a new
 * open, further bytes join the old ones.
 */
#include "engine/MemorySink.h"

bool MemorySink::open() {
    for (std::string& s : streams_)
        s.clear();
    return true;
}

void MemorySink::write(ResultStream stream, const char* bytes, std::size_t count) {
    streams_[static_cast<int>(stream)].append(bytes, count);
}

bool MemorySink::finish(ResultStream) {
    return true;
}

const std::string& MemorySink::text(ResultStream stream) const {
    return streams_[static_cast<int>(stream)];
}
