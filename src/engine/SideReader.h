#pragma once
// One file's visible words, read and split on a thread of its own ahead of
// the comparison, and taken in file order by the comparison driver.
//
// The words come in blocks through a few buffers, so the two threads meet
// once a block. Each word carries what its reader's lines had given
// widestLine and longestLine when the word was read: the driver raises the
// shared values from the words it takes, so that at every match they are
// what a reader of its own thread would have left, never what was read ahead.
// When a thread cannot be started the words are read on the taking thread.

#include "common/Syndrome.h"
#include "engine/TextReader.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

struct ReadWord {
    Syndrome syndrome;
    uint8_t flags;        // the word's flags, without the matched bit
    int32_t widest;       // the reader's widestSeen when the word was read
    int32_t longest;      // the reader's longestSeen likewise
};

class SideReader {
public:
    // Starts reading reader's file from where the reader stands. The reader
    // belongs to this object until it is destroyed.
    explicit SideReader(TextReader& reader);
    ~SideReader();
    SideReader(const SideReader&) = delete;
    SideReader& operator=(const SideReader&) = delete;

    // The next visible word; false at the end of the file.
    bool take(ReadWord& word) {
        if (haveBlock_ && position_ < blocks_[taking_].words.size()) {
            word = blocks_[taking_].words[position_++];
            return true;
        }
        return takeFromNextBlock(word);
    }

    // After take gave false: the reader's widths over the whole file, and
    // whether reading failed.
    int32_t endWidest() const { return endWidest_; }
    int32_t endLongest() const { return endLongest_; }
    bool readFailed() const { return readFailed_; }

private:
    static constexpr std::size_t blockWords = 8192;
    static constexpr std::size_t blockCount = 16;

    struct Block {
        std::vector<ReadWord> words;
        bool last = false;  // the file ends after these words
        int32_t widest = 0, longest = 0;
        bool readError = false;
    };

    bool takeFromNextBlock(ReadWord& word);
    void run();
    // Reads the next block's words into block; false when the file ended.
    bool fill(Block& block);
    void finish(const Block& block);

    TextReader& reader_;
    std::array<Block, blockCount> blocks_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t filled_ = 0;     // blocks ready for taking
    bool stopping_ = false;      // the taker has gone
    std::thread thread_;
    bool threaded_ = false;

    // The taker's side.
    std::size_t taking_ = 0;     // index of the block being taken
    std::size_t position_ = 0;   // next word in it
    bool haveBlock_ = false;
    bool ended_ = false;
    int32_t endWidest_ = 0, endLongest_ = 0;
    bool readFailed_ = false;
};
