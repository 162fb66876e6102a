#include "platform/sdl/WindowPlacement.h"

bool WindowPlacement::shouldPlace(const IRectangle& request, const IRectangle& actual) {
    if (request.isEmpty()) return false;
    // Asked again for the rectangle the manager answered otherwise, with the
    // window still where the manager put it: the answer stands.
    if (lastRequest && *lastRequest == request && answer && *answer == actual) return false;
    lastRequest = request;
    answer.reset();
    answerReported = false;
    awaitingAnswer = request != actual;
    return awaitingAnswer;
}

bool WindowPlacement::shouldReport(const IRectangle& actual, const IRectangle& known) {
    if (actual.isEmpty()) return false;
    if (awaitingAnswer) {
        awaitingAnswer = false;
        if (lastRequest && actual != *lastRequest) answer = actual;
    }
    if (actual == known) return false;
    if (answer && actual == *answer) {
        // The program hears of the manager's answer once; asking again for
        // its own rectangle then changes nothing.
        if (answerReported) return false;
        answerReported = true;
        return true;
    }
    // A change of the user's: the program hears of it, and its request that
    // follows is placed.
    return true;
}
