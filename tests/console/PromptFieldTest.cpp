// The prompt field: its line editor, drawing, the keys it hands its owner,
// the framed error box and clicks, on a headless screen.

#include "ConsoleFixture.h"

#include "common/MessageLine.h"
#include "common/PathSize.h"
#include "common/SharedState.h"
#include "console/KeyCode.h"
#include "console/PromptField.h"
#include "console/PromptFieldNavigation.h"
#include "console/PromptResult.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// An owner that records the keys handed on and ends the field's loop on
// Enter, Ctrl+Enter and Escape, as a prompt does.
struct Owner {
    int32_t onKey(int32_t key) {
        keys.push_back(key);
        if (key == KeyCode::ENTER || key == KeyCode::CTRL_ENTER || key == KeyCode::ESC) {
            field->deactivate();
            IThread::current().stopProcessingMsgs();
        }
        return 41;
    }
    PromptField<Owner>* field = nullptr;
    std::vector<int32_t> keys;
};

// An owner whose key member is virtual: both forms must be callable.
struct VirtualOwnerBase {
    virtual ~VirtualOwnerBase() = default;
    virtual int32_t onKey(int32_t key) { return key; }
};
struct VirtualOwner : VirtualOwnerBase {
    int32_t onKey(int32_t key) override { return key + 1000; }
};

class PromptFieldTest : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        field = std::make_unique<PromptField<Owner>>(screen.get(), &owner, &Owner::onKey);
        owner.field = field.get();
        field->attachTo(canvas.get());
        field->deactivate();
        clearMessageLine();
        batchMode = 0;
    }
    void TearDown() override {
        field->detachFrom(canvas.get());
        field.reset();
        setPromptRows(nullptr);
        clearMessageLine();
        ConsoleFixture::TearDown();
    }

    // Binds the field to the buffer at (column, row) with the given text.
    void edit(const char* text, int32_t column = 25, int32_t row = 4) {
        std::strcpy(buffer, text);
        screen->setCursor(column, row);
        field->beginEdit(buffer);
    }

    // Runs the field as an owner does until the owner ends it.
    void run(const std::string& script) {
        field->redraw();
        field->activate();
        runScript(script);
    }

    Owner owner;
    std::unique_ptr<PromptField<Owner>> field;
    char buffer[specSize] = {};
};

// ---- Editing

struct EditCase {
    const char* name;
    const char* text;
    int32_t cursor;
    int32_t insertMode;
    std::vector<int32_t> keys;
    const char* expectText;
    int32_t expectCursor;
};

TEST_F(PromptFieldTest, EditingKeys) {
    const std::string full78(78, 'a');
    const EditCase cases[] = {
        {"backspace drops the rest", "ABCDE", 3, 0, {KeyCode::BACKSPACE}, "AB", 2},
        {"backspace at 0", "ABC", 0, 0, {KeyCode::BACKSPACE}, "", 0},
        {"overwrite ends the text", "ABCDE", 1, 0, {'x'}, "Ax", 2},
        {"insert", "ABCDE", 1, 1, {'x'}, "AxBCDE", 2},
        {"insert at the end", "AB", 2, 1, {'c'}, "ABc", 3},
        {"home then type", "ABC", 2, 0, {KeyCode::HOME, 'z'}, "z", 1},
        {"end", "ABC", 0, 0, {KeyCode::END}, "ABC", 3},
        {"left at 0", "ABC", 0, 0, {KeyCode::LEFT}, "ABC", 0},
        {"left", "ABC", 2, 0, {KeyCode::LEFT}, "ABC", 1},
        {"right at the end", "ABC", 3, 0, {KeyCode::RIGHT}, "ABC", 3},
        {"right", "ABC", 1, 0, {KeyCode::RIGHT}, "ABC", 2},
        {"delete at the end", "ABC", 3, 0, {KeyCode::DELETE}, "ABC", 3},
        {"delete inside", "ABCDE", 1, 0, {KeyCode::DELETE}, "ACDE", 1},
        {"insert key toggles", "AB", 0, 0, {KeyCode::INSERT, 'x'}, "xAB", 1},
        {"space without choices is typed", "AB", 2, 0, {' '}, "AB ", 3},
        {"byte above 127 is typed", "", 0, 0, {0xE4}, "\xE4", 1},
    };
    for (const EditCase& c : cases) {
        edit(c.text);
        field->cursor = c.cursor;
        field->insertMode = c.insertMode;
        for (int32_t key : c.keys)
            field->editKey(key);
        EXPECT_STREQ(buffer, c.expectText) << c.name;
        EXPECT_EQ(field->cursor, c.expectCursor) << c.name;
    }
    EXPECT_TRUE(owner.keys.empty());
}

