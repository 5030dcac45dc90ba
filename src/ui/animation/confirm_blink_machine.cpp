/*
 * Blinks the indicator of the awaited button in rounds of six 500 ms flips, each flip run as a
 * step of the StepTimer. start claims blinkThreadActive with a compare-exchange, so a second start
 * while a run is going does nothing. At each round boundary step decides whether to go on; when it
 * stops, it resets the shared flags.
 */
#include "ui/animation/confirm_blink_machine.h"

#include "base/app_window.h"
#include "ui/main_window/elements.h"
#include "ui/window_state.h"

namespace torvane {

void ConfirmBlinkMachine::start() {
    std::uint8_t idle = 0;
    if (!m_state.blinkThreadActive.compare_exchange_strong(idle, 1)) return;
    m_timer.start(*this, std::chrono::milliseconds(0));
}

std::optional<std::chrono::milliseconds> ConfirmBlinkMachine::step() {
    // m_flipsInRound is 0 on the first step and 6 after a full round, so the page and the wait are
    // checked before each round.
    if (m_flipsInRound == 0 || m_flipsInRound == kFlipsPerRound) {
        if (m_state.currentPage != Page::Main || m_state.ackReceived != 0) {
            m_flipsInRound = 0;
            m_state.confirmBlinkOn = 1;
            m_state.blinkThreadActive = 0;
            return std::nullopt;
        }
        m_flipsInRound = 0;
    }
    m_state.confirmBlinkOn = m_state.confirmBlinkOn != 0 ? 0 : 1;
    m_window.requestRepaint();
    ++m_flipsInRound;
    return kFlipInterval;
}

}  // namespace torvane
