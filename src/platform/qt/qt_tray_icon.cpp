#include "platform/qt/qt_tray_icon.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QSystemTrayIcon>

#include "platform/qt/qt_application_icon.h"
#include "ui/popups/menu_resources.h"
#if defined(TORVANE_X11_AVAILABLE)
#include "platform/x11/x11_system_tray.h"
#endif

namespace torvane {

class QtTrayIcon::Area : public NotificationArea {
  public:
    explicit Area(QtTrayIcon& owner) : m_owner(owner) {}
    bool available() override { return m_owner.available(); }
    bool showIcon() override { return m_owner.showIcon(); }
    void removeIcon() override { m_owner.removeIcon(); }
    Point cursorPosition() override {
        const QPoint p = QCursor::pos();
        return {p.x(), p.y()};
    }

  private:
    QtTrayIcon& m_owner;
};

class QtTrayIcon::Window : public TrayWindow {
  public:
    explicit Window(QWidget& window) : m_window(window) {}
    void minimise() override {
        // A window not shown yet (a hidden start without a tray) is shown minimised, so that
        // it has its place in the task bar.
        if (!m_window.isVisible()) {
            m_window.showMinimized();
            return;
        }
        m_window.setWindowState(m_window.windowState() | Qt::WindowMinimized);
    }
    void hide() override { m_window.hide(); }
    void showRestored() override {
        m_window.setWindowState((m_window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        m_window.show();
        m_window.raise();
        m_window.activateWindow();
    }
    void bringToForeground() override {
        if (!m_window.isVisible()) return;  // hidden in the tray: the menu comes up on its own
        m_window.raise();
        m_window.activateWindow();
    }

  private:
    QWidget& m_window;
};

QtTrayIcon::QtTrayIcon(QWidget& window)
    : m_window(window),
      m_appIcon(applicationIcon()),
      m_watch(this),
      m_menu(trayMenuDefinition(), QtOwnerDrawnMenu::ChooseWith::LeftButton, &window),
      m_notice(&window),
      m_area(std::make_unique<Area>(*this)),
      m_windowPort(std::make_unique<Window>(window)),
      m_controller({*m_area, *m_windowPort, m_menu, m_notice, [this] {
                        if (m_exit) m_exit();
                    }}) {
    m_lateTray.setInterval(kLateTrayIntervalMs);
    connect(&m_lateTray, &QTimer::timeout, this, &QtTrayIcon::checkLateTray);
    // The same two items for a host that draws the menu itself.
    for (const MenuItem& bar : trayMenuDefinition()) {
        for (const MenuItem& item : bar.submenu) {
            if (item.isSeparator()) {
                m_hostMenu.addSeparator();
                continue;
            }
            const std::int32_t command = item.commandId;
            QAction* action = m_hostMenu.addAction(QString::fromStdU16String(item.text));
            connect(action, &QAction::triggered, this, [this, command] {
                QMetaObject::invokeMethod(
                    this, [this, command] { m_controller.onCommand(command); },
                    Qt::QueuedConnection);
            });
        }
    }
}

QtTrayIcon::~QtTrayIcon() {
    removeIcon();
    delete m_tray;  // before the menus it refers to
}

void QtTrayIcon::setIcon(const QIcon& icon) {
    m_appIcon = icon;
    if (m_tray != nullptr) m_tray->setIcon(icon);
}

void QtTrayIcon::hideToTray() {
    m_controller.hideToTray();
}

void QtTrayIcon::startHidden() {
    m_controller.startHidden();
    if (m_controller.iconShown()) return;
    // At log-in the panel with the notification area may come up after the program: the
    // window, minimised meanwhile, moves there when one comes within a while, unless the user
    // has brought it up by then.
    m_lateTrayChecks = kLateTrayChecks;
    m_lateTray.start();
}

void QtTrayIcon::checkLateTray() {
    if (--m_lateTrayChecks < 0 || !m_window.isMinimized() || m_controller.iconShown()) {
        m_lateTray.stop();
        return;
    }
    if (!available()) return;
    m_lateTray.stop();
    m_controller.startHidden();
}

void QtTrayIcon::remove() {
    m_controller.remove();
}

bool QtTrayIcon::iconVisible() const {
    return m_tray != nullptr && m_tray->isVisible();
}

bool QtTrayIcon::available() const {
    if (m_watch.registered()) return true;
#if defined(TORVANE_X11_AVAILABLE)
    // Asked of the X server, not of Qt: Qt settles on the kind of notification area at its first
    // question, and a host that starts later would then never be used.
    return QGuiApplication::platformName() == QStringLiteral("xcb") && xembedSystemTrayPresent();
#else
    return QSystemTrayIcon::isSystemTrayAvailable();
#endif
}

bool QtTrayIcon::showIcon() {
    if (m_tray == nullptr) {
        m_tray = new QSystemTrayIcon(m_appIcon, this);
        connect(
            m_tray, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // In an XEmbed tray the icon's own mouse events are read instead.
                if (m_xembed) return;
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
                    QMetaObject::invokeMethod(
                        this, [this] { m_controller.onIconActivated(); }, Qt::QueuedConnection);
                }
            });
    }
    m_tray->setToolTip(m_window.windowTitle());
    m_tray->setContextMenu(&m_hostMenu);
    m_tray->show();
    // Qt makes a window of its own for the icon in an XEmbed tray, and makes it anew when the
    // tray changes; its mouse events are read wherever they go while the icon is shown.
    m_xembed = !embeddedIconWindows().isEmpty();
    if (m_xembed) {
        // The owner-drawn menu opens on the right button's release, not Qt's on its press.
        m_tray->setContextMenu(nullptr);
        qApp->installEventFilter(this);
    }
    return m_tray->isVisible();
}

void QtTrayIcon::removeIcon() {
    if (m_tray != nullptr) m_tray->hide();
    if (m_xembed) qApp->removeEventFilter(this);
    m_xembed = false;
}

QWidget* QtTrayIcon::embeddedIcon() const {
    if (!m_xembed) return nullptr;
    for (QWidget* widget : embeddedIconWindows()) {
        if (widget->isVisible()) return widget;
    }
    return nullptr;
}

QWidgetList QtTrayIcon::embeddedIconWindows() {
    QWidgetList windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QSystemTrayIconSys")) windows.append(widget);
    }
    return windows;
}

bool QtTrayIcon::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick) {
        return false;
    }
    if (!m_xembed || !watched->inherits("QSystemTrayIconSys")) return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    const bool left = mouse->button() == Qt::LeftButton;
    const bool right = mouse->button() == Qt::RightButton;
    switch (type) {
        case QEvent::MouseButtonPress:
            if (left) post(TrayMouseEvent::LeftDown);
            if (right) post(TrayMouseEvent::RightDown);
            break;
        case QEvent::MouseButtonRelease:
            if (left) post(TrayMouseEvent::LeftUp);
            if (right) post(TrayMouseEvent::RightUp);
            break;
        case QEvent::MouseButtonDblClick:
            if (left) post(TrayMouseEvent::LeftDoubleClick);
            break;
        default:
            break;
    }
    return false;
}

void QtTrayIcon::post(TrayMouseEvent event) {
    // Later, out of the icon window's own event handling: showing the window removes the icon,
    // and with it that window.
    QMetaObject::invokeMethod(
        this, [this, event] { m_controller.onIconEvent(kTrayIconId, event); },
        Qt::QueuedConnection);
}

}  // namespace torvane
