/*
 * Runs an owner-drawn menu as a stack of levels. Level 0 is the QtMenuPopup itself, drawn into
 * m_frame. Each deeper level is a QtSkinnedPopup whose draw handler paints the matching Level
 * entry. All mouse and key events come to the first level: hitTest maps a screen point to the
 * deepest level containing it, and select, openSubmenu and closeLevelsFrom keep the stack in step
 * with the selection. finish() records the result once, closes the submenus, hides the popup and
 * emits finished(), which ends the local event loop that QtOwnerDrawnMenu::track runs.
 */
#include "platform/qt/qt_owner_drawn_menu.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace torvane {

namespace {

QRect availableArea(QPoint point) {
    QScreen* screen = QGuiApplication::screenAt(point);
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    // Falls back to the primary screen for a point on no screen. With no screen at all, the
    // returned QRect is invalid and callers skip keeping the menu on screen.
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QRect toQRect(const Rect& r) {
    return QRect(r.x, r.y, r.width, r.height);
}

}  // namespace

QtMenuPopup::QtMenuPopup(const CQvrMenu& menu, bool rightButtonChooses, QWidget* owner)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      m_menu(menu),
      m_rightButtonChooses(rightButtonChooses) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
}

QtMenuPopup::~QtMenuPopup() = default;

bool QtMenuPopup::popupAt(QPoint screen) {
    Level first;
    first.items = &m_menu.popup();
    first.layout = layoutMenuLevel(m_menu, *first.items);
    // Nothing is shown and m_levels stays empty, so track() returns nullopt.
    if (first.layout.places.empty()) return false;
    const QSize size(first.layout.width, first.layout.height);
    // Like a context menu, it turns to the left of and above the point where it would not fit.
    QPoint origin = screen;
    const QRect area = availableArea(screen);
    if (area.isValid()) {
        // Example: area 0..1919, point x 1800, width 200 gives 2000 > 1920, so x becomes 1600.
        // max() stops a turned menu from passing the area's left edge.
        if (origin.x() + size.width() > area.right() + 1) {
            origin.setX(std::max(area.left(), origin.x() - size.width()));
        }
        if (origin.y() + size.height() > area.bottom() + 1) {
            origin.setY(std::max(area.top(), origin.y() - size.height()));
        }
    }
    first.geometry = QRect(origin, size);
    m_levels.push_back(first);
    setGeometry(first.geometry);
    setFixedSize(size);
    redraw(0);
    show();
    return true;
}

QWidget* QtMenuPopup::levelWindow(int level) const {
    // Level 0 is this widget even before popupAt has pushed a level.
    if (level == 0) return const_cast<QtMenuPopup*>(this);
    if (level < 0 || level >= levelCount()) return nullptr;
    return m_levels[static_cast<std::size_t>(level)].window.data();
}

QRect QtMenuPopup::levelGeometry(int level) const {
    if (level < 0 || level >= levelCount()) return {};
    return m_levels[static_cast<std::size_t>(level)].geometry;
}

QRect QtMenuPopup::itemGeometry(int level, int index) const {
    if (level < 0 || level >= levelCount()) return {};
    const Level& l = m_levels[static_cast<std::size_t>(level)];
    for (const MenuItemPlace& place : l.layout.places) {
        // Layout rects are relative to the level window; adding the level's top-left gives screen
        // coordinates.
        if (place.index == index) return toQRect(place.rect).translated(l.geometry.topLeft());
    }
    return {};
}

int QtMenuPopup::selectedItem(int level) const {
    if (level < 0 || level >= levelCount()) return -1;
    const Level& l = m_levels[static_cast<std::size_t>(level)];
    if (l.selected < 0) return -1;
    // selected holds a place, so it is mapped to the item index that place stores.
    return l.layout.places[static_cast<std::size_t>(l.selected)].index;
}

const MenuItem* QtMenuPopup::itemAt(int level, int place) const {
    if (level < 0 || level >= levelCount() || place < 0) return nullptr;
    const Level& l = m_levels[static_cast<std::size_t>(level)];
    if (place >= static_cast<int>(l.layout.places.size())) return nullptr;
    const auto index =
        static_cast<std::size_t>(l.layout.places[static_cast<std::size_t>(place)].index);
    return &(*l.items)[index];
}

void QtMenuPopup::drawLevel(const Level& level, Canvas& canvas) const {
    for (std::size_t p = 0; p < level.layout.places.size(); ++p) {
        const MenuItemPlace& place = level.layout.places[p];
        const MenuItem& item = (*level.items)[static_cast<std::size_t>(place.index)];
        // The selection is compared by place position p, the same number kept in Level::selected.
        m_menu.DrawItem(canvas, item.itemData, place.rect, static_cast<int>(p) == level.selected);
        if (item.opensSubmenu()) CQvrMenu::drawSubmenuArrow(canvas, place.rect);
    }
}

