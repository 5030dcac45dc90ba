/*
 * Drives MainWindowInput through the rig with a synthetic skin layout and checks hover repaints,
 * press and release handling, page changes, profile and DPI edits, the function picker and the
 * file dialogs. The rig records the calls the input makes to its collaborators as named log
 * entries, so tests clear the log and then compare or count the entries of the step under test.
 * The fixture gives every element a cell of its own, so mainAt, advancedAt and colourAt turn an
 * element number into a point. Most tests move onto an element before pressing, because a press
 * acts on the element the last move left hovered.
 */
#include "ui/main_window/main_window_input.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/ini_file.h"
#include "support/main_window_input_rig.h"
#include "ui/main_window/main_window_painter.h"

namespace torvane {
namespace {

namespace me = main_element;
namespace ae = advanced_element;
namespace ce = colour_element;

// Every element of the three layouts gets a cell of its own: main element n in a grid of ten
// per row at the top, the advanced elements in a row below it, the colour elements below that.
Rect mainRect(int n) {
    // Cells are 30 by 20 on a 40 and 30 pixel pitch, leaving gaps so no two main cells overlap;
    // element 17, for example, is {290, 40, 30, 20}, centred at (305, 50).
    return {10 + (n % 10) * 40, 10 + (n / 10) * 30, 30, 20};
}
Rect advancedRect(int a) {
    return {10 + a * 40, 300, 30, 20};
}
Rect colourRect(int c) {
    return {10 + c * 40, 350, 30, 20};
}
Point centre(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}
Point mainAt(int n) {
    return centre(mainRect(n));
}
Point advancedAt(int a) {
    return centre(advancedRect(a));
}
Point colourAt(int c) {
    return centre(colourRect(c));
}
// The tests treat this point as lying over no element of any layout.
constexpr Point kEmpty{900, 900};

class MainWindowInputTest : public testing::Test {
  protected:
    MainWindowInputTest() {
        SkinLayout& layout = rig.state.skinLayout;
        for (int n = 0; n <= me::kLastConfirmIndicator; ++n) layout.mainRects[n] = mainRect(n);
        for (int a = 0; a <= ae::kLastHoverElement; ++a) layout.advancedRects[a] = advancedRect(a);
        for (int c = 0; c <= ce::kLastHoverElement; ++c) layout.colourRects[c] = colourRect(c);
        MouseConfig& config = rig.state.config;
        // Slot 1 holds function 1, the only one in the array, which the later tests treat as the
        // left click.
        config.buttonFunction = {0, 1, 2, 3, 5, 4, 6, 13};
        config.dpiLevelEnabled = {1, 1, 1, 1};
        rig.state.currentConfigIndex = 1;
    }

    void clickMain(int n) { rig.click(mainAt(n)); }
    void showPage(Page page) {
        // Sets the page directly rather than through a tab, so no page-entry calls such as
        // controls.create or blink.start land in the log the test reads.
        rig.state.currentPage = page;
        rig.clearLog();
    }

