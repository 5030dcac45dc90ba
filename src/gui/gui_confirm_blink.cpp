/*
 * Drives the confirmation blink on the UI thread's timer. start() queues begin(), which starts the
 * timer unless it is already running, and tick() flips the indicator until the acknowledgement
 * arrives or the main page is left.
 */
#include "gui/gui_confirm_blink.h"

#include <QMetaObject>

#include "app/app_state.h"
#include "base/app_window.h"

namespace torvane {

GuiConfirmBlink::GuiConfirmBlink(AppState& state, AppWindow& window)
    : m_state(state), m_window(window) {
    m_timer.setInterval(kBlinkIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &GuiConfirmBlink::tick);
}

void GuiConfirmBlink::start() {
    QMetaObject::invokeMethod(this, &GuiConfirmBlink::begin, Qt::QueuedConnection);
}

void GuiConfirmBlink::begin() {
    // A second start() while blinking neither restarts the timer nor changes its phase.
    if (m_timer.isActive()) return;
    m_state.blinkThreadActive = 1;
    m_timer.start();
}

void GuiConfirmBlink::tick() {
    // When it ends, blinkThreadActive is cleared, so a later start() can blink again.
    if (m_state.ackReceived != 0 || m_state.currentPage != Page::Main) {
        m_timer.stop();
        m_state.blinkThreadActive = 0;
        return;
    }
    m_state.confirmBlinkOn = m_state.confirmBlinkOn ? 0 : 1;
    m_window.requestRepaint();
}

}  // namespace torvane
