/*
 * QtEditField is the in-place editor's line edit; it reports Enter or Escape releases and focus
 * loss to the CEditableListBox it belongs to. QtEditHelper creates the field over the event list's
 * viewport and removes it. detach() cuts that link before the field goes, so a dying field's later
 * events do not reach the list.
 */
#include "platform/qt/qt_edit_helper.h"

#include <QKeyEvent>

#include "base/virtual_keys.h"
#include "macro/editable_list_box.h"
#include "platform/qt/qt_list_box.h"

namespace torvane {

void QtEditField::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat releases are skipped, so holding a key reports it once; Return and Enter both
    // map to kVkReturn.
    if (m_list != nullptr && !event->isAutoRepeat()) {
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                m_list->editorKeyReleased(kVkReturn);
                break;
            case Qt::Key_Escape:
                m_list->editorKeyReleased(kVkEscape);
                break;
            default:
                break;
        }
    }
    // The base handler runs for every release, reported or not.
    QLineEdit::keyReleaseEvent(event);
}

void QtEditField::focusOutEvent(QFocusEvent* event) {
    if (m_list != nullptr) m_list->editorFocusLost();
    QLineEdit::focusOutEvent(event);
}

QtEditHelper::~QtEditHelper() {
    if (m_field) {
        m_field->detach();
        // The destructor deletes at once, unlike destroy(), which defers deletion.
        delete m_field.data();
    }
}

void QtEditHelper::create(const Rect& rect) {
    QtListWidget* list = m_list.widget();
    if (list == nullptr || m_field) return;
    // As a child of the viewport, the field's rect is in viewport coordinates.
    m_field = new QtEditField(list->viewport(), m_owner);
    m_field->setFont(list->font());
    m_field->setFrame(true);
    m_field->setGeometry(rect.x, rect.y, rect.width, rect.height);
    m_field->show();
}

std::u16string QtEditHelper::text() const {
    return m_field ? m_field->text().toStdU16String() : std::u16string();
}

void QtEditHelper::setText(const std::u16string& text) {
    if (m_field) m_field->setText(QString::fromStdU16String(text));
}

void QtEditHelper::selectAll() {
    if (m_field) m_field->selectAll();
}

void QtEditHelper::focus() {
    if (m_field) m_field->setFocus(Qt::OtherFocusReason);
}

void QtEditHelper::destroy() {
    if (!m_field) return;
    QPointer<QtEditField> field = m_field;
    const bool hadFocus = field->hasFocus();
    // The field still exists while its list hears of the focus loss.
    if (hadFocus) m_owner.editorFocusLost();
    // editorFocusLost() may itself remove the field, so the QPointer is checked again before it is
    // touched.
    if (!field) return;
    field->detach();
    m_field = nullptr;
    // Focus returns to the list only if the field had it.
    if (hadFocus) m_list.focus();
    field->hide();
    // Not deleted at once: destroy() may run inside one of the field's own event handlers.
    field->deleteLater();
}

}  // namespace torvane
