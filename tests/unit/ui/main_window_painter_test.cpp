/*
 * Tests paintMainWindow by painting an AppState onto a RecordingCanvas, which keeps every copy,
 * fill, top-left draw and text as an op, with pictures from a FakeImageLoader. The fixture gives
 * element n of each layout table its own cell, so the rectangle of a recorded copy tells which
 * element was drawn, and copiesFrom or lastCopyOf tell which picture it came from. Each test
 * changes state, calls paint(), and checks the ops in order, or the PaintResult kept in
 * lastResult.
 */
#include "ui/main_window/main_window_painter.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "support/ui_fakes.h"

namespace torvane {
namespace {

using test::FakeImageLoader;
using test::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

constexpr const char* kNormal = "main_normal.jpg";
constexpr const char* kOver = "main_over.jpg";
constexpr const char* kDown = "main_down.jpg";

// Element n of each page sits in its own 10 x 20 cell, so every copy names its element.
SkinRect cell(int n, int row) {
    // Row 0 is the main table, 1 advanced and 2 colour, 100 pixels apart in y, so element 20 of
    // the main page is {200, 0, 10, 20} and never meets an element of another table.
    return SkinRect{n * 10, row * 100, 10, 20};
}

class PainterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SkinLayout& skin = state.skinLayout;
        for (int n = 0; n < kMainElementCount; ++n) skin.mainRects[n] = cell(n, 0);
        for (int n = 0; n < kAdvancedElementCount; ++n) skin.advancedRects[n] = cell(n, 1);
        for (int n = 0; n < kColourElementCount; ++n) skin.colourRects[n] = cell(n, 2);
        // The mask matches the pictures' 800 x 640, so the first op of a normal paint copies the
        // whole picture at {0, 0, 800, 640}.
        skin.maskWidth = 800;
        skin.maskHeight = 640;
        // Every picture the painter may ask for is registered here, so a load fails only where a
        // test removes the name.
        images.addFilled(
            {kNormal, kOver, kDown, "advanced_normal.jpg", "advanced_over.jpg", "advanced_down.jpg",
             "color_normal_pink.jpg", "color_over_red.jpg", "color_down_purple.jpg",
             "color_over_blue.jpg", "color_normal_gray.jpg", "dpi_slider.jpg"},
            800, 640);
        state.hoverMainElement = kNoElement;
        // Profile 1 puts the selected selector at element 4; currentConfigIndex 2 would make it
        // element 5.
        state.currentConfigIndex = 1;
        // Level 2 makes element 67 the active stage, and stages 0 and 3 enabled give elements 27
        // and 30; wheel mode 1 shows element 33.
        state.config.currentDpiLevel = 2;
        state.config.dpiLevelEnabled[0] = 1;
        state.config.dpiLevelEnabled[3] = 1;
        state.config.wheelMode = 1;
        state.config.pointerSpeed = 9;
        // Each entry places one knob, and the first test expects the second knob at element 51.
        state.dpiSettingElement = {45, 51, 57, 64};
    }

    // The canvas is returned by value so each call starts with an empty op list; the result is
    // kept for tests that check closePicker.
    RecordingCanvas paint(const PaintView& view = {}) {
        RecordingCanvas canvas(images);
        lastResult = paintMainWindow(state, images, canvas, view);
        return canvas;
    }

    AppState state;
    FakeImageLoader images;
    PaintResult lastResult;
};

// Builds the expected rectangles in the order given, so comparisons also check drawing order.
std::vector<SkinRect> cells(std::initializer_list<int> elements, int row) {
    std::vector<SkinRect> rects;
    for (int n : elements) rects.push_back(cell(n, row));
    return rects;
}

TEST_F(PainterTest, MainPageWithoutHoverShowsOnlyTheStateOverlays) {
    const RecordingCanvas canvas = paint();
    ASSERT_FALSE(canvas.ops.empty());
    // With nothing hovered, the whole normal picture is copied first and every later op is an
    // overlay on it.
    EXPECT_EQ(canvas.ops.front(),
              (RecordingCanvas::Op{Kind::Copy, kNormal, {0, 0, 800, 640}, {}, {}}));
    EXPECT_TRUE(canvas.copiesFrom(kOver).empty());
    // active stage 67, enabled stages 27 and 30, wheel 33, then the frame: selector 4, tab 9.
    EXPECT_EQ(canvas.copiesFrom(kDown), cells({67, 27, 30, 33, 4, 9}, 0));
    // Each top-left op is one knob drawn from the slider picture, four for the four entries of
    // dpiSettingElement.
    std::vector<RecordingCanvas::Op> knobs;
    for (const auto& op : canvas.ops) {
        if (op.kind == Kind::TopLeft) knobs.push_back(op);
    }
    ASSERT_EQ(knobs.size(), 4u);
    EXPECT_EQ(knobs[1].picture, "dpi_slider.jpg");
    EXPECT_EQ(knobs[1].rect, cell(51, 0));
}

