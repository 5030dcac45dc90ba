/*
 * Tests how macros are shown. keyName turns a virtual key code into its display name, and
 * stepLineText and delayLineText build list lines. showMacro fills the event list and the repeat
 * field held in AppState from the shared macro table, and findMacroByName looks up a macro by
 * name. ShowMacroTest connects fake list and edit controls to AppState, and setMacro changes one
 * macro through the table's edit callback before each showMacro call.
 */
#include "macro/macro_display.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "macro/key_name.h"
#include "support/fakes.h"
#include "support/macro_fakes.h"

namespace torvane {
namespace {

using Lines = std::vector<std::u16string>;

TEST(KeyName, NamesEveryKindOfCode) {
    struct Case {
        int code;
        std::u16string name;
    };
    // Letters, digits, F1–F24, numpad digits, named keys, punctuation keys and the mouse codes
    // 240–242 have names. Every other code gets the same not-recordable text, including 0, the
    // gaps between ranges and 243–255.
    const Case cases[] = {
        {65, u"A"},          {90, u"Z"},           {48, u"0"},         {57, u"9"},
        {112, u"F1"},        {135, u"F24"},        {96, u"NUMPAD0"},   {105, u"NUMPAD9"},
        {13, u"RETURN"},     {27, u"ESCAPE"},      {187, u"+"},        {192, u"`~"},
        {220, u"\\|"},       {222, u" ' "},        {165, u"RMENU"},    {240, u"Left_Key"},
        {241, u"Right_Key"}, {242, u"Middle_Key"}, {0, u"不可录制"},   {1, u"不可录制"},
        {7, u"不可录制"},    {58, u"不可录制"},    {136, u"不可录制"}, {166, u"不可录制"},
        {243, u"不可录制"},  {255, u"不可录制"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyName(static_cast<std::uint8_t>(c.code)), c.name) << c.code;
}

TEST(MacroLines, StepAndDelayText) {
    // Action 1 is shown with [↓] and action 2 with [↑]; any other action shows the bare name. A
    // delay line is indented by four spaces and ends in ms, for any value up to 65535.
    EXPECT_EQ(stepLineText({65, 1}), u"[↓]A");
    EXPECT_EQ(stepLineText({240, 2}), u"[↑]Left_Key");
    EXPECT_EQ(stepLineText({65, 0}), u"A");
    EXPECT_EQ(stepLineText({65, 3}), u"A");
    EXPECT_EQ(delayLineText(30), u"    30ms");
    EXPECT_EQ(delayLineText(0), u"    0ms");
    EXPECT_EQ(delayLineText(65535), u"    65535ms");
}

class ShowMacroTest : public ::testing::Test {
  protected:
    ShowMacroTest() {
        // showMacro reaches the controls through these pointers, so the fixture points them at its
        // fakes. WorksWithoutThePageControls sets them to null.
        state.macroEventList = &events;
        state.repeatCountEdit = &repeat;
    }
    void setMacro(int m, std::vector<MacroEvent> steps, std::uint8_t repeatEnabled = 0,
                  std::uint16_t repeatCount = 1) {
        state.macroTable.edit([&](MacroTable& table) {
            // The index is not checked here; the tests pass only 0 to 3.
            Macro& macro = table.macros[static_cast<std::size_t>(m)];
            macro.setEvents(steps);
            macro.repeatEnabled = repeatEnabled;
            macro.repeatCount = repeatCount;
        });
    }

    AppState state;
    test::FakeWindow window;
    test::FakeListBox events;
    test::FakeEditBox repeat;
};

TEST_F(ShowMacroTest, OneStepShowsOneLine) {
    setMacro(0, {{65, 1, 30}});
    showMacro(state, window, 0);
    EXPECT_EQ(events.lines, Lines({u"[↓]A"}));
    EXPECT_EQ(state.pressLineCount, 1);
    EXPECT_EQ(state.releaseLineCount, 0);
}

TEST_F(ShowMacroTest, ThreeStepsShowFiveLinesWithTheWaitsBetween) {
    // Steps are {code, action, delay}. Three steps give five lines because each step's delay
    // appears between it and the next step, and the last step's delay is not shown.
    setMacro(2, {{65, 1, 100}, {240, 0, 200}, {65, 2, 300}});
    state.contextLine = 2;
    showMacro(state, window, 2);
    EXPECT_EQ(events.lines, Lines({u"[↓]A", u"    100ms", u"Left_Key", u"    200ms", u"[↑]A"}));
    EXPECT_EQ(state.pressLineCount, 1);  // the bare step counts as neither
    EXPECT_EQ(state.releaseLineCount, 1);
    EXPECT_EQ(events.selected, 2);  // contextLine
    EXPECT_GE(window.repaints, 1);
}

// contextLine 7 lies past the three shown lines, so no line is selected.
TEST_F(ShowMacroTest, ContextLineBeyondTheListSelectsNothing) {
    setMacro(0, {{65, 1, 30}, {65, 2, 30}});
    state.contextLine = 7;
    showMacro(state, window, 0);
    EXPECT_EQ(events.selected, -1);
}

TEST_F(ShowMacroTest, RepeatFieldFollowsTheMacro) {
    setMacro(0, {{65, 1, 30}}, 1, 5);
    showMacro(state, window, 0);
    EXPECT_EQ(repeat.value, u"5");
    EXPECT_TRUE(repeat.enabled);
    // The repeat field is enabled and shows the count only when repeatEnabled is exactly 1;
    // otherwise it shows 1 and is disabled.
    setMacro(1, {{65, 1, 30}}, 2, 5);  // only exactly 1 means repeat
    showMacro(state, window, 1);
    EXPECT_EQ(repeat.value, u"1");
    EXPECT_FALSE(repeat.enabled);
}

TEST_F(ShowMacroTest, EmptyMacroClearsTheListAndLeavesTheRepeatField) {
    events.lines = {u"old", u"lines"};
    state.pressLineCount = 4;
    repeat.setText(u"7");
    repeat.enabled = true;
    // An empty macro clears the list and the press count but leaves the repeat field untouched.
    setMacro(3, {}, 1, 9);
    showMacro(state, window, 3);
    EXPECT_TRUE(events.lines.empty());
    EXPECT_EQ(state.pressLineCount, 0);
    EXPECT_EQ(repeat.value, u"7");
    EXPECT_TRUE(repeat.enabled);
    showMacro(state, window, -1);  // outside the table: same as empty, no crash
    showMacro(state, window, 12);
    EXPECT_TRUE(events.lines.empty());
}

TEST_F(ShowMacroTest, WorksWithoutThePageControls) {
    setMacro(0, {{65, 1, 30}, {65, 2, 30}});
    state.macroEventList = nullptr;
    state.repeatCountEdit = nullptr;
    showMacro(state, window, 0);
    EXPECT_EQ(state.pressLineCount, 1);
    EXPECT_EQ(state.releaseLineCount, 1);
}

// Returns the first case-sensitive exact match among the first `count` macros, or `count` when
// there is none. A negative count comes back unchanged, and a count of 40 still finds ABC at 0.
TEST(FindMacroByName, ExactFirstMatchOrTheCount) {
    MacroTable table;
    table.macros[0].setName(u"ABC");
    table.macros[1].setName(u"dup");
    table.macros[2].setName(u"dup");
    table.macros[3].setName(u"hidden");
    EXPECT_EQ(findMacroByName(table, u"dup", 3), 1);
    EXPECT_EQ(findMacroByName(table, u"abc", 3), 3);
    EXPECT_EQ(findMacroByName(table, u"ABC", 3), 0);
    EXPECT_EQ(findMacroByName(table, u"AB", 3), 3);
    EXPECT_EQ(findMacroByName(table, u"hidden", 3), 3);  // beyond the count
    EXPECT_EQ(findMacroByName(table, u"ABC", 0), 0);
    EXPECT_EQ(findMacroByName(table, u"ABC", -2), -2);
    EXPECT_EQ(findMacroByName(table, u"ABC", 40), 0);
}

}  // namespace
}  // namespace torvane
