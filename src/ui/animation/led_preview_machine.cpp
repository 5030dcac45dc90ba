/*
 * Animates the LED preview of the colour page from the applied LED mode and the current DPI level,
 * with each update run as a step of the StepTimer. start claims ledPreviewActive and resets the
 * phase. Each step checks the page, advances the preview through advance, asks for a repaint and
 * waits interval(). A change of DPI level shows the new stage and holds it for kStageHold before
 * the extra repaint of the AfterHold phase.
 */
#include "ui/animation/led_preview_machine.h"

#include "base/app_window.h"
#include "ui/main_window/elements.h"
#include "ui/window_state.h"

namespace torvane {

namespace {
// The preview cycles through 4 stages, so stage 3 wraps to stage 0.
constexpr std::int32_t kStageCount = 4;
}  // namespace

void LedPreviewMachine::start() {
    bool idle = false;
    if (!m_state.ledPreviewActive.compare_exchange_strong(idle, true)) return;
    m_phase = Phase::Begin;
    m_timer.start(*this, std::chrono::milliseconds(0));
}

std::optional<std::chrono::milliseconds> LedPreviewMachine::step() {
    if (m_phase == Phase::Begin) {
        // The level is recorded at the start so that only later changes count as a level change.
        m_lastLevel = m_state.config.currentDpiLevel.load();
        m_state.ledPreviewStage = m_lastLevel;
    }
    // After a hold the swatch is repainted once more as it is before the page is looked at.
    if (m_phase != Phase::AfterHold) {
        if (m_state.currentPage != Page::Colour) {
            m_phase = Phase::Begin;
            m_state.ledPreviewActive = false;
            return std::nullopt;
        }
        if (const auto hold = advance()) {
            m_phase = Phase::AfterHold;
            return hold;
        }
    }
    m_phase = Phase::Show;
    m_window.requestRepaint();
    return interval();
}

std::optional<std::chrono::milliseconds> LedPreviewMachine::advance() {
    const std::int32_t level = m_state.config.currentDpiLevel.load();
    const std::uint8_t mode = m_state.appliedLedMode.load();
    // In the off and steady modes the preview shows the current stage without cycling, and it is
    // dark only in the off mode.
    if (mode == kOffMode || mode == kSteadyMode) {
        m_state.ledPreviewDark = mode == kOffMode;
        m_state.ledPreviewStage = level;
        return std::nullopt;
    }
    if (level != m_lastLevel) {
        m_state.ledPreviewStage = level;
        m_state.ledPreviewDark = false;
        m_lastLevel = level;
        m_window.requestRepaint();
        return kStageHold;
    }
    // The blinking modes alternate, for example stage 1 lit, then stage 2 dark, then stage 2 lit,
    // then stage 3 dark.
    if (m_state.ledPreviewDark) {
        m_state.ledPreviewDark = false;  // the same stage lights up
    } else {
        m_state.ledPreviewDark = true;
        m_state.ledPreviewStage = (m_state.ledPreviewStage.load() + 1) % kStageCount;
    }
    return std::nullopt;
}

std::chrono::milliseconds LedPreviewMachine::interval() const {
    // The fast mode steps at kFastInterval; every other mode, including off and steady, steps at
    // kSlowInterval.
    return m_state.appliedLedMode.load() == kFastMode ? kFastInterval : kSlowInterval;
}

}  // namespace torvane
