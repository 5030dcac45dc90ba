/*
 * QtEditBox owns one QLineEdit, created on demand under a parent and removed by destroy(). The
 * widget is held in a QPointer, so if the parent deletes it first every method sees null and does
 * nothing.
 */
#include "platform/qt/qt_edit_box.h"

namespace torvane {

QtEditBox::~QtEditBox() {
    destroy();
}

void QtEditBox::create(QWidget& parent, const Rect& rect, const QString& name) {
    // A second create() keeps the existing field with its old rectangle and name.
    if (m_field) return;
    m_field = new QLineEdit(&parent);
    m_field->setObjectName(name);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setGeometry(rect.x, rect.y, rect.width, rect.height);
    m_field->show();
}

void QtEditBox::destroy() {
    // Deleting a null pointer does nothing, which covers a field already deleted with its parent.
    delete m_field.data();
    m_field = nullptr;
}

std::u16string QtEditBox::text() const {
    return m_field ? m_field->text().toStdU16String() : std::u16string();
}

void QtEditBox::setText(const std::u16string& text) {
    if (m_field) m_field->setText(QString::fromStdU16String(text));
}

void QtEditBox::setEnabled(bool enabled) {
    if (m_field) m_field->setEnabled(enabled);
}

}  // namespace torvane