    test::MainWindowInputRig rig;
    AppState& state = rig.state;
};

TEST_F(MainWindowInputTest, RepaintsOncePerLayoutWhoseHoverChanged) {
    // Advanced element 2 lies under profile selector 4 as well.
    state.skinLayout.advancedRects[ae::kAddMacro] = mainRect(me::kFirstProfileSelector);
    // mouseMove returns how many layouts changed their hovered element, and each such layout costs
    // one host.repaintAll and one host.paintNow.
    EXPECT_EQ(rig.input.mouseMove(mainAt(4)), 2);  // frame element 4 and advanced element 2
    EXPECT_EQ(state.hoverMainElement, 4);
    EXPECT_EQ(state.hoverAdvancedElement, 2);
    EXPECT_EQ(rig.count("host.repaintAll"), 2);
    EXPECT_EQ(rig.count("host.paintNow"), 2);
    EXPECT_EQ(rig.input.mouseMove({mainAt(4).x + 2, mainAt(4).y + 2}), 0);  // same elements
    EXPECT_EQ(rig.input.mouseMove(mainAt(5)), 2);  // element 5; advanced element 2 left
    EXPECT_EQ(rig.input.mouseMove({mainAt(5).x + 1, mainAt(5).y}), 0);
    // Only the main layout changes here, so repaintAll totals 2 + 2 + 1 = 5.
    EXPECT_EQ(rig.input.mouseMove(kEmpty), 1);
    EXPECT_EQ(state.hoverMainElement, kNoElement);
    EXPECT_EQ(rig.count("host.repaintAll"), 5);
    EXPECT_EQ(rig.count("host.repaintAdvancedRegion"), 0);
}

TEST_F(MainWindowInputTest, OnTheAdvancedPageHoverRepaintsSpareTheControls) {
    showPage(Page::Advanced);
    // On this page each hover change repaints the advanced region instead of the whole window: 1 +
    // 2 = 3 region repaints and no repaintAll.
    EXPECT_EQ(rig.input.mouseMove(advancedAt(ae::kRecord)), 1);
    EXPECT_EQ(rig.input.mouseMove(mainAt(me::kSaveProfile)), 2);
    EXPECT_EQ(rig.count("host.repaintAdvancedRegion"), 3);
    EXPECT_EQ(rig.count("host.paintNow"), 3);
    EXPECT_EQ(rig.count("host.repaintAll"), 0);
}

TEST_F(MainWindowInputTest, OtherPagesHitTestOnlyTheFrameOfTheMainLayout) {
    rig.input.mouseMove(mainAt(30));
    EXPECT_EQ(state.hoverMainElement, 30);
    state.currentPage = Page::Advanced;
    rig.input.mouseMove({mainAt(30).x + 1, mainAt(30).y});
    // Element 30 is not part of the frame, so on the advanced page the same spot hovers nothing.
    EXPECT_EQ(state.hoverMainElement, kNoElement);
}

TEST_F(MainWindowInputTest, TabsSwitchPagesFromEveryPage) {
    struct Case {
        Page from;
        int tab;
        Page to;
    };
    constexpr Page kMain = Page::Main, kAdvanced = Page::Advanced, kColour = Page::Colour;
    const Case cases[] = {
        {kMain, me::kAdvancedTab, kAdvanced}, {kMain, me::kColourTab, kColour},
        {kMain, me::kMainTab, kMain},         {kAdvanced, me::kMainTab, kMain},
        {kAdvanced, me::kColourTab, kColour}, {kAdvanced, me::kAdvancedTab, kAdvanced},
        {kColour, me::kMainTab, kMain},       {kColour, me::kAdvancedTab, kAdvanced},
        {kColour, me::kColourTab, kColour},
    };
    for (const Case& c : cases) {
        showPage(c.from);
        rig.input.mouseMove(mainAt(c.tab));
        rig.clearLog();
        // The page changes on the press; the release only clears elementPressed.
        rig.input.leftDown(mainAt(c.tab));
        EXPECT_EQ(state.currentPage, c.to) << "from page " << static_cast<int>(c.from);
        EXPECT_GE(rig.count("host.repaintAll"), 1);
        EXPECT_EQ(rig.count("host.startDrag"), 0);
        EXPECT_TRUE(state.elementPressed);
        rig.input.leftUp(mainAt(c.tab));
        EXPECT_FALSE(state.elementPressed);
    }
}

TEST_F(MainWindowInputTest, PressOnEmptySpaceDragsOnlyWhereNothingIsHovered) {
    rig.input.mouseMove(kEmpty);
    rig.clearLog();
    // With nothing hovered the press asks the host to drag the window and marks no element
    // pressed.
    rig.input.leftDown(kEmpty);
    EXPECT_EQ(rig.log, test::CallLog{"host.startDrag"});
    EXPECT_FALSE(state.elementPressed);

    // Captions of the main page are not empty space and do nothing.
    for (int caption : {24, 25, 26, 31, 34, 40}) {
        ASSERT_TRUE(me::isCaptionOnly(caption));
        rig.input.mouseMove(mainAt(caption));
        rig.clearLog();
        rig.input.leftDown(mainAt(caption));
        EXPECT_EQ(rig.log, test::CallLog{"host.repaintAll"}) << "caption " << caption;
    }

    // On the colour and advanced pages their own elements are not empty space either; on
    // the main page they are.
    struct Case {
        Page page;
        Point point;
        int drags;
    };
    const Case cases[] = {
        {Page::Main, colourAt(ce::kHoverOnly), 1},
        {Page::Colour, colourAt(ce::kHoverOnly), 0},
        {Page::Advanced, advancedAt(ae::kHoverOnly), 0},
        {Page::Colour, kEmpty, 1},
        {Page::Advanced, kEmpty, 1},
        {Page::Colour, mainAt(me::kSaveProfile), 0},
        {Page::Advanced, mainAt(me::kSaveProfile), 0},
    };
    for (const Case& c : cases) {
        showPage(c.page);
        rig.input.mouseMove(c.point);
        rig.input.leftDown(c.point);
        EXPECT_EQ(rig.count("host.startDrag"), c.drags) << "page " << static_cast<int>(c.page);
        EXPECT_EQ(state.currentPage, c.page);
    }
}

TEST_F(MainWindowInputTest, EnteringTheMainPageRestartsTheBlinkOnlyWhenNoneRuns) {
    struct Case {
        Page from;
        int tab;
        std::uint8_t blinkActive;
        int starts;
    };
    const Case cases[] = {
        {Page::Advanced, me::kMainTab, 0, 1},  // back to the main page, no blinker: one starts
        {Page::Colour, me::kMainTab, 1, 0},    // one still runs: not a second
        {Page::Main, me::kMainTab, 0, 0},      // the page shown already: nothing happens
        {Page::Main, me::kColourTab, 0, 0},    // another page: no blink
    };
    for (const Case& c : cases) {
        showPage(c.from);
        // The flag is set directly, so each case chooses whether a blinker counts as running.
        state.blinkThreadActive = c.blinkActive;
        clickMain(c.tab);
        EXPECT_EQ(rig.count("blink.start"), c.starts) << "from page " << static_cast<int>(c.from);
    }
}

TEST_F(MainWindowInputTest, TheColourPageStartsItsPreviewOnlyWhenNoneRuns) {
    clickMain(me::kColourTab);
    EXPECT_EQ(rig.count("ledPreview.start"), 1);
    clickMain(me::kMainTab);
    // With the flag set, entering the colour page again must not start a second preview.
    state.ledPreviewActive = true;
    rig.clearLog();
    clickMain(me::kColourTab);
    EXPECT_EQ(rig.count("ledPreview.start"), 0);
}

TEST_F(MainWindowInputTest, AdvancedControlsLiveFromEntryToExitOfTheirPage) {
    rig.input.mouseMove(mainAt(me::kAdvancedTab));
    rig.clearLog();
    rig.input.leftDown(mainAt(me::kAdvancedTab));
    rig.input.leftUp(mainAt(me::kAdvancedTab));
    // Entering the page creates the controls after the advanced region is marked for repaint, and
    // fills the macro list only once they exist.
    EXPECT_EQ(rig.log,
              (test::CallLog{"host.repaintAll", "host.repaintAdvancedRegion", "controls.create",
                             "host.paintNow", "advanced.fillMacroNameList", "host.paintNow",
                             "host.repaintAll"}));
    rig.clearLog();
    clickMain(me::kAdvancedTab);  // the page shown already
    EXPECT_EQ(rig.count("controls.create"), 0);
    clickMain(me::kColourTab);
    // Leaving the advanced page for any other page destroys the controls once.
    EXPECT_EQ(rig.count("controls.destroy"), 1);
    clickMain(me::kAdvancedTab);
    EXPECT_EQ(rig.count("controls.create"), 1);
    EXPECT_EQ(rig.count("advanced.fillMacroNameList"), 1);
    clickMain(me::kMainTab);
    EXPECT_EQ(rig.count("controls.destroy"), 2);
    clickMain(me::kColourTab);
    EXPECT_EQ(rig.count("controls.destroy"), 2);  // from the main page: nothing to destroy
}

TEST_F(MainWindowInputTest, AdvancedElementsCallTheMacroOperations) {
    struct Case {
        int element;
        const char* call;
    };
    const Case cases[] = {
        {ae::kImportMacros, "advanced.importMacroFile"},
        {ae::kExportMacros, "advanced.exportMacroFile"},
        {ae::kAddMacro, "advanced.addMacro"},
        {ae::kDeleteMacro, "advanced.deleteMacro"},
        {ae::kRecord, "advanced.toggleRecording"},
        {ae::kSaveRepeatCount, "advanced.applyRepeatAndSave"},
        {ae::kRepeatSwitch, "advanced.toggleRepeat"},
    };
    for (const Case& c : cases) {
        showPage(Page::Advanced);
        rig.click(advancedAt(c.element));
        EXPECT_EQ(rig.count(c.call), 1) << "element " << c.element;
        // Each element must reach exactly one macro operation, so none triggers a neighbour's as
        // well.
        EXPECT_EQ(std::count_if(rig.log.begin(), rig.log.end(),
                                [](const std::string& e) { return e.starts_with("advanced."); }),
                  1)
            << "element " << c.element;
    }
    showPage(Page::Advanced);
    rig.click(advancedAt(ae::kRepeatWhileHeld));
    EXPECT_EQ(state.config.macroRepeatWhileHeld, 1);
    rig.click(advancedAt(ae::kRepeatWhileHeld));
    EXPECT_EQ(state.config.macroRepeatWhileHeld, 0);
    for (int speed : {8, 9, 10}) {
        // Elements 8 to 10 set the pointer speed to their own element number.
        rig.click(advancedAt(speed));
        EXPECT_EQ(state.config.pointerSpeed, speed);
    }
    rig.click(advancedAt(ae::kHoverOnly));
    // kHoverOnly is not a speed element, so the speed set by element 10 stays.
    EXPECT_EQ(state.config.pointerSpeed, 10);
    // The main page's elements are not reachable from here: nothing is done for element 0.
    showPage(Page::Advanced);
    rig.click(mainAt(me::kSaveProfile));
    EXPECT_FALSE(std::filesystem::exists(state.configFilePath));
}

TEST_F(MainWindowInputTest, ColourPageChoosesTheLedMode) {
    for (int mode : {3, 0, 2, 1}) {
        showPage(Page::Colour);
        rig.click(colourAt(mode));
        EXPECT_EQ(state.config.ledMode, mode);
    }
    rig.click(colourAt(ce::kHoverOnly));
    // kHoverOnly chooses no mode, so the mode set last, 1, stays.
    EXPECT_EQ(state.config.ledMode, 1);
    EXPECT_EQ(rig.count("apply"), 0);  // nothing is sent
}

TEST_F(MainWindowInputTest, ProfileSelectorsActOnRelease) {
    IniFile ini;
    ini.set("Config1", "K1", "7");
    ini.set("Config3", "K1", "9");
    ASSERT_TRUE(ini.save(state.configFilePath));

    // Main element 4 selects profile 1; the press alone does nothing, and a release over empty
    // space loads nothing.
    rig.pressAndRelease(mainAt(4), kEmpty);  // pressed on profile 1, released elsewhere
    EXPECT_EQ(state.currentConfigIndex, 1);
    EXPECT_EQ(state.config.buttonFunction[1], 1);
    rig.pressAndRelease(kEmpty, mainAt(4));  // pressed elsewhere, released over profile 1
    // The release over the selector reloads section Config1 even though profile 1 is already
    // current, and its K1 value of 7 replaces slot 1's function.
    EXPECT_EQ(state.config.buttonFunction[1], 7);
    showPage(Page::Colour);  // the frame works on every page
    // Main element 6 selects profile 3, whose K1 of 9 is loaded into slot 1.
    rig.click(mainAt(6));
    EXPECT_EQ(state.currentConfigIndex, 3);
    EXPECT_EQ(state.config.buttonFunction[1], 9);
    EXPECT_EQ(rig.count("apply"), 0);
}

TEST_F(MainWindowInputTest, FrameElementsOnRelease) {
    struct Case {
        int element;
        test::CallLog calls;  // after the release's own repaint
    };
    const Case cases[] = {
        {me::kApply, {"apply"}},
        {me::kMinimise, {"host.minimise"}},
        {me::kHideToTray, {}},  // FakeTrayIcon counts instead
        {me::kRestoreDefaults,
         {"reset.restoreDefaultMacros", "reset.applyConfiguration", "host.repaintAll"}},
    };
    for (const Case& c : cases) {
        for (Page page : {Page::Main, Page::Colour, Page::Advanced}) {
            showPage(page);
            rig.input.mouseMove(mainAt(c.element));
            rig.clearLog();
            // A release alone is enough: no press precedes it, so the action hangs on the release
            // over the hovered element.
            rig.input.leftUp(mainAt(c.element));
            test::CallLog expected{"host.repaintAll"};
            expected.insert(expected.end(), c.calls.begin(), c.calls.end());
            EXPECT_EQ(rig.log, expected) << "element " << c.element;
            if (c.element == me::kMinimise || c.element == me::kHideToTray) {
                // Minimising and hiding both leave no element hovered.
                EXPECT_EQ(state.hoverMainElement, kNoElement);
            }
        }
    }
    // kHideToTray ran once on each of the three pages.
    EXPECT_EQ(rig.tray.hidden, 3);
}

TEST_F(MainWindowInputTest, SaveDpiAndHideDropsEditsButKeepsTheActiveStage) {
    IniFile ini;
    ini.set("Config6", "K2", "31");
    ini.set("Config6", "DPI_LEVEL", "0");
    ASSERT_TRUE(ini.save(state.configFilePath));
    state.config.currentDpiLevel = 2;
    // The reload replaces this edit with K2 = 31 from section Config6, while the file's DPI_LEVEL
    // of 0 is not taken and stage 2 stays active.
    state.config.buttonFunction[2] = 17;  // an edit not applied
    clickMain(me::kSaveDpiAndHide);
    EXPECT_EQ(state.config.currentDpiLevel, 2);
    EXPECT_EQ(state.config.buttonFunction[2], 31);
    EXPECT_EQ(rig.tray.hidden, 1);
    EXPECT_EQ(state.hoverMainElement, kNoElement);
    EXPECT_EQ(rig.count("apply"), 0);
}

TEST_F(MainWindowInputTest, SaveWritesTheCurrentProfile) {
    state.currentConfigIndex = 4;
    state.config.wheelMode = 1;
    clickMain(me::kSaveProfile);
    // The section follows currentConfigIndex, and wheelMode is stored under WHEEL_STATUS.
    EXPECT_EQ(IniFile::load(state.configFilePath).value("Config4", "WHEEL_STATUS", 4), u"1");
}

TEST_F(MainWindowInputTest, DpiStageSwitchesMoveTheActiveStageCyclically) {
    struct Case {
        std::array<std::uint8_t, 4> enabled;
        std::int32_t active;
        int switched;
        std::array<std::uint8_t, 4> enabledAfter;
        std::int32_t activeAfter;
    };
    const Case cases[] = {
        {{1, 0, 1, 1}, 2, 2, {1, 0, 0, 1}, 3},  // the next enabled one after it
        {{1, 0, 1, 0}, 2, 2, {1, 0, 0, 0}, 0},  // 3 wraps to 0
        {{0, 0, 1, 0}, 2, 2, {0, 0, 1, 0}, 2},  // the only one stays on and active
        {{1, 1, 0, 0}, 0, 2, {1, 1, 1, 0}, 0},  // a disabled one is enabled
        {{1, 1, 0, 0}, 0, 1, {1, 0, 0, 0}, 0},  // not the active one: only disabled
    };
    for (const Case& c : cases) {
        MouseConfig& config = state.config;
        for (int k = 0; k < 4; ++k) config.dpiLevelEnabled[k] = c.enabled[k];
        config.currentDpiLevel = c.active;
        // Switches are numbered from kFirstDpiStageSwitch by stage; each case overwrites the whole
        // enabled array and the active stage, so nothing carries over between cases.
        clickMain(me::kFirstDpiStageSwitch + c.switched);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(config.dpiLevelEnabled[k], c.enabledAfter[k]);
        EXPECT_EQ(config.currentDpiLevel, c.activeAfter);
    }
}

TEST_F(MainWindowInputTest, ActiveStageChoiceIsRefusedForADisabledStage) {
    state.config.dpiLevelEnabled = {1, 0, 1, 1};
    // Stage 1 is disabled, so choosing it leaves stage 0 active; enabled stage 3 is accepted.
    clickMain(me::kFirstDpiStageChoice + 1);
    EXPECT_EQ(state.config.currentDpiLevel, 0);
    clickMain(me::kFirstDpiStageChoice + 3);
    EXPECT_EQ(state.config.currentDpiLevel, 3);
}

TEST_F(MainWindowInputTest, DpiValueStopsAndWheel) {
    // Element 47 is stage 0's third stop, value 2; the element number is kept alongside the value.
    clickMain(47);
    EXPECT_EQ(state.config.dpiSetting[0], 2);
    EXPECT_EQ(state.dpiSettingElement[0], 47);
    clickMain(me::kLastDpiValueStop);
    EXPECT_EQ(state.config.dpiSetting[3], 4);
    EXPECT_EQ(state.dpiSettingElement[3], 64);
    clickMain(me::kLastWheelChoice);
    EXPECT_EQ(state.config.wheelMode, 1);
    clickMain(me::kFirstWheelChoice);
    EXPECT_EQ(state.config.wheelMode, 0);
    EXPECT_EQ(rig.count("apply"), 0);
}

TEST_F(MainWindowInputTest, FunctionBoxAsksBeforeItsSlotMayLoseTheLastLeftClick) {
    // The warning and picker open at the lower left corner of slot 1's box, element 17, shifted by
    // (100, 200): (100 + 290, 200 + 40 + 20) = (390, 260).
    const Point slot1Origin{100 + mainRect(17).x, 200 + mainRect(17).y + 20};
    const std::string at = std::to_string(slot1Origin.x) + "," + std::to_string(slot1Origin.y);
    struct Case {
        std::array<std::int32_t, 8> functions;
        int slot;
        int answer;
        test::CallLog calls;
    };
    const Case cases[] = {
        // Slot 1 holds the only left click: its box asks first, the others do not.
        {{0, 1, 2, 3, 5, 4, 6, 13}, 1, kWarningConfirm, {"warning " + at, "picker.open " + at}},
        {{0, 1, 2, 3, 5, 4, 6, 13}, 1, kWarningCancel, {"warning " + at}},
        {{0, 1, 2, 3, 5, 4, 6, 13}, 2, kWarningCancel, {"picker.open"}},
        // No left click anywhere: every box asks.
        {{0, 2, 2, 3, 5, 4, 6, 13}, 1, kWarningConfirm, {"warning " + at, "picker.open " + at}},
        {{0, 2, 2, 3, 5, 4, 6, 13}, 5, kWarningCancel, {"warning"}},
        // Another slot keeps a left click: no question.
        {{0, 1, 1, 3, 5, 4, 6, 13}, 1, kWarningCancel, {"picker.open " + at}},
    };
    for (const Case& c : cases) {
        for (int s = 1; s <= 7; ++s) state.config.buttonFunction[s] = c.functions[s];
        rig.warningAnswer = c.answer;
        // Closing the picker first makes each case start with none open, so pickerOpen reflects
        // only this click.
        rig.close();
        rig.clearLog();
        clickMain(me::kFunctionBoxOffset + c.slot);
        test::CallLog calls;
        for (const std::string& entry : rig.log) {
            if (entry.starts_with("warning") || entry.starts_with("picker.")) {
                // Only the first two cases check the place; the others check the kind.
                calls.push_back(c.calls.front().find(' ') == std::string::npos
                                    ? entry.substr(0, entry.find(' '))
                                    : entry);
            }
        }
        EXPECT_EQ(calls, c.calls) << "slot " << c.slot;
        EXPECT_EQ(state.pickerOpen, c.calls.back().starts_with("picker.open"));
        // The box is remembered even when the warning is cancelled and no picker opens.
        EXPECT_EQ(state.selectedButtonElement, me::kFunctionBoxOffset + c.slot);
        EXPECT_FALSE(state.elementPressed);
    }
}

TEST_F(MainWindowInputTest, APressOnTheMainPageClosesTheOpenPicker) {
    clickMain(me::kFirstFunctionBox + 1);
    ASSERT_TRUE(state.pickerOpen);
    rig.clearLog();
    clickMain(me::kFirstFunctionBox + 2);  // a second box: the first picker goes first
    const auto closed = std::find(rig.log.begin(), rig.log.end(), "picker.close");
    ASSERT_NE(closed, rig.log.end());
    ASSERT_NE(closed + 1, rig.log.end());
    EXPECT_TRUE(closed[1].starts_with("picker.open"));
    EXPECT_TRUE(state.pickerOpen);
    clickMain(me::kFirstWheelChoice);
    // A press on any other main-page element closes it without opening another.
    EXPECT_FALSE(rig.isOpen());
    EXPECT_FALSE(state.pickerOpen);

    clickMain(me::kFirstFunctionBox + 1);
    clickMain(me::kColourTab);  // a page change closes it too
    EXPECT_FALSE(rig.isOpen());
    clickMain(me::kMainTab);

    clickMain(me::kFirstFunctionBox + 1);
    // The painter's result decides: a paint that does not ask to close leaves the picker open.
    rig.input.afterPaint(PaintResult{.closePicker = false});
    EXPECT_TRUE(rig.isOpen());
    rig.input.afterPaint(PaintResult{.closePicker = true});
    EXPECT_FALSE(rig.isOpen());
    EXPECT_FALSE(state.pickerOpen);
}

TEST_F(MainWindowInputTest, AChosenFunctionKeepsALeftClick) {
    struct Case {
        int slot;
        std::int32_t code;
        std::array<std::int32_t, 8> before;
        std::array<std::int32_t, 8> after;
    };
    const Case cases[] = {
        {3, 2, {0, 2, 2, 1, 5, 4, 6, 13}, {0, 2, 2, 2, 1, 4, 6, 13}},  // slot 4 takes it
        {7, 2, {0, 2, 2, 3, 5, 4, 6, 1}, {0, 2, 2, 3, 5, 4, 6, 1}},    // slot 7 keeps it
        {2, 42, {0, 1, 2, 3, 5, 4, 6, 13}, {0, 1, 42, 3, 5, 4, 6, 13}},
    };
    for (const Case& c : cases) {
        for (int s = 1; s <= 7; ++s) state.config.buttonFunction[s] = c.before[s];
        clickMain(me::kFunctionBoxOffset + c.slot);
        ASSERT_TRUE(rig.isOpen());
        rig.clearLog();
        rig.input.functionChosen(c.code);
        for (int s = 1; s <= 7; ++s) {
            EXPECT_EQ(state.config.buttonFunction[s], c.after[s]) << "slot " << s;
        }
        EXPECT_EQ(rig.log, test::CallLog{"host.repaintAll"});
    }
    // A stored box number that names no slot assigns nothing.
    state.selectedButtonElement = 200;
    rig.input.functionChosen(3);
    state.selectedButtonElement = me::kFunctionBoxOffset;
    rig.input.functionChosen(3);
    // Neither 200 nor the offset itself, slot 0, names a box, so slot 0 keeps 0.
    EXPECT_EQ(state.config.buttonFunction[0], 0);
}

TEST_F(MainWindowInputTest, ProfileImportAndExportGoThroughTheFileDialog) {
    // Both dialogs are answered with nothing, as a cancel would be.
    rig.fileDialog.answers = {std::nullopt, std::nullopt};
    clickMain(me::kImportProfile);
    clickMain(me::kExportProfile);
    ASSERT_EQ(rig.fileDialog.requests.size(), 2u);
    EXPECT_EQ(rig.fileDialog.requests[0].mode, FileDialogRequest::Mode::Open);
    EXPECT_EQ(rig.fileDialog.requests[1].mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(rig.window.repaints, 0);  // cancelled: nothing changed
}

TEST_F(MainWindowInputTest, ASkinWithoutElementsLeavesTheWindowUsable) {
    // An empty layout has no cells and no picker is set, so every point is empty space and every
    // press drags, two per page.
    state.skinLayout = SkinLayout{};
    state.picker = nullptr;
    for (Page page : {Page::Main, Page::Advanced, Page::Colour}) {
        showPage(page);
        rig.click({0, 0});
        rig.click(kEmpty);
        EXPECT_EQ(rig.count("host.startDrag"), 2);
    }
    // A function box pressed without a picker asks, if it must, and opens nothing.
    rig.state.currentPage = Page::Main;
    state.hoverMainElement = me::kFirstFunctionBox;
    // The press acts on the hovered element set above, even though no cell lies under (0, 0).
    rig.input.leftDown({0, 0});
    EXPECT_FALSE(state.pickerOpen);
}

}  // namespace
}  // namespace torvane