TEST_F(PainterTest, HoveredElementShowsOverAndDownWhilePressed) {
    state.hoverMainElement = 20;
    EXPECT_EQ(paint().lastCopyOf(cell(20, 0)), kOver);
    state.elementPressed = true;
    // Pressing changes only the picture for the hovered element, from over to down.
    EXPECT_EQ(paint().lastCopyOf(cell(20, 0)), kDown);
}

TEST_F(PainterTest, FrameRulesForSelectorAndTab) {
    struct Case {
        Page page;
        std::int32_t hovered;
        bool pressed;
        int element;
        const char* expected;
    };
    // An expected empty string means no copy lands on that element's cell at all.
    const Case cases[] = {
        {Page::Main, 4, false, 4, kDown},  // the selected profile stays pressed under the cursor
        {Page::Main, 9, false, 9, kOver},  // the current tab shows its hover state
        {Page::Main, 9, true, 9, kDown},
        {Page::Main, 10, false, 10, kOver},
        {Page::Main, kNoElement, false, 10, ""},  // another page's tab is left as drawn
        {Page::Advanced, kNoElement, false, 10, "advanced_down.jpg"},
        {Page::Advanced, 10, false, 10, "advanced_over.jpg"},
        {Page::Colour, 5, false, 5, "color_down_purple.jpg"},  // the frame uses the page's pictures
    };
    for (const Case& c : cases) {
        state.currentPage = c.page;
        state.hoverMainElement = c.hovered;
        state.elementPressed = c.pressed;
        // The colour-page case checks selector 5, so profile 2 is selected to make it the pressed
        // one.
        state.currentConfigIndex = c.element == 5 ? 2 : 1;
        EXPECT_EQ(paint().lastCopyOf(cell(c.element, 0)), c.expected)
            << "page " << static_cast<int>(c.page) << " hover " << c.hovered << " element "
            << c.element;
    }
}

TEST_F(PainterTest, FunctionBoxes) {
    // Entry 41 is set to prove that code 41 does not read functionNames.
    state.skinLayout.functionNames[1] = u"左键";
    state.skinLayout.functionNames[41] = u"wrong";
    state.macroTable.edit([](MacroTable& table) {
        const std::u16string name = u"连招";
        std::copy(name.begin(), name.end(), table.macros[0].name.begin());
        table.macros[11].name.fill(u'满');  // no terminator: the whole record is the name
        table.count = 1;
    });
    struct Case {
        std::int32_t code;
        std::u16string text;
    };
    // Codes 41 to 52 name macros 0 to 11 and expect macro names; 0, 53, negative and large codes
    // expect no text. Macro 11 is shown although count is 1.
    const Case cases[] = {{0, u""},  {1, u"左键"}, {41, u"连招"}, {52, std::u16string(20, u'满')},
                          {53, u""}, {-3, u""},    {1000, u""}};
    for (const Case& c : cases) {
        state.config.buttonFunction[3] = c.code;  // slot 3: element 19
        const RecordingCanvas canvas = paint();
        std::vector<RecordingCanvas::Op> inBox;
        for (const auto& op : canvas.texts()) {
            // Text inside the box starts 5 pixels right of the cell, at x 195, which picks it out
            // from other texts.
            if (op.rect.x == cell(19, 0).x + 5) inBox.push_back(op);
        }
        if (c.text.empty()) {
            EXPECT_TRUE(inBox.empty()) << c.code;
            continue;
        }
        ASSERT_EQ(inBox.size(), 1u) << c.code;
        EXPECT_EQ(inBox[0].text, c.text);
        // The text is centred in the 20 pixel high cell.
        EXPECT_EQ(inBox[0].rect.y, (20 - RecordingCanvas::kTextHeight) / 2);
        EXPECT_EQ(inBox[0].colour, kWhite);
    }
    state.config.buttonFunction[3] = 1;
    state.hoverMainElement = 19;
    // Hovering the box turns its text from white to red.
    EXPECT_EQ(paint().textOp(u"左键")->colour, kRed);
}

