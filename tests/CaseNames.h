#pragma once
// Names for the cases of a parameterised suite, so that ctest lists each
// case by what it is and under the same name in every build: a text of the
// case with its letters and digits kept and every other run of characters
// made one '_'.
//
//   INSTANTIATE_TEST_SUITE_P(Table, Suite, ::testing::Values(...),
//                            caseName([](const Case& c) { return c.name; }));
//
// indexedCaseName puts the case's index in front, for suites whose texts
// may repeat or be empty. gtest refuses two cases of one name at start.

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

// Longer texts are cut: a name is read in a list, not parsed.
inline constexpr std::size_t caseNameLength = 48;

inline std::string caseNameText(std::string_view text) {
    std::string name;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
        if (name.size() == caseNameLength)
            break;
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}

template <class Text>
auto caseName(Text text) {
    return [text](const auto& info) { return caseNameText(text(info.param)); };
}

template <class Text>
auto indexedCaseName(Text text) {
    return [text](const auto& info) {
        const std::string name = caseNameText(text(info.param));
        return std::to_string(info.index) + (name.empty() ? "" : "_" + name);
    };
}
