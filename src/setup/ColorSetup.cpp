/*
 * Runs the colour page on the live settings block, so there is no separate result to hand back.
 * runColorSetup takes the panel copy, draws the page and waits; handleKey changes the settings and
 * redraws, and mouseClicked turns clicks into the same keys or picks a sample line. Drawing also
 * points selectedByte at the chosen attribute, which is the byte the arrow keys then step. Escape
 * undoes the changes from the copy once the wait has ended.
 */
#include "setup/ColorSetup.h"

#include "console/CellWindow.h"
#include "console/KeyCode.h"
#include "settings/SettingsBlock.h"
#include "setup/PanelCopy.h"
#include "setup/SampleResults.h"

#include <cstdio>
#include <cstring>

ColorSetupHandler* colorSetupHandler = nullptr;

const uint8_t colorSchemes[colorSchemeCount][4] = {
    {0x1F, 0x1E, 0x70, 0x17}, {0x30, 0x3F, 0x70, 0x37}, {0x70, 0x79, 0x07, 0x78}, {0x70, 0x7F, 0x07, 0x78},
    {0x80, 0x8A, 0x07, 0x87}, {0x80, 0x8F, 0x07, 0x87}, {0x80, 0x70, 0x07, 0x87}, {0x07, 0x0A, 0x70, 0x07},
    {0x07, 0x0F, 0x70, 0x07}, {0x07, 0x70, 0x70, 0x07}, {0xF8, 0xF0, 0x0F, 0xF7}, {0xF7, 0xF0, 0x0F, 0xF8},
};

namespace {

// The scheme index, kept inside the table whatever the block held.
int32_t currentScheme() {
    const int32_t scheme = settings.colorScheme;
    return scheme >= 0 && scheme < colorSchemeCount ? scheme : 0;
}

// One nibble of the byte stepped by delta, wrapping within 0..15.
void stepNibble(uint8_t& byte, int32_t shift, int32_t delta) {
    // The mask drops the other nibble and wraps the sum: 0x1F with shift 0 and delta 1 gives 0x10,
    // and with shift 4 gives 0x2F.
    const int32_t nibble = ((byte >> shift) + delta) & 0x0F;
    byte = static_cast<uint8_t>((byte & ~(0x0F << shift)) | (nibble << shift));
}

}  // namespace

ColorSetupHandler::ColorSetupHandler() : ModalHandler(this, &ColorSetupHandler::handleKey) {
    colorSetupHandler = this;
}

ColorSetupHandler::~ColorSetupHandler() {
    // A handler made later may have taken the pointer over; it must not be cleared then.
    if (colorSetupHandler == this)
        colorSetupHandler = nullptr;
}

void drawColorSetupPage(ColorSetupHandler& handler) {
    CellWindow& s = *theScreen;
    char title[80];
    std::snprintf(title, sizeof title, " C o l o r   S e t u p - %d.%d ", settings.colorScheme + 1,
                  handler.selectedAttribute);
    s.acquirePS();
    s.showTitle(title);
    s.write(" Press SPACE to change colors.\n\r       ENTER to accept colors.");
    s.writePromptLine(" SPACE-change  ENTER-accept  CUSTOM (page up/down, \x12, \x1D, home)");
    s.attribute = settings.colorAttributes[3];
    s.drawRule(7);
    const char* const samples[4] = {"This is Normal      text.", "This is Highlighted text.",
                                    "This is Reverse     text.", "This is Soft        text."};
    for (int32_t i = 0; i < 4; ++i) {
        s.attribute = settings.colorAttributes[i];
        s.setCursor(8, 9 + i);
        s.write(samples[i]);
    }
    // The mask keeps the index within the four attribute bytes.
    handler.selectedByte = &settings.colorAttributes[handler.selectedAttribute & 3];
    s.attribute = settings.colorAttributes[3];
    s.setCursor(1, 9 + (handler.selectedAttribute & 3));
    s.write(" ===>");
    s.releasePS();
    drawSampleResults();
}

void ColorSetupHandler::handleKey(int32_t key) {
    lastKey = key;
    // Space advances the scheme before the copy below loads it, from 11 back to 0; Home only
    // reloads, which drops the arrow key changes.
    if (key == KeyCode::SPACE)
        settings.colorScheme = (currentScheme() + 1) % colorSchemeCount;
    if (key == KeyCode::SPACE || key == KeyCode::HOME)
        std::memcpy(settings.colorAttributes, colorSchemes[currentScheme()], 4);
    if (key == KeyCode::PAGE_DOWN)
        selectedAttribute = (selectedAttribute + 1) % 4;
    // Adding 3 steps back by one without going negative: 0 becomes 3.
    if (key == KeyCode::PAGE_UP)
        selectedAttribute = (selectedAttribute + 3) % 4;
    // Null until the page has been drawn once.
    if (selectedByte != nullptr) {
        if (key == KeyCode::UP)
            stepNibble(*selectedByte, 0, 1);
        if (key == KeyCode::DOWN)
            stepNibble(*selectedByte, 0, -1);
        if (key == KeyCode::RIGHT)
            stepNibble(*selectedByte, 4, 1);
        if (key == KeyCode::LEFT)
            stepNibble(*selectedByte, 4, -1);
    }
    // Returns without a redraw; lastKey tells runColorSetup which key ended the wait.
    if (key == KeyCode::ENTER || key == KeyCode::ESC) {
        endWait();
        return;
    }
    drawColorSetupPage(*this);
}

bool ColorSetupHandler::mouseClicked(IMouseClickEvent& event) {
    int32_t column = 0;
    int32_t row = 0;
    if (!setupClickCell(event, column, row) || column < 8 || column > 30)
        return false;
    if (row == 3) {
        handleKey(KeyCode::SPACE);
        return true;
    }
    if (row == 4) {
        handleKey(KeyCode::ENTER);
        return true;
    }
    // Row 11 selects attribute 2; the redraw moves the marker and selectedByte along.
    if (row >= 9 && row <= 12) {
        selectedAttribute = row - 9;
        drawColorSetupPage(*this);
        return true;
    }
    return false;
}

void runColorSetup(ColorSetupHandler& handler) {
    // Must come before the first key can alter the settings, or Escape would bring back changed
    // colours.
    takePanelCopy();
    handler.selectedAttribute = 0;
    drawColorSetupPage(handler);
    handler.runWait();
    if (handler.lastKey == KeyCode::ESC)
        restorePanelCopy();
}
