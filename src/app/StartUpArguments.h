#pragma once
// The command line as the run reads it. A shell completes the names typed on
// a command line from the working directory, so each relative file name is
// made absolute from it here, before the prompts complete a relative New
// File or Print To name from the old file's directory.

#include <cstdint>
#include <string>
#include <vector>

class StartUpArguments {
public:
    // Takes the program's arguments. Options, device names, "$SETUP",
    // names marked "*:" (used as typed) and empty names are kept as they
    // are. A name that typed text would change (it holds quotes,
    // backslashes or blanks the shell left in it) is made absolute and
    // stored in the literal form the prompts take as it stands; other
    // relative names are made absolute. A name too long once made absolute
    // is refused with a line on standard error naming it, and false is
    // returned.
    bool take(int32_t count, char* const* vector);

    int32_t count() const { return static_cast<int32_t>(storage_.size()); }
    // The arguments, null-terminated; valid while this object lives.
    char** vector() { return pointers_.data(); }

private:
    std::vector<std::string> storage_;
    std::vector<char*> pointers_;
};