TEST_F(PromptFieldTest, FullFieldRefusesInsertButOverwriteGoesOneFurther) {
    const std::string full(78, 'a');
    edit(full.c_str());
    field->insertMode = 1;
    field->cursor = 10;
    field->editKey('x');
    EXPECT_EQ(std::string(buffer), full);
    EXPECT_EQ(field->cursor, 10);

    field->insertMode = 0;
    field->cursor = 78;
    field->editKey('x');
    EXPECT_EQ(std::string(buffer), full + "x");
    EXPECT_EQ(field->cursor, 79);
    // The cursor is held at the field's length before a character is stored.
    field->editKey('y');
    EXPECT_EQ(std::string(buffer), full + "y");
    EXPECT_EQ(field->cursor, 79);
}

TEST_F(PromptFieldTest, LongFieldOnceIsUsedOnce) {
    longFieldOnce = 1;
    edit("");
    EXPECT_EQ(field->maxLength, 254);
    EXPECT_EQ(longFieldOnce, 0);
    edit("");
    EXPECT_EQ(field->maxLength, 78);
}

TEST_F(PromptFieldTest, KeysHandedToTheOwnerChangeNothing) {
    const int32_t handedOn[] = {KeyCode::F3, KeyCode::UP,   KeyCode::DOWN,       KeyCode::TAB,
                                KeyCode::F12, KeyCode::PAGE_UP, KeyCode::CTRL_LEFT, KeyCode::CTRL_RIGHT,
                                jobFinishedKey, progressTickKey, KeyCode::ESC};
    edit("ABC");
    field->cursor = 1;
    for (int32_t key : handedOn)
        EXPECT_EQ(field->editKey(key), 41) << key;
    EXPECT_EQ(owner.keys, std::vector<int32_t>(std::begin(handedOn), std::end(handedOn)));
    EXPECT_STREQ(buffer, "ABC");
    EXPECT_EQ(field->cursor, 1);
}

TEST_F(PromptFieldTest, SpaceGoesToAnOwnerWithChoicesOnlyOutsideQuotes) {
    struct {
        const char* text;
        bool handedOn;
    } cases[] = {{"A 'B", false}, {"A 'B'", true}, {"\"A", false}, {"\"A\" 'x'", true}, {"", true}};
    for (const auto& c : cases) {
        edit(c.text);
        field->hasChoices = 1;
        field->cursor = static_cast<int32_t>(std::strlen(c.text));
        owner.keys.clear();
        field->editKey(' ');
        EXPECT_EQ(!owner.keys.empty(), c.handedOn) << c.text;
        EXPECT_EQ(std::string(buffer), c.handedOn ? std::string(c.text) : std::string(c.text) + " ") << c.text;
    }
}

TEST_F(PromptFieldTest, BothFormsOfOwnerMember) {
    VirtualOwner virtualOwner;
    PromptField<VirtualOwnerBase> other(screen.get(), &virtualOwner, &VirtualOwnerBase::onKey);
    char text[80] = "";
    screen->setCursor(1, 2);
    other.beginEdit(text);
    EXPECT_EQ(other.editKey(KeyCode::F2), KeyCode::F2 + 1000);
}

// ---- Drawing

TEST_F(PromptFieldTest, TypedTextIsDrawnHighlightedOnANormalRow) {
    edit("");
    run("text abc\nkey home\nkey insert\ntext X\nkey enter\n");
    EXPECT_STREQ(buffer, "Xabc");
    EXPECT_EQ(owner.keys, std::vector<int32_t>{KeyCode::ENTER});
    // Columns 25..28 hold the text in Highlighted, the rest of the row is
    // cleared in Normal.
    EXPECT_EQ(rowCharacters(*screen, 4).substr(24), "Xabc" + std::string(52, ' '));
    EXPECT_EQ(rowAttributes(*screen, 4).substr(48), std::string("1E1E1E1E") + [] {
        std::string s;
        for (int i = 0; i < 52; ++i)
            s += "1F";
        return s;
    }());
    // Enter went to the owner without a redraw: the cursor stands behind
    // the X, in insert mode's block.
    EXPECT_EQ(screen->cursorColumn, 26);
    EXPECT_EQ(screen->cursorRow, 4);
    EXPECT_EQ(screen->cursorMode, CursorMode::BLOCK);
}

TEST_F(PromptFieldTest, LongTextIsFittedAroundTheCursor) {
    // Column 70 leaves a width of 10 cells.
    edit("ABCDEFGHIJKLMNOPQRST", 70, 6);
    field->cursor = 20;
    field->redraw();
    EXPECT_EQ(rowCharacters(*screen, 6).substr(69), "\u00ABLMNOPQRST ");
    EXPECT_EQ(screen->cursorColumn, 70 + 20 - 10);
    field->cursor = 0;
    field->redraw();
    EXPECT_EQ(rowCharacters(*screen, 6).substr(69), "ABCDEFGHI\u00BB ");
}