void QtMenuPopup::redraw(int level) {
    if (level == 0) {
        // Level 0 is drawn into m_frame and shown by the next paintEvent. Deeper levels repaint
        // through their own window, whose draw handler calls drawLevel.
        renderCanvasFrame(m_frame, m_levels[0].geometry.size(),
                          [this](Canvas& canvas) { drawLevel(m_levels[0], canvas); });
        update();
    } else if (QtSkinnedPopup* window = m_levels[static_cast<std::size_t>(level)].window) {
        window->refresh();
    }
}

void QtMenuPopup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_frame);
}

QtMenuPopup::Hit QtMenuPopup::hitTest(QPoint global) const {
    // Searched from the deepest level down, so where a submenu overlaps its parent the submenu
    // wins. A point between items gives place -1; a point outside every level gives level -1.
    for (int level = levelCount() - 1; level >= 0; --level) {
        const Level& l = m_levels[static_cast<std::size_t>(level)];
        if (!l.geometry.contains(global)) continue;
        const QPoint local = global - l.geometry.topLeft();
        for (std::size_t p = 0; p < l.layout.places.size(); ++p) {
            if (toQRect(l.layout.places[p].rect).contains(local)) {
                return Hit{level, static_cast<int>(p)};
            }
        }
        return Hit{level, -1};
    }
    return {};
}

void QtMenuPopup::select(int level, int place, bool openSubmenu) {
    const MenuItem* item = itemAt(level, place);
    // Places out of range and items that isSelectableMenuItem rejects all become no selection.
    if (item == nullptr || !isSelectableMenuItem(*item)) {
        place = -1;
        item = nullptr;
    }
    const bool changed = m_levels[static_cast<std::size_t>(level)].selected != place;
    const bool opens = item != nullptr && item->opensSubmenu();
    // Hovering the item whose submenu is already open again closes nothing. Changing the
    // selection, or selecting an item without a submenu, closes every deeper level.
    if (changed || !opens) closeLevelsFrom(level + 1);
    if (changed) {
        m_levels[static_cast<std::size_t>(level)].selected = place;
        redraw(level);
    }
    // Opens only when this level is the deepest, so hovering an item whose submenu is open never
    // stacks a second copy.
    if (opens && openSubmenu && levelCount() == level + 1) this->openSubmenu(level);
}

