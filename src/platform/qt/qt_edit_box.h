#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>

#include "base/geometry.h"
#include "macro/edit_box.h"

namespace torvane {

// A one-line field of the advanced page (the macro name and the repeat count), centred text. The
// object lives as long as the program; its window exists from create() to destroy(). While it
// has no window, text() is empty and the setters do nothing. UI thread only.
class QtEditBox : public EditBox {
  public:
    QtEditBox() = default;
    ~QtEditBox() override;
    QtEditBox(const QtEditBox&) = delete;
    QtEditBox& operator=(const QtEditBox&) = delete;

    // Creates the field as a visible child of `parent` at `rect` (parent's client pixels), named
    // `name` (its control id). Does nothing when the field exists.
    void create(QWidget& parent, const Rect& rect, const QString& name);
    void destroy();
    QLineEdit* widget() const { return m_field; }

    std::u16string text() const override;
    void setText(const std::u16string& text) override;
    void setEnabled(bool enabled) override;

  private:
    QPointer<QLineEdit> m_field;
};

}  // namespace torvane
