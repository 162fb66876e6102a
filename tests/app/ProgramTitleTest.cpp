// The title line of the prompt screen fits its row and names the program.
// (The screen around it is the screen case prompt-first-screen.)

#include "app/ProgramTitle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ProgramTitle, FitsTheRowAndNamesTheProgram) {
    EXPECT_LE(std::strlen(programTitleLine()), 80u);
    EXPECT_EQ(std::string(programTitleLine()).rfind(" Marblisk", 0), 0u);
}

}  // namespace
