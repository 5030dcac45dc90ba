#pragma once

#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "base/geometry.h"

namespace torvane {

class AboutBox;

// The main window's own window menu, the frameless window having none from the window system: a
// right click on the window's empty space, or Alt+Space, opens it with Move, Minimise, Close and
// "&About QVR_GMouse..." (the About box). Installed as an event filter on the main window
// alone: a click on a child control (the advanced page's lists) is that control's. UI thread
// only.
class QtWindowMenu : public QObject {
    Q_OBJECT
  public:
    struct Handlers {
        // Whether a right click at this client point opens the menu.
        std::function<bool(Point)> isMenuSpot;
        // The window's close (the close sequence).
        std::function<void()> close;
    };

    // `window` and `about` must outlive this object.
    QtWindowMenu(QWidget& window, AboutBox& about, Handlers handlers);
    ~QtWindowMenu() override;

    // Opens the menu at `screen` and acts on the choice; returns when it has closed.
    void openAt(QPoint screen);
    // The menu while it is open (for screenshots and tests).
    QMenu& menu() { return m_menu; }
    // Runs a command of the menu.
    void runCommand(int command);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void startMove();
    bool moveEvent(QEvent* event);

    QWidget& m_window;
    AboutBox& m_about;
    Handlers m_handlers;
    QMenu m_menu;
    // Moving by hand where the window system cannot move the window.
    bool m_moving = false;
    QPoint m_moveOffset;
    QPoint m_moveStart;
};

}  // namespace torvane
