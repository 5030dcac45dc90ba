#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "base/geometry.h"
#include "ui/tray/tray_callback.h"
#include "ui/tray/tray_icon.h"

namespace torvane {

class MessageBox;
class PopupMenu;

// The desktop's notification area, as the icon needs it. UI thread only.
class NotificationArea {
  public:
    virtual ~NotificationArea() = default;
    // Whether the desktop has a notification area now (it may come and go).
    virtual bool available() = 0;
    // Shows the icon (the application icon, the window's title as its tip); false when it could
    // not be shown.
    virtual bool showIcon() = 0;
    // Removes the icon; nothing when it is not shown.
    virtual void removeIcon() = 0;
    // The mouse cursor on the screen.
    virtual Point cursorPosition() = 0;
};

// The main window, as hiding and showing it needs it. UI thread only.
class TrayWindow {
  public:
    virtual ~TrayWindow() = default;
    virtual void minimise() = 0;
    virtual void hide() = 0;
    // Shows the window and restores it from the minimised state, in front.
    virtual void showRestored() = 0;
    virtual void bringToForeground() = 0;
};

// The main window's life in the notification area: hiding to it, the icon's mouse events, and
// the tray menu's two commands (show the window; the close sequence). Where the desktop has no
// notification area, hiding minimises the window instead and says so the first time, so the user
// is never left without a way back. UI thread only.
class TrayController final : public TrayIcon {
  public:
    struct Ports {
        NotificationArea& area;
        TrayWindow& window;
        PopupMenu& menu;             // the tray menu, shown at the cursor
        MessageBox& notice;          // tells once that there is no notification area
        std::function<void()> exit;  // the close sequence
    };

    explicit TrayController(Ports ports) : m_ports(std::move(ports)) {}

    void hideToTray() override;
    void remove() override;
    // The start with the session (--hidden): the window, not shown yet, goes straight to the
    // notification area. Where there is none it starts minimised, without the notice: a start
    // with the desktop must not greet the user with a message.
    void startHidden();

    // One mouse event of an icon; returns the callback's answer.
    std::int32_t onIconEvent(std::int32_t iconId, TrayMouseEvent event);
    // The icon was activated where the host reports no click of its own (a host that draws
    // the menu itself): as a double-click.
    void onIconActivated();
    // A command of the tray menu; false when it is not one of its commands.
    bool onCommand(std::int32_t command);

    bool iconShown() const { return m_iconShown; }
    bool minimisedForLackOfTray() const { return m_noticeShown; }

  private:
    Ports m_ports;
    bool m_iconShown = false;
    bool m_noticeShown = false;
};

}  // namespace torvane
