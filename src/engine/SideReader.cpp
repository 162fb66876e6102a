/*
 * Passes visible words from a filling thread to the taking caller through a circle of blocks. run
 * and takeFromNextBlock each keep their own index and step round in the same order, so filled_,
 * guarded by mutex_, is enough to tell whose a block is. The block marked last carries the final
 * widths and the read error, and ends both loops.
 */
#include "engine/SideReader.h"

#include "engine/WordFlags.h"

#include <system_error>

SideReader::SideReader(TextReader& reader) : reader_(reader) {
    for (Block& b : blocks_)
        b.words.reserve(blockWords);
    // Set before the thread starts, because from then on the thread uses reader_.
    reader_.sharesLineWidths = false;
    try {
        thread_ = std::thread([this] { run(); });
        threaded_ = true;
    } catch (const std::system_error&) {
        threaded_ = false;
    }
}

SideReader::~SideReader() {
    if (threaded_) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Changed under the mutex, so that run cannot test its condition, miss the notice and
            // then sleep for good.
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    reader_.sharesLineWidths = true;
}

bool SideReader::fill(Block& block) {
    block.words.clear();
    while (block.words.size() < blockWords) {
        if (reader_.nextWord() != 0) {
            // Words gathered before the end stay in this block, which may also be empty.
            block.last = true;
            block.widest = reader_.widestSeen;
            block.longest = reader_.longestSeen;
            block.readError = reader_.readError != 0;
            return false;
        }
        const WordRecord& word = reader_.words[reader_.wordCursor];
        if (word.flags & wordHidden)
            continue;
        block.words.push_back({word.syndrome, static_cast<uint8_t>(word.flags & ~wordMatched), reader_.widestSeen,
                               reader_.longestSeen});
    }
    block.last = false;
    return true;
}

void SideReader::run() {
    for (std::size_t next = 0;; next = (next + 1) % blockCount) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // A block being taken still counts as filled, so with all 16 counted the thread waits
            // rather than overwrite words in use.
            changed_.wait(lock, [this] { return stopping_ || filled_ < blockCount; });
            if (stopping_)
                return;
        }
        // The block is the reader's until it is counted as filled.
        const bool more = fill(blocks_[next]);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++filled_;
        }
        changed_.notify_all();
        if (!more)
            return;
    }
}

void SideReader::finish(const Block& block) {
    ended_ = true;
    endWidest_ = block.widest;
    endLongest_ = block.longest;
    readFailed_ = block.readError;
}

bool SideReader::takeFromNextBlock(ReadWord& word) {
    for (;;) {
        if (ended_)
            return false;
        if (!haveBlock_) {
            if (threaded_) {
                std::unique_lock<std::mutex> lock(mutex_);
                changed_.wait(lock, [this] { return filled_ > 0; });
            } else {
                // Without a thread the block is filled here on demand, and filled_ stays 0.
                fill(blocks_[taking_]);
            }
            haveBlock_ = true;
            position_ = 0;
        }
        Block& block = blocks_[taking_];
        if (position_ < block.words.size()) {
            word = block.words[position_++];
            return true;
        }
        // The last block is not handed back: run has ended, and ended_ makes later calls return
        // false instead of waiting for a block that would not come.
        if (block.last) {
            finish(block);
            return false;
        }
        // The block is used up: it goes back to the reader.
        haveBlock_ = false;
        taking_ = (taking_ + 1) % blockCount;
        if (threaded_) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                --filled_;
            }
            changed_.notify_all();
        }
    }
}
