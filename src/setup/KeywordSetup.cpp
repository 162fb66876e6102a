/*
 * Edits the keyword entries one after another as a small state machine. editKeywordSetup asks one
 * field in each step; showEntry loads an entry from the settings into a KeywordEditor, the steps
 * change that working copy, and the store step writes it back and recompiles the keywords. Only
 * the enable field writes straight to the settings. Going back leads one step or so towards the
 * enable field, where an abort restores the panel copy, while END at the command field keeps what
 * has been stored.
 */
#include "setup/KeywordSetup.h"

#include "common/MessageLine.h"
#include "console/CellWindow.h"
#include "console/PromptChoice.h"
#include "console/PromptFieldNavigation.h"
#include "console/PromptResult.h"
#include "console/ScreenLines.h"
#include "engine/KeywordTable.h"
#include "settings/SettingsBlock.h"
#include "setup/KeywordEntries.h"
#include "setup/PanelCopy.h"
#include "setup/PanelFields.h"
#include "setup/SetupHelpPanel.h"
#include "setup/TextFields.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* keywordsHelp =
    " Enter keyword(s) in collection or phrase, separated by blanks.\n\r\n\r Case sensitivity follows the "
    "\"ignore capitalization\" option in customize I.\n\r\n\r Wild cards using '*', '?', '#', and '\\' may be used "
    "if enabled.\n\r ('*' zero or more char's:  '?' one char:  '#' one digit:  '\\' next char)\n\r";
constexpr const char* typeHelp =
    " COLLECTION - An independent set of keywords which are processed\n\r              one at a time.\n\r\n\r "
    "PHRASE     - These keywords are recognized as a group in the order\n\r              specified.  Phrases are "
    "only recognized within a line.\n\r\n\r In the PGM comparison mode,  individual keywords may be subdivided\n\r "
    "into phrases,  at delimiter boundaries.  If wild cards are enabled\n\r the TIGHT/LOOSE setting determines if "
    "they may act as delimiters.\n\r";
constexpr const char* actionHelp =
    " IGNORE  - Ignore the keyword in the comparison.\n\r\n\r PRUNE/GRAFT - Ignore the keyword or phrase and any "
    "words which follow/precede\n\r           on the same line.  This feature can be used to ignore C++ or\n\r   "
    "        ADA style comments.\n\r\n\r MASK    - Compare only variable portion of keyword or phrase.\n\r REPLACE "
    "- Replace the keyword or phrase in the comparison.\n\r HIBERNATE/WAKEUP/AWAKE - Ignore words from a Hibernate "
    "to a Wakeup phrase.\n\r ZAP     - Ignore ALL words on this line.";
constexpr const char* wildcardsHelp =
    " TIGHT/LOOSE - Enables DOS style wild cards.  TIGHT insures that keywords\n\r               are never split "
    "at a wild card character.  LOOSE allows\n\r               splits at wild cards.\n\r\n\r NO          - Does "
    "not recognize wild cards in the keyword set.\n\r\n\r Wild card characters are  '*', '?', '#', and '\\'.\n\r "
    "('*' zero or more char's:  '?' one char:  '#' one digit:  '\\' next char)\n\r";
constexpr const char* positionHelp =
    " ANY   - Keywords will be recognized anywhere on a line.\n\r\n\r FIRST/LAST - Only the first/last "
    "non-excluded words on a line \n\r              may be recognized as keywords.\n\r";
constexpr const char* replacementHelp =
    " Enter replacement word.  The keyword or phrase is replaced with this word\n\r for the purposes of comparison. "
    " This feature may be used to treat two words\n\r as though they were the same,  such as two variable names.  "
    "Or to treat\n\r a group of words as though they were equivalent,  such as the months\n\r of the year.\n\r\n\r "
    "Avoid mixing text and delimiters in the replacement.\n\r";

