#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_owner_drawn_menu.h"
#include "platform/qt/qt_status_notifier_watch.h"
#include "ui/tray/tray_controller.h"

class QSystemTrayIcon;

namespace torvane {

// The notification-area icon of the main window (QSystemTrayIcon), with the application icon and
// the window's title as its tip. The icon is made at the first hiding, not before, so that a
// panel that starts after the program is still found.
//
// Two kinds of notification area:
// - an XEmbed tray (XFCE, trayer, bare X11): the icon's mouse events follow the callback rules
//   (a double-click shows the window, the right button's release opens the owner-drawn tray
//   menu at the cursor);
// - a StatusNotifierItem host (KDE, GNOME's indicator extension): the host draws a plain menu
//   with the same two items itself and reports only an activation, taken as the double-click.
// Without either, hiding minimises the window and says so once. UI thread only.
class QtTrayIcon : public QObject, public TrayIcon {
    Q_OBJECT
  public:
    explicit QtTrayIcon(QWidget& window);
    ~QtTrayIcon() override;

    // What the tray menu's exit command runs: the close sequence.
    void setExitHandler(std::function<void()> exit) { m_exit = std::move(exit); }
    // The icon shown (the application icon by default).
    void setIcon(const QIcon& icon);

    void hideToTray() override;
    void remove() override;
    // Starts with the window in the notification area (TrayController::startHidden). Without
    // one the window starts minimised and moves there when a notification area comes up within
    // half a minute (a panel that starts after the program at log-in), unless the user has
    // brought the window up by then.
    void startHidden();

    bool iconVisible() const;
    // The icon's own window while it is shown in an XEmbed tray; null otherwise.
    QWidget* embeddedIcon() const;
    // The tray menu as an XEmbed tray shows it (for screenshots and tests).
    QtOwnerDrawnMenu& trayMenu() { return m_menu; }
    // The plain menu a StatusNotifierItem host draws.
    QMenu& hostMenu() { return m_hostMenu; }
    TrayController& controller() { return m_controller; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class Area;
    class Window;

    bool available() const;
    void checkLateTray();
    bool showIcon();
    void removeIcon();
    // The icons' own windows in an XEmbed tray, whose mouse events are read here.
    static QWidgetList embeddedIconWindows();
    void post(TrayMouseEvent event);

    QWidget& m_window;
    QIcon m_appIcon;
    std::function<void()> m_exit;
    QtStatusNotifierWatch m_watch;
    QtOwnerDrawnMenu m_menu;
    QMenu m_hostMenu;
    QtMessageBox m_notice;
    QSystemTrayIcon* m_tray = nullptr;  // a child, made at the first hiding
    bool m_xembed = false;              // shown in an XEmbed tray
    std::unique_ptr<Area> m_area;
    std::unique_ptr<Window> m_windowPort;
    TrayController m_controller;
    QTimer m_lateTray;  // looks for a late notification area after a hidden start
    int m_lateTrayChecks = 0;
    static constexpr int kLateTrayIntervalMs = 1000;
    static constexpr int kLateTrayChecks = 30;
};

}  // namespace torvane