void QtMenuPopup::openSubmenu(int level) {
    const Level& parent = m_levels[static_cast<std::size_t>(level)];
    const MenuItem* item = itemAt(level, parent.selected);
    if (item == nullptr || !item->opensSubmenu()) return;
    Level child;
    child.items = &item->submenu;
    child.layout = layoutMenuLevel(m_menu, *child.items);
    if (child.layout.places.empty()) return;
    const QSize size(child.layout.width, child.layout.height);
    // The child's top lines up with the selected item: parent top 200 and item rect.y 40 give 240.
    // The child starts just past the parent's right edge.
    const int itemTop = parent.layout.places[static_cast<std::size_t>(parent.selected)].rect.y;
    QPoint origin(parent.geometry.right() + 1, parent.geometry.top() + itemTop);
    const QRect area = availableArea(parent.geometry.center());
    if (area.isValid()) {
        if (origin.x() + size.width() > area.right() + 1) {
            // Without room on the right, the child ends flush with the parent's left edge. At the
            // bottom it is lifted to end at the area's bottom, but never above the area's top.
            origin.setX(parent.geometry.left() - size.width());
        }
        if (origin.y() + size.height() > area.bottom() + 1) {
            origin.setY(std::max(area.top(), area.bottom() + 1 - size.height()));
        }
    }
    child.geometry = QRect(origin, size);
    // The handler captures the position this level will have after push_back.
    const int index = levelCount();
    child.window = new QtSkinnedPopup(
        this, Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // Submenu windows get no input handlers; their mouse and key input reaches this widget, which
    // hit-tests by screen position.
    child.window->setHandlers({.draw =
                                   [this, index](Canvas& canvas) {
                                       // A closed level's window may still be asked to paint.
                                       if (index >= levelCount()) return;
                                       drawLevel(m_levels[static_cast<std::size_t>(index)], canvas);
                                   },
                               .mouseMove = {},
                               .leftDown = {},
                               .leftUp = {},
                               .leave = {},
                               .closeRequested = {}});
    child.window->setGeometry(child.geometry);
    child.window->setFixedSize(size);
    m_levels.push_back(child);
    // Refreshed only after push_back, because the draw handler looks its level up in m_levels by
    // index.
    m_levels.back().window->refresh();
    m_levels.back().window->show();
}

void QtMenuPopup::closeLevelsFrom(int level) {
    // max(level, 1) always keeps level 0, this widget, so closeLevelsFrom(0) acts like
    // closeLevelsFrom(1).
    while (levelCount() > std::max(level, 1)) {
        if (QtSkinnedPopup* window = m_levels.back().window) {
            window->hide();
            // Hidden at once, deleted later by the event loop.
            window->deleteLater();
        }
        m_levels.pop_back();
    }
}

void QtMenuPopup::mouseMoveEvent(QMouseEvent* event) {
    const Hit hit = hitTest(event->globalPosition().toPoint());
    if (hit.level >= 0) {
        select(hit.level, hit.place, true);
        return;
    }
    // Off the menu: the deepest level keeps no selection (its parents keep the open path).
    const int deepest = levelCount() - 1;
    // Redrawn only when the selection actually changes.
    if (deepest >= 0 && m_levels.back().selected != -1) {
        m_levels.back().selected = -1;
        redraw(deepest);
    }
}

void QtMenuPopup::mousePressEvent(QMouseEvent* event) {
    const Hit hit = hitTest(event->globalPosition().toPoint());
    if (hit.level < 0) {
        finish(std::nullopt);  // a press outside the menu closes it
        return;
    }
    // A press inside selects as hovering does; choosing waits for the release.
    select(hit.level, hit.place, true);
}

void QtMenuPopup::mouseReleaseEvent(QMouseEvent* event) {
    const bool chooses = event->button() == Qt::LeftButton ||
                         (m_rightButtonChooses && event->button() == Qt::RightButton);
    if (!chooses) return;
    const Hit hit = hitTest(event->globalPosition().toPoint());
    const MenuItem* item = itemAt(hit.level, hit.place);
    // Only an item with non-negative itemData and a positive commandId is chosen. A release on a
    // submenu entry, a gap or outside every level leaves the menu open.
    if (item != nullptr && item->itemData >= 0 && item->commandId > 0) finish(item->commandId);
}

void QtMenuPopup::moveSelection(int step) {
    const int level = levelCount() - 1;
    const int count = static_cast<int>(m_levels.back().layout.places.size());
    int start = m_levels.back().selected;
    // With no selection the walk starts just outside the list, so step +1 reaches place 0 and -1
    // reaches the last place.
    if (start < 0) start = step > 0 ? -1 : count;
    for (int k = 1; k <= count; ++k) {
        // Wraps both ways: with 5 places, a step of -1 from place 0 gives ((0-1)%5+5)%5 = 4. After
        // count tries without a selectable item, nothing changes.
        const int place = ((start + step * k) % count + count) % count;
        const MenuItem* item = itemAt(level, place);
        if (item != nullptr && isSelectableMenuItem(*item)) {
            select(level, place, false);
            return;
        }
    }
}

void QtMenuPopup::activateSelected(bool choose) {
    const int level = levelCount() - 1;
    const MenuItem* item = itemAt(level, m_levels.back().selected);
    if (item == nullptr) return;
    if (item->opensSubmenu()) {
        openSubmenu(level);
        // moveSelection works on the deepest level, so this selects the new submenu's first
        // selectable item.
        if (levelCount() > level + 1) moveSelection(1);
    } else if (choose && item->commandId > 0) {
        finish(item->commandId);
    }
}

void QtMenuPopup::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            // Escape closes only the deepest submenu and ends the menu only when the first level
            // stands alone.
            if (levelCount() > 1) {
                closeLevelsFrom(levelCount() - 1);
            } else {
                finish(std::nullopt);
            }
            break;
        case Qt::Key_Up:
            moveSelection(-1);
            break;
        case Qt::Key_Down:
            moveSelection(1);
            break;
        case Qt::Key_Right:
            activateSelected(false);
            break;
        case Qt::Key_Left:
            // Left never closes the first level.
            if (levelCount() > 1) closeLevelsFrom(levelCount() - 1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            activateSelected(true);
            break;
        default:
            break;
    }
}

void QtMenuPopup::hideEvent(QHideEvent*) {
    // The window system may close a popup (another program takes the pointer): no choice.
    if (!m_finished) finish(std::nullopt);
}

void QtMenuPopup::finish(std::optional<int> command) {
    // Guards a second call: hide() below raises hideEvent, which would otherwise overwrite the
    // result with nullopt.
    if (m_finished) return;
    m_finished = true;
    m_result = command;
    closeLevelsFrom(1);
    if (isVisible()) hide();
    emit finished();
}

QtOwnerDrawnMenu::QtOwnerDrawnMenu(MenuBar definition, ChooseWith buttons, QWidget* owner)
    : m_menu(std::move(definition)),
      m_rightButtonChooses(buttons == ChooseWith::BothButtons),
      m_owner(owner) {}

std::optional<int> QtOwnerDrawnMenu::track(Point screen) {
    // The QPointer shows whether the popup was deleted during the nested loop; deleting a null
    // pointer at the end does nothing.
    QPointer<QtMenuPopup> popup = new QtMenuPopup(m_menu, m_rightButtonChooses, m_owner.data());
    std::optional<int> result;
    if (popup->popupAt(QPoint(screen.x, screen.y))) {
        m_open = popup.data();
        QEventLoop loop;
        QObject::connect(popup.data(), &QtMenuPopup::finished, &loop, &QEventLoop::quit);
        // Skips the loop when the popup already finished while being shown, since exec() would
        // then wait for a finished() already emitted.
        if (!popup->isFinished()) loop.exec();
        m_open = nullptr;
        if (popup) result = popup->result();
    }
    delete popup.data();
    return result;
}

}  // namespace torvane
