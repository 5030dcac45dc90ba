#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "base/geometry.h"

namespace torvane {

class Canvas;

// Draws a frame of `size` pixels through `draw` on a QtCanvas: the frame is made black first, so
// what the core leaves undrawn is black.
void renderCanvasFrame(QImage& frame, QSize size, const std::function<void(Canvas&)>& draw);

// A frameless top-level window of the skin, painted in one piece from a frame that the core
// draws through a QtCanvas, with its mouse input handed on in client pixels. The window flags
// decide how it behaves toward the window system (a picker is a tool window that takes no focus,
// a menu level a window the window manager leaves alone). UI thread only.
class QtSkinnedPopup : public QWidget {
    Q_OBJECT
  public:
    struct Handlers {
        std::function<void(Canvas&)> draw;  // draws the whole frame (client size)
        std::function<void(Point)> mouseMove;
        std::function<void(Point)> leftDown;
        std::function<void(Point)> leftUp;
        // The cursor left the window.
        std::function<void()> leave;
        // The window system asks the window to close; the window stays until the handler acts.
        std::function<void()> closeRequested;
    };

    QtSkinnedPopup(QWidget* parent, Qt::WindowFlags flags);

    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }
    // Draws the frame now and schedules the window's repaint with it.
    void refresh();
    // The frame last drawn (for screenshots and tests).
    const QImage& frame() const { return m_frame; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    Handlers m_handlers;
    QImage m_frame;
};

// The window flags of a picker: a frameless tool window above its owner that never takes the
// focus, so that neither the main window nor the picker loses anything by its showing.
Qt::WindowFlags pickerWindowFlags();

}  // namespace torvane
