#pragma once
// The program's long-lived objects, built in one fixed order and destroyed
// in the reverse order: the frame and its title, the canvas that is the
// frame's client, the cell window, the printer, the help window, the job
// wait, the prompt, and the key routers of the setup screens. The four file
// specifications (oldSpec, newSpec, listSpec, startDirSpec) come between the
// prompt and the setup routers in that order; they are plain objects that
// touch no window, so they are built before main with the file names.
//
// Building the objects sets the global pointers that the rest of the
// program uses (theScreen, helpWindow, jobWaitHandler, thePrompt, and
// mainFrame here); destroying them clears the pointers.

#include "app/HelpPanels.h"
#include "app/JobWaitHandler.h"
#include "printing/QueuedPrinter.h"
#include "console/CellWindow.h"
#include "console/Prompt.h"
#include "console/WindowIds.h"
#include "platform/IFrameWindow.h"
#include "platform/IMultiCellCanvas.h"
#include "setup/ColorSetup.h"
#include "setup/SetupMenu.h"

#include <cstdint>

inline constexpr uint32_t helpTableId = 9000;

// Puts the comparison sides, the four text readers and the two line-code
// writers into their start state.
void resetEngineStartState();

// Sets a global pointer to an object for as long as it lives.
template <class T>
class GlobalPointer {
public:
    GlobalPointer(T*& pointer, T* object) : pointer_(pointer) { pointer_ = object; }
    ~GlobalPointer() { pointer_ = nullptr; }
    GlobalPointer(const GlobalPointer&) = delete;
    GlobalPointer& operator=(const GlobalPointer&) = delete;

private:
    T*& pointer_;
};

class ProgramObjects {
public:
    ProgramObjects();
    ~ProgramObjects();
    ProgramObjects(const ProgramObjects&) = delete;
    ProgramObjects& operator=(const ProgramObjects&) = delete;

    // Members are constructed in declaration order and destroyed in the
    // reverse order; the order below is the program's.
    IFrameWindow frame;
    GlobalPointer<IFrameWindow> framePointer;
    ITitle frameTitle;
    IMultiCellCanvas clientCanvas;
    CellWindow screen;
    GlobalPointer<CellWindow> screenPointer;
    Printer printer;
    HelpWindow help;
    GlobalPointer<HelpWindow> helpPointer;
    JobWaitHandler jobWait;
    GlobalPointer<JobWaitHandler> jobWaitPointer;
    // Its field is built on theScreen and attached to the screen's client.
    Prompt prompt;
    GlobalPointer<Prompt> promptPointer;
    ColorSetupHandler colorSetup;
    SetupMenuHandler setupMenu;
};

// The frame of the running program; null outside ProgramObjects' life.
extern IFrameWindow* mainFrame;
