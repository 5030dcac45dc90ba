#pragma once

#include <QLineEdit>
#include <QPointer>
#include <functional>

#include "macro/in_place_editor.h"

namespace torvane {

class CEditableListBox;
class QtListBox;

// The field of CEditHelper: reports the release of Enter and Escape and the loss of the focus to
// its list, then handles the event as any field does. After detach() it reports nothing.
class QtEditField : public QLineEdit {
    Q_OBJECT
  public:
    QtEditField(QWidget* parent, CEditableListBox& list) : QLineEdit(parent), m_list(&list) {}
    void detach() { m_list = nullptr; }

  protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    CEditableListBox* m_list;
};

// CEditHelper: the in-place editor that the macro event list opens over a delay line, a child
// of the list's client area in the list's font. Its window exists from create() to destroy().
// destroy() of a field that has the keyboard focus reports that loss to the list before it
// returns (a second end-of-edit, as the list expects), and gives the focus back to the list.
// UI thread only.
class QtEditHelper : public InPlaceEditor {
  public:
    // `list` is the window the field opens in; `owner` receives the field's reports. Both
    // outlive this object.
    QtEditHelper(QtListBox& list, CEditableListBox& owner) : m_list(list), m_owner(owner) {}
    ~QtEditHelper() override;
    QtEditHelper(const QtEditHelper&) = delete;
    QtEditHelper& operator=(const QtEditHelper&) = delete;

    void create(const Rect& rect) override;
    bool exists() const override { return m_field != nullptr; }
    std::u16string text() const override;
    void setText(const std::u16string& text) override;
    void selectAll() override;
    void focus() override;
    void destroy() override;

    QLineEdit* widget() const { return m_field; }

  private:
    QtListBox& m_list;
    CEditableListBox& m_owner;
    QPointer<QtEditField> m_field;
};

}  // namespace torvane
