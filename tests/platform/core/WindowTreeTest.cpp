// Frame geometry, the multi-cell canvas, mapping points, frame and client
// lookup, and the frame events a user causes (moves, sizes, close, focus).
#include <vector>

#include "platform/headless/HeadlessFixture.h"

namespace {

// Checks the arithmetic between frame, client and child rectangles and the events that user
// actions on a frame produce. The geometry tests set a client rectangle or a minimum size and read
// the resulting rectangles back; the event tests attach a handler, play steps with run and read
// what it stored. Rectangles have their origin at the lower left, and the expected numbers rest on
// a border of 4 pixels and a title bar of 20.
class WindowTreeTest : public HeadlessFixture {};

TEST_F(WindowTreeTest, FrameRectanglesAndTheMaximizedRectangle) {
    IRectangle client(100, 200, 740, 650);
    // The frame adds 4 pixels on each side and 20 more at the top: 650 + 4 + 20 = 674.
    EXPECT_EQ(frame->frameRectFor(client), IRectangle(96, 196, 744, 674));
    EXPECT_EQ(frame->clientRectFor(frame->frameRectFor(client)), client);
    // Borders lie just off a 1024 x 768 desktop; the title bar stays on it.
    EXPECT_EQ(frame->maximizeRect(), IRectangle(-4, -4, 1028, 772));
    EXPECT_EQ(frame->clientRectFor(frame->maximizeRect()), IRectangle(0, 0, 1024, 748));
}

TEST_F(WindowTreeTest, TheDesktopSizeComesFromTheScript) {
    // Children go before their parents, and all of them before the backend is replaced. The
    // fixture's headless was set for the first backend, so the checks below ask the window calls
    // instead.
    screen.reset();
    canvas.reset();
    frame.reset();
    auto options = HeadlessBackend::Options{};
    // No loop runs in this test, so the key step is not played; the size is in force as soon as
    // the backend is installed.
    options.script = "desktop 1280 1024\nkey esc\n";
    installBackend(std::make_unique<HeadlessBackend>(options));
    EXPECT_EQ(IWindow::desktopWindow()->size(), ISize(1280, 1024));
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 1280);
}

TEST_F(WindowTreeTest, MovingAFrameByItsClientRectanglePlacesTheClient) {
    frame->moveSizeToClient(IRectangle(10, 20, 730, 470));
    EXPECT_EQ(frame->rect(), IRectangle(6, 16, 734, 494));
    EXPECT_EQ(canvas->rect(), IRectangle(4, 4, 724, 454));  // in the frame's coordinates
    EXPECT_EQ(canvas->desktopRect(), IRectangle(10, 20, 730, 470));
    EXPECT_EQ(IWindow::mapPoint(IPoint(0, 0), screen.get(), nullptr), IPoint(10, 20));
    EXPECT_EQ(IWindow::mapPoint(IPoint(15, 25), nullptr, screen.get()), IPoint(5, 5));
}

// The canvas lays its cells out from its upper left corner and sizes each
// child to its cell; its minimum size is the sum of the cells.
TEST_F(WindowTreeTest, TheCanvasLaysCellsOutFromItsUpperLeftCorner) {
    IScrollBar bar(1210, canvas.get(), canvas.get());
    bar.setMinimumSize(ISize(IScrollBar::thickness, 40));
    canvas->addToCell(&bar, 2, 1);
    ISize screenSize = screen->minimumSize();
    EXPECT_EQ(canvas->minimumSize(), ISize(screenSize.width + 16, screenSize.height));
    // The client is 30 pixels taller than the cells need. The spare height stays at the bottom, so
    // both children start at y 30, and the bar grows from its minimum of 40 to the row's height.
    frame->moveSizeToClient(IRectangle(IPoint(0, 0), ISize(screenSize.width + 16, screenSize.height + 30)));
    EXPECT_EQ(screen->rect(), IRectangle(IPoint(0, 30), screenSize));
    EXPECT_EQ(bar.rect(), IRectangle(screenSize.width, 30, screenSize.width + 16, 30 + screenSize.height));
    canvas->removeFromCell(&bar);
    EXPECT_EQ(canvas->minimumSize(), screenSize);
}

