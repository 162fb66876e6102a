#pragma once
// The block-mode walk of the results display's cursor: a cursor move in
// block mode remembers its target as a count of rows still to go, and a
// 50 ms timer replays the key that started it one row per tick, with that
// key's Shift state, until the count is used up. While a walk runs, the
// dispatcher asks admit about every key first: another key (other than the
// sideways moves) ends the walk and is dropped, the same key pressed again
// is ignored, and a timer step goes on with the walk's Shift state.

#include "platform/core/ITimer.h"

#include <cstdint>
#include <memory>

class BlockStepper {
public:
    // The interval of the walk's timer.
    static constexpr int64_t stepInterval = 50;

    // What the dispatcher does with a key while a walk may run.
    enum class Admission {
        handle, // no walk, or a key the walk lets through: handle it as given
        drop,   // the key ends the walk or repeats its key: nothing more
        step,   // a timer step of the walk: handle it with the walk's Shift
    };

    // The verdict on key; on step, shift becomes the walk's Shift state.
    Admission admit(int32_t key, bool& shift);

    bool walking() const { return stepsLeft_ != 0; }
    // Signed rows still to go; 0 when idle.
    int32_t stepsLeft() const { return stepsLeft_; }
    int32_t key() const { return key_; }
    bool shift() const { return shift_ != 0; }

    // A fresh walk of steps rows (signed) for key with its Shift state.
    void begin(int32_t steps, int32_t key, bool shift);
    // One row of the walk done; the walk ends when none is left.
    void advance();
    // Ends the walk and stops the timer.
    void stop();
    // Marks the next key as the timer's step (the timer callback).
    void markTimerStep() { fromTimer_ = 1; }
    // True when a walk runs and its timer does not yet.
    bool needsTimer() const { return stepsLeft_ != 0 && !timer_.isStarted(); }
    // Starts the timer: callback every stepInterval.
    void startTimer(std::shared_ptr<ITimerFn> callback);

    const ITimer& timer() const { return timer_; }

private:
    ITimer timer_;
    int32_t stepsLeft_ = 0;
    int32_t key_ = 0;
    int32_t shift_ = 0;
    int32_t fromTimer_ = 0;
};
