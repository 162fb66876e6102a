#pragma once
// The one way by which the comparison engine reaches the screen and the
// standard output. The engine runs without a window; the program connects an
// outlet that writes into its cell window, and a tool or a test connects its
// own, or none (then everything sent here is dropped).
//
// Every call comes from the thread that runs the comparison.

#include <cstdint>

// The four attributes of the settings' colour table, by their index there.
enum EngineAttribute : uint8_t {
    attributeNormal = 0,
    attributeHighlighted = 1,
    attributeReverse = 2,
    attributeSoft = 3,
};

class EngineOutlet {
public:
    virtual ~EngineOutlet() = default;

    // Writes text at the 1-based cell (column, row) in the attribute, which
    // also becomes the screen's current attribute.
    virtual void writeAt(int32_t column, int32_t row, EngineAttribute attribute, const char* text) = 0;

    // Makes the attribute the screen's current attribute.
    virtual void setAttribute(EngineAttribute attribute) = 0;

    // Writes the three BEL characters that announce a verification fixup to
    // standard output.
    virtual void ringFixupBells() = 0;

    // The comparison has ended; its work files are complete.
    virtual void jobFinished() = 0;
};

// Connects outlet to the engine; null connects nothing.
void setEngineOutlet(EngineOutlet* outlet);

// The connected outlet, or one that drops everything when none is.
EngineOutlet& engineOutlet();
