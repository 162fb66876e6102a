#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "common/PathSize.h"
#include "common/RunStatus.h"
#include "settings/CommandLine.h"
#include "settings/SettingsTestSupport.h"

namespace {

struct LookupCase {
    std::vector<std::string> arguments;
    int32_t position;
    const char* name;
    int32_t found;
    const char* value;  // expected destination; "untouched" when not found
};

class CommandLineLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(CommandLineLookup, FindsTheArgument) {
    const LookupCase& c = GetParam();
    CommandLineFixture line(c.arguments);
    char destination[specSize] = "untouched";
    EXPECT_EQ(c.found, findCommandArgument(destination, c.position, c.name));
    EXPECT_STREQ(c.value, destination);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineLookup,
    ::testing::Values(
        // Options by name, case ignored; the value is everything behind '='.
        LookupCase{{"/ESC="}, 0, "esc", 1, ""},
        LookupCase{{"/esc=anything"}, 0, "esc", 1, "anything"},
        LookupCase{{"/Prm=p.prm"}, 0, "prm", 1, "p.prm"},
        LookupCase{{"/prm=a=b"}, 0, "prm", 1, "a=b"},
        LookupCase{{"/prm=first", "/prm=second"}, 0, "prm", 1, "first"},
        // Without '=' an option is ignored: not found, and not positional.
        LookupCase{{"/esc"}, 0, "esc", 0, "untouched"},
        LookupCase{{"/esc", "a.txt"}, 1, "", 1, "a.txt"},
        LookupCase{{"/PRM", "a.txt"}, 1, "", 1, "a.txt"},
        // Options do not count among the positionals.
        LookupCase{{"a.txt", "/prm=p.prm", "b.txt"}, 1, "", 1, "a.txt"},
        LookupCase{{"a.txt", "/prm=p.prm", "b.txt"}, 2, "", 1, "b.txt"},
        LookupCase{{"a.txt", "/prm=p.prm", "b.txt"}, 3, "", 0, "untouched"},
        LookupCase{{"old", "new", "out"}, 3, "", 1, "out"},
        // Any other argument that begins with '/' is a path.
        LookupCase{{"/tmp/old.txt", "/escape"}, 1, "", 1, "/tmp/old.txt"},
        LookupCase{{"/tmp/old.txt", "/escape"}, 2, "", 1, "/escape"},
        LookupCase{{"/prmx=1"}, 0, "prm", 0, "untouched"},
        LookupCase{{"/prmx=1"}, 1, "", 1, "/prmx=1"},
        LookupCase{{"/prm=p"}, 1, "", 0, "untouched"},
        // A positional does not answer an option lookup, nor position 0.
        LookupCase{{"esc=1"}, 0, "esc", 0, "untouched"},
        LookupCase{{"a.txt"}, 0, "", 0, "untouched"},
        LookupCase{{}, 1, "", 0, "untouched"}),
    indexedCaseName([](const LookupCase& c) {
        std::string text = c.name[0] != '\0' ? c.name : "at " + std::to_string(c.position);
        for (const std::string& argument : c.arguments)
            text += " " + argument;
        return text;
    }));

TEST(CommandLine, SearchStopsAtArgumentCount) {
    CommandLineFixture line({"a.txt", "b.txt"});
    argumentCount = 1;  // the names have been used
    char destination[specSize] = "untouched";
    EXPECT_EQ(0, findCommandArgument(destination, 1, ""));
    EXPECT_STREQ("untouched", destination);
}

TEST(CommandLine, ValueWiderThanTheDestinationIsNotCopied) {
    CommandLineFixture line({"abcdef", "/esc=" + std::string(1000, 'x')});
    char small[6] = "keep";
    EXPECT_EQ(0, findCommandArgument(small, 1, "", sizeof small));
    EXPECT_STREQ("keep", small);
    EXPECT_EQ(1, findCommandArgument(nullptr, 0, "esc"));  // only asks whether it is there
}

struct OverlongCase {
    std::vector<std::string> arguments;
    int refused;  // index into arguments of the refused one, -1 for none
};

class CommandLineOverlong : public ::testing::TestWithParam<OverlongCase> {};

TEST_P(CommandLineOverlong, RefusesOnlyValuesTooLongToHold) {
    const OverlongCase& c = GetParam();
    CommandLineFixture line(c.arguments);
    const char* refused = findOverlongArgument(line.count(), line.vector());
    if (c.refused < 0)
        EXPECT_EQ(nullptr, refused);
    else
        EXPECT_EQ(line.vector()[c.refused + 1], refused);
}

const std::string name259(259, 'n');
const std::string name260(260, 'n');

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineOverlong,
    ::testing::Values(OverlongCase{{name259, "/prm=" + name259}, -1},
                      OverlongCase{{"a", name260}, 1},
                      OverlongCase{{"/prm=" + name260}, 0},
                      OverlongCase{{"/PRM=" + name260, name260}, 0},
                      OverlongCase{{"/esc=" + name260 + name260}, -1},
                      OverlongCase{{"/prm" + name260}, 0},  // not the option: a long path
                      OverlongCase{{"a", "b", "c", "d", name260}, 4}),
    indexedCaseName([](const OverlongCase& c) {
        // Each argument with its long run of 'n' written as its length.
        std::string text;
        for (const std::string& argument : c.arguments) {
            const std::size_t run = argument.find(name259);
            text += " " + (run == std::string::npos
                               ? argument
                               : argument.substr(0, run) + std::to_string(argument.size() - run));
        }
        return text;
    }));

// What the main routine refuses before anything is opened: too many names,
// or a value too long to hold; the refusal names the argument and makes the
// run end with status 2.
TEST(CommandLine, RefusedCommandLinesSayWhyAndTroubleTheRun) {
    const std::string tooMany = "more than three file names; quote a wild card ('*.c') so the program sees it";
    struct Case {
        std::vector<std::string> arguments;
        std::string said;  // empty when the command line is accepted
    } cases[] = {
        {{"a.txt", name260}, "argument longer than 259 characters: " + name260},
        {{"a", "b", "c", "d"}, tooMany},
        {{"a", "b", "c", "d", name260}, tooMany},
        {{"/esc=", "a", "/esc", "b", "/prm", "c", "/prm=p"}, ""},
        {{"a.txt", "/esc=" + name260}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.size());
        resetRunStatus();
        CommandLineFixture line(c.arguments);
        ::testing::internal::CaptureStderr();
        const bool accepted = acceptCommandLine(line.count(), line.vector());
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.said.empty(), accepted);
        EXPECT_EQ(c.said.empty() ? "" : "marblisk: " + c.said + "\n", said);
        EXPECT_EQ(c.said.empty() ? exitNormal : exitTrouble, runExitStatus());
    }
    resetRunStatus();
}

}  // namespace
