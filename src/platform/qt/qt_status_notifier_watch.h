#pragma once

#include <QObject>

class QDBusServiceWatcher;

namespace torvane {

// Follows whether a StatusNotifierItem host's watcher (org.kde.StatusNotifierWatcher) is on the
// session bus: desktops that draw tray icons and their menus themselves (KDE, GNOME with an
// indicator extension) run one. It is looked up at construction without blocking, then kept up
// to date from the bus's notices, so that a panel that starts after the program is seen. Without
// a session bus it stays false. UI thread only.
class QtStatusNotifierWatch : public QObject {
    Q_OBJECT
  public:
    static constexpr char kWatcherService[] = "org.kde.StatusNotifierWatcher";

    explicit QtStatusNotifierWatch(QObject* parent = nullptr);

    bool registered() const { return m_registered; }

  private:
    QDBusServiceWatcher* m_watcher = nullptr;
    bool m_registered = false;
};

}  // namespace torvane
