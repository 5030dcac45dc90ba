#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "ui/animation/led_preview.h"
#include "ui/animation/step_timer.h"

namespace torvane {

class AppWindow;
struct WindowState;

// The LED swatch of the colour page, imitating the mouse's LED in the mode last sent to it
// (appliedLedMode) at the active DPI stage (currentDpiLevel). It sets ledPreviewStage and
// ledPreviewDark and asks for a repaint at every step:
// - mode 3 (off): dark; mode 2 (steady): the active stage's colour;
// - modes 0 and 1: the four stage colours in turn, each followed by a dark step, one step every
//   1200 ms (mode 0) or 800 ms (mode 1); a change of the active stage shows that stage at once
//   and holds it 2000 ms more before the cycle goes on from it.
// It runs while the colour page is shown: the page is looked at after every step, so it ends
// one step after the page has been left, leaving ledPreviewActive false.
class LedPreviewMachine final : public LedPreview, public StepMachine {
  public:
    static constexpr std::chrono::milliseconds kFastInterval{800};   // mode 1
    static constexpr std::chrono::milliseconds kSlowInterval{1200};  // every other mode
    static constexpr std::chrono::milliseconds kStageHold{2000};
    static constexpr std::uint8_t kSteadyMode = 2;
    static constexpr std::uint8_t kOffMode = 3;
    static constexpr std::uint8_t kFastMode = 1;

    // All three must outlive the machine; the timer runs its steps on the UI thread.
    LedPreviewMachine(WindowState& state, AppWindow& window, StepTimer& timer)
        : m_state(state), m_window(window), m_timer(timer) {}

    // Starts the preview unless it runs already (ledPreviewActive). UI thread.
    void start() override;

    std::optional<std::chrono::milliseconds> step() override;

  private:
    enum class Phase { Begin, Show, AfterHold };

    // The swatch's next look; returns the hold when the active stage has changed.
    std::optional<std::chrono::milliseconds> advance();
    std::chrono::milliseconds interval() const;

    WindowState& m_state;
    AppWindow& m_window;
    StepTimer& m_timer;
    // The timer's thread.
    Phase m_phase = Phase::Begin;
    std::int32_t m_lastLevel = 0;
};

}  // namespace torvane