// The editor's working values.
struct KeywordEditor {
    // Starts as EDIT, so accepting it opens the first entry; backing out of the keyword field
    // turns it into END.
    char command[8] = "EDIT";
    // 0 until the first show, where showEntry raises it to 1.
    int32_t editedEntry = 0;
    // As wide as the whole pool, since a single entry may take up nearly all of it.
    char keywords[sizeof settings.keywordPool] = {};
    char replacement[sizeof settings.replacementPool] = {};
    // The packed choices. The four texts below are only their names for display and input; this
    // word is what gets stored.
    uint16_t attributes = 0;
    char type[12] = {};
    char action[12] = {};
    char wildcards[8] = {};
    char position[8] = {};
};

// The steps in forward order. show and store ask nothing: they move the entry between the settings
// and the editor.
enum class Step { enable, command, show, keywords, type, action, wildcards, position, replacement, store, done };

// The order has to follow the rows of the fields in editKeywordSetup. The spaced label leaves row
// 5 empty, so Command is on row 4 and Keyword(s) on row 6.
void drawLabels() {
    writeLabel("   Enable Keyword Processing: ");
    writeLabelSpaced("Command: ");
    writeLabel("Keyword(s): ");
    writeLabel("Type: ");
    writeLabel("Action: ");
    writeLabel("Wildcards: ");
    writeLabel("Position: ");
    writeLabel("Replacement: ");
}

// Overwrites the working copy, so anything typed but not yet stored is lost here.
void loadEntry(KeywordEditor& e) {
    const KeywordEntry entry = loadKeywordEntry(e.editedEntry);
    setText(e.keywords, entry.keywords.c_str());
    setText(e.replacement, entry.replacement.c_str());
    e.attributes = entry.attributes;
    setText(e.type, keywordTypeName(e.attributes));
    setText(e.action, keywordActionName(e.attributes));
    setText(e.wildcards, keywordWildcardsName(e.attributes));
    setText(e.position, keywordPositionName(e.attributes));
}

void drawEntry(const KeywordEditor& e) {
    CellWindow& s = *theScreen;
    s.setCursor(55, 1);
    s.attribute = settings.colorAttributes[2];
    // The two blanks at the end cover a longer earlier counter: "- 1 of 9" with them is as wide as
    // "- 10 of 10".
    s.printf("- %d of %d  ", e.editedEntry, settings.keywordCount);
    s.attribute = settings.colorAttributes[3];
    gotoValueColumn(3);
    // Each value line is cleared before it is written, or the end of a longer text from the entry
    // shown before would remain.
    s.clearToEol();
    writeLine(settings.keywordProcessing);
    s.clearToEol();
    writeLineSpaced(e.command);
    s.clearToEol();
    writeFittedLine(e.keywords, 0);
    const char* const choices[] = {e.type, e.action, e.wildcards, e.position};
    for (const char* text : choices) {
        s.clearToEol();
        writeLine(text);
    }
    s.clearToEol();
    writeFittedLine(e.replacement, 0);
}

// Shows the entry editedEntry, adding a new empty one after the last.
void showEntry(KeywordEditor& e) {
    // After entry 29 has been stored the number is 30; it is clamped to 29, which exists, so the
    // last entry is shown again and nothing is added.
    e.editedEntry = std::clamp(e.editedEntry, 1, maxKeywordEntries);
    // The new entry is in the settings at once, before anything is typed; the END command drops it
    // again if it stays empty.
    if (e.editedEntry > settings.keywordCount)
        e.editedEntry = addKeywordEntry();
    loadEntry(e);
    drawEntry(e);
}

// Sets the bits of one field of the attribute word.
void setBits(uint16_t& word, int32_t shift, int32_t width, int32_t value) {
    // Value 3 at shift 2 with width 5 has the mask 0x7C and turns 0x0001 into 0x000D. Bits of the
    // value beyond the width are cut off, so neighbouring fields stay as they are.
    const uint16_t mask = static_cast<uint16_t>(((1 << width) - 1) << shift);
    word = static_cast<uint16_t>((word & ~mask) | ((value << shift) & mask));
}

// A field bound to an editor buffer, with its capacity taken from the array. It has no index
// setting; the place of the chosen item comes back through askPanelField.
template <std::size_t N>
PanelField workingField(int32_t row, const char* prompt, const char* choices, const char* help, char (&text)[N]) {
    return textField(row, prompt, choices, help, text);
}

}  // namespace

