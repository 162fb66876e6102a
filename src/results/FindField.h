#pragma once
// The find field of the results display and what it keeps between finds:
// the prompt " Find String:" on the status row with a field of 65 columns
// from column 15, the text searched for (upper case; an empty entry keeps
// the last one) and the row where the next search starts. The field passes
// the keys it does not use itself to its owner's key member, which closes it
// with cancel or accept.

#include "console/PromptField.h"

#include <cstdint>

class DisplayRows;
class LineStore;
class ResultsScreen;
struct CellArea;

class FindField {
public:
    // Builds the field over screen; ownerKey is the owner's member that
    // gets the keys the field passes on.
    template <class Function>
    FindField(CellWindow* screen, ResultsScreen* owner, Function ownerKey) : field_(screen, owner, ownerKey) {}

    void attachTo(IWindow* window) { field_.attachTo(window); }
    void detachFrom(IWindow* window) { field_.detachFrom(window); }
    void deactivate() { field_.deactivate(); }

    // True while the field is open on the status row.
    bool isOpen() const { return open_ != 0; }
    // The text searched for.
    const char* text() const { return text_; }
    // The row where the next search starts.
    uint32_t nextRow() const { return nextRow_; }

    // Opens an empty field on the status row of screenArea in the given
    // attribute and gives it the keys.
    void open(const CellArea& screenArea, uint8_t attribute);
    // The prompt and the field's text drawn again on the status row.
    void showPrompt(const CellArea& screenArea);
    // Esc: the field closes; the text searched for stays.
    void cancel();
    // Enter: the entry, upper case, becomes the text searched for unless it
    // is empty; the next search starts at startRow; the field closes.
    void accept(uint32_t startRow);

    // The next row from nextRow on that has a line of side whose text holds
    // the text searched for: row and the column of the hit within the
    // line's text. The search after it starts at the row below; when none
    // is found, false, and the next search starts at row 0.
    bool findNext(const DisplayRows& rows, LineStore& store, int32_t side, uint32_t& row, int32_t& column);

private:
    char text_[80] = {};
    uint32_t nextRow_ = 0;
    // The field's own text while it is open.
    char entry_[80] = {};
    int32_t open_ = 0;
    PromptField<ResultsScreen> field_;
};
