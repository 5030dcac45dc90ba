/*
 * Turns a frame drawn by the core into a Qt window. renderCanvasFrame sizes a black RGB32 image
 * and lets the draw handler paint it through a QtCanvas, refresh() redraws that image and
 * schedules a repaint, and paintEvent copies it onto the widget in one piece. Mouse moves,
 * left-button presses and releases, leaving and close requests each go to the matching handler
 * when one is set, with positions in client pixels.
 */
#include "platform/qt/qt_skinned_popup.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/qt_canvas.h"

namespace torvane {

namespace {

Point clientPoint(const QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    return Point{p.x(), p.y()};
}

}  // namespace

void renderCanvasFrame(QImage& frame, QSize size, const std::function<void(Canvas&)>& draw) {
    // The image is made anew only when the size changes; otherwise the same image is reused and
    // only cleared.
    if (frame.size() != size) frame = QImage(size, QImage::Format_RGB32);
    frame.fill(Qt::black);
    // When no draw handler is set or the size is empty, the frame stays black and no canvas is
    // made.
    if (!draw || size.isEmpty()) return;
    QtCanvas canvas(frame);
    draw(canvas);
}

Qt::WindowFlags pickerWindowFlags() {
    return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
           Qt::NoDropShadowWindowHint;
}

QtSkinnedPopup::QtSkinnedPopup(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    // The frame covers every pixel, so Qt need not clear the background before painting it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void QtSkinnedPopup::refresh() {
    renderCanvasFrame(m_frame, size(), m_handlers.draw);
    update();
}

void QtSkinnedPopup::paintEvent(QPaintEvent*) {
    // A resize since the last refresh() would leave a frame of the wrong size, so it is drawn
    // again here before it is painted.
    if (m_frame.size() != size()) renderCanvasFrame(m_frame, size(), m_handlers.draw);
    QPainter painter(this);
    painter.drawImage(0, 0, m_frame);
}

void QtSkinnedPopup::mouseMoveEvent(QMouseEvent* event) {
    if (m_handlers.mouseMove) m_handlers.mouseMove(clientPoint(event));
}

void QtSkinnedPopup::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_handlers.leftDown) {
        m_handlers.leftDown(clientPoint(event));
    }
}

void QtSkinnedPopup::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_handlers.leftUp) {
        m_handlers.leftUp(clientPoint(event));
    }
}

void QtSkinnedPopup::leaveEvent(QEvent*) {
    if (m_handlers.leave) m_handlers.leave();
}

void QtSkinnedPopup::closeEvent(QCloseEvent* event) {
    // The owner decides what a close request means; the window never goes away by itself.
    event->ignore();
    if (m_handlers.closeRequested) m_handlers.closeRequested();
}

}  // namespace torvane
