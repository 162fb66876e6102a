#pragma once
// A headless window set-up for the platform tests: a frame, a multi-cell
// canvas as its client (owner of the screen window, which holds the focus),
// and a screen window of 80 x 25 cells of the 11-point font inside it.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Platform.h"

class HeadlessFixture : public ::testing::Test {
protected:
    void SetUp() override {
        installBackend(std::make_unique<HeadlessBackend>());
        headless = HeadlessBackend::active();
        frame = std::make_unique<IFrameWindow>(1000);
        canvas = std::make_unique<IMultiCellCanvas>(1200, frame.get(), frame.get());
        frame->setClient(canvas.get());
        screen = std::make_unique<GraphicListCanvas>(1100, canvas.get(), canvas.get(), IRectangle(),
                                                     WS_VISIBLE | WS_CLIPSIBLINGS | WS_SYNCPAINT);
        IFont font("System VIO", 11);
        screen->setFont(font);
        ISize cells(80 * font.averageCharWidth(), 25 * font.maxBaselineExtent());
        screen->sizeTo(cells);
        screen->setMinimumSize(cells);
        canvas->addToCell(screen.get(), 1, 1);
        frame->moveSizeToClient(IRectangle(IPoint(0, 100), cells));
        frame->show();
        canvas->setFocus();
    }

    void TearDown() override {
        screen.reset();
        canvas.reset();
        frame.reset();
    }

    // Runs the message loop on the script; returns when a handler stops it
    // or the script is used up.
    void run(const char* script) {
        ASSERT_EQ(headless->setScript(script), "");
        runMessageLoop();
    }

    HeadlessBackend* headless = nullptr;
    std::unique_ptr<IFrameWindow> frame;
    std::unique_ptr<IMultiCellCanvas> canvas;
    std::unique_ptr<GraphicListCanvas> screen;
};
