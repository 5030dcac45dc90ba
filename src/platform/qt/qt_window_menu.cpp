/*
 * Builds a QMenu from the window menu definition, with each action carrying its command id, and
 * watches the main window through an event filter. A right-button release on the window's own area
 * at a spot that isMenuSpot accepts, or Alt+Space, opens the menu. The chosen action's id goes to
 * runCommand, which maps it to About, Move, Minimise or Close. Move first asks the window system
 * to move the window; failing that, it grabs the mouse and keyboard so that moveEvent drags the
 * window until a click or Escape.
 */
#include "platform/qt/qt_window_menu.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include "ui/main_window/window_menu.h"
#include "ui/popups/about_box.h"

namespace torvane {

QtWindowMenu::QtWindowMenu(QWidget& window, AboutBox& about, Handlers handlers)
    : m_window(window), m_about(about), m_handlers(std::move(handlers)) {
    for (const MenuItem& bar : windowMenuDefinition()) {
        for (const MenuItem& item : bar.submenu) {
            if (item.isSeparator()) {
                m_menu.addSeparator();
                continue;
            }
            QAction* action = m_menu.addAction(QString::fromStdU16String(item.text));
            // openAt reads the id back with toInt().
            action->setData(item.commandId);
        }
    }
    m_window.installEventFilter(this);
}

QtWindowMenu::~QtWindowMenu() {
    m_window.removeEventFilter(this);
}

void QtWindowMenu::openAt(QPoint screen) {
    QAction* chosen = m_menu.exec(screen);
    // exec() runs its own event loop and returns null when the menu closes without a choice.
    if (chosen != nullptr) runCommand(chosen->data().toInt());
}

void QtWindowMenu::runCommand(int command) {
    switch (windowMenuAction(command)) {
        case WindowMenuAction::About:
            m_about.run();
            break;
        case WindowMenuAction::Move:
            startMove();
            break;
        case WindowMenuAction::Minimise:
            m_window.setWindowState(m_window.windowState() | Qt::WindowMinimized);
            break;
        case WindowMenuAction::Close:
            if (m_handlers.close) m_handlers.close();
            break;
        case WindowMenuAction::None:
            break;
    }
}

void QtWindowMenu::startMove() {
    QWindow* handle = m_window.windowHandle();
    // When the platform cannot start a system move, startSystemMove returns false and the window
    // is moved here instead.
    if (handle != nullptr && handle->startSystemMove()) return;
    // The window follows the mouse until a click puts it down; Escape puts it back.
    m_moving = true;
    m_moveStart = m_window.pos();
    // The cursor's offset from the frame's top-left corner, kept so that the window does not jump.
    // With the cursor at (500, 300) and the frame at (400, 250), the offset is (100, 50), and each
    // mouse move then places the window at the cursor minus (100, 50).
    m_moveOffset = QCursor::pos() - m_window.frameGeometry().topLeft();
    m_window.grabMouse(Qt::SizeAllCursor);
    m_window.grabKeyboard();
}

bool QtWindowMenu::moveEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove:
            m_window.move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() -
                          m_moveOffset);
            return true;
        case QEvent::KeyPress:
            // During a move, every key except Escape is swallowed.
            if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return true;
            m_window.move(m_moveStart);
            [[fallthrough]];
        // A press ends the move where the window now stands; Escape reaches this point after
        // moving the window back to m_moveStart.
        case QEvent::MouseButtonPress:
            m_moving = false;
            m_window.releaseMouse();
            m_window.releaseKeyboard();
            return true;
        // Releases are swallowed too, so the click that ends the move never reaches the window.
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyRelease:
            return true;
        default:
            return false;
    }
}

bool QtWindowMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_window) return false;
    if (m_moving) return moveEvent(event);
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint local = mouse->position().toPoint();
        // A right click over a child control belongs to that control, so it is left alone.
        if (mouse->button() != Qt::RightButton || m_window.childAt(local) != nullptr) return false;
        if (!m_handlers.isMenuSpot || !m_handlers.isMenuSpot(Point{local.x(), local.y()})) {
            return false;
        }
        openAt(mouse->globalPosition().toPoint());
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::AltModifier) {
            // Alt+Space opens the menu at the client area's top-left corner on screen.
            openAt(m_window.mapToGlobal(QPoint(0, 0)));
            return true;
        }
    }
    return false;
}

}  // namespace torvane
