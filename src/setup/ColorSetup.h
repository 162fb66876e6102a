#pragma once
// The colour setup: Space steps through twelve preset colour schemes, Home
// restores the current scheme, Page Up and Page Down pick one of the four
// screen attributes and the arrow keys change its foreground (Up, Down) and
// background (Right, Left). Every change shows at once. Enter keeps the
// colours; Escape puts back those the page started with.

#include "setup/ModalHandler.h"

#include <cstdint>

// The preset schemes: Normal, Highlighted, Reverse and Soft of each.
inline constexpr int32_t colorSchemeCount = 12;
extern const uint8_t colorSchemes[colorSchemeCount][4];

class ColorSetupHandler : public ModalHandler<ColorSetupHandler> {
public:
    // Sets colorSetupHandler for as long as it lives.
    ColorSetupHandler();
    ~ColorSetupHandler() override;
    ColorSetupHandler(const ColorSetupHandler&) = delete;
    ColorSetupHandler& operator=(const ColorSetupHandler&) = delete;

    // The key member of the colour page.
    void handleKey(int32_t key);

    int32_t lastKey = 0;
    // 0 Normal, 1 Highlighted, 2 Reverse, 3 Soft: the attribute the arrow
    // keys change.
    int32_t selectedAttribute = 0;
    // That attribute's byte in the settings, set each time the page is drawn.
    uint8_t* selectedByte = nullptr;

protected:
    // The SPACE and ENTER lines act as their keys; the four sample lines
    // select their attribute.
    bool mouseClicked(IMouseClickEvent& event) override;
};

// The one colour setup handler, set while it lives.
extern ColorSetupHandler* colorSetupHandler;

// Runs the colour page until Enter or Escape.
void runColorSetup(ColorSetupHandler& handler);

// Draws the colour page with the sample results.
void drawColorSetupPage(ColorSetupHandler& handler);
