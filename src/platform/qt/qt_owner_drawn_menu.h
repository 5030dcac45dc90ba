#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>
#include <vector>

#include "macro/macro_context_menu.h"
#include "platform/qt/qt_skinned_popup.h"
#include "ui/popups/popup_menu.h"
#include "ui/popups/qvr_menu.h"

namespace torvane {

// One shown CQvrMenu: its first level is this popup window, which takes the mouse and the
// keyboard while it is open; each open submenu is a further frameless window to the right of
// its item. Every level is measured and drawn by CQvrMenu through a QtCanvas. The mouse selects
// the item under it and opens a submenu at once; a release over a command chooses it (the left
// button, and the right one where allowed); a press outside every level, Escape on the first
// level or the loss of the popup closes the menu without a choice. Keys: Up and Down move the
// selection, Right or Enter open a submenu, Left or Escape close one, Enter or Space choose.
// UI thread only.
class QtMenuPopup : public QWidget {
    Q_OBJECT
  public:
    QtMenuPopup(const CQvrMenu& menu, bool rightButtonChooses, QWidget* owner);
    ~QtMenuPopup() override;

    // Shows the first level with its top-left corner at `screen`, moved to stay on the screen.
    // False when the menu has no item to show.
    bool popupAt(QPoint screen);

    bool isFinished() const { return m_finished; }
    // The chosen command; nullopt when none was chosen.
    std::optional<int> result() const { return m_result; }

    // The open levels (0 is this window), for screenshots and tests.
    int levelCount() const { return static_cast<int>(m_levels.size()); }
    QWidget* levelWindow(int level) const;
    QRect levelGeometry(int level) const;
    // The screen rectangle of item `index` (position in its level) of level `level`; empty when
    // the item takes no place.
    QRect itemGeometry(int level, int index) const;
    // The selected item of a level (its position in the level), -1 when none.
    int selectedItem(int level) const;

  signals:
    void finished();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    struct Level {
        const std::vector<MenuItem>* items = nullptr;
        MenuLevelLayout layout;
        QRect geometry;                   // on the screen
        int selected = -1;                // place index
        QPointer<QtSkinnedPopup> window;  // null for the first level (this widget)
    };
    struct Hit {
        int level = -1;
        int place = -1;  // -1: inside the level, on no item
    };

    void drawLevel(const Level& level, Canvas& canvas) const;
    void redraw(int level);
    Hit hitTest(QPoint global) const;
    // Selects an item (place -1: none) and closes the submenus below the level, unless the
    // item's own submenu is open; `openSubmenu` opens the item's submenu (the mouse does, the
    // arrow keys do not).
    void select(int level, int place, bool openSubmenu);
    void openSubmenu(int level);
    void closeLevelsFrom(int level);
    void moveSelection(int step);
    void activateSelected(bool choose);
    const MenuItem* itemAt(int level, int place) const;
    void finish(std::optional<int> command);

    const CQvrMenu& m_menu;
    bool m_rightButtonChooses;
    std::vector<Level> m_levels;
    QImage m_frame;  // the first level
    bool m_finished = false;
    std::optional<int> m_result;
};

// A CQvrMenu shown with QtMenuPopup: the event list's context menu (which also takes the right
// button to choose) and the tray menu (the left button). UI thread only.
class QtOwnerDrawnMenu : public PopupMenu, public MacroContextMenu {
  public:
    enum class ChooseWith { LeftButton, BothButtons };

    QtOwnerDrawnMenu(MenuBar definition, ChooseWith buttons, QWidget* owner);

    // Shows the menu at `screen` and returns when it has closed: the chosen command, or nullopt.
    std::optional<int> track(Point screen) override;

    const CQvrMenu& menu() const { return m_menu; }
    // The popup while track() runs, else null (for screenshots and tests).
    QtMenuPopup* openPopup() const { return m_open; }

  private:
    CQvrMenu m_menu;
    bool m_rightButtonChooses;
    QPointer<QWidget> m_owner;
    QtMenuPopup* m_open = nullptr;
};

}  // namespace torvane