TEST_F(WindowTreeTest, AWindowsMinimumSizeChangeRedoesTheLayout) {
    IMultiCellCanvas::setDefaultCell(ISize(0, 0));
    GraphicListCanvas other(7, canvas.get(), canvas.get());
    canvas->addToCell(&other, 1, 2);
    other.setMinimumSize(ISize(10, 12));
    EXPECT_EQ(canvas->minimumSize().height, screen->minimumSize().height + 12);
    screen->setMinimumSize(ISize(100, 50));
    // The width is that of the widest child, the height the sum of the rows: 50 + 12 = 62. The
    // other canvas is stretched to the column's 100 without a further call.
    EXPECT_EQ(canvas->minimumSize(), ISize(100, 62));
    EXPECT_EQ(other.size(), ISize(100, 12));
}

TEST_F(WindowTreeTest, FrameAndClientLookup) {
    EXPECT_EQ(frameOf(screen.get()), frame.get());
    EXPECT_EQ(clientOf(screen.get()), canvas.get());
    EXPECT_EQ(clientOf(canvas.get()), canvas.get());
    // The search for a frame starts above the window, so a frame does not find itself, while a
    // client counts as its own client.
    EXPECT_EQ(frameOf(frame.get()), nullptr);
    EXPECT_EQ(clientOf(frame.get()), nullptr);
    GraphicListCanvas loose(9, nullptr, nullptr);
    EXPECT_EQ(frameOf(&loose), nullptr);
    EXPECT_EQ(clientOf(&loose), nullptr);
}

class SizeLog : public ResizeHandler {
public:
    std::vector<ISize> sizes;
    bool windowResized(IResizeEvent& e) override {
        sizes.push_back(e.newSize());
        return false;
    }
};

TEST_F(WindowTreeTest, UserMovesAndSizesReachTheFrameAndItsClient) {
    SizeLog onFrame, onClient;
    onFrame.handleEventsFor(frame.get());
    onClient.handleEventsFor(canvas.get());
    IRectangle before = frame->rect();
    run("moveframe 50 60\nresize 400 300\n");
    EXPECT_EQ(frame->position().x, 50);
    EXPECT_EQ(frame->rect().maxY, 60 + before.height());  // the upper left corner stayed
    EXPECT_EQ(frame->size(), ISize(400, 300));
    EXPECT_EQ(onFrame.sizes, (std::vector<ISize>{ISize(400, 300)}));
    // 400 less two borders of 4, and 300 less the same borders and the title bar of 20. The move
    // adds no entry to either log.
    EXPECT_EQ(onClient.sizes, (std::vector<ISize>{ISize(392, 272)}));
}

TEST_F(WindowTreeTest, MinimizingTellsTheFrame) {
    SizeLog onFrame;
    onFrame.handleEventsFor(frame.get());
    run("minimize\n");
    EXPECT_TRUE(isFrameMinimized(*frame));
    EXPECT_EQ(onFrame.sizes.size(), 1u);
    run("restore\n");
    EXPECT_FALSE(frame->isMinimized());
}

TEST_F(WindowTreeTest, CloseReachesTheClientAsTheCloseCommand) {
    class CloseLog : public CommandHandler {
    public:
        std::vector<uint16_t> commands;
        bool systemCommand(ICommandEvent& e) override {
            commands.push_back(e.commandId());
            return true;
        }
    } log;
    log.handleEventsFor(canvas.get());
    run("close\n");
    EXPECT_EQ(log.commands, (std::vector<uint16_t>{SC_CLOSE}));
}

TEST_F(WindowTreeTest, LosingAndRegainingTheFocusReachTheFrame) {
    class FocusLog : public IHandler {
    public:
        std::vector<int> changes;
        bool dispatchHandlerEvent(IEvent& e) override {
            // The second parameter holds 1 when the focus comes and 0 when it goes.
            if (e.eventId() == WM_FOCUSCHANGE) changes.push_back(e.parameter2().number1());
            return false;
        }
    } log;
    log.handleEventsFor(frame.get());
    run("focus out\n");
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), nullptr);
    run("focus in\n");
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), canvas.get());
    EXPECT_EQ(log.changes, (std::vector<int>{0, 1}));
}

TEST_F(WindowTreeTest, TitlesShowTheObjectTextAndTheViewText) {
    ITitle title(frame.get(), "Marblisk");
    title.setViewText("80x25");
    title.setViewText("");
    // Each change of the text is recorded, the constructor's included. An empty view text drops
    // the separator too.
    EXPECT_EQ(headless->titles(), (std::vector<std::string>{"Marblisk", "Marblisk - 80x25", "Marblisk"}));
    EXPECT_EQ(frame->titleText(), "Marblisk");
}

}  // namespace
