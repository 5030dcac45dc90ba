/*
 * Tests the two-level function picker. The first level is a CMenuDlg whose width and row height
 * come from a ten-row mask. Group rows 7 to 10 open a CSubMenuDlg beside it, sized from a
 * twelve-row mask. openAt builds a fresh first-level picker, initialises it, hovers a row and
 * paints once. The tests read subPicker() after that paint, because painting is what renews the
 * list for the hovered row. A PickerContext ties the skin's function names, the macro table, the
 * fake images and closePickerOnPaint together, and a second-level choice raises that flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "macro/shared_macro_table.h"
#include "support/ui_fakes.h"
#include "ui/popups/menu_dlg.h"
#include "ui/popups/sub_menu_dlg.h"
#include "ui/skin/skin_layout.h"

namespace torvane {
namespace {

using test::FakeImageLoader;
using test::RecordingCanvas;

// The first-level mask is 10 * kR1 + 1 = 281 pixels high. The extra pixel is a closing line below
// the last row, which hits no row, and integer division by ten rows still gives 28.
constexpr std::int32_t kW1 = 160;
constexpr std::int32_t kR1 = 28;  // 281 / 10
// The second-level mask holds twelve items: 12 * 28 + 1 = 337, and 337 / 12 truncates to 28.
constexpr std::int32_t kW2 = 168;
constexpr std::int32_t kR2 = 28;  // 337 / 12

// Pickers over a skin whose function name of code c is "F<c>" and a table of `macros` macros
// named "M<index>".
class PickerTest : public ::testing::Test {
  protected:
    // Code 0 gets no name. Every code from 1 up is captioned "F" plus its number, so a caption
    // such as F26 shows which function code an item stands for.
    void SetUp() override {
        for (int c = 1; c < kFunctionNameCount; ++c) {
            skin.functionNames[static_cast<std::size_t>(c)] = u"F" + decimal16(c);
        }
        // All four first-level pictures share the mask's size; only the mask decides width and row
        // height.
        images.addFilled({"menu_mask.jpg", "menu_normal.jpg", "menu_over.jpg", "menu_down.jpg"},
                         kW1, 10 * kR1 + 1);
        images.addFilled({"advanced menu_mask.jpg", "advanced menu_normal.jpg",
                          "advanced menu_over.jpg", "advanced menu_down.jpg"},
                         kW2, 12 * kR2 + 1);
        // Three macros by default, so the macro row 9 opens a three-item list.
        setMacroCount(3);
    }

    void setMacroCount(int count) {
        // Every slot up to kMacroCapacity is named whatever the count, so only the count decides
        // how many items the macro list shows; the tests with counts 0, 40 and -5 rely on this.
        macros.edit([count](MacroTable& table) {
            // Out-of-range counts such as 40 or -5 are stored as they are, for the picker to
            // clamp.
            table.count = static_cast<std::int16_t>(count);
            for (int m = 0; m < kMacroCapacity; ++m) {
                table.macros[static_cast<std::size_t>(m)].setName(u"M" + decimal16(m));
            }
        });
    }

    // A first-level picker, initialised and painted once, with row `row` hovered.
    CMenuDlg& openAt(std::int32_t row) {
        // Assigning picker destroys the previous one, so a reference or sub-picker pointer from an
        // earlier openAt must not be used after the next call.
        picker = std::make_unique<CMenuDlg>(context);
        picker->initialise();
        // The hover is set before the paint so that this paint opens the list of that row.
        picker->onMouseMove(rowPoint(row, kR1));
        RecordingCanvas canvas(images);
        picker->paint(canvas);
        return *picker;
    }

    // Centre of the 1-based row `row`: for row 3 and height 28, y = 28 * 2 + 14 = 70. x = 10 lies
    // inside either picker's width.
    static Point rowPoint(std::int32_t row, std::int32_t rowHeight) {
        return Point{10, rowHeight * (row - 1) + rowHeight / 2};
    }

    SkinLayout skin;
    SharedMacroTable macros;
    FakeImageLoader images;
    // Raised by a second-level list when one of its items is chosen; tests clear it by hand
    // between cases.
    bool closePickerOnPaint = false;
    // Declared after the members it refers to, so they are constructed before the context.
    PickerContext context{skin, macros, images, closePickerOnPaint};
    std::unique_ptr<CMenuDlg> picker;
};

TEST_F(PickerTest, FirstLevelSizeComesFromTheMask) {
    CMenuDlg& menu = openAt(1);
    EXPECT_EQ(menu.width(), kW1);
    EXPECT_EQ(menu.rowHeight(), kR1);
    EXPECT_EQ(menu.shapeHeight(), 10 * kR1 + 1);
    EXPECT_EQ(std::u16string(CMenuDlg::kWindowTitle), u"MainMenuDlg");
}

TEST_F(PickerTest, FirstLevelRowsChooseOneToSixAndGroupRowsOpenLists) {
    struct Case {
        std::int32_t row;
        std::int32_t code;      // chosen on release
        std::int32_t subItems;  // items of the list the row opens, -1: none
        Point subOffset;        // where that list opens
    };
    // Each list opens at the picker's right edge, x = kW1. For row 9 with three items the list
    // ends at 9 * kR1 = 252, so it starts at 252 - 3 * 28 = 168, which is 6 * kR1.
    const Case cases[] = {
        {1, 1, -1, {}},
        {3, 3, -1, {}},
        {6, 6, -1, {}},
        {7, 0, 9, {kW1, -kR1}},
        {8, 0, 6, {kW1, 2 * kR1}},
        {9, 0, 3, {kW1, 6 * kR1}},  // ends level with the bottom of row 9
        {10, 0, 10, {kW1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        CMenuDlg& menu = openAt(c.row);
        // Hovered rows are 1-based, matching the row passed to rowPoint.
        EXPECT_EQ(menu.hoveredRow(), c.row);
        if (c.subItems < 0) {
            EXPECT_EQ(menu.subPicker(), nullptr);
        } else {
            ASSERT_NE(menu.subPicker(), nullptr);
            EXPECT_EQ(menu.subPicker()->parentRow(), c.row);
            EXPECT_EQ(menu.subPicker()->itemCount(), c.subItems);
            // A list's shape height is its item count times kR2 plus the one-pixel closing line.
            EXPECT_EQ(menu.subPicker()->shapeHeight(), c.subItems * kR2 + 1);
            EXPECT_EQ(menu.subPickerOffset(c.row), c.subOffset);
        }
        // Press and release on the hovered row. Direct rows 1 to 6 return their own number as the
        // code, and group rows return 0 because they only open a list.
        menu.onLeftButtonDown();
        EXPECT_TRUE(menu.pressed());
        EXPECT_EQ(menu.onLeftButtonUp().code, c.code);
        EXPECT_FALSE(menu.pressed());
    }
}

TEST_F(PickerTest, SecondLevelItemsAssignTheirGroupCodes) {
    struct Case {
        std::int32_t row;
        std::int32_t item;
        std::int32_t code;
        std::u16string caption;
    };
    // Item codes follow the rows. Row 7 gives 10 + item, row 8 gives 20 + item and row 10 gives 30
    // + item. The macro row 9 gives 40 + item and captions item n with macro n - 1.
    const Case cases[] = {
        {7, 1, 11, u"F11"}, {7, 9, 19, u"F19"},  {8, 1, 21, u"F21"},
        {8, 6, 26, u"F26"}, {9, 1, 41, u"M0"},   {9, 2, 42, u"M1"},
        {9, 3, 43, u"M2"},  {10, 1, 31, u"F31"}, {10, 10, 40, u"F40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "/" << c.item);
        // openAt replaces the picker on each pass, so this list pointer belongs to the current
        // case only.
        CSubMenuDlg* list = openAt(c.row).subPicker();
        ASSERT_NE(list, nullptr);
        // Opening a list never raises the close flag by itself.
        EXPECT_FALSE(closePickerOnPaint);
        EXPECT_EQ(list->captionOf(c.item), c.caption);
        // The first move onto an item reports true, asking for a repaint. The second move stays
        // within the same item and reports false.
        EXPECT_TRUE(list->onMouseMove(rowPoint(c.item, kR2)));
        const Point inside = rowPoint(c.item, kR2);
        EXPECT_FALSE(list->onMouseMove(Point{inside.x + 5, inside.y + 1}));
        list->onLeftButtonDown();
        EXPECT_EQ(list->onLeftButtonUp().code, c.code);
        // Choosing a second-level item raises the shared close flag, and the loop clears it for
        // the next case.
        EXPECT_TRUE(closePickerOnPaint);
        closePickerOnPaint = false;
    }
}

TEST_F(PickerTest, ReleasesOutsideEveryRowChooseNothing) {
    // The one-pixel closing line below the last row or item, and points beside the picker.
    CMenuDlg& menu = openAt(10);
    // y = 10 * kR1 = 280 is the closing line. x = kW1 is one past the right edge, and the negative
    // coordinates lie left of or above the picker.
    for (const Point p : {Point{10, 10 * kR1}, Point{kW1, 5}, Point{-1, 5}, Point{5, -1}}) {
        menu.onMouseMove(p);
        EXPECT_EQ(menu.hoveredRow(), kNoPickerRow);
        EXPECT_FALSE(menu.onLeftButtonUp().chosen());
    }

    CSubMenuDlg* list = openAt(9).subPicker();  // three macros
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->shapeHeight(), 3 * kR2 + 1);
    // y = 3 * kR2 = 84 is the list's closing line, just below its third item.
    list->onMouseMove(Point{10, 3 * kR2});
    EXPECT_EQ(list->hoveredItem(), kNoPickerRow);
    list->onLeftButtonDown();
    EXPECT_FALSE(list->onLeftButtonUp().chosen());
    // A release over no item leaves the close flag down.
    EXPECT_FALSE(closePickerOnPaint);
}

TEST_F(PickerTest, WithoutMacrosTheMacroListHasNoHeightAndNoItems) {
    // With no macros the list is still created, but it is empty.
    setMacroCount(0);
    CMenuDlg& menu = openAt(9);
    CSubMenuDlg* list = menu.subPicker();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->itemCount(), 0);
    EXPECT_EQ(list->shapeHeight(), 0);
    // An empty list opens at 9 * kR1 = 252, the bottom of row 9, because a list ends level with
    // its row and this one has height 0.
    EXPECT_EQ(menu.subPickerOffset(9), (Point{kW1, 9 * kR1}));
    list->onMouseMove(Point{10, 0});
    EXPECT_EQ(list->hoveredItem(), kNoPickerRow);
    EXPECT_FALSE(list->onLeftButtonUp().chosen());
    RecordingCanvas canvas(images);
    list->paint(canvas);
    // A zero-height list draws nothing, not even its background.
    EXPECT_TRUE(canvas.ops.empty());
}

TEST_F(PickerTest, AMacroCountOutsideTheTableIsKeptToTwelve) {
    // A count of 40 clamps to kMacroCapacity items. The list must still end at 252, so it starts
    // at 9 * 28 - 12 * 28 = -84, which is -3 * kR1.
    setMacroCount(40);
    CMenuDlg& menu = openAt(9);
    ASSERT_NE(menu.subPicker(), nullptr);
    EXPECT_EQ(menu.subPicker()->itemCount(), kMacroCapacity);
    EXPECT_EQ(menu.subPickerOffset(9), (Point{kW1, -3 * kR1}));
    // A negative count clamps to zero items.
    setMacroCount(-5);
    EXPECT_EQ(openAt(9).subPicker()->itemCount(), 0);
}

TEST_F(PickerTest, EveryPaintRenewsTheSecondLevelForTheHoveredRow) {
    CMenuDlg& menu = openAt(7);
    CSubMenuDlg* first = menu.subPicker();
    ASSERT_NE(first, nullptr);
    // Hover and press inside the first list, so any state carried into the replacement would show.
    first->onMouseMove(rowPoint(2, kR2));
    first->onLeftButtonDown();

    // Moving to row 8 replaces the list by one of six items, fresh.
    EXPECT_TRUE(menu.onMouseMove(rowPoint(8, kR1)));
    RecordingCanvas canvas(images);
    menu.paint(canvas);
    ASSERT_NE(menu.subPicker(), nullptr);
    EXPECT_EQ(menu.subPicker()->itemCount(), 6);
    EXPECT_EQ(menu.subPicker()->hoveredItem(), kNoPickerRow);
    EXPECT_FALSE(menu.subPicker()->pressed());

    // A direct row closes it.
    menu.onMouseMove(rowPoint(2, kR1));
    menu.paint(canvas);
    EXPECT_EQ(menu.subPicker(), nullptr);
}

TEST_F(PickerTest, WithoutAUsableMaskThePickerShowsAndAssignsNothing) {
    // A mask less than ten pixels high gives a row height of 0; a missing one no size at all.
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing);
        if (missing) {
            // The second pass removes the 9-pixel mask that the first pass put in place.
            images.remove("menu_mask.jpg");
        } else {
            images.addFilled({"menu_mask.jpg"}, kW1, 9);
        }
        // Built directly instead of through openAt, so no hover or paint happens before the
        // checks.
        CMenuDlg menu(context);
        menu.initialise();
        EXPECT_EQ(menu.shapeHeight(), 0);
        // With no rows, no y hits a row, not even 0.
        for (std::int32_t y : {0, 5, 100}) {
            menu.onMouseMove(Point{10, y});
            EXPECT_EQ(menu.hoveredRow(), kNoPickerRow);
        }
        menu.onLeftButtonDown();
        EXPECT_FALSE(menu.onLeftButtonUp().chosen());
        RecordingCanvas canvas(images);
        menu.paint(canvas);
        EXPECT_TRUE(canvas.ops.empty());
        EXPECT_EQ(menu.subPicker(), nullptr);
    }

    // The same for a second-level mask that is too low.
    images.addFilled({"advanced menu_mask.jpg"}, kW2, 11);
    images.addFilled({"menu_mask.jpg"}, kW1, 10 * kR1 + 1);
    CSubMenuDlg* list = openAt(10).subPicker();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->shapeHeight(), 0);
    list->onMouseMove(Point{10, 0});
    EXPECT_FALSE(list->onLeftButtonUp().chosen());
}

TEST_F(PickerTest, PaintDrawsTheHoveredBandAndCentredCaptions) {
    picker = std::make_unique<CMenuDlg>(context);
    picker->initialise();
    picker->onMouseMove(rowPoint(3, kR1));
    RecordingCanvas canvas(images);
    picker->paint(canvas);
    // Row 3's band starts at 2 * kR1 = 56 and is one row high.
    const Rect band{0, 2 * kR1, kW1, kR1};
    EXPECT_EQ(canvas.lastCopyOf(band), "menu_over.jpg");
    // The normal picture covers the whole shape, closing line included, and the hovered band is
    // copied over it.
    EXPECT_EQ(canvas.lastCopyOf(Rect{0, 0, kW1, 10 * kR1 + 1}), "menu_normal.jpg");
    // One caption per first-level row, ten in all.
    ASSERT_EQ(canvas.texts().size(), 10u);
    const auto* three = canvas.textOp(u"F3");
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->colour, kRed);
    // Centred: (160 - 2 x 7) / 2 = 73; 56 + (28 - 12) / 2 = 64.
    EXPECT_EQ(three->rect.x, 73);
    EXPECT_EQ(three->rect.y, 64);
    EXPECT_EQ(canvas.textOp(u"F4")->colour, kWhite);

    // Pressing switches the hovered band to the down picture.
    picker->onLeftButtonDown();
    RecordingCanvas pressed(images);
    picker->paint(pressed);
    EXPECT_EQ(pressed.lastCopyOf(band), "menu_down.jpg");

    // The macro list shows the macros' names, the hovered one red.
    picker->onMouseMove(rowPoint(9, kR1));
    // This paint opens the macro list for row 9.
    picker->paint(pressed);
    CSubMenuDlg* list = picker->subPicker();
    ASSERT_NE(list, nullptr);
    list->onMouseMove(rowPoint(2, kR2));
    RecordingCanvas macros(images);
    list->paint(macros);
    // Item 2's band starts at kR2 = 28.
    EXPECT_EQ(macros.lastCopyOf(Rect{0, kR2, kW2, kR2}), "advanced menu_over.jpg");
    ASSERT_EQ(macros.texts().size(), 3u);
    EXPECT_EQ(macros.textOp(u"M1")->colour, kRed);
    EXPECT_EQ(macros.textOp(u"M0")->colour, kWhite);
}

TEST_F(PickerTest, MissingPicturesLeaveABlackPickerThatStillWorks) {
    // Without the normal and over pictures the paint starts with a black fill, yet the captions
    // are still drawn and choosing still works.
    images.remove("menu_normal.jpg");
    images.remove("menu_over.jpg");
    CMenuDlg& menu = openAt(2);
    RecordingCanvas canvas(images);
    menu.paint(canvas);
    ASSERT_FALSE(canvas.ops.empty());
    EXPECT_EQ(canvas.ops.front().kind, RecordingCanvas::Kind::Fill);
    EXPECT_EQ(canvas.ops.front().colour, kBlack);
    EXPECT_TRUE(canvas.copiesFrom("menu_over.jpg").empty());
    EXPECT_EQ(canvas.texts().size(), 10u);
    EXPECT_EQ(menu.onLeftButtonUp().code, 2);
}

}  // namespace
}  // namespace torvane
