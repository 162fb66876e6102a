/*
 * Matches a whole text against a pattern of literals, '*', '?', '#' and backslash escapes, and
 * collects what the wildcards stood for. The matcher walks pattern and text together and, on a
 * mismatch, goes back only to the last '*', undoing the capture made since. Case handling is a
 * template parameter, so both variants share one algorithm. Each entry point clears the found
 * mark, runs the matcher and then closes the captured string, whether or not the match succeeded.
 */
#include "engine/Wildcard.h"

#include "common/CompareIgnoringCase.h"

// Overwritten by each call that is given no capture of its own, so its result must be used before
// the next such call.
WildcardCapture sharedCapture;

namespace {

struct ExactCase {
    static unsigned char fold(unsigned char c) { return c; }
    // Only a lower-case 'm' toggles here, so "\M" stands for a literal 'M'.
    static bool isToggle(unsigned char c) { return c == 'm'; }
};

struct IgnoreCase {
    static unsigned char fold(unsigned char c) { return static_cast<unsigned char>(foldCase(static_cast<char>(c))); }
    static bool isToggle(unsigned char c) { return c == 'm' || c == 'M'; }
};

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// One pattern character with its escape decoded.
struct PatternItem {
    unsigned char c;
    bool escaped;  // taken literally: no '*', '?' or '#' meaning
    bool toggle;   // a capture toggle came right before it
    int32_t next;  // pattern position after the item
};

// The caller ensures that at is below length. In "\m*" the result is an unescaped '*' with toggle
// set and next three further on; in "\*" it is a literal '*' two further on.
template <class Fold>
PatternItem readItem(const unsigned char* p, int32_t length, int32_t at) {
    if (p[at] != '\\')
        return {p[at], false, false, at + 1};
    // A backslash that ends the pattern matches itself.
    if (at + 1 >= length)
        return {'\\', true, false, at + 1};
    unsigned char n = p[at + 1];
    // A toggle needs an item after it to ride on; at the very end of the pattern, "\m" is a
    // literal 'm'.
    if (Fold::isToggle(n) && at + 2 < length)
        return {p[at + 2], false, true, at + 3};
    return {n, true, false, at + 2};
}

template <class Fold>
class Matcher {
public:
    // Negative lengths count as 0, and an empty pattern matches only an empty text.
    Matcher(const char* pattern, int32_t patternLength, const char* text, int32_t textLength,
            WildcardCapture& capture)
        : c_(capture), p_(reinterpret_cast<const unsigned char*>(pattern)),
          pLength_(patternLength > 0 ? patternLength : 0),
          t_(reinterpret_cast<const unsigned char*>(text)),
          tLength_(textLength > 0 ? textLength : 0) {}

    // Traced for "a*c" on "abcbc": the scan stops at the first 'c' with "b" captured, the pattern
    // ends with text left, and the restart adds that 'c' and scans on to the last one. The match
    // succeeds with "bcb" captured.
    bool run() {
        int32_t pi = 0;
        for (;;) {
            if (pi >= pLength_) {
                if (ti_ >= tLength_)
                    return true;
                if (!restart(pi))
                    return false;
                continue;
            }
            PatternItem item = readItem<Fold>(p_, pLength_, pi);
            // The toggle acts before the item itself, so a '*' right after it already skips text
            // under the new state.
            if (item.toggle)
                capture_ = !capture_;
            if (!item.escaped && item.c == '*') {
                c_.found = 1;
                // A final '*' takes whatever is left, even nothing, so no anchor is needed.
                if (item.next >= pLength_) {
                    while (ti_ < tLength_)
                        take(t_[ti_++]);
                    return true;
                }
                anchor_ = readItem<Fold>(p_, pLength_, item.next);
                haveRestart_ = true;
                skipCapture_ = capture_;
                if (!scanForAnchor())
                    return false;
                pi = anchor_.next;
                continue;
            }
            // Going back would not help: a later anchor leaves even less text for the remaining
            // items.
            if (ti_ >= tLength_)
                return false;
            unsigned char t = t_[ti_];
            bool accepted;
            if (!item.escaped && item.c == '#')
                accepted = isDigit(t) || t == '#';
            else if (!item.escaped && item.c == '?')
                accepted = true;
            else
                accepted = Fold::fold(t) == Fold::fold(item.c);
            if (!accepted) {
                if (!restart(pi))
                    return false;
                continue;
            }
            // A character unlike its item was accepted by a wildcard, so it is captured: '7' for
            // '#' is, but '#' for '#' is not. The found mark is set even while capturing is off.
            if (Fold::fold(t) != Fold::fold(item.c)) {
                take(t);
                c_.found = 1;
            }
            ++ti_;
            pi = item.next;
        }
    }

