#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "ui/main_window/elements.h"
#include "ui/popups/function_picker.h"
#include "ui/skin/skin_layout.h"

namespace torvane {

struct WindowState;
struct PaintResult;
class AdvancedPageActions;
class AdvancedPageControls;
class AppWindow;
class ConfigurationApply;
class ConfirmBlink;
class FactoryResetSteps;
class FileDialog;
class LedPreview;
class LeftClickWarning;
class MainWindowHost;
class ProfileStore;
class TrayIcon;

// Everything the main window's input acts through. All of them outlive the input.
struct MainWindowInputPorts {
    MainWindowHost& host;
    AppWindow& window;  // repaints asked for by the profile import and export
    ProfileStore& profiles;
    FileDialog& fileDialog;  // profile import and export
    ConfigurationApply& apply;
    FactoryResetSteps& resetSteps;  // the macro and apply steps of the factory reset
    AdvancedPageActions& advancedActions;
    AdvancedPageControls& advancedControls;
    ConfirmBlink& blink;
    LedPreview& ledPreview;
    TrayIcon& tray;
    LeftClickWarning& warning;
};

// The main window's mouse input on all three pages: hover tracking over the three layouts, the
// press tables of the main, advanced and colour pages, the frame elements that act on release
// on every page, the page changes (with the advanced page's controls, the blink and the LED
// preview), dragging the window from empty space, and the function picker of the button slots,
// whose owner this is. Settings are edited in WindowState; nothing is sent to the mouse except
// by the apply and the factory reset. The open picker is WindowState::picker (may be null).
// UI thread only.
class MainWindowInput final : public PickerOwner {
  public:
    MainWindowInput(WindowState& state, const MainWindowInputPorts& ports)
        : m_state(state), m_ports(ports) {}
    MainWindowInput(const MainWindowInput&) = delete;
    MainWindowInput& operator=(const MainWindowInput&) = delete;

    // Cursor at `point` (client pixels; a point outside the window hovers nothing). Repaints once
    // per layout whose hovered element changed, and returns how many that was.
    int mouseMove(Point point);
    void leftDown(Point point);
    void leftUp(Point point);
    // What a paint asked for: closes the picker after a choice in its second level.
    void afterPaint(const PaintResult& result);

    void functionChosen(std::int32_t code) override;
    void pickerClosed() override;

  private:
    void pressOnMainPage(Point point);
    void pressOnAdvancedPage(Point point);
    void pressOnColourPage(Point point);
    void goToPage(Page page);
    void closePicker();
    void chooseFunction(std::int32_t element);
    void setDpiValue(std::int32_t element);
    void saveDpiLevelAndHide();
    void selectProfile(std::int32_t number);

    WindowState& m_state;
    MainWindowInputPorts m_ports;
    std::int32_t m_lastMain = kNoElement;
    std::int32_t m_lastColour = kNoElement;
    std::int32_t m_lastAdvanced = kNoElement;
};

}  // namespace torvane
