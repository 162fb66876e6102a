/*
 * Replays one cursor key over a signed count of rows: begin sets the count, markTimerStep lets one
 * key through admit, and advance counts down, stopping the timer at zero.
 */
#include "results/BlockStepper.h"

#include "console/KeyCode.h"

BlockStepper::Admission BlockStepper::admit(int32_t key, bool& shift) {
    if (stepsLeft_ == 0 || key == KeyCode::LEFT || key == KeyCode::RIGHT)
        return Admission::handle;
    if (key != key_) {
        stop();
        return Admission::drop;
    }
    if (fromTimer_ == 0)
        return Admission::drop;
    // Used up here, so one timer mark admits one step.
    fromTimer_ = 0;
    shift = shift_ != 0;
    return Admission::step;
}

void BlockStepper::begin(int32_t steps, int32_t key, bool shift) {
    stepsLeft_ = steps;
    key_ = key;
    shift_ = shift ? 1 : 0;
}

void BlockStepper::advance() {
    if (stepsLeft_ == 0)
        return;
    // Moves toward zero from either side: 3 becomes 2, -3 becomes -2.
    stepsLeft_ += stepsLeft_ > 0 ? -1 : 1;
    if (stepsLeft_ == 0) {
        if (timer_.isStarted())
            timer_.stop();
        key_ = 0;
        shift_ = 0;
    }
}

void BlockStepper::stop() {
    stepsLeft_ = 0;
    key_ = 0;
    shift_ = 0;
    if (timer_.isStarted())
        timer_.stop();
}

void BlockStepper::startTimer(std::shared_ptr<ITimerFn> callback) {
    startTimerEvery(timer_, std::move(callback), stepInterval);
}
