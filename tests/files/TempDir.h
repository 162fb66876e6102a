#pragma once
// A fresh temporary directory for one test, removed with everything in it
// when the test ends. Its path is canonical, so it compares equal to what
// the working directory reports once the test changes into it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = (base != nullptr && base[0] != '\0') ? base : "/tmp";
        pattern += "/marblisk-files-test-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path_ = std::filesystem::canonical(pattern).string();
        savedCwd_ = std::filesystem::current_path().string();
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::current_path(savedCwd_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    void makeDir(const std::string& relative) const { std::filesystem::create_directories(*this / relative); }
    void makeFile(const std::string& relative, const std::string& text = "x\n") const {
        std::ofstream(*this / relative, std::ios::binary) << text;
    }

private:
    std::string path_;
    std::string savedCwd_;
};