// ---- Error box

// The expected rows 14 to 25 of an 80 x 25 screen with the error box, the
// message lines given by row.
struct ExpectedBox {
    std::vector<std::string> characters;
    std::vector<std::string> attributes;
};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

ExpectedBox errorBox(const std::vector<std::pair<int32_t, std::string>>& lines) {
    ExpectedBox box;
    box.characters.push_back("\u2554" + repeat("\u2550", 78) + "\u2557");
    for (int32_t row = 15; row <= 23; ++row) {
        std::string inner(76, ' ');
        for (const auto& [r, text] : lines)
            if (r == row)
                inner.replace(static_cast<size_t>(80 / 2 - int32_t(text.size()) / 2 + 1 - 3), text.size(), text);
        box.characters.push_back("\u2551\u25BA" + inner + "\u25C4\u2551");
    }
    box.characters.push_back("\u255A" + repeat("\u2550", 78) + "\u255D");
    const std::string prompt = "   E R R O R   -   P R E S S   A N Y   K E Y   T O   C O N T I N U E";
    box.characters.push_back(prompt + std::string(80 - prompt.size(), ' '));
    for (int32_t row = 14; row <= 24; ++row)
        box.attributes.push_back(repeat("1E", 80));
    box.attributes.push_back(repeat("70", 80));
    return box;
}

void expectBox(const IWindow& window, const ExpectedBox& box) {
    for (int32_t row = 14; row <= 25; ++row) {
        EXPECT_EQ(rowCharacters(window, row), box.characters[size_t(row - 14)]) << "row " << row;
        EXPECT_EQ(rowAttributes(window, row), box.attributes[size_t(row - 14)]) << "row " << row;
    }
}

