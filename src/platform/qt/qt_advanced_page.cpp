/*
 * Creates and removes the advanced page's four Qt controls at the skin's rectangles and publishes
 * them through WindowState's pointers, wires the lists' handlers to MacroPage and the editable
 * event list, and filters the main window's events. The members are built in declaration order, so
 * the editor and the editable list exist before the menu and MacroStepEditor that use them. The
 * filter is installed on the whole application but acts only on the main window's QWindow, where
 * it routes right-button releases to the step editor and swallows some keys.
 */
#include "platform/qt/qt_advanced_page.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include "macro/macro_page.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_keyboard_capture.h"
#include "ui/popups/menu_resources.h"
#include "ui/window_state.h"

namespace torvane {

namespace {

// The skin's look for the controls: black fields with light text, the cyan of the skin's lit
// buttons for the selection, and a thin scroll bar.
const char* const kControlStyle = R"(
QLineEdit, QListWidget {
    background: #000000; color: #e6e9ee; border: 1px solid #2c3038;
    selection-background-color: #1c6f86; selection-color: #ffffff;
}
QLineEdit:disabled { color: #6b707a; }
QListWidget { border: none; outline: none; }
QListWidget::item:selected { background: #1c6f86; color: #ffffff; }
QListWidget QLineEdit { border: 1px solid #4fb5d0; background: #101418; padding: 0px; }
QScrollBar:vertical { background: #0b0d10; width: 6px; margin: 0px; }
QScrollBar:horizontal { background: #0b0d10; height: 6px; margin: 0px; }
QScrollBar::handle { background: #3f6f80; border-radius: 3px; }
QScrollBar::handle:vertical { min-height: 20px; }
QScrollBar::handle:horizontal { min-width: 20px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)";

// Accepts null so that callers may pass widget() without checking it; sets the window font, the
// style sheet and a placeholder colour through the palette.
void styleControl(QWidget* control) {
    if (control == nullptr) return;
    control->setFont(QtCanvas::windowFont());
    control->setStyleSheet(QString::fromLatin1(kControlStyle));
    QPalette palette = control->palette();
    palette.setColor(QPalette::PlaceholderText, QColor(0xd0, 0xa0, 0x40));
    control->setPalette(palette);
}

// Return and keypad Enter both count as Enter.
bool isEnterOrEscape(int key) {
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

QString QtAdvancedPage::grabRefusedNotice() {
    return QStringLiteral("键盘正被其他程序占用，本次录制收不到按键");
}

QtAdvancedPage::QtAdvancedPage(QWidget& mainWindow, WindowState& state, AppWindow& window,
                               MessageBox& messageBox, MacroPage& page,
                               const QtKeyboardCapture* capture)
    : m_mainWindow(&mainWindow),
      m_state(state),
      m_page(page),
      m_capture(capture),
      m_editable(m_eventList, m_editor, [this] { m_stepEditor.applyEditedDelay(); }),
      m_menu(macroContextMenuDefinition(), QtOwnerDrawnMenu::ChooseWith::BothButtons, &mainWindow),
      m_stepEditor(state, window, messageBox, m_menu, m_editable) {
    // The name list only reports selections; the event list forwards resizes and scrolls to the
    // editable list and leaves selection unhandled.
    m_nameList.setHandlers(
        QtListWidget::Handlers{nullptr, nullptr, [this] { m_page.selectMacro(); }});
    m_eventList.setHandlers(QtListWidget::Handlers{[this] { m_editable.onResize(); },
                                                   [this] { m_editable.onScroll(); }, nullptr});
    // The list shows the returned text only when it is non-empty, so an empty QString means no
    // notice; both a recording and a Refused status are needed.
    m_eventList.setNotice([this] {
        const bool refused =
            m_capture != nullptr && m_capture->status() == QtKeyboardCapture::Status::Refused;
        return m_state.recording && refused ? grabRefusedNotice() : QString();
    });
    if (m_capture != nullptr) {
        // The notice shows at once, also over a list that was empty before.
        connect(m_capture, &QtKeyboardCapture::statusChanged, this, [this] {
            // widget() is null between destroy() and create(), so a status change while the
            // controls are down repaints nothing.
            if (QtListWidget* events = m_eventList.widget()) events->viewport()->update();
        });
    }
    // Installed on the application because the QWindow's events are the ones wanted; the
    // destructor removes it before tearing the controls down.
    QCoreApplication::instance()->installEventFilter(this);
}

QtAdvancedPage::~QtAdvancedPage() {
    QCoreApplication::instance()->removeEventFilter(this);
    // While the step editor still exists to hear of an edit that ends here.
    destroy();
}

void QtAdvancedPage::create() {
    // The name list's window stands for all four: a second create() while they exist does nothing,
    // as does a call after the main window is gone.
    if (!m_mainWindow || m_nameList.widget() != nullptr) return;
    QWidget& parent = *m_mainWindow;
    const SkinLayout& layout = m_state.skinLayout;
    m_repeatCount.create(parent, layout.countEditRect, QStringLiteral("repeatCountEdit"));
    m_macroName.create(parent, layout.nameEditRect, QStringLiteral("macroNameEdit"));
    m_nameList.create(parent, layout.macroListRect, QStringLiteral("macroNameList"));
    m_eventList.create(parent, layout.eventListRect, QStringLiteral("macroEventList"));
    styleControl(m_repeatCount.widget());
    styleControl(m_macroName.widget());
    styleControl(m_nameList.widget());
    styleControl(m_eventList.widget());
    // The state's pointers are set only once all four windows exist; destroy() clears each one
    // before its window goes.
    m_state.repeatCountEdit = &m_repeatCount;
    m_state.macroNameEdit = &m_macroName;
    m_state.macroNameList = &m_nameList;
    m_state.macroEventList = &m_eventList;
}

void QtAdvancedPage::destroy() {
    // An open delay editor goes with its list; what was typed is taken, as when it loses the
    // focus.
    if (m_editor.exists()) m_editable.endEdit(1);
    m_state.repeatCountEdit = nullptr;
    m_repeatCount.destroy();
    m_state.macroNameEdit = nullptr;
    m_macroName.destroy();
    m_state.macroNameList = nullptr;
    m_nameList.destroy();
    m_state.macroEventList = nullptr;
    m_eventList.destroy();
}

bool QtAdvancedPage::eventFilter(QObject* watched, QEvent* event) {
    // Every event of the main window comes to its QWindow first and then to the widget under the
    // cursor or in focus: looking at the QWindow sees each one once.
    if (!m_mainWindow || watched != m_mainWindow->windowHandle()) return false;
    switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            // Only a right-button release on the advanced page is routed; the release is never
            // consumed, so the widgets under the cursor still get it.
            if (mouse->button() == Qt::RightButton && m_state.currentPage == Page::Advanced) {
                // Screen coordinates are passed on, not window coordinates.
                const QPoint at = mouse->globalPosition().toPoint();
                m_stepEditor.onRightButtonUp(Point{at.x(), at.y()});
            }
            return false;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<const QKeyEvent*>(event);
            // F10 is consumed on both press and release, while Escape and Enter are consumed only
            // on press: their releases go on to QtEditField::keyReleaseEvent, which acts on
            // releases.
            if (key->key() == Qt::Key_F10) return true;
            return event->type() == QEvent::KeyPress && isEnterOrEscape(key->key());
        }
        default:
            return false;
    }
}

}  // namespace torvane
