/*
 * Runs the two-level function picker. open() builds a CMenuDlg and a first-level popup whose
 * handlers pass the mouse to it, and every first-level refresh places or hides the second-level
 * popup from the menu's current sub-list. A release on an item reports the chosen code to the
 * owner, and close() drops the menu, discards both windows and tells the owner last. The menu
 * pointer is the open state, so each handler checks it first.
 */
#include "platform/qt/qt_function_picker.h"

#include <QString>

namespace torvane {

namespace {

// A null pointer is left alone, so discarding a window twice does nothing the second time.
void discard(QPointer<QtSkinnedPopup>& window) {
    if (window.isNull()) return;
    window->hide();
    // The window may be inside its own input handler: it goes when the event loop comes back.
    window->deleteLater();
    window = nullptr;
}

}  // namespace

QtFunctionPicker::QtFunctionPicker(const PickerContext& context, QWidget* mainWindow)
    : m_context(context), m_mainWindow(mainWindow) {}

// The windows are deleted at once rather than deferred, since their handlers capture this object.
// QPointer reads null for a window already gone.
QtFunctionPicker::~QtFunctionPicker() {
    delete m_second.data();
    delete m_first.data();
}

void QtFunctionPicker::open(Point screenOrigin, PickerOwner& owner) {
    // Closing first tells any previous owner pickerClosed before the new owner is stored.
    close();
    m_owner = &owner;
    m_menu = std::make_unique<CMenuDlg>(m_context);
    m_menu->initialise();

    m_first = new QtSkinnedPopup(m_mainWindow.data(), pickerWindowFlags());
    m_first->setWindowTitle(QString::fromUtf16(CMenuDlg::kWindowTitle));
    m_first->setHandlers({
        .draw = [this](Canvas& canvas) { m_menu->paint(canvas); },
        .mouseMove =
            [this](Point p) {
                if (m_menu && m_menu->onMouseMove(p)) refreshFirstLevel();
            },
        .leftDown =
            [this](Point) {
                if (!m_menu) return;
                m_menu->onLeftButtonDown();
                refreshFirstLevel();
            },
        .leftUp = [this](Point) { firstLevelReleased(); },
        .leave = {},
        .closeRequested = [this] { close(); },
    });
    if (m_menu->shapeHeight() == 0) return;  // nothing to show, nothing to choose
    m_first->setGeometry(screenOrigin.x, screenOrigin.y, m_menu->width(), m_menu->shapeHeight());
    m_first->setFixedSize(m_menu->width(), m_menu->shapeHeight());
    // Painting before show fills the sub-list, so the second level can appear together with the
    // first.
    refreshFirstLevel();
    m_first->show();
}

void QtFunctionPicker::close() {
    // A picker already closed returns here, so the owner hears pickerClosed once.
    if (!m_menu) return;
    m_menu.reset();
    discard(m_second);
    discard(m_first);
    // m_owner is cleared before the call, so an owner that reopens the picker from pickerClosed
    // keeps the owner it set.
    PickerOwner* owner = m_owner;
    m_owner = nullptr;
    if (owner != nullptr) owner->pickerClosed();
}

QtSkinnedPopup* QtFunctionPicker::firstLevelWindow() const {
    return m_first && m_first->isVisible() ? m_first.data() : nullptr;
}

QtSkinnedPopup* QtFunctionPicker::secondLevelWindow() const {
    return m_second && m_second->isVisible() ? m_second.data() : nullptr;
}

void QtFunctionPicker::refreshFirstLevel() {
    if (!m_first) return;
    // A paint of the first level renews the second-level list, so its window follows.
    m_first->refresh();
    showSecondLevel();
}

void QtFunctionPicker::showSecondLevel() {
    // A missing sub-list, or one with zero width or height, only hides the second level, and the
    // window is kept for later use.
    const CSubMenuDlg* list = m_menu ? m_menu->subPicker() : nullptr;
    if (list == nullptr || list->width() == 0 || list->shapeHeight() == 0) {
        if (m_second) m_second->hide();
        return;
    }
    if (!m_second) m_second = makeSecondLevelWindow();
    const Point offset = m_menu->subPickerOffset(list->parentRow());
    // The menu's offset for the parent row is added to the first level's top-left on screen. A
    // first level at (100,200) with offset (120,36) puts the list at (220,236).
    const QPoint origin = m_first->geometry().topLeft() + QPoint(offset.x, offset.y);
    m_second->setFixedSize(list->width(), list->shapeHeight());
    m_second->setGeometry(origin.x(), origin.y(), list->width(), list->shapeHeight());
    m_second->refresh();
    m_second->show();
}

QtSkinnedPopup* QtFunctionPicker::makeSecondLevelWindow() {
    auto* window = new QtSkinnedPopup(m_first.data(), pickerWindowFlags());
    // The handlers look the list up each time: every first-level paint makes a fresh one.
    auto list = [this]() -> CSubMenuDlg* { return m_menu ? m_menu->subPicker() : nullptr; };
    window->setHandlers({
        .draw =
            [list](Canvas& canvas) {
                if (CSubMenuDlg* l = list()) l->paint(canvas);
            },
        .mouseMove =
            [this, list](Point p) {
                CSubMenuDlg* l = list();
                // Repaints only when onMouseMove returns true.
                if (l && l->onMouseMove(p) && m_second) m_second->refresh();
            },
        .leftDown =
            [this, list](Point) {
                CSubMenuDlg* l = list();
                if (l == nullptr) return;
                l->onLeftButtonDown();
                if (m_second) m_second->refresh();
            },
        .leftUp = [this](Point) { secondLevelReleased(); },
        // Leaving the list leaves no item marked.
        .leave =
            [this, list] {
                CSubMenuDlg* l = list();
                if (l && l->onMouseMove(Point{-1, -1}) && m_second) m_second->refresh();
            },
        .closeRequested = [this] { close(); },
    });
    return window;
}

void QtFunctionPicker::firstLevelReleased() {
    if (!m_menu) return;
    // The release is passed on and the first level repainted before the choice is checked, so a
    // release off any item still updates the marks.
    const PickerRelease release = m_menu->onLeftButtonUp();
    refreshFirstLevel();
    if (!release.chosen()) return;
    // The owner hears the code first; close() then also reports pickerClosed.
    if (m_owner != nullptr) m_owner->functionChosen(release.code);
    close();
}

void QtFunctionPicker::secondLevelReleased() {
    CSubMenuDlg* list = m_menu ? m_menu->subPicker() : nullptr;
    if (list == nullptr) return;
    const PickerRelease release = list->onLeftButtonUp();
    if (!release.chosen()) {
        if (m_second) m_second->refresh();
        return;
    }
    // closePickerOnPaint is set: both windows go out of sight now, and the owner's next paint
    // closes the picker for good.
    m_menu->closeSubPicker();
    if (m_second) m_second->hide();
    if (m_first) m_first->hide();
    // Unlike the first level, close() is not called here: the menu stays open until the owner's
    // paint closes it.
    if (m_owner != nullptr) m_owner->functionChosen(release.code);
}

}  // namespace torvane
