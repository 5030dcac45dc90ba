/*
 * Wraps a QListWidget as the program's list box. QtListWidget fixes the look and behaviour and
 * turns selection, scroll and resize signals into handlers. QtListBox creates and destroys that
 * window and maps line indexes onto its items. Every change the program makes runs inside a
 * ProgramChange guard, so currentRowChanged reaches userSelected only for the user's clicks and
 * keys. Out-of-range indexes and calls without a window change nothing or give empty values.
 */
#include "platform/qt/qt_list_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace torvane {

namespace {

// Keeps the list's own selection changes from being reported as the user's.
class ProgramChange {
  public:
    // Saves the flag and sets it; the destructor restores the saved value, so nested guards keep
    // it set until the outermost one ends. If the list has been deleted, QPointer makes the
    // restore do nothing.
    explicit ProgramChange(QtListWidget* list) : m_list(list) {
        if (m_list) {
            m_previous = m_list->programChange;
            m_list->programChange = true;
        }
    }
    ~ProgramChange() {
        if (m_list) m_list->programChange = m_previous;
    }
    ProgramChange(const ProgramChange&) = delete;
    ProgramChange& operator=(const ProgramChange&) = delete;

  private:
    QPointer<QtListWidget> m_list;
    bool m_previous = false;
};

// Inset of the notice in pixels from the left, right and top of the view; the bottom is not inset.
constexpr int kNoticeMargin = 6;

}  // namespace

QtListWidget::QtListWidget(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUniformItemSizes(true);
    setSpacing(0);
    setContextMenuPolicy(Qt::NoContextMenu);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    // The lists take no composed text: keys typed into them are commands, not words.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Fires on every change of the current row, the program's own included; the flag filters those
    // out.
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (!programChange && m_handlers.userSelected) m_handlers.userSelected();
    });
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        // Both bars report slider actions such as drags and arrow clicks, which a setValue from
        // code does not trigger.
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] {
            if (m_handlers.scrolled) m_handlers.scrolled();
        });
    }
}

void QtListWidget::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    if (m_handlers.resized) m_handlers.resized();
}

void QtListWidget::mousePressEvent(QMouseEvent* event) {
    // Other buttons are swallowed, so a right click neither selects nor moves the current row.
    if (event->button() == Qt::LeftButton) QListWidget::mousePressEvent(event);
}

void QtListWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) QListWidget::mouseReleaseEvent(event);
}

void QtListWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) QListWidget::mouseDoubleClickEvent(event);
}

void QtListWidget::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    // The notice is drawn only over an empty list, and only when a notice function is set and
    // returns text.
    if (count() != 0 || !m_notice) return;
    const QString notice = m_notice();
    if (notice.isEmpty()) return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(kNoticeMargin, kNoticeMargin, -kNoticeMargin, 0),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, notice);
}

QtListBox::~QtListBox() {
    destroy();
}

void QtListBox::create(QWidget& parent, const Rect& rect, const QString& name) {
    if (m_list) return;
    m_list = new QtListWidget(&parent);
    m_list->setObjectName(name);
    // The stored handlers and notice go to each new window, so they must be set before create()
    // for that window to use them.
    m_list->setHandlers(m_handlers);
    m_list->setNotice(m_notice);
    m_list->setGeometry(rect.x, rect.y, rect.width, rect.height);
    m_list->show();
}

void QtListBox::destroy() {
    // Deleting through the pointer removes the widget at once; without a window it deletes null,
    // which does nothing.
    delete m_list.data();
    m_list = nullptr;
}

QListWidgetItem* QtListBox::makeItem(const std::u16string& text) const {
    auto* item = new QListWidgetItem(QString::fromStdU16String(text));
    // A width of 0 in the size hint leaves the width to the view; only the height is fixed.
    item->setSizeHint(QSize(0, kLineHeight));
    return item;
}

void QtListBox::addLine(const std::u16string& text) {
    if (!m_list) return;
    ProgramChange change(m_list);
    m_list->addItem(makeItem(text));
}

void QtListBox::insertLine(int index, const std::u16string& text) {
    if (!m_list) return;
    ProgramChange change(m_list);
    // An index past either end is clamped. An index of 9 in a 3-line list inserts at 3, the end,
    // and -2 inserts at 0.
    m_list->insertItem(std::clamp(index, 0, m_list->count()), makeItem(text));
}

void QtListBox::deleteLine(int index) {
    if (!m_list || index < 0 || index >= m_list->count()) return;
    ProgramChange change(m_list);
    // Read before the removal, since the rows after it shift up by one.
    const bool wasSelected = selectedLine() == index;
    delete m_list->takeItem(index);
    // The line that followed does not take over the selection.
    if (wasSelected) select(-1);
}

int QtListBox::lineCount() const {
    return m_list ? m_list->count() : 0;
}

std::u16string QtListBox::lineText(int index) const {
    if (!m_list || index < 0 || index >= m_list->count()) return {};
    return m_list->item(index)->text().toStdU16String();
}

void QtListBox::select(int index) {
    if (!m_list) return;
    ProgramChange change(m_list);
    if (index < 0 || index >= m_list->count()) {
        // Any out-of-range index, -1 included, clears both the selection and the current item, so
        // no row stays current.
        m_list->clearSelection();
        m_list->setCurrentItem(nullptr);
        return;
    }
    m_list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    m_list->scrollToItem(m_list->item(index));
}

int QtListBox::selectedLine() const {
    if (!m_list) return -1;
    const QList<QListWidgetItem*> items = m_list->selectedItems();
    // Reads the selected item rather than the current row; -1 when none is selected.
    return items.isEmpty() ? -1 : m_list->row(items.first());
}

int QtListBox::lineHeight() const {
    // Matches the fixed height set in each item's size hint; 0 without a window.
    return m_list ? kLineHeight : 0;
}

Rect QtListBox::lineRect(int index) const {
    if (!m_list || index < 0 || index >= m_list->count()) return {};
    // The rect is in the coordinates of the list's viewport, as Qt gives it.
    const QRect r = m_list->visualItemRect(m_list->item(index));
    return Rect{r.x(), r.y(), r.width(), r.height()};
}

int QtListBox::topIndex() const {
    if (!m_list) return 0;
    // The item just inside the viewport's top-left corner is the first visible line. When no item
    // lies there, per-item scrolling makes the scroll bar's value the top row.
    const QModelIndex top = m_list->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : m_list->verticalScrollBar()->value();
}

Rect QtListBox::clientRectOnScreen() const {
    if (!m_list) return {};
    const QWidget* client = m_list->viewport();
    // Uses the viewport's origin rather than the frame's, so the rect leaves out the border and
    // the scroll bars.
    const QPoint origin = client->mapToGlobal(QPoint(0, 0));
    return Rect{origin.x(), origin.y(), client->width(), client->height()};
}

void QtListBox::focus() {
    if (m_list) m_list->setFocus(Qt::OtherFocusReason);
}

}  // namespace torvane