TEST_F(PainterTest, CaptionsAreCentredWithTruncatingDivision) {
    state.skinLayout.mainRects[0] = {0, 0, 100, 31};
    state.skinLayout.mainCaptions[0] = u"保存";
    state.skinLayout.mainRects[24] = {50, 300, 10, 10};
    state.skinLayout.mainCaptions[24] = u"abc";  // wider than its box: -11 / 2 is -5
    const RecordingCanvas canvas = paint();
    // The expected numbers follow from text 7 wide per unit and 13 high: two units give 14, (100 -
    // 14) / 2 is 43 and (31 - 13) / 2 is 9.
    EXPECT_EQ(canvas.textOp(u"保存")->rect, (SkinRect{43, 9, 0, 0}));
    // For "abc", 21 wide and 13 high in a 10 x 10 box: x is 50 + (-11 / 2) = 45, y is 300 + (-3 /
    // 2) = 299.
    EXPECT_EQ(canvas.textOp(u"abc")->rect, (SkinRect{45, 299, 0, 0}));
    EXPECT_EQ(canvas.textOp(u"abc")->colour, kWhite);
}

TEST_F(PainterTest, StatusLineBlinksWithTheButtonIndicator) {
    const RecordingCanvas idle = paint();
    // The idle status text is drawn in yellow.
    EXPECT_EQ(idle.textOp(u"驱动运行中...")->colour, kYellow);

    // With no acknowledgement and button 3 pending, the status line names the button while the
    // blink is on.
    state.ackReceived = 0;
    state.pendingConfirmButton = 3;
    state.confirmBlinkOn = 1;
    const RecordingCanvas on = paint();
    EXPECT_NE(on.textOp(u"配置完成，请点击鼠标第[3]键运行驱动"), nullptr);
    // Element 71 follows the blink: over while it is on, down while it is off.
    EXPECT_EQ(on.lastCopyOf(cell(71, 0)), kOver);
    // The painter writes the status text into main caption 1, so it stays in the layout after
    // painting.
    EXPECT_EQ(state.skinLayout.mainCaptions[1], u"配置完成，请点击鼠标第[3]键运行驱动");

    state.confirmBlinkOn = 0;
    const RecordingCanvas off = paint();
    // With the blink off, a blank takes the button number's place.
    EXPECT_NE(off.textOp(u"配置完成，请点击鼠标第[ ]键运行驱动"), nullptr);
    EXPECT_EQ(off.lastCopyOf(cell(71, 0)), kDown);
}

TEST_F(PainterTest, AdvancedPageOverlaysAndCaptions) {
    state.currentPage = Page::Advanced;
    state.recording = true;
    state.config.macroRepeatWhileHeld = 1;
    state.currentMacroIndex = 2;
    state.macroTable.edit([](MacroTable& table) { table.macros[2].repeatEnabled = 1; });
    state.pressLineCount = 3;
    state.releaseLineCount = 12;
    state.hoverAdvancedElement = 5;
    state.skinLayout.advancedCaptions[5] = u"次数";
    const RecordingCanvas canvas = paint();
    // Only the hovered advanced element is copied from the over picture.
    EXPECT_EQ(canvas.copiesFrom("advanced_over.jpg"), cells({5}, 1));
    // record, pointer speed 9, hold mode, repeat; then the frame's selector 4 and tab 10.
    std::vector<SkinRect> down = cells({4, 9, 7, 6}, 1);
    down.push_back(cell(4, 0));
    down.push_back(cell(10, 0));
    EXPECT_EQ(canvas.copiesFrom("advanced_down.jpg"), down);
    EXPECT_NE(canvas.textOp(u"停止"), nullptr);
    // The press and release line counts are drawn with arrow prefixes.
    EXPECT_NE(canvas.textOp(u"↓3"), nullptr);
    EXPECT_NE(canvas.textOp(u"↑12"), nullptr);
    EXPECT_EQ(canvas.textOp(u"次数")->colour, kRed);

    state.recording = false;
    state.currentMacroIndex = 40;  // outside the table: no repeat overlay, no crash
    const RecordingCanvas idle = paint();
    // When not recording, the record button's caption changes and element 4 is left without the
    // down overlay.
    EXPECT_NE(idle.textOp(u"录制"), nullptr);
    EXPECT_EQ(idle.lastCopyOf(cell(6, 1)), "");
    EXPECT_EQ(idle.lastCopyOf(cell(4, 1)), "");
}

