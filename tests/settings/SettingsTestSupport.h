/*
 * Ties two test resources to the lifetime of objects: a directory that goes away with its
 * contents, and a command line installed in the global argumentCount and argumentVector. Neither
 * class can be copied, since the copy's destructor would release the same thing again. The globals
 * are cleared, not restored, when a CommandLineFixture ends, so two of them must not overlap.
 */
#pragma once
// Helpers for the settings tests: a fresh temporary directory, whole-file
// reads and writes, and a command line to hand to the code.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/SharedState.h"

class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "marblisk-settings-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, so pattern holds the real name
        // afterwards.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~TempDirectory() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    std::string path(const std::string& name = "") const { return name.empty() ? path_ : path_ + "/" + name; }

private:
    std::string path_;
};

inline std::vector<char> readBytes(const std::string& path) {
    // A file that cannot be opened reads as empty; exists() tells the two apart.
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline bool exists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

// Holds a command line and points argumentCount / argumentVector at it.
class CommandLineFixture {
public:
    explicit CommandLineFixture(std::vector<std::string> arguments) : storage_(std::move(arguments)) {
        storage_.insert(storage_.begin(), "marblisk");
        // Pointers are taken only after the insert, which moves the strings.
        for (std::string& argument : storage_) pointers_.push_back(argument.data());
        // Null ends the list as in argv, uncounted: one argument gives a count of 2 and three
        // pointers.
        pointers_.push_back(nullptr);
        argumentCount = static_cast<int32_t>(storage_.size());
        argumentVector = pointers_.data();
    }
    ~CommandLineFixture() {
        argumentCount = 0;
        argumentVector = nullptr;
    }
    CommandLineFixture(const CommandLineFixture&) = delete;
    CommandLineFixture& operator=(const CommandLineFixture&) = delete;

    int32_t count() const { return static_cast<int32_t>(storage_.size()); }
    char* const* vector() const { return pointers_.data(); }

private:
    std::vector<std::string> storage_;
    std::vector<char*> pointers_;
};
