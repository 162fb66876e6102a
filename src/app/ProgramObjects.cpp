/*
 * Builds the program's long-lived objects and publishes each global pointer right after its
 * object, so that members built later can use it. The engine's sides, readers and writers get
 * their start state last, in the constructor's body.
 */
#include "app/ProgramObjects.h"

#include "engine/Comparison.h"
#include "engine/LineCodeWriter.h"
#include "engine/ReaderMode.h"
#include "engine/SideBuffer.h"
#include "engine/TextReader.h"

IFrameWindow* mainFrame = nullptr;

void resetEngineStartState() {
    // The main loop resets the sides again before every comparison.
    oldSide.reset();
    newSide.reset();
    for (TextReader* reader : {&oldReader, &newReader, &oldSecondReader, &newSecondReader})
        reader->reset(startupReset);
    oldLineWriter.reset();
    newLineWriter.reset();
}

ProgramObjects::ProgramObjects()
    : frame(frameResourceId, IFrameWindow::defaultStyle | FCF_TITLEBAR),
      framePointer(mainFrame, &frame),
      frameTitle(&frame, "Marblisk"),
      clientCanvas(canvasWindowId, &frame, &frame),
      screen(screenWindowId, &clientCanvas, &clientCanvas),
      screenPointer(theScreen, &screen),
      helpPointer(helpWindow, &help),
      jobWaitPointer(jobWaitHandler, &jobWait),
      promptPointer(thePrompt, &prompt) {
    resetEngineStartState();
}

// Members go in reverse order, so each global pointer is cleared before its object is destroyed.
ProgramObjects::~ProgramObjects() = default;
