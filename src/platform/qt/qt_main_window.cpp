/*
 * Carries out the main window's side of the host interface on a Qt widget. On each paint, the
 * paintFrame handler fills an RGB32 image the size of the client area, and that image is copied to
 * the screen in one draw. Mouse, key and close events go to the handlers in client pixels. For a
 * drag, the window system is asked to move the window first; where it refuses, move events shift
 * the window by hand until the left button is released.
 */
#include "platform/qt/qt_main_window.h"

#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace torvane {

namespace {

Point clientPoint(const QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    return Point{p.x(), p.y()};
}

}  // namespace

QtMainWindow::QtMainWindow(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setWindowTitle(QString::fromStdU16String(kMainWindowTitle));
}

void QtMainWindow::setShape(QSize size, const QRegion& shape) {
    setFixedSize(size);
    if (shape.isEmpty()) {
        clearMask();
    } else {
        setMask(shape);
    }
    update();
}

void QtMainWindow::bringToFront() {
    // Clears only the minimised bit, so a maximised state the window had stays.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void QtMainWindow::renderFrame() {
    // The image is reallocated only when the client size changes, so repeated paints reuse one
    // buffer.
    if (m_frame.size() != size()) m_frame = QImage(size(), QImage::Format_RGB32);
    if (m_handlers.paintFrame) {
        m_handlers.paintFrame(m_frame);
    } else {
        m_frame.fill(Qt::black);
    }
}

void QtMainWindow::paintEvent(QPaintEvent*) {
    renderFrame();
    QPainter painter(this);
    painter.drawImage(0, 0, m_frame);
}

void QtMainWindow::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) {
        // The offset keeps the grab point under the cursor: grabbed 30,10 from the frame's corner,
        // a cursor at 500,400 puts that corner at 470,390.
        move(event->globalPosition().toPoint() - m_dragOffset);
        return;
    }
    if (m_handlers.mouseMove) m_handlers.mouseMove(clientPoint(event));
}

void QtMainWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (m_handlers.leftDown) m_handlers.leftDown(clientPoint(event));
}

void QtMainWindow::repaintAdvancedRegion() {
    if (m_advancedRegion.isEmpty()) {
        update();
    } else {
        update(m_advancedRegion);
    }
}

void QtMainWindow::startDrag(Point) {
    QWindow* window = windowHandle();
    if (window != nullptr && window->startSystemMove()) return;
    // No move of the window system's own: the window follows the mouse until the release.
    m_dragging = true;
    m_dragOffset = QCursor::pos() - frameGeometry().topLeft();
}

Point QtMainWindow::screenPosition() const {
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    return Point{origin.x(), origin.y()};
}

void QtMainWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_dragging = false;
    if (m_handlers.leftUp) m_handlers.leftUp(clientPoint(event));
}

void QtMainWindow::leaveEvent(QEvent*) {
    // Leaving the window leaves no element hovered.
    if (!m_dragging && m_handlers.mouseMove) m_handlers.mouseMove(Point{-1, -1});
}

void QtMainWindow::keyPressEvent(QKeyEvent* event) {
    if (m_handlers.keyPressed) m_handlers.keyPressed(event->key());
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
    // After markDestroyed() the close is accepted without asking the handler.
    if (!m_destroyed && m_handlers.closeRequested) m_handlers.closeRequested();
    event->accept();
}

}  // namespace torvane
