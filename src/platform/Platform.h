#pragma once
// The platform layer in one include. It stands in for the window system the
// program was designed around: a window tree with handlers, a message queue
// with nested loops, timers, threads, presentation spaces drawing into a
// backing surface, fonts, frame geometry, the pointer, beeps and help.
//
// A test sets the layer up headless before it makes any window:
//     installBackend(std::make_unique<HeadlessBackend>());
//     IFrameWindow frame;  IMultiCellCanvas canvas(1200, &frame, &frame);
//     frame.setClient(&canvas);  ...  canvas.setFocus();
//     HeadlessBackend::active()->setScript("key esc\n");
//     runMessageLoop();   // ends when a handler stops it, or when the
//                         // script is used up (WhenScriptEnds::stopLoop)
//     screenText(window) // what the window shows, as text

#include "platform/Colors.h"
#include "platform/DrawingLock.h"
#include "platform/Geometry.h"
#include "platform/GraphicListCanvas.h"
#include "platform/HeadlessBackend.h"
#include "platform/IEvent.h"
#include "platform/IFont.h"
#include "platform/IFrameWindow.h"
#include "platform/IHandler.h"
#include "platform/IHelpWindow.h"
#include "platform/IKeyboardEvent.h"
#include "platform/IMouseEvent.h"
#include "platform/IMultiCellCanvas.h"
#include "platform/IScrollBar.h"
#include "platform/IThread.h"
#include "platform/ITimer.h"
#include "platform/IWindow.h"
#include "platform/InputInjection.h"
#include "platform/KeyboardHandler.h"
#include "platform/MouseHandler.h"
#include "platform/PlatformBackend.h"
#include "platform/PresentationSpace.h"
#include "platform/ScreenText.h"
#include "platform/SystemServices.h"
#include "platform/WindowEvents.h"
#include "platform/WindowHandlers.h"
#include "platform/WindowLookup.h"