TEST_F(PainterTest, ColourPageSwatchAndDpiText) {
    state.currentPage = Page::Colour;
    // Mode 2 selects colour element 2, checked on every pass through the loop below.
    state.config.ledMode = 2;
    struct Case {
        bool dark;
        std::int32_t stage;
        const char* swatch;
    };
    const Case swatches[] = {
        {true, 0, "color_normal_gray.jpg"}, {false, 0, "color_over_blue.jpg"},   {false, 1, ""},
        {false, 2, "color_over_red.jpg"},   {false, 3, "color_down_purple.jpg"}, {false, 9, ""}};
    for (const Case& c : swatches) {
        state.ledPreviewDark = c.dark;
        state.ledPreviewStage = c.stage;
        const RecordingCanvas canvas = paint();
        EXPECT_EQ(canvas.lastCopyOf(cell(11, 2)), c.swatch) << c.dark << " " << c.stage;
        EXPECT_EQ(canvas.lastCopyOf(cell(2, 2)), "color_down_purple.jpg");
    }

    const std::pair<std::uint8_t, std::u16string> texts[] = {
        {0, u"3200"}, {1, u"1200"}, {2, u"1600"}, {3, u"2000"}, {4, u"2400"}, {5, u"1200"}};
    for (const auto& [index, text] : texts) {
        state.appliedDpiSetting[2] = index;  // the active stage is 2
        const RecordingCanvas canvas = paint();
        ASSERT_NE(canvas.textOp(text), nullptr) << int(index);
        EXPECT_EQ(canvas.textOp(text)->colour, kWhite);
    }
    // The DPI text belongs to colour element 9, so hovering it makes the text red.
    state.hoverColourElement = 9;
    EXPECT_EQ(paint().textOp(u"1200")->colour, kRed);
}

TEST_F(PainterTest, MissingPicturesAndStrayValuesDrawNothing) {
    // Without the normal picture, the painter fills the window black instead; without over,
    // hovered element 20 is not drawn.
    images.remove(kOver);
    images.remove(kNormal);
    images.remove("dpi_slider.jpg");
    state.hoverMainElement = 20;
    // The knob positions, the DPI level 40 and button 500 are out of range, while the slider
    // picture is gone, so no knob may be drawn.
    state.dpiSettingElement = {200, -1, 45, 80};
    state.config.currentDpiLevel = 40;
    state.ackReceived = 0;
    state.pendingConfirmButton = 500;
    const RecordingCanvas canvas = paint();
    EXPECT_EQ(canvas.ops.front(),
              (RecordingCanvas::Op{Kind::Fill, {}, {0, 0, 800, 640}, {}, kBlack}));
    for (const auto& op : canvas.ops) {
        EXPECT_NE(op.kind, Kind::TopLeft);
        // Every copy that is still made must come from the down picture.
        if (op.kind == Kind::Copy) {
            EXPECT_EQ(op.picture, kDown);
        }
    }
    EXPECT_EQ(canvas.lastCopyOf(cell(20, 0)), "");
}

TEST_F(PainterTest, MinimisedWindowPaintsOnlyTheCentredIcon) {
    const Image icon = Image::filled(32, 32, Image::rgb(1, 2, 3));
    images.add("icon", icon);
    state.closePickerOnPaint = true;
    RecordingCanvas canvas(images);
    // A minimised view 161 x 100 with no icon.
    PaintView view{true, 161, 100, nullptr};
    lastResult = paintMainWindow(state, images, canvas, view);
    // The close request is reported once and the state flag is cleared by the paint.
    EXPECT_TRUE(lastResult.closePicker);
    EXPECT_FALSE(state.closePickerOnPaint);
    ASSERT_EQ(canvas.ops.size(), 1u);
    EXPECT_EQ(canvas.ops[0].kind, Kind::Fill);
    // A minimised paint loads no picture.
    EXPECT_TRUE(images.loads.empty());

    const auto sharedIcon = images.load("icon");
    // The icon's own load is cleared so later checks see only painter loads.
    images.loads.clear();
    view.icon = sharedIcon.get();
    RecordingCanvas withIcon(images);
    paintMainWindow(state, images, withIcon, view);
    ASSERT_EQ(withIcon.ops.size(), 2u);
    // The 32 x 32 icon is placed at x 65, y 34 inside the 161 x 100 view.
    EXPECT_EQ(withIcon.ops[1].rect, (SkinRect{65, 34, 32, 32}));
    // After the flag was cleared, a normal paint draws text and no longer asks for the picker to
    // close.
    EXPECT_FALSE(paint().texts().empty());
    EXPECT_FALSE(lastResult.closePicker);
}

}  // namespace
}  // namespace torvane