int32_t editKeywordSetup() {
    setPromptRows(nullptr);
    showScreenTitle("      K e y w o r d   P r o c e s s i n g   S e t u p");
    int32_t code = 0;
    KeywordEditor e;
    // Has to precede the first ask, since enabling and storing entries both write to the settings.
    takePanelCopy();
    drawLabels();
    setSetupHelpPanel(setupHelpPanelKeywords);

    const PanelField enable = indexedField(3, " Enter   YES - enable keyword processsing    NO - disable", "NO@YES@",
                                           " YES - Enables keyword processing.\n\r NO  - Disable keyword processing.\n\r",
                                           settings.keywordProcessing, settings.keywordProcessingIndex);
    const PanelField command = workingField(4, " Enter   Edit/End", "EDIT@END@",
                                            " EDIT - Edits the current set of keywords.\n\r END  - Saves changes and "
                                            "returns.\n\r\n\r Press ESCAPE to cancel any changes.\n\r",
                                            e.command);
    // Without a choice list, so this step does not use index.
    PanelField keywords = workingField(6, " Enter keyword(s) separated by blanks.", nullptr, keywordsHelp, e.keywords);
    keywords.keepCase = true;
    const PanelField type = workingField(7, " Enter Collection/Phrase", "COLLECTION@PHRASE@", typeHelp, e.type);
    const PanelField action = workingField(8, " Enter Keyword Recognition Action",
                                           "IGNORE@PRUNE@GRAFT@REPLACE@HIBERNATE@WAKEUP@MASK@ZAP@AWAKE@", actionHelp,
                                           e.action);
    const PanelField wildcards =
        workingField(9, " Enter  YES - enable wild cards.   NO - disable.", "NO@TIGHT@LOOSE@", wildcardsHelp,
                     e.wildcards);
    const PanelField position =
        workingField(10, " Enter  ANY / FIRST / LAST ", "ANY@FIRST@LAST@", positionHelp, e.position);
    PanelField replacement =
        workingField(11, " Enter keyword or phrase replacement.", "@@", replacementHelp, e.replacement);
    replacement.keepCase = true;

    char work[256];
    // The place of the chosen item, counted from 1: END in "EDIT@END@" gives 2. The steps store it
    // less 1.
    int32_t index = 0;
    // Asks a field; a value accepted is copied into its text.
    auto ask = [&](const PanelField& field, int32_t incoming) {
        // The input goes to work first, so going back leaves the text of the field as it was.
        const int32_t result = askPanelField(field, incoming, work, workCapacityFor(field.capacity), index);
        if (result != PromptResult::BACK && result != PromptResult::ABORT)
            copyBounded(field.setting, field.capacity, work);
        return result;
    };
    // Past the enable field an abort means no more than a step back; only there do the two differ.
    auto backwards = [](int32_t result) { return result == PromptResult::BACK || result == PromptResult::ABORT; };

    Step step = Step::enable;
    // code carries the result of one field into the next ask. The command and keyword steps pass 0
    // instead, so a result from one entry does not run on into the next.
    while (step != Step::done) {
        switch (step) {
        case Step::enable:
            code = ask(enable, code);
            // There is no earlier field, so the step stays and the field is asked again.
            if (code == PromptResult::BACK)
                break;
            if (code == PromptResult::ABORT) {
                // Takes back the entries stored during this run as well, not just the enable
                // choice.
                restorePanelCopy();
                return PromptResult::ABORT;
            }
            settings.keywordProcessingIndex = index - 1;
            step = Step::command;
            break;
        case Step::command:
            code = ask(command, 0);
            if (backwards(code)) {
                step = Step::enable;
                break;
            }
            // Lowering the count is enough to drop the last entry, as one just added holds no text
            // in either pool.
            if (index == 2) {
                // END: an entry left empty at the end is dropped.
                if (settings.keywordCount > 0 && settings.keywordLength[settings.keywordCount] == 0)
                    --settings.keywordCount;
                if (settings.keywordCount < 0)
                    settings.keywordCount = 0;
                return PromptResult::OK;
            }
            step = Step::show;
            break;
        case Step::show:
            showEntry(e);
            step = Step::keywords;
            break;
        case Step::keywords:
            code = ask(keywords, 0);
            if (backwards(code)) {
                keepCaseOnce = 0;
                // Offers END as the command, so accepting it leaves the editor instead of opening
                // the same entry again. The working copy is not stored.
                setText(e.command, "END");
                step = Step::command;
                break;
            }
            // Ends the text with a blank, so "foo bar" becomes "foo bar ". The test for an empty
            // text keeps the index from running below 0, and leaves the text empty, which makes
            // the store step delete the entry. The size given to strncat leaves room for the NUL,
            // so a full buffer gets no blank.
            if (e.keywords[0] != 0 && e.keywords[std::strlen(e.keywords) - 1] != ' ')
                std::strncat(e.keywords, " ", sizeof e.keywords - std::strlen(e.keywords) - 1);
            step = Step::type;
            break;
        case Step::type:
            code = ask(type, code);
            // Goes to show and not straight to the keywords, so the entry is reloaded and the
            // typed keywords are dropped.
            if (backwards(code)) {
                step = Step::show;
                break;
            }
            // The attribute word holds the type in bits 0-1, the action in 2-6, the wildcards in
            // 7-9 and the position in 10-12. PHRASE, REPLACE, TIGHT and FIRST give 1 + 12 + 128 +
            // 1024 = 0x048D. These places must agree with the functions that read the fields, such
            // as keywordActionOf.
            setBits(e.attributes, 0, 2, index - 1);
            step = Step::action;
            break;
        case Step::action:
            code = ask(action, code);
            if (backwards(code)) {
                step = Step::type;
                break;
            }
            setBits(e.attributes, 2, 5, index - 1);
            step = Step::wildcards;
            break;
        case Step::wildcards:
            code = ask(wildcards, code);
            if (backwards(code)) {
                step = Step::action;
                break;
            }
            setBits(e.attributes, 7, 3, index - 1);
            step = Step::position;
            break;
        case Step::position:
            code = ask(position, code);
            if (backwards(code)) {
                step = Step::wildcards;
                break;
            }
            setBits(e.attributes, 10, 3, index - 1);
            step = Step::replacement;
            break;
        case Step::replacement:
            // Only REPLACE uses a replacement. For another action the text is emptied, so one left
            // from an earlier REPLACE does not stay in the pool, and TAKE_DEFAULTS takes the place
            // of the last result.
            if (keywordActionOf(e.attributes) != actionReplace) {
                e.replacement[0] = 0;
                code = PromptResult::TAKE_DEFAULTS;
            }
            code = ask(replacement, code);
            if (backwards(code)) {
                step = Step::position;
                break;
            }
            step = Step::store;
            break;
        case Step::store: {
            const KeywordEntry entry{e.keywords, e.replacement, e.attributes};
            const StoreResult stored = storeKeywordEntry(e.editedEntry, entry);
            // Nothing was stored; show reloads the entry as it was, and the typed text is lost.
            if (stored == StoreResult::outOfKeywordSpace) {
                setMessageLine("Out of keyword space");
                step = Step::show;
                break;
            }
            if (stored == StoreResult::outOfReplacementSpace) {
                setMessageLine("Out of replacement space");
                // Here the typed values are kept and only the replacement is asked again, with no
                // earlier result passed on.
                code = 0;
                step = Step::replacement;
                break;
            }
            // The later entries have moved down, so the same number now shows the following one.
            // When the last entry was deleted, editing goes on at entry 1, which showEntry creates
            // if none is left.
            if (stored == StoreResult::deleted) {
                if (e.editedEntry > settings.keywordCount)
                    e.editedEntry = 1;
            } else {
                // One past the last entry makes showEntry append a new one, which is how the list
                // grows.
                ++e.editedEntry;
            }
            // Reached only when the settings have changed; the two refusals above leave the step
            // earlier.
            compileKeywords();
            step = Step::show;
            break;
        }
        case Step::done:
            break;
        }
    }
    return PromptResult::OK;
}
