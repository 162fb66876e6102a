#pragma once
// Thread bodies and timer callbacks bound to a member function of an object:
// when the thread runs the body, or the timer fires, the member is called on
// the target. The thread and timer classes hold them by shared reference.

#include "platform/IThread.h"
#include "platform/ITimer.h"

#include <cstdint>
#include <memory>

template <class T>
class ThreadMemberCall : public IThreadFn {
public:
    using Member = void (T::*)();
    ThreadMemberCall(T& target, Member member) : target_(target), member_(member) {}
    void run() override { (target_.*member_)(); }

private:
    T& target_;
    Member member_;
};

template <class T>
class TimerMemberCall : public ITimerFn {
public:
    using Member = void (T::*)();
    TimerMemberCall(T& target, Member member) : target_(target), member_(member) {}
    void timerExpired(uint64_t) override { (target_.*member_)(); }

private:
    T& target_;
    Member member_;
};

template <class T>
std::shared_ptr<TimerMemberCall<T>> timerMemberCall(T& target, void (T::*member)()) {
    return std::make_shared<TimerMemberCall<T>>(target, member);
}
