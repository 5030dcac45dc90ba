#pragma once

#include <QWidget>

#include "macro/macro_recorder.h"
#include "macro/time_of_day_clock.h"
#include "platform/qt/qt_keyboard_capture.h"

namespace torvane {

class AppWindow;
struct MacroState;

// The program's one macro recorder with the keyboard capture of the main window and the system
// clock. Made once at start-up and kept for the whole run, so that the recorder's repeat filter
// (the last key message) carries over from one recording to the next. Destroying it ends a
// recording's keyboard grab. UI thread only.
class QtMacroRecording {
  public:
    QtMacroRecording(QWidget& mainWindow, MacroState& state, AppWindow& window)
        : m_capture(mainWindow), m_recorder(state, window, m_capture, m_clock) {}

    MacroRecorder& recorder() { return m_recorder; }
    QtKeyboardCapture& capture() { return m_capture; }

  private:
    SystemTimeOfDayClock m_clock;
    QtKeyboardCapture m_capture;
    MacroRecorder m_recorder;
};

}  // namespace torvane
