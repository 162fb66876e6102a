#include "printing/QueuedPrinter.h"

#include "common/MessageLine.h"
#include "printing/PrintQueueDevice.h"
#include "settings/SettingsBlock.h"

#include <fontconfig/fontconfig.h>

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
            cairo_debug_reset_static_data();
            FcFini();
        });
        return true;
    }();
    (void)registered;
}

}  // namespace

Printer::Printer() {
    queue.clear();
    setQueuedPrinterPort(this);
    livingPrinter = this;
}

Printer::~Printer() {
    close();
    if (&queuedPrinterPort() == this)
        setQueuedPrinterPort(nullptr);
    if (livingPrinter == this)
        livingPrinter = nullptr;
}

Printer& currentPrinter() {
    if (livingPrinter != nullptr)
        return *livingPrinter;
    static Printer kept;
    return kept;
}

bool Printer::splitPage() const {
    return settings.splitPage[0] == 'Y';
}

void Printer::selectFont(const PrinterFont& font) {
    cairo_select_font_face(presentationSpace, font.face, CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(presentationSpace, font.size);
}

void Printer::open() {
    close();
    queue.load(settings.queueName);
    queue.restoreJobProperties(settings.queueName, settings.jobProperties);
    queue.queryPrintArea();
    PrintQueueDevice* device = queue.deviceContext();
    presentationSpace = device->context();

    const double size = static_cast<double>(settings.pointSize) * deviceResolution / 72.0;
    normalFont = PrinterFont{"Courier", false, false, size};
    highlightFont = PrinterFont{"Courier", settings.boldHighlights[0] == 'Y', settings.underlineHighlights[0] == 'Y',
                                size};
    fontPointSize = settings.pointSize;
    std::snprintf(faceName, sizeof faceName, "%s", normalFont.face);
    charWidth = charHeight = descender = 0;
    if (presentationSpace != nullptr) {
        releaseFontCachesAtExit();
        selectFont(normalFont);
        cairo_font_extents_t font;
        cairo_font_extents(presentationSpace, &font);
        cairo_text_extents_t text;
        cairo_text_extents(presentationSpace, "0", &text);
        charWidth = static_cast<int32_t>(text.x_advance + 0.5);
        charHeight = static_cast<int32_t>(font.height + 0.5);
        descender = static_cast<int32_t>(font.descent + 0.5);
    }
    rightHalf = 0;
    columns = charWidth > 0 ? queue.areaWidth / charWidth : 0;
    rows = charHeight > 0 ? queue.areaHeight / charHeight : 0;
    if (splitPage())
        columns /= 2;
    page.setGeometry(columns, rows);
    // The page image holds at most so many cells: the geometry keeps within.
    columns = page.columns();
    rows = page.rows();
    page.setCursor(1, 1);
}

void Printer::close() {
    presentationSpace = nullptr;
    queue.closeDeviceContext();
}

void Printer::startDocument() {
    open();
    page.clear();
    queue.deviceContext()->startDocument(documentName);
}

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
    page.markAllDirty();
    drawPage();
    std::string error;
    if (queue.deviceContextHandle != nullptr && !queue.deviceContextHandle->endDocument(error))
        setMessageLine("%s", error.c_str());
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
        p.y = (rows - i - 1) * charHeight + descender + queue.areaBottom;
        runStart = first;
        for (int32_t cell = first; cell <= last; ++cell) {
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

void Printer::updatePageSettings() {
    open();
    std::snprintf(settings.printWidth, sizeof settings.printWidth, "%3d", columns);
    settings.linesPerPage = rows;
    close();
}
