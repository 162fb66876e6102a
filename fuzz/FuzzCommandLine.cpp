// The command line: the input's NUL-separated pieces are the arguments
// after the program name. Every lookup the start-up makes runs on them, and
// what it copies must be the argument (or the option's value) whole, within
// the destination and NUL-ended.

#include "FuzzCheck.h"
#include "common/SharedState.h"
#include "settings/CommandLine.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t mostArguments = 16;

// The destination has one byte more than the look-up is told of. That last byte is the sentinel:
// if it changes, the copy ran past room.
void lookUp(int32_t position, const char* name, size_t room) {
    std::vector<char> destination(room + 1, '\x7f');
    const char sentinel = destination[room];
    if (findCommandArgument(destination.data(), position, name, room) != 0) {
        // strnlen gives room when it meets no NUL, so a length below room proves there is one
        // inside.
        const size_t length = strnlen(destination.data(), room);
        fuzzCheck(length < room, "a copied value without its NUL in the destination");
        bool matched = false;
        // For an argument "a=b" both "a=b" and "b" pass, the value being what follows the first
        // equals sign. The search starts at 1 to skip the program name.
        for (int32_t i = 1; i < argumentCount && !matched; ++i) {
            const char* argument = argumentVector[i];
            const char* equals = std::strchr(argument, '=');
            matched = std::strcmp(destination.data(), argument) == 0 ||
                      (equals != nullptr && std::strcmp(destination.data(), equals + 1) == 0);
        }
        fuzzCheck(matched, "a copied value that is no argument nor an option's value");
    }
    fuzzCheck(destination[room] == sentinel, "a copy past the destination");
    // The same look-up without a destination; its result is not compared, so this call checks just
    // that it returns.
    findCommandArgument(nullptr, position, name, room);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> pieces(1, "marblisk");
    std::string piece;
    // Stops at 17 pieces, the program name and 16 arguments; the rest of the input is dropped.
    for (size_t i = 0; i < size && pieces.size() <= mostArguments; ++i) {
        if (data[i] == 0) {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += char(data[i]);
        }
    }
    // The bytes after the last NUL are an argument too, so an empty input still gives one empty
    // argument.
    if (pieces.size() <= mostArguments)
        pieces.push_back(piece);
    // Holds pointers into the strings of pieces, which must not grow or change from here on.
    std::vector<char*> vector;
    for (std::string& p : pieces)
        vector.push_back(p.data());
    // Ends the list as argv ends; argumentCount leaves it out.
    vector.push_back(nullptr);
    argumentCount = int32_t(pieces.size());
    argumentVector = vector.data();

    findOverlongArgument(argumentCount, argumentVector);
    for (int32_t i = 1; i < argumentCount; ++i)
        isCommandOption(argumentVector[i]);
    for (size_t room : {size_t(1), size_t(8), longestArgumentValue + 1}) {
        lookUp(0, "esc", room);
        lookUp(0, "prm", room);
        for (int32_t position = 0; position <= 4; ++position)
            lookUp(position, "", room);
    }
    return 0;
}
