#pragma once

#include <QListWidget>
#include <QPointer>
#include <QString>
#include <functional>

#include "base/geometry.h"
#include "macro/list_box.h"

namespace torvane {

// The list window of the advanced page's two lists: single selection, a vertical scroll bar, one
// line per item of a fixed height, scrolled a whole line at a time. Only the left button selects
// (a right-button click leaves the selection to the window's context-menu handling). A text
// shown over the list while it is empty (`notice`) tells the user about a recording that gets no
// keys. UI thread only.
class QtListWidget : public QListWidget {
    Q_OBJECT
  public:
    struct Handlers {
        std::function<void()> resized;       // after the list's own handling
        std::function<void()> scrolled;      // a scroll by the user, before the list moves
        std::function<void()> userSelected;  // the user changed the selection
    };

    explicit QtListWidget(QWidget* parent);
    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }
    // The text drawn over the empty list; empty: none. Asked on every paint.
    void setNotice(std::function<QString()> notice) { m_notice = std::move(notice); }

    // While set, selection changes are the program's own and are not reported.
    bool programChange = false;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    Handlers m_handlers;
    std::function<QString()> m_notice;
};

// ListBox over a QtListWidget. The object lives as long as the program; the window exists from
// create() to destroy(). Without a window the list reads as empty and the changes do nothing.
// UI thread only.
class QtListBox : public ListBox {
  public:
    static constexpr int kLineHeight = 18;

    QtListBox() = default;
    ~QtListBox() override;
    QtListBox(const QtListBox&) = delete;
    QtListBox& operator=(const QtListBox&) = delete;

    // The handlers and the notice given to every window this object creates.
    void setHandlers(QtListWidget::Handlers handlers) { m_handlers = std::move(handlers); }
    void setNotice(std::function<QString()> notice) { m_notice = std::move(notice); }

    // Creates the list as a visible child of `parent` at `rect`, named `name` (its control id).
    // Does nothing when the list exists.
    void create(QWidget& parent, const Rect& rect, const QString& name);
    void destroy();
    QtListWidget* widget() const { return m_list; }

    void addLine(const std::u16string& text) override;
    void insertLine(int index, const std::u16string& text) override;
    void deleteLine(int index) override;
    int lineCount() const override;
    std::u16string lineText(int index) const override;
    void select(int index) override;
    int selectedLine() const override;
    int lineHeight() const override;
    Rect lineRect(int index) const override;
    int topIndex() const override;
    Rect clientRectOnScreen() const override;
    void focus() override;

  private:
    QListWidgetItem* makeItem(const std::u16string& text) const;

    QPointer<QtListWidget> m_list;
    QtListWidget::Handlers m_handlers;
    std::function<QString()> m_notice;
};

}  // namespace torvane
