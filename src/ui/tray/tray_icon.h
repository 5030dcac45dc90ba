#pragma once

namespace torvane {

// The notification-area icon. UI thread only.
class TrayIcon {
  public:
    virtual ~TrayIcon() = default;
    // Hides the main window to the notification area: adds the icon, minimises and hides the
    // window. Where no notification area is available, the window is minimised instead, so the
    // user always keeps a way back.
    virtual void hideToTray() = 0;
    // Removes the icon, whether or not it is shown.
    virtual void remove() = 0;
};

}  // namespace torvane