    void finish() {
        c_.portion[out_] = '\0';
        c_.length = out_;
    }

private:
    void take(unsigned char c) {
        // The last byte is kept for the NUL. Characters beyond that are dropped and matching goes
        // on.
        if (capture_ && out_ < variablePortionSize - 1)
            c_.portion[out_++] = static_cast<char>(c);
    }

    // Scans the text for the anchor of the last '*', capturing what it skips
    // with the capture state of the '*'. Remembers the occurrence for a
    // restart, then applies the anchor's toggle and takes a digit found by a
    // '#' anchor.
    bool scanForAnchor() {
        capture_ = skipCapture_;
        while (ti_ < tLength_) {
            unsigned char t = t_[ti_];
            bool found = anchor_.c == '#' ? (isDigit(t) || t == '#') : Fold::fold(t) == Fold::fold(anchor_.c);
            if (found) {
                ++ti_;
                // Saved before the toggle and the digit below take effect, so a restart undoes
                // both.
                restartText_ = ti_;
                restartOut_ = out_;
                foundChar_ = t;
                if (anchor_.toggle)
                    capture_ = !capture_;
                if (anchor_.c == '#' && isDigit(t))
                    take(t);
                return true;
            }
            take(t);
            ++ti_;
        }
        return false;
    }

    // Goes back to the last '*' and looks for the next occurrence of its
    // anchor: the occurrence found last counts as skipped text. Sets the
    // pattern position to after the anchor.
    bool restart(int32_t& pi) {
        if (!haveRestart_)
            return false;
        ti_ = restartText_;
        out_ = restartOut_;
        capture_ = skipCapture_;
        // The anchor found last now belongs to the text under '*', so it is captured with that
        // state.
        take(foundChar_);
        if (!scanForAnchor())
            return false;
        pi = anchor_.next;
        return true;
    }

    WildcardCapture& c_;
    const unsigned char* p_;
    int32_t pLength_;
    const unsigned char* t_;
    int32_t tLength_;
    int32_t ti_ = 0;
    int32_t out_ = 0;
    bool capture_ = true;

    // The fields below mean something only once this is true, that is, after a '*' with an item
    // behind it.
    bool haveRestart_ = false;
    PatternItem anchor_{};
    bool skipCapture_ = true;
    int32_t restartText_ = 0;
    int32_t restartOut_ = 0;
    unsigned char foundChar_ = 0;
};

template <class Fold>
int32_t match(const char* pattern, int32_t patternLength, const char* text, int32_t textLength,
              WildcardCapture& capture) {
    capture.found = 0;
    Matcher<Fold> m(pattern, patternLength, text, textLength, capture);
    bool ok = m.run();
    m.finish();
    return ok ? 1 : 0;
}

}  // namespace

int32_t matchWildcard(const char* pattern, int32_t patternLength, const char* text, int32_t textLength) {
    return match<ExactCase>(pattern, patternLength, text, textLength, sharedCapture);
}

int32_t matchWildcardNoCase(const char* pattern, int32_t patternLength, const char* text,
                            int32_t textLength) {
    return match<IgnoreCase>(pattern, patternLength, text, textLength, sharedCapture);
}

int32_t matchWildcard(const char* pattern, int32_t patternLength, const char* text, int32_t textLength,
                      WildcardCapture& capture) {
    return match<ExactCase>(pattern, patternLength, text, textLength, capture);
}
