#pragma once

#include <memory>

#include "platform/qt/qt_main_window.h"

namespace torvane {

class AppWindow;
class DriverRuntime;
class FileDialog;
class ImageLoader;
class MainWindowInput;
class MessageBox;
class StepTimer;
class TrayIcon;

// The main window's input and paint, wired: the core input with the function picker, the
// warning question, the macro page and recorder, the profile file dialogs, the apply and the
// factory reset behind it. UI thread only; everything passed in outlives this object.
class GuiInput {
  public:
    GuiInput(DriverRuntime& runtime, QtMainWindow& window, AppWindow& appWindow,
             MessageBox& messageBox, FileDialog& fileDialog, ImageLoader& images, TrayIcon& tray,
             StepTimer& timer);
    ~GuiInput();
    GuiInput(const GuiInput&) = delete;
    GuiInput& operator=(const GuiInput&) = delete;

    // Fills the paint and mouse handlers of the main window.
    void connect(QtMainWindow::Handlers& handlers);
    MainWindowInput& input();

  private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace torvane
