#pragma once

#include "app/startup_steps.h"

namespace torvane {

struct AppState;
class DriverRuntime;
class HidBackend;
class ImageLoader;
class MessageBox;
class QtMainWindow;

// The start-up steps of torvane-gmouse, wired to the real subsystems. UI thread only.
class GuiStartupSteps : public StartupSteps {
  public:
    // `backend` is where the mouse is looked for: the platform's HID layer or the virtual mouse.
    GuiStartupSteps(DriverRuntime& runtime, QtMainWindow& window, MessageBox& messageBox,
                    ImageLoader& images, HidBackend& backend)
        : m_runtime(runtime),
          m_window(window),
          m_messageBox(messageBox),
          m_images(images),
          m_backend(backend) {}

    void startWorkers() override;
    void extendSystemMenu() override;
    void setIconAndTitle() override;
    bool loadSkin() override;
    void finishSkinLayout() override;
    void buildWindowShape() override;
    void loadMacros() override;
    void loadMenus() override;
    bool discoverMouse() override;
    void applyConfiguration() override;
    void sendDriverOff() override;
    void sleepMs(int milliseconds) override;

  private:
    AppState& state();

    DriverRuntime& m_runtime;
    QtMainWindow& m_window;
    MessageBox& m_messageBox;
    ImageLoader& m_images;
    HidBackend& m_backend;
};

}  // namespace torvane
