#pragma once

#include <QWidget>

#include "ui/tray/tray_icon.h"

namespace torvane {

// The notification-area icon. For now the program shows no icon: hiding minimises the window,
// so that it can always be brought back, and removing the icon only records that it was asked
// for. UI thread only.
class QtTrayIcon : public TrayIcon {
  public:
    explicit QtTrayIcon(QWidget& window) : m_window(window) {}
    void hideToTray() override { m_window.showMinimized(); }
    void remove() override { ++m_removeCount; }
    int removeCount() const { return m_removeCount; }

  private:
    QWidget& m_window;
    int m_removeCount = 0;
};

}  // namespace torvane
