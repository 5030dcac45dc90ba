/*
 * Runs the LED preview machine on a manual clock and reads, from each repaint, the swatch it would
 * show. SwatchWindow logs "ms:swatch" entries, where swatchOf gives dark when ledPreviewDark is
 * set and otherwise a colour per stage, so one string pins both timing and look. The tests cover
 * the fast mode's alternating steps, the other modes' 1200 ms steps, a stage change during the
 * preview, and stopping when the colour page is left or was never shown.
 */
#include "ui/animation/led_preview_machine.h"

#include <gtest/gtest.h>

#include <string>

#include "app/app_state.h"
#include "app/manual_clock.h"
#include "base/app_window.h"

namespace torvane {
namespace {

using namespace std::chrono_literals;

// What the swatch shows: the stage colours of the colour page's pictures, or dark.
std::string swatchOf(const WindowState& state) {
    // Dark wins over the stage, so a dark step shows dark whatever stage is stored.
    if (state.ledPreviewDark) return "dark";
    switch (state.ledPreviewStage.load()) {
        case 0:
            return "blue";
        case 1:
            return "pink";
        case 2:
            return "red";
        case 3:
            return "purple";
        default:
            return "?";
    }
}

// Notes every repaint as "MS:swatch".
class SwatchWindow : public AppWindow {
  public:
    SwatchWindow(ManualClock& clock, const WindowState& state) : m_clock(clock), m_state(state) {}
    void requestRepaint() override {
        if (!log.empty()) log += ' ';
        log += std::to_string(m_clock.elapsedMs()) + ':' + swatchOf(m_state);
    }
    void destroy() override {}
    std::string log;

  private:
    ManualClock& m_clock;
    const WindowState& m_state;
};

class LedPreviewMachineTest : public ::testing::Test {
  protected:
    // The page is set before start because start on any other page ends the machine at once, as
    // the last test shows.
    void enterColourPage(std::uint8_t mode, std::int32_t stage) {
        state.appliedLedMode = mode;
        state.config.currentDpiLevel = stage;
        state.currentPage = Page::Colour;
        preview.start();
    }

    AppState state;
    ManualClock clock;
    SwatchWindow window{clock, state};
    LedPreviewMachine preview{state, window, clock};
};

TEST_F(LedPreviewMachineTest, FastModeCyclesTheStagesWithDarkStepsFromTheActiveStage) {
    enterColourPage(1, 2);
    EXPECT_TRUE(state.ledPreviewActive);
    // Steps are 800 ms and alternate dark and lit; the lit ones walk the stages 3, 0, 1, 2,
    // wrapping after 3.
    clock.advance(6400ms);
    EXPECT_EQ(window.log,
              "0:dark 800:purple 1600:dark 2400:blue 3200:dark 4000:pink 4800:dark 5600:red "
              "6400:dark");
}

TEST_F(LedPreviewMachineTest, SteadyAndOffModesHoldTheirLookEvery1200Ms) {
    struct Case {
        std::uint8_t mode;
        const char* log;
    };
    for (const Case& c :
         {Case{2, "0:pink 1200:pink 2400:pink"}, Case{3, "0:dark 1200:dark 2400:dark"},
          Case{0, "0:dark 1200:red 2400:dark"}}) {
        SCOPED_TRACE(int{c.mode});
        // Each mode gets its own state, clock and machine, so no step queued by one case runs in
        // the next.
        AppState s;
        ManualClock time;
        SwatchWindow w{time, s};
        LedPreviewMachine machine{s, w, time};
        s.appliedLedMode = c.mode;
        s.config.currentDpiLevel = 1;
        s.currentPage = Page::Colour;
        s.ledPreviewDark = c.mode == 2;  // a steady LED lights up whatever came before
        machine.start();
        time.advance(2400ms);
        EXPECT_EQ(w.log, c.log);
    }
}

TEST_F(LedPreviewMachineTest, AStageChangeShowsTheNewStageAndHoldsItTwoSeconds) {
    enterColourPage(1, 0);
    clock.advance(900ms);              // 0: dark (stage 1), 800: pink
    state.config.currentDpiLevel = 3;  // the engine's DPI button
    // The change is seen at the 1600 ms step; the new stage stays lit until 3600 ms, 2000 ms
    // later, and only then does the dark and lit cycle resume.
    clock.advance(4000ms);
    EXPECT_EQ(window.log,
              "0:dark 800:pink 1600:purple 3600:purple 4400:dark");  // then on from purple
    clock.advance(800ms);
    EXPECT_EQ(window.log, "0:dark 800:pink 1600:purple 3600:purple 4400:dark 5200:blue");
}

TEST_F(LedPreviewMachineTest, LeavingThePageEndsItAfterTheCurrentStepAndItCanStartAgain) {
    enterColourPage(1, 2);
    preview.start();  // a second entry while it runs starts nothing more
    clock.advance(100ms);
    state.currentPage = Page::Main;
    // Leaving at 100 ms is only noticed at the next step, at 800 ms, and that step ends the
    // machine without a repaint.
    clock.advance(699ms);
    EXPECT_TRUE(state.ledPreviewActive);
    clock.advance(1ms);
    EXPECT_FALSE(state.ledPreviewActive);
    EXPECT_EQ(window.log, "0:dark");
    // Nothing stays queued once it has ended.
    EXPECT_FALSE(clock.runNext());

    state.currentPage = Page::Colour;
    preview.start();
    clock.advance(800ms);
    EXPECT_EQ(window.log, "0:dark 800:red 1600:dark");  // lights up on the active stage
}

TEST_F(LedPreviewMachineTest, NotOnTheColourPageItEndsAtOnce) {
    state.currentPage = Page::Advanced;
    preview.start();
    clock.advance(5000ms);
    EXPECT_FALSE(state.ledPreviewActive);
    EXPECT_EQ(window.log, "");
}

}  // namespace
}  // namespace torvane
