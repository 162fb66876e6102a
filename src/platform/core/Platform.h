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

#include "platform/core/Colors.h"
#include "platform/core/DrawingLock.h"
#include "platform/core/Geometry.h"
#include "platform/core/GraphicListCanvas.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/core/IEvent.h"
#include "platform/core/IFont.h"
#include "platform/core/IFrameWindow.h"
#include "platform/core/IHandler.h"
#include "platform/core/IHelpWindow.h"
#include "platform/core/IKeyboardEvent.h"
#include "platform/core/IMouseEvent.h"
#include "platform/core/IMultiCellCanvas.h"
#include "platform/core/IScrollBar.h"
#include "platform/core/IThread.h"
#include "platform/core/ITimer.h"
#include "platform/core/IWindow.h"
#include "platform/core/InputInjection.h"
#include "platform/core/KeyboardHandler.h"
#include "platform/core/MouseHandler.h"
#include "platform/core/PlatformBackend.h"
#include "platform/core/PresentationSpace.h"
#include "platform/core/ScreenText.h"
#include "platform/core/SystemServices.h"
#include "platform/core/WindowEvents.h"
#include "platform/core/WindowHandlers.h"
#include "platform/core/WindowLookup.h"
