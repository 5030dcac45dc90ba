#pragma once

#include <QLabel>
#include <QWidget>
#include <array>
#include <atomic>

#include "device/input_report.h"

namespace torvane {

class VirtualMouse;

// A small window beside the main window for trying the program without the mouse: it shows what
// the virtual mouse was last sent (device code per button, DPI stage and value, LED mode, wheel)
// and has press-and-hold buttons for the mouse's buttons, named by slot as the window names them
// (按键1..按键7) with the hardware number in small type. Closing it only hides it. It refreshes
// whenever the mouse changes, from whichever thread changed it. UI thread only, apart from the
// mouse's change callback.
class VirtualMousePanel : public QWidget {
    Q_OBJECT
  public:
    // The mouse must outlive the panel.
    explicit VirtualMousePanel(VirtualMouse& mouse, QWidget* parent = nullptr);
    ~VirtualMousePanel() override;

    // Reads the mouse's state into the labels now.
    void refresh();

  private:
    void requestRefresh();

    VirtualMouse& m_mouse;
    std::atomic<bool> m_refreshPending{false};
    std::array<QLabel*, 7> m_codes{};
    QLabel* m_dpi = nullptr;
    QLabel* m_led = nullptr;
    QLabel* m_wheel = nullptr;
    QLabel* m_driver = nullptr;
    QLabel* m_reports = nullptr;
    QLabel* m_lastReport = nullptr;
};

// The mouse's hardware buttons in the order the panel shows them: by button slot 1..7, as the
// main window numbers them (按键1..按键7), each with its hardware number beside it.
inline constexpr std::array<int, kButtonSlotCount> kPanelHardwareButtons = [] {
    std::array<int, kButtonSlotCount> buttons{};
    for (int slot = 1; slot <= kButtonSlotCount; ++slot) {
        buttons[static_cast<std::size_t>(slot - 1)] =
            kButtonHardwareId[static_cast<std::size_t>(slot)];
    }
    return buttons;
}();
// The caption of button slot n (1..7) as the main window shows it.
inline constexpr char16_t kPanelSlotCaption[] = u"按键";
inline constexpr char kVirtualMousePanelTitle[] = "Virtual mouse";

}  // namespace torvane
