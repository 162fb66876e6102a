#pragma once
// The queued printer: reports write into its page image, and each finished
// page is drawn in Courier on the document of the chosen print queue, runs of
// equal attribute at a time; highlighted cells use a second font (bold and/or
// underlined). With split page two pages share one sheet side by side.
//
// The program has one Printer; it registers itself as the queued printer
// port of the reports while it lives.

#include "printing/PageImage.h"
#include "printing/PrintQueue.h"
#include "printing/QueuedPrinterPort.h"

#include <cairo.h>

#include <cstdint>

// A font as the printer uses it: face, weight, underline, size in pels.
struct PrinterFont {
    const char* face = "Courier";
    bool bold = false;
    bool underline = false;
    double size = 0;
};

// The page a queue's print area holds at a point size: columns (per half
// sheet with split page) held to the widest print width, the columns
// measured before that, and rows held so that rows x columns fits the page
// image.
struct PageGeometry {
    int32_t columns = 0;
    int32_t measuredColumns = 0;
    int32_t rows = 0;
};

// Measures the page of a queue (its print area from its job options) in
// Courier at the point size, without opening the queue's document.
PageGeometry measureQueuePage(const PrinterQueue& queue, int32_t pointSize, bool split);

class Printer : public QueuedPrinterPort {
public:
    Printer();
    ~Printer() override;
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    void open();
    void close();
    void startDocument() override;
    void newPage() override;
    void endDocument() override;
    void write(const char* text) override { page.write(text); }
    void setAttribute(uint8_t value) override { page.attribute = value; }
    void drawPage();
    // Measures the chosen queue: printWidth (held to 20..324) and
    // linesPerPage (the page image's rows).
    void updatePageSettings();

    cairo_t* presentationSpace = nullptr;
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t rightHalf = 0;
    int32_t charWidth = 0;
    int32_t charHeight = 0;
    int32_t descender = 0;
    int32_t fontPointSize = 0;
    char faceName[50] = {};
    QueuePage page;
    PrinterQueue queue;
    int32_t runStart = 0;
    int32_t runEnd = 0;
    PrinterFont normalFont;
    PrinterFont highlightFont;

private:
    struct Point {
        int32_t x;
        int32_t y;
    };
    void drawRun(Point& position, uint8_t attribute, const char* characters, int32_t count);
    void selectFont(const PrinterFont& font);
    bool splitPage() const;
};

// The program's printer: the one that lives, else one kept for the purpose.
Printer& currentPrinter();
