/*
 * Sorts arguments into options and positional names. The lookups, the count and the length check
 * all go through classify, so they agree on which arguments have a number. acceptCommandLine works
 * on the vector it is given, while findCommandArgument reads the shared argumentCount and
 * argumentVector. An ArgumentKind only points into the argument, which must therefore outlive it.
 */
#include "settings/CommandLine.h"

#include <cstring>
#include <strings.h>

#include "common/RunStatus.h"
#include "common/SharedState.h"

namespace {

// What an argument is: an option (named "esc" or "prm", with a value when
// its '=' is there) or positional.
struct ArgumentKind {
    bool isOption = false;
    const char* name = nullptr;   // "esc" or "prm" as written, 3 characters
    const char* value = nullptr;  // behind the '=', null when there is none
};

ArgumentKind classify(const char* argument) {
    ArgumentKind kind;
    if (argument[0] != '/') return kind;
    // Only the first '=' splits the argument: "/prm=a=b" has the value "a=b".
    const char* equals = std::strchr(argument, '=');
    const std::size_t length = equals ? static_cast<std::size_t>(equals - argument)
                                      : std::strlen(argument);
    // The length test is needed because the comparisons stop after four characters: "/prmx=y" has
    // 5 before its '=' and stays positional.
    if (length != 4 ||
        (strncasecmp(argument, "/esc", 4) != 0 && strncasecmp(argument, "/prm", 4) != 0))
        return kind;
    kind.isOption = true;
    // No NUL follows the three letters, so comparisons with name must be limited to 3 characters.
    kind.name = argument + 1;
    kind.value = equals ? equals + 1 : nullptr;
    return kind;
}

int32_t copyValue(char* destination, std::size_t destinationSize, const char* value) {
    // Comes before the length test, so asking for presence succeeds for a value of any length.
    if (destination == nullptr) return 1;
    const std::size_t length = std::strlen(value);
    // The NUL counts too: 260 bytes hold at most 259 characters. Testing before the copy leaves
    // the destination unchanged on refusal.
    if (length + 1 > destinationSize) return 0;
    std::memcpy(destination, value, length + 1);
    return 1;
}

}  // namespace

bool isCommandOption(const char* argument) { return classify(argument).isOption; }

int32_t findCommandArgument(char* destination, int32_t position, const char* name,
                            std::size_t destinationSize) {
    const bool optionLookup = name != nullptr && name[0] != '\0';
    int32_t positional = 0;
    for (int32_t i = 1; i < argumentCount && argumentVector[i] != nullptr; ++i) {
        const char* argument = argumentVector[i];
        const ArgumentKind kind = classify(argument);
        if (!kind.isOption) {
            ++positional;
            if (!optionLookup && position != 0 && positional == position)
                return copyValue(destination, destinationSize, argument);
        } else if (optionLookup && kind.value != nullptr && std::strlen(name) == 3 &&
                   strncasecmp(kind.name, name, 3) == 0) {
            // The first option with a value decides, even when it does not fit; "/esc" without '='
            // is passed by and a later "/esc=" can still match.
            return copyValue(destination, destinationSize, kind.value);
        }
    }
    return 0;
}

const char* findOverlongArgument(int32_t count, char* const* vector) {
    for (int32_t i = 1; i < count && vector[i] != nullptr; ++i) {
        const ArgumentKind kind = classify(vector[i]);
        const char* value = vector[i];
        if (kind.isOption) {
            if (kind.value == nullptr || strncasecmp(kind.name, "prm", 3) != 0) continue;
            value = kind.value;
        }
        // For "/prm=" only the value is measured, but the whole argument is returned for the
        // message.
        if (std::strlen(value) > longestArgumentValue) return vector[i];
    }
    return nullptr;
}

int32_t countPositionalArguments(int32_t count, char* const* vector) {
    int32_t positional = 0;
    for (int32_t i = 1; i < count && vector[i] != nullptr; ++i)
        if (!classify(vector[i]).isOption) ++positional;
    return positional;
}

bool acceptCommandLine(int32_t count, char* const* vector) {
    // The count is tested first, so a command line with both troubles gets one message.
    if (countPositionalArguments(count, vector) > mostPositionalArguments) {
        sayTrouble("more than three file names; quote a wild card ('*.c') so the program sees it");
        return false;
    }
    if (const char* argument = findOverlongArgument(count, vector)) {
        sayTrouble("argument longer than %zu characters: %s", longestArgumentValue, argument);
        return false;
    }
    return true;
}