TEST_F(PromptFieldTest, ErrorBoxSplitsAMessageWithoutBlanksAndWaitsForAKey) {
    edit("VALUE");
    field->redraw();
    const std::string message(100, 'M');
    setMessageLine("%s", message.c_str());
    batchMode = 1;
    backend().clearRecord();
    ASSERT_EQ(backend().setScript("key q\n"), "");
    ::testing::internal::CaptureStdout();
    field->showError(1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\a");

    // 74 characters at column 4 of row 18, 26 at column 28 of row 19.
    expectBox(*screen, errorBox({{18, std::string(74, 'M')}, {19, std::string(26, 'M')}}));
    EXPECT_STREQ(messageLine, "");
    EXPECT_EQ(batchMode, 0);
    EXPECT_FALSE(backend().beeps().empty());
    // The key was used up by the box; the cursor waits at the field.
    EXPECT_TRUE(owner.keys.empty());
    EXPECT_TRUE(backend().scriptUsedUp());
    EXPECT_EQ(screen->cursorColumn, 25);
    EXPECT_EQ(screen->cursorRow, 4);
    // The field edits again afterwards.
    run("text Z\nkey enter\n");
    EXPECT_STREQ(buffer, "Z");
}

TEST_F(PromptFieldTest, ErrorBoxBreaksAfterTheLastBlankAndRunsOverTheLowerRule) {
    edit("");
    // Nine lines of 70 characters ending in a blank: rows 18 to 26. Row 24
    // (the lower rule) shows the seventh, the prompt line covers the eighth
    // and the ninth lies below the grid.
    std::string message;
    for (char c = 'a'; c < 'a' + 9; ++c)
        message += std::string(69, c) + " ";
    setMessageLine("%s", message.c_str());
    ASSERT_EQ(backend().setScript("key q\n"), "");
    ::testing::internal::CaptureStdout();
    field->showError(1);
    ::testing::internal::GetCapturedStdout();
    std::vector<std::pair<int32_t, std::string>> lines;
    for (int32_t row = 18; row <= 23; ++row)
        lines.push_back({row, std::string(69, char('a' + row - 18)) + " "});
    const ExpectedBox box = errorBox(lines);
    for (int32_t row = 14; row <= 23; ++row)
        EXPECT_EQ(rowCharacters(*screen, row), box.characters[size_t(row - 14)]) << "row " << row;
    EXPECT_EQ(rowCharacters(*screen, 24), "\u255A" + repeat("\u2550", 4) + std::string(69, 'g') + " " +
                                              repeat("\u2550", 4) + "\u255D");
    EXPECT_EQ(rowCharacters(*screen, 25).substr(0, 10), "   E R R O");
}

TEST_F(PromptFieldTest, EmptyMessageShowsNoBoxAndSwallowsNoKey) {
    edit("");
    backend().clearRecord();
    ::testing::internal::CaptureStdout();
    field->showError(1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(backend().beeps().empty());
    EXPECT_TRUE(drawn().empty());
    run("key enter\n");
    EXPECT_EQ(owner.keys, std::vector<int32_t>{KeyCode::ENTER});
}

TEST_F(PromptFieldTest, BoxWithoutWaitIsDismissedByTheNextKey) {
    edit("AB");
    field->cursor = 2;
    field->redraw();
    field->activate();
    setMessageLine("Short message");
    ::testing::internal::CaptureStdout();
    field->showError(0);
    ::testing::internal::GetCapturedStdout();
    // Returned at once; the first key only dismisses the box.
    runScript("key x\nkey y\nkey enter\n");
    EXPECT_STREQ(buffer, "ABy");
    EXPECT_EQ(owner.keys, std::vector<int32_t>{KeyCode::ENTER});
    expectBox(*screen, errorBox({{18, "Short message"}}));
}

TEST_F(PromptFieldTest, ErrorBoxEndsANavigation) {
    promptNavTarget = 10;
    promptNavDistance = 6;
    edit("");
    setMessageLine("x");
    ASSERT_EQ(backend().setScript("key q\n"), "");
    ::testing::internal::CaptureStdout();
    field->showError(1);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(promptNavTarget, 0);
    EXPECT_EQ(promptNavDistance, 0);
}

// ---- Mouse

TEST_F(PromptFieldTest, ClicksOnTheFieldRow) {
    const int32_t rows[] = {4, 6, 0};
    setPromptRows(rows);
    // A click places the cursor (not past the text's end); a double click
    // accepts; the second button's double click takes the defaults.
    edit("ABCDEF");
    run("click 27 4\ntext x\nclick 40 4\ntext y\nclick 24 4\ntext z\ndblclick 26 4\n");
    // The click left of the field moved nothing: z follows y.
    EXPECT_STREQ(buffer, "ABxyz");
    EXPECT_EQ(owner.keys, std::vector<int32_t>{KeyCode::ENTER});

    owner.keys.clear();
    edit("ABC");
    run("dblclick 40 4\ndblclick 26 4 2\n");
    EXPECT_EQ(owner.keys, std::vector<int32_t>{KeyCode::CTRL_ENTER});
}

TEST_F(PromptFieldTest, ClickOnARowOutsideTheListIsNotTaken) {
    edit("ABC");
    field->cursor = 1;
    const int32_t cases[][2] = {{30, 9}, {30, 6}};
    // With the empty list, and then with a list that lacks the row.
    for (int32_t i = 0; i < 2; ++i) {
        if (i == 1) {
            static const int32_t rows[] = {4, 8, 0};
            setPromptRows(rows);
        }
        EXPECT_FALSE(field->clickCell(cases[i][0], cases[i][1], IMouseClickEvent::button1, IMouseClickEvent::down));
        EXPECT_EQ(field->cursor, 1);
        EXPECT_EQ(promptNavTarget, 0);
        EXPECT_TRUE(owner.keys.empty());
    }
    // Left of the field on its own row.
    EXPECT_FALSE(field->clickCell(24, 4, IMouseClickEvent::button1, IMouseClickEvent::down));
    EXPECT_EQ(field->cursor, 1);
}

TEST_F(PromptFieldTest, ClickOnAListedRowStepsTowardsIt) {
    const int32_t rows[] = {4, 6, 8, 10, 0};
    setPromptRows(rows);
    edit("");
    EXPECT_TRUE(field->clickCell(30, 10, IMouseClickEvent::button1, IMouseClickEvent::down));
    EXPECT_EQ(owner.keys, std::vector<int32_t>{KeyCode::DOWN});
    EXPECT_EQ(promptNavTarget, 10);
    EXPECT_EQ(promptNavDistance, 6);
    owner.keys.clear();
    EXPECT_TRUE(field->clickCell(30, 6, IMouseClickEvent::button1, IMouseClickEvent::down));
    EXPECT_EQ(owner.keys, std::vector<int32_t>{KeyCode::DOWN});
    owner.keys.clear();
    edit("", 25, 10);
    EXPECT_TRUE(field->clickCell(30, 4, IMouseClickEvent::button1, IMouseClickEvent::down));
    EXPECT_EQ(owner.keys, std::vector<int32_t>{KeyCode::UP});
}

TEST_F(PromptFieldTest, BuildingAFieldCancelsNavigation) {
    const int32_t rows[] = {4, 6, 0};
    setPromptRows(rows);
    promptNavTarget = 6;
    promptNavDistance = 2;
    Owner other;
    PromptField<Owner> second(screen.get(), &other, &Owner::onKey);
    EXPECT_EQ(promptNavTarget, 0);
    EXPECT_EQ(promptNavDistance, 0);
    EXPECT_FALSE(isPromptRow(4));
}

}  // namespace
