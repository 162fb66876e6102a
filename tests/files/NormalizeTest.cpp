#include "files/FileSpec.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct NormalizeCase {
    const char* typed;
    const char* cleaned;
};

class NormalizeTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeTest, CleansTheTypedText) {
    FileSpec spec;
    std::strcpy(spec.spec, GetParam().typed);
    spec.normalize();
    EXPECT_STREQ(spec.spec, GetParam().cleaned) << "typed: [" << GetParam().typed << "]";
    EXPECT_EQ(spec.tooLong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeTest,
    ::testing::Values(
        // Blanks around a quoted name and every quote go; inner blanks stay.
        NormalizeCase{"   '/My Dir/A.TXT'  ", "/My Dir/A.TXT"},
        NormalizeCase{"\"/a b\"/\"c d\"", "/a b/c d"},
        NormalizeCase{"it's", "its"},
        NormalizeCase{"   ", ""},
        NormalizeCase{"", ""},
        // Either separator is accepted.
        NormalizeCase{"\\src\\sub\\a.c", "/src/sub/a.c"},
        // ".." resolved by the text, left to right, never above the root.
        NormalizeCase{"/A/B/../C.TXT", "/A/C.TXT"},
        NormalizeCase{"/../B", "/B"},
        NormalizeCase{"A/../B", "B"},
        NormalizeCase{"/A/B/../../F", "/F"},
        NormalizeCase{"A/B/../../F", "F"},
        NormalizeCase{"/A/B/../../../../F", "/F"},
        // Leading ".." of a relative name stay for the completion.
        NormalizeCase{"../B.C", "../B.C"},
        NormalizeCase{"A/../../B", "../B"},
        NormalizeCase{"../../x", "../../x"},
        // "." components go; a leading dot of a name is part of the name.
        NormalizeCase{"/A/./B", "/A/B"},
        NormalizeCase{"./A", "A"},
        NormalizeCase{"/A/.B", "/A/.B"},
        NormalizeCase{".profile", ".profile"},
        NormalizeCase{"...", "..."},
        NormalizeCase{"/a/..b/c..", "/a/..b/c.."},
        // A text that names a directory becomes the pattern of its files.
        NormalizeCase{"/SRC/*.*", "/SRC/*"},
        NormalizeCase{"/SRC/", "/SRC/*"},
        NormalizeCase{"/A/..", "/*"},
        NormalizeCase{"/A/.", "/A/*"},
        NormalizeCase{".", "*"},
        NormalizeCase{"..", "../*"},
        NormalizeCase{"/", "/*"},
        NormalizeCase{"*.*", "*.*"},
        NormalizeCase{"/a/*.*/b", "/a/*.*/b"},
        // Doubled separators collapse, also at the start (no network names).
        NormalizeCase{"//A//\\B", "/A/B"},
        NormalizeCase{"\\\\SERVER\\SHARE\\F", "/SERVER/SHARE/F"},
        NormalizeCase{"C:\\A\\.\\B", "C:/A/B"},
        // "*:" is no component.
        NormalizeCase{"*:sub/../A.C", "*:A.C"},
        NormalizeCase{"*:../A.C", "*:../A.C"},
        // Names are data: no home or variable expansion.
        NormalizeCase{"~/a.c", "~/a.c"},
        NormalizeCase{"$HOME/a.c", "$HOME/a.c"}),
    indexedCaseName([](const NormalizeCase& c) { return c.typed; }));

TEST(NormalizeLimits, ResultLongerThanTheFieldIsMarkedAndLeavesSpecAlone) {
    FileSpec spec;
    std::string typed(specSize - 2, 'a');
    typed += '/';  // 259 characters; the cleaned text gets a '*' more
    std::strcpy(spec.spec, typed.c_str());
    spec.normalize();
    EXPECT_EQ(spec.tooLong, 1);
    EXPECT_EQ(std::string(spec.spec), typed);
}

}  // namespace
