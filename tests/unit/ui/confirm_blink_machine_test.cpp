/*
 * Drives the confirmation blink machine on a manual clock and checks, through the repaints it asks
 * for, when it flips the indicator and when it stops. PhaseWindow turns each repaint into an
 * "ms:phase" entry, so one string pins both the timing and the phase shown. The fixture shares one
 * AppState among the input rig, the window and the machine, and points the rig's blink hook at the
 * real machine so a tab click can start it. The traces show six half-second flips per round, with
 * the wait and the page checked only when a round ends.
 */
#include "ui/animation/confirm_blink_machine.h"

#include <gtest/gtest.h>

#include <string>

#include "app/app_state.h"
#include "app/manual_clock.h"
#include "base/app_window.h"
#include "support/main_window_input_rig.h"

namespace torvane {
namespace {

using namespace std::chrono_literals;

// Notes every repaint as "MS:B", B the blink phase the paint would show.
class PhaseWindow : public AppWindow {
  public:
    PhaseWindow(ManualClock& clock, const WindowState& state) : m_clock(clock), m_state(state) {}
    void requestRepaint() override {
        // The space goes only between entries, so the log matches the expected strings with no
        // leading or trailing space.
        if (!log.empty()) log += ' ';
        log += std::to_string(m_clock.elapsedMs()) + ':' + std::to_string(m_state.confirmBlinkOn);
    }
    void destroy() override {}
    std::string log;

  private:
    ManualClock& m_clock;
    const WindowState& m_state;
};

// A wait for confirmation as the apply begins it, with the tabs of the window laid out in a row.
class ConfirmBlinkMachineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Sends the rig's blink starts to this machine, so the main-tab clicks in the page-return
        // tests reach it.
        rig.blink.forwardTo = &blink;
        state.skinLayout.mainRects[9] = {10, 10, 50, 20};   // main tab
        state.skinLayout.mainRects[10] = {70, 10, 50, 20};  // advanced tab
        state.ackReceived = 0;
        state.confirmBlinkOn = 1;
    }
    void click(Point point) { rig.click(point); }

    // Declaration order matters: state refers into rig, and window and blink are built from the
    // clock and state, so each comes after what it uses.
    test::MainWindowInputRig rig;
    AppState& state = rig.state;
    ManualClock clock;
    PhaseWindow window{clock, state};
    ConfirmBlinkMachine blink{state, window, clock};
};

constexpr Point kMainTab{20, 15};
constexpr Point kAdvancedTab{80, 15};

TEST_F(ConfirmBlinkMachineTest, FlipsEveryHalfSecondInRoundsOfSixWhileTheWaitLasts) {
    blink.start();
    EXPECT_EQ(state.blinkThreadActive, 1);
    // 6500 ms covers more than one round: 0 to 2500 ms are the first six flips, and 3000 ms begins
    // the second because ackReceived is still 0.
    clock.advance(6500ms);
    EXPECT_EQ(window.log,
              "0:0 500:1 1000:0 1500:1 2000:0 2500:1 3000:0 3500:1 4000:0 4500:1 5000:0 5500:1 "
              "6000:0 6500:1");
    EXPECT_EQ(state.blinkThreadActive, 1);
}

TEST_F(ConfirmBlinkMachineTest, TheConfirmationEndsItAtTheEndOfTheRound) {
    blink.start();
    clock.advance(1200ms);
    state.ackReceived = 1;  // as the listener does
    state.confirmBlinkStarted = 0;
    state.confirmBlinkOn = 0;
    // After the ack at 1200 ms the flips go on until the round ends at 3000 ms; the 1500 ms entry
    // is 1 because the phase was cleared to 0 at 1200 ms.
    clock.advance(1799ms);
    EXPECT_EQ(window.log, "0:0 500:1 1000:0 1500:1 2000:0 2500:1");
    EXPECT_EQ(state.blinkThreadActive, 1);
    clock.advance(1ms);
    EXPECT_EQ(state.blinkThreadActive, 0);
    EXPECT_EQ(state.confirmBlinkOn, 1);
    EXPECT_FALSE(clock.runNext());  // nothing is left to run
    EXPECT_EQ(window.log, "0:0 500:1 1000:0 1500:1 2000:0 2500:1");
}

TEST_F(ConfirmBlinkMachineTest, LeavingTheMainPageEndsItAndComingBackStartsItAgain) {
    blink.start();
    clock.advance(700ms);
    click(kAdvancedTab);
    clock.advance(2300ms);
    EXPECT_EQ(state.blinkThreadActive, 0);
    EXPECT_EQ(state.confirmBlinkOn, 1);

    clock.advance(1000ms);
    window.log.clear();
    click(kMainTab);
    EXPECT_EQ(state.blinkThreadActive, 1);
    clock.advance(1000ms);
    EXPECT_EQ(window.log, "4000:0 4500:1 5000:0");
}

TEST_F(ConfirmBlinkMachineTest, ComingBackWithinTheRoundKeepsTheOneBlinker) {
    blink.start();
    clock.advance(700ms);
    click(kAdvancedTab);
    click(kMainTab);  // the blinker has not noticed: no second one starts
    blink.start();
    clock.advance(2300ms);
    EXPECT_EQ(window.log, "0:0 500:1 1000:0 1500:1 2000:0 2500:1 3000:0");
    EXPECT_EQ(state.blinkThreadActive, 1);
}

TEST_F(ConfirmBlinkMachineTest, WithNothingAwaitedItEndsAtOnceShowingTheIndicator) {
    state.ackReceived = 1;
    state.confirmBlinkOn = 0;
    blink.start();  // as at start-up
    // start queues a step rather than stopping at once; running that step finds the ack and stops
    // without a repaint.
    EXPECT_TRUE(clock.runNext());
    EXPECT_EQ(state.blinkThreadActive, 0);
    EXPECT_EQ(state.confirmBlinkOn, 1);
    EXPECT_EQ(window.log, "");
}

}  // namespace
}  // namespace torvane
