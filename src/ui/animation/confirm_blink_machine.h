#pragma once

#include <chrono>
#include <optional>

#include "ui/animation/confirm_blink.h"
#include "ui/animation/step_timer.h"

namespace torvane {

class AppWindow;
struct WindowState;

// The blink of the awaited button's indicator while the mouse's confirmation of a software
// button is awaited. It runs in rounds: at the start of each round it looks at the window and
// the wait, and goes on only while the main page is shown (currentPage 0) and a confirmation is
// awaited (ackReceived 0); a round flips confirmBlinkOn and asks for a repaint six times, one
// flip every 500 ms. When it ends it leaves confirmBlinkOn at 1 and blinkThreadActive at 0. So
// the end of a wait or a change of page is noticed at the end of the round; the paint shows the
// indicator only while the wait lasts, so the blinking seen stops at once.
class ConfirmBlinkMachine final : public ConfirmBlink, public StepMachine {
  public:
    static constexpr std::chrono::milliseconds kFlipInterval{500};
    static constexpr int kFlipsPerRound = 6;

    // All three must outlive the machine; the timer runs its steps on the UI thread.
    ConfirmBlinkMachine(WindowState& state, AppWindow& window, StepTimer& timer)
        : m_state(state), m_window(window), m_timer(timer) {}

    // Starts the blinking unless it runs already (blinkThreadActive), at once. Any thread: the
    // apply may run on the engine thread.
    void start() override;

    // One flip, or the look at the page and the wait that begins a round. Timer's thread.
    std::optional<std::chrono::milliseconds> step() override;

  private:
    WindowState& m_state;
    AppWindow& m_window;
    StepTimer& m_timer;
    int m_flipsInRound = 0;  // the timer's thread; 0 when no round has begun
};

}  // namespace torvane
