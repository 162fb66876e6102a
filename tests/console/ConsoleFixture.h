#pragma once
// A headless window set up as the program sets up its own: a frame, a
// multi-cell canvas as its client, and a cell window in the canvas's first
// cell, installed as theScreen. The canvas has the focus, so typed keys and
// keys the screen passes on reach handlers attached to it.

#include "console/CellWindow.h"
#include "platform/core/Platform.h"
#include "settings/SettingsBlock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class ConsoleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessBackend::Options options;
        options.whenScriptEnds = HeadlessBackend::WhenScriptEnds::stopLoop;
        installBackend(std::make_unique<HeadlessBackend>(options));
        settings = SettingsBlock{};
        const uint8_t attributes[4] = {0x1F, 0x1E, 0x70, 0x17};
        for (int i = 0; i < 4; ++i)
            settings.colorAttributes[i] = attributes[i];
        frame = std::make_unique<IFrameWindow>(1000);
        canvas = std::make_unique<IMultiCellCanvas>(1200, frame.get(), frame.get());
        screen = std::make_unique<CellWindow>(1100, canvas.get(), canvas.get());
        theScreen = screen.get();
        frame->setClient(canvas.get());
        IMultiCellCanvas::setDefaultCell(ISize(0, 0));
        canvas->addToCell(screen.get(), 1, 1);
        frame->show();
        frame->moveSizeToClient(IRectangle(IPoint(100, 100), screen->minimumSize()));
        canvas->setFocus();
    }

    void TearDown() override {
        theScreen = nullptr;
        screen.reset();
        canvas.reset();
        frame.reset();
    }

    HeadlessBackend& backend() { return *HeadlessBackend::active(); }

    // Runs the script in a message loop that ends when the script is used up
    // (or a handler stops it).
    void runScript(const std::string& script) {
        ASSERT_EQ(backend().setScript(script), "");
        runMessageLoop();
    }

    // The texts drawn since the record was last cleared, empty strings left
    // out.
    std::vector<HeadlessBackend::DrawnText> drawn() {
        std::vector<HeadlessBackend::DrawnText> out;
        for (const auto& d : backend().drawnTexts())
            if (!d.text.empty())
                out.push_back(d);
        return out;
    }

    // What the screen window shows at a cell: its character and attribute.
    std::pair<char, int32_t> seen(int32_t column, int32_t row) {
        const CellImage cell = readCell(*screen, column, row);
        return {static_cast<char>(cell.character), cell.attribute};
    }

    std::unique_ptr<IFrameWindow> frame;
    std::unique_ptr<IMultiCellCanvas> canvas;
    std::unique_ptr<CellWindow> screen;
};
