#pragma once
// The keyboard handler through which every modal input receives its keys.
// Attached to the frame's client window, it translates each key into a
// KeyCode and hands it to one member function of its owner object (the
// owner derives from its router). Keys without a code, key releases and the
// progress tick (character 7) stay available to the handlers behind it.

#include "console/KeyCode.h"
#include "console/TranslateKey.h"
#include "platform/core/IKeyboardEvent.h"
#include "platform/core/KeyboardHandler.h"

#include <cstdint>
#include <functional>

template <class T>
class KeyRouter : public KeyboardHandler {
public:
    // Any member taking the key code; its result is not used. An owner may
    // replace it while the router stays attached.
    using Member = std::function<void(T&, int32_t)>;

    template <class Function>
    KeyRouter(T* owner, Function member) : owner(owner), member(member) {}

    T* owner;
    Member member;

protected:
    bool virtualKey(IKeyboardEvent& event) override {
        const int32_t code = translateKey(event);
        // No code (Space among them): on to the character hook and the rest
        // of the handler list.
        if (code == 0)
            return false;
        member(*owner, code);
        return true;
    }

    bool characterKey(IKeyboardEvent& event) override {
        int32_t code = static_cast<uint8_t>(event.character());
        // Ctrl+f gives the job-finished code; Ctrl+Shift+F stays 'F'.
        if (code == 'f' && event.isCtrlDown())
            code = jobFinishedKey;
        member(*owner, code);
        return code != progressTickKey;
    }
};

// True while the event being dispatched is the character 6 that a worker job
// posts at its end (a typed Ctrl+F also reaches the owners as 6, but is not
// posted and carries Ctrl). Owners other than the job wait ignore that one.
bool isPostedJobFinished();
