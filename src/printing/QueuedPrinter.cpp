/*
 * Turns the report text collected in the page image into cairo drawing on the chosen queue's
 * device. A job runs startDocument(), then writes with newPage() between pages, then
 * endDocument(); the first opens the queue, the last closes it, and drawPage() with drawRun() puts
 * each page on the sheet. They share the cell size and geometry measured by open(), the page image
 * with its dirty range, and rightHalf, the half of a split sheet in use. presentationSpace belongs
 * to the queue's device and is null while none is open.
 */
#include "printing/QueuedPrinter.h"

#include "common/RunStatus.h"
#include "printing/PrintQueueDevice.h"
#include "settings/PrintWidthRange.h"
#include "settings/SettingsBlock.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* documentName = "Marblisk Printout";
Printer* livingPrinter = nullptr;

// The cells' bytes as the UTF-8 text cairo draws: bytes from 128 up taken as
// Latin-1, control bytes as blanks (an invalid text would stop the document's
// drawing altogether).
std::string utf8Of(const char* bytes, int32_t count) {
    // One cell gives one character, so the column count is kept. Byte 0xE9 becomes 0xC3 0xA9: its
    // top two bits go into the first byte, its low six into the second.
    std::string out;
    for (int32_t i = 0; i < count; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x20 || b == 0x7F) {
            out += ' ';
        } else if (b < 0x80) {
            out += static_cast<char>(b);
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

// cairo keeps the fonts it found, and fontconfig its configuration, for the
// life of the process; both are given back at exit, so that a leak check sees
// only real leaks. Registered once, when fonts are first used.
void releaseFontCachesAtExit() {
    static const bool registered = [] {
        std::atexit([] {
            // cairo goes first, since its cached fonts may still hold fontconfig objects.
            cairo_debug_reset_static_data();
            FcFini();
        });
        return true;
    }();
    (void)registered;
}

double pelsOfPoints(int32_t points) {
    return static_cast<double>(points) * deviceResolution / 72.0;
}

void selectFontOn(cairo_t* context, const PrinterFont& font) {
    cairo_select_font_face(context, font.face, CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context, font.size);
}

// The character cell of a font: its advance, its line height and its
// descender, in pels; zero without a context to measure on.
struct CharacterCell {
    int32_t width = 0;
    int32_t height = 0;
    int32_t descender = 0;
};

CharacterCell measureCell(cairo_t* context, const PrinterFont& font) {
    CharacterCell cell;
    if (context == nullptr)
        return cell;
    releaseFontCachesAtExit();
    selectFontOn(context, font);
    cairo_font_extents_t extents;
    cairo_font_extents(context, &extents);
    // The advance of "0" stands for every cell, which suits a fixed-pitch face only. Adding 0.5
    // before the cast rounds to the nearest pel: 59.6 gives 60.
    cairo_text_extents_t text;
    cairo_text_extents(context, "0", &text);
    cell.width = static_cast<int32_t>(text.x_advance + 0.5);
    cell.height = static_cast<int32_t>(extents.height + 0.5);
    cell.descender = static_cast<int32_t>(extents.descent + 0.5);
    return cell;
}

// The cells of the queue's print area: columns held to the widest print
// width and rows to the page image's cells.
PageGeometry geometryOf(const PrinterQueue& queue, const CharacterCell& cell, bool split) {
    PageGeometry g;
    // An area 4800 wide with cells of 60 gives 80 columns, or 40 with split page. A cell size of
    // zero yields zero columns and rows, not a division by zero.
    g.measuredColumns = cell.width > 0 ? queue.areaWidth / cell.width : 0;
    if (split)
        g.measuredColumns /= 2;
    g.columns = std::min(g.measuredColumns, maxPrintWidth);
    g.rows = cell.height > 0 ? queue.areaHeight / cell.height : 0;
    if (g.columns > 0)
        g.rows = std::min(g.rows, pageImageCells / g.columns);
    return g;
}

}  // namespace

Printer::Printer() {
    queue.clear();
    setQueuedPrinterPort(this);
    livingPrinter = this;
}

Printer::~Printer() {
    close();
    // A Printer made later may have taken over the port or livingPrinter, so only this one's own
    // registrations are withdrawn.
    if (&queuedPrinterPort() == this)
        setQueuedPrinterPort(nullptr);
    if (livingPrinter == this)
        livingPrinter = nullptr;
}

Printer& currentPrinter() {
    if (livingPrinter != nullptr)
        return *livingPrinter;
    // Made on the first call that finds no living Printer; its constructor also registers it as
    // the port and as livingPrinter.
    static Printer kept;
    return kept;
}

bool Printer::splitPage() const {
    return settings.splitPage[0] == 'Y';
}

void Printer::selectFont(const PrinterFont& font) {
    selectFontOn(presentationSpace, font);
}

// Gives up any device still open, then loads the queue, restores its job properties and queries
// its print area before taking the device, since the geometry below is computed from that area.
void Printer::open() {
    close();
    queue.load(settings.queueName);
    queue.restoreJobProperties(settings.queueName, settings.jobProperties);
    queue.queryPrintArea();
    PrintQueueDevice* device = queue.deviceContext();
    presentationSpace = device->context();

    const double size = pelsOfPoints(settings.pointSize);
    normalFont = PrinterFont{"Courier", false, false, size};
    highlightFont = PrinterFont{"Courier", settings.boldHighlights[0] == 'Y', settings.underlineHighlights[0] == 'Y',
                                size};
    fontPointSize = settings.pointSize;
    std::snprintf(faceName, sizeof faceName, "%s", normalFont.face);
    const CharacterCell cell = measureCell(presentationSpace, normalFont);
    charWidth = cell.width;
    charHeight = cell.height;
    descender = cell.descender;
    rightHalf = 0;
    const PageGeometry geometry = geometryOf(queue, cell, splitPage());
    // columns and rows are then read back from the page image, since drawPage() finds a row's
    // cells at i * columns.
    page.setGeometry(geometry.columns, geometry.rows);
    // The page image holds at most so many cells: the geometry keeps within.
    columns = page.columns();
    rows = page.rows();
    page.setCursor(1, 1);
}

PageGeometry measureQueuePage(const PrinterQueue& queue, int32_t pointSize, bool split) {
    // Works on a copy, so the caller's queue keeps its print area, and on a local device that ends
    // with the call.
    PrinterQueue measured = queue;
    measured.queryPrintArea();
    const PrintQueueDevice device(measured);
    return geometryOf(measured, measureCell(device.context(), PrinterFont{"Courier", false, false, pelsOfPoints(pointSize)}),
                      split);
}

void Printer::close() {
    presentationSpace = nullptr;
    queue.closeDeviceContext();
}

void Printer::startDocument() {
    open();
    page.clear();
    page.resetDroppedLines();
    queue.deviceContext()->startDocument(documentName);
}

// With split page only the second page of a sheet calls newFrame(), as rightHalf goes 0, 1, 0.
// Without it each page ends a frame and rightHalf has no effect. The image is cleared only once it
// is drawn.
void Printer::newPage() {
    page.markAllDirty();
    drawPage();
    if (!splitPage() || rightHalf == 1) {
        if (queue.deviceContextHandle != nullptr)
            queue.deviceContextHandle->newFrame();
    }
    page.clear();
    rightHalf = 1 - rightHalf;
}

void Printer::endDocument() {
    // The last page has had no newPage(), so it is drawn here, before the device ends the
    // document.
    page.markAllDirty();
    drawPage();
    // More lines per page than the page has rows: the rest of each page is lost.
    if (page.droppedLines() > 0)
        reportFailure(" The page holds %d lines; %d lines were not printed. ", rows, page.droppedLines());
    std::string error;
    if (queue.deviceContextHandle != nullptr && !queue.deviceContextHandle->endDocument(error))
        reportFailure("%s", error.c_str());
    close();
}

void Printer::drawPage() {
    if (page.firstDirtyCell > page.lastDirtyCell)
        return;
    uint8_t runAttribute = page.cellAttributes[page.firstDirtyCell];
    for (int32_t i = page.firstDirtyRow; i <= page.lastDirtyRow; ++i) {
        Point p{0, 0};
        int32_t first = i * columns;
        int32_t last = i * columns + columns - 1;
        if (i == page.firstDirtyRow) {
            first = page.firstDirtyCell;
            p.x = page.firstDirtyColumn * charWidth;
        }
        if (i == page.lastDirtyRow)
            last = i * columns + page.lastDirtyColumn;
        p.x += queue.areaLeft;
        // Row 0 is the top line, but y counts up from the bottom: with 60 rows of 10 pels,
        // descender 2 and areaBottom 20, row 0 has its baseline at 612.
        p.y = (rows - i - 1) * charHeight + descender + queue.areaBottom;
        runStart = first;
        for (int32_t cell = first; cell <= last; ++cell) {
            // The attribute carries over from the row before. When a row starts with another one,
            // the first call has a count of 0 and draws nothing.
            if (page.cellAttributes[cell] != runAttribute) {
                drawRun(p, runAttribute, page.cells + runStart, cell - runStart);
                runStart = cell;
                runAttribute = page.cellAttributes[cell];
            }
        }
        runEnd = last + 1;
        drawRun(p, runAttribute, page.cells + runStart, runEnd - runStart);
    }
}

void Printer::drawRun(Point& position, uint8_t attribute, const char* characters, int32_t count) {
    // Blanks at both ends are neither drawn nor underlined. For "  AB " start is 2 and end 4: two
    // characters are drawn two cells to the right, yet the position moves on by all five.
    int32_t start = 0;
    int32_t end = count;
    while (start < end && characters[start] == ' ')
        ++start;
    while (end > start && characters[end - 1] == ' ')
        --end;
    if (end > start && presentationSpace != nullptr) {
        const PrinterFont& font = attribute != 0 ? highlightFont : normalFont;
        selectFont(font);
        int32_t x = position.x + start * charWidth;
        if (splitPage() && rightHalf == 1)
            x += queue.areaWidth / 2;
        // Device coordinates grow upwards from the sheet's bottom edge.
        const double y = queue.deviceContextHandle->sheetHeight() - position.y;
        const std::string text = utf8Of(characters + start, end - start);
        cairo_move_to(presentationSpace, x, y);
        cairo_show_text(presentationSpace, text.c_str());
        if (font.underline) {
            const double thickness = font.size / 14.0;
            cairo_rectangle(presentationSpace, x, y + font.size / 10.0, (end - start) * charWidth, thickness);
            cairo_fill(presentationSpace);
        }
    }
    position.x += count * charWidth;
}

// Not for use inside a document, as both open() and close() give up the device context.
void Printer::updatePageSettings() {
    open();
    storePrintWidth(settings, heldPrintWidth(columns));
    settings.linesPerPage = rows;
    close();
}
