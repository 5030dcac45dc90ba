/*
 * Shows WarningDlg as a modal frameless QDialog. The constructor sizes the window and masks it to
 * the core's shape, refresh() renders the core's paint into m_frame and schedules a repaint, and
 * paintEvent only copies that frame. Mouse input goes to the core, while keys and close requests
 * end the dialog through done() with kWarningConfirm or kWarningCancel. QtLeftClickWarning builds
 * one such dialog per question and runs it with exec().
 */
#include "platform/qt/qt_warning_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/qt_region.h"
#include "platform/qt/qt_skinned_popup.h"

namespace torvane {

QtWarningDialog::QtWarningDialog(const SkinLayout& skin, ImageLoader& images, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_dialog(skin, images) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setModal(true);
    m_dialog.initialise();
    // Without a size, the window keeps Qt's default size and gets no mask; place() then refuses to
    // show it.
    if (m_dialog.hasSize()) {
        setFixedSize(m_dialog.width(), m_dialog.height());
        setMask(toQRegion(m_dialog.shape()));
    }
    refresh();
}

bool QtWarningDialog::place(Point screenOrigin) {
    if (!m_dialog.hasSize()) return false;
    setGeometry(screenOrigin.x, screenOrigin.y, m_dialog.width(), m_dialog.height());
    return true;
}

void QtWarningDialog::refresh() {
    renderCanvasFrame(m_frame, QSize(m_dialog.width(), m_dialog.height()),
                      [this](Canvas& canvas) { m_dialog.paint(canvas); });
    update();
}

void QtWarningDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_frame);
}

void QtWarningDialog::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (m_dialog.onMouseMove(Point{p.x(), p.y()})) refresh();
}

void QtWarningDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    // The release may come without a move before it (a window appearing under the cursor).
    if (m_dialog.onMouseMove(Point{p.x(), p.y()})) refresh();
    if (const auto result = m_dialog.onLeftButtonUp()) done(*result);
}

void QtWarningDialog::leaveEvent(QEvent*) {
    // The point (-1, -1) lies outside the client area; the frame is redrawn only when the core
    // reports a change.
    if (m_dialog.onMouseMove(Point{-1, -1})) refresh();
}

void QtWarningDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            accept();
            return;
        case Qt::Key_Escape:
            reject();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

void QtWarningDialog::closeEvent(QCloseEvent* event) {
    // The close event is accepted, but the dialog ends through reject() with kWarningCancel.
    event->accept();
    reject();
}

int QtLeftClickWarning::askLeftClickWarning(Point screenOrigin) {
    QtWarningDialog dialog(m_skin, m_images, m_mainWindow.data());
    // A dialog without a size cannot be shown, so the question counts as confirmed without being
    // asked.
    if (!dialog.place(screenOrigin)) return kWarningConfirm;
    // Any exec() result other than kWarningConfirm becomes kWarningCancel.
    return dialog.exec() == kWarningConfirm ? kWarningConfirm : kWarningCancel;
}

}  // namespace torvane
