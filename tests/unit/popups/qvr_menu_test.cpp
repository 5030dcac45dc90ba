/*
 * Tests CQvrMenu, an owner-drawn menu built from MenuItem trees. Its constructor gives each item
 * an itemData index into an entry table, and MeasureItem, DrawItem and entry look items up by that
 * index. Unknown indices give no size and draw nothing. Items measure eight pixels per character
 * by twenty high and separators 0 by 1. A selected item is drawn with lines whose green channel
 * comes from selectedGradientLine. layoutMenuLevel stacks one level's laid-out items at the widest
 * width plus kMenuArrowRoom.
 */
#include "ui/popups/qvr_menu.h"

#include <gtest/gtest.h>

#include <functional>

#include "macro/macro_step_editor.h"
#include "support/ui_fakes.h"
#include "ui/popups/menu_resources.h"

namespace torvane {
namespace {

using test::FakeImageLoader;
using test::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

// Every item of `items`, depth first.
void forEachItem(const std::vector<MenuItem>& items,
                 const std::function<void(const MenuItem&)>& visit) {
    // Parent before children, so items are visited in the menu's top-to-bottom order.
    for (const MenuItem& item : items) {
        visit(item);
        forEachItem(item.submenu, visit);
    }
}

TEST(QvrMenuTest, ItemsAreEightPixelsPerCharacterByTwenty) {
    const CQvrMenu tray(trayMenuDefinition());
    const auto& popup = tray.popup();
    ASSERT_EQ(popup.size(), 2u);
    EXPECT_EQ(popup[0].text, u"显示界面   ");
    EXPECT_EQ(popup[0].commandId, kTrayCommandShow);
    EXPECT_EQ(popup[1].commandId, kTrayCommandExit);
    // The second item measures 4 * 8 = 32 wide; both items are 20 high.
    EXPECT_EQ(tray.MeasureItem(popup[0].itemData), (MenuItemSize{56, 20}));  // 7 characters
    EXPECT_EQ(tray.MeasureItem(popup[1].itemData), (MenuItemSize{32, 20}));

    // A separator measures 0 wide by 1 high.
    CQvrMenu withSeparator({MenuItem::opening(u"P", {MenuItem::separator()})});
    EXPECT_EQ(withSeparator.MeasureItem(withSeparator.popup()[0].itemData), (MenuItemSize{0, 1}));
    // -1 and indices past the table give no size.
    EXPECT_EQ(tray.MeasureItem(-1), std::nullopt);
    EXPECT_EQ(tray.MeasureItem(3), std::nullopt);
}

TEST(QvrMenuTest, ContextMenuHasItsFourteenCommandsInOrder) {
    const CQvrMenu menu(macroContextMenuDefinition());
    EXPECT_EQ(menu.menu().front().text, u"MENU_CN");
    EXPECT_EQ(menu.itemCount(), 23);  // the popup and its 22 items

    std::vector<std::int32_t> commands;
    std::vector<std::int32_t> ordinals;
    // Every item, the popup included, has an entry that mirrors its text and command id.
    forEachItem(menu.menu(), [&](const MenuItem& item) {
        const CQvrMenu::Entry* entry = menu.entry(item.itemData);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text, item.text);
        EXPECT_EQ(entry->commandId, item.commandId);
        // Only items with a positive command id count as commands; the popup and submenu openers
        // are skipped.
        if (item.commandId > 0) {
            commands.push_back(item.commandId);
            ordinals.push_back(entry->ordinal);
        }
    });
    const std::vector<std::int32_t> expected = {32802, 32803, 32804, 32805, 32806, 32807, 32809,
                                                32810, 32811, 32812, 32813, 32814, 32780, 32781};
    EXPECT_EQ(commands, expected);
    EXPECT_EQ(commands.front(), kMacroMenuInsertBeforeFirst);
    EXPECT_EQ(commands[11], kMacroMenuInsertAfterLast);
    // Ordinals number the fourteen commands 0 to 13 in depth-first order.
    for (std::size_t i = 0; i < ordinals.size(); ++i) EXPECT_EQ(ordinals[i], int(i));

    const auto& popup = menu.popup();
    ASSERT_EQ(popup.size(), 4u);
    EXPECT_EQ(popup[0].text, u"选项前添加    ");
    EXPECT_EQ(popup[1].text, u"选项后添加 ");
    EXPECT_EQ(popup[1].submenu[0].text, u"左键   ");
    EXPECT_EQ(popup[1].submenu[0].submenu[0].text, u"按下  ");
    EXPECT_EQ(popup[2].text, u"修改延迟");
    EXPECT_EQ(popup[3].text, u"删除此项");
}

TEST(QvrMenuTest, SelectedGradientStepsGreenByFourteen) {
    // An item 20 pixels high has 18 lines inside its outline: 255 / 18 = 14.17, truncated.
    for (std::int32_t line = 0; line < 18; ++line) {
        // Line k gets red 0, green 14 * k and blue 255.
        EXPECT_EQ(selectedGradientLine(line, 18), (Colour{0, std::uint8_t(14 * line), 255}));
    }
    EXPECT_EQ(selectedGradientLine(17, 18).green, 238);
    // With one line the step is 255, and 3 * 255 = 765 keeps its low 8 bits, 253.
    EXPECT_EQ(selectedGradientLine(3, 1).green, static_cast<std::uint8_t>(3 * 255));  // low 8 bits
    // With zero lines there is no division and the result is the top colour.
    EXPECT_EQ(selectedGradientLine(0, 0), CQvrMenu::kSelectedTop);
}

TEST(QvrMenuTest, DrawItemPaintsNormalSelectedAndSeparatorItems) {
    CQvrMenu menu(
        {MenuItem::opening(u"P", {MenuItem::command(u"退出驱动", 32800), MenuItem::separator()})});
    const std::int32_t exit = menu.popup()[0].itemData;
    const std::int32_t separator = menu.popup()[1].itemData;
    FakeImageLoader images;
    // A 72 by 20 item at y = 40.
    const Rect rect{0, 40, 72, 20};

    RecordingCanvas normal(images);
    menu.DrawItem(normal, exit, rect, false);
    ASSERT_EQ(normal.ops.size(), 2u);
    EXPECT_EQ(normal.ops[0].kind, Kind::Fill);
    EXPECT_EQ(normal.ops[0].rect, rect);
    // An unselected item is one fill of its whole rect followed by its text.
    EXPECT_EQ(normal.ops[0].colour, (Colour{0, 120, 153}));
    // White text 10 pixels in, centred vertically: 40 + (20 - 12) / 2.
    EXPECT_EQ(normal.ops[1].kind, Kind::Text);
    EXPECT_EQ(normal.ops[1].rect, (Rect{10, 44, 0, 0}));
    EXPECT_EQ(normal.ops[1].colour, kWhite);

    RecordingCanvas selected(images);
    menu.DrawItem(selected, exit, rect, true);
    // Black outline, white inside, then 18 gradient lines one pixel short of the right edge.
    ASSERT_EQ(selected.ops.size(), 2u + 18u + 1u);
    EXPECT_EQ(selected.ops[0].colour, kBlack);
    // The inside is the rect shrunk by one pixel on each side: 72 - 2 = 70 wide and 20 - 2 = 18
    // high.
    EXPECT_EQ(selected.ops[1].rect, (Rect{1, 41, 70, 18}));
    EXPECT_EQ(selected.ops[1].colour, kWhite);
    // Gradient lines are 69 wide, one short of the inside's right edge, and run from y = 41 to 41
    // + 17 = 58.
    EXPECT_EQ(selected.ops[2].rect, (Rect{1, 41, 69, 1}));
    EXPECT_EQ(selected.ops[2].colour, (Colour{0, 0, 255}));
    EXPECT_EQ(selected.ops[19].rect, (Rect{1, 58, 69, 1}));
    EXPECT_EQ(selected.ops[19].colour, (Colour{0, 238, 255}));
    EXPECT_EQ(selected.ops[20].kind, Kind::Text);

    // The separator: a frame from 25 pixels in, light edges first, no text.
    RecordingCanvas line(images);
    // A one-pixel-high separator at y = 60.
    menu.DrawItem(line, separator, Rect{0, 60, 72, 1}, false);
    ASSERT_EQ(line.ops.size(), 4u);
    // The frame starts at x = 25. Its first line is 72 - 25 - 1 = 46 wide and stops before the
    // right-edge pixel at x = 71, while the last line spans all 47.
    EXPECT_EQ(line.ops[0].rect, (Rect{25, 60, 46, 1}));
    EXPECT_EQ(line.ops[0].colour, kRed);
    EXPECT_EQ(line.ops[2].rect, (Rect{71, 60, 1, 1}));
    EXPECT_EQ(line.ops[3].rect, (Rect{25, 60, 47, 1}));
    EXPECT_EQ(line.ops[3].colour, (Colour{0, 0, 255}));

    RecordingCanvas nothing(images);
    // Unknown indices draw nothing, selected or not.
    menu.DrawItem(nothing, -1, rect, true);
    menu.DrawItem(nothing, 99, rect, false);
    EXPECT_TRUE(nothing.ops.empty());
}

TEST(QvrMenuTest, ItemsBeyondTheTableAreNeitherMeasuredNorLaidOut) {
    MenuItem popup = MenuItem::opening(u"P", {});
    // Forty commands are more than kTableCapacity entries.
    for (int i = 0; i < 40; ++i) popup.submenu.push_back(MenuItem::command(u"x", 100 + i));
    const CQvrMenu menu({popup});
    EXPECT_EQ(menu.itemCount(), CQvrMenu::kTableCapacity);
    // Children are indexed from 1, so once the table is full the remaining children get -1. Such
    // items are not selectable and are left out of the layout.
    EXPECT_EQ(menu.popup()[28].itemData, 29);
    EXPECT_EQ(menu.popup()[29].itemData, -1);
    EXPECT_FALSE(isSelectableMenuItem(menu.popup()[29]));
    const MenuLevelLayout layout = layoutMenuLevel(menu, menu.popup());
    EXPECT_EQ(layout.places.size(), 29u);
    // 29 laid-out items of 20 pixels each.
    EXPECT_EQ(layout.height, 29 * 20);
}

TEST(QvrMenuTest, LevelLayoutStacksItemsAtTheWidestWidth) {
    const CQvrMenu tray(trayMenuDefinition());
    const MenuLevelLayout layout = layoutMenuLevel(tray, tray.popup());
    // The width is the widest item, 56, plus the arrow room; the height is 2 * 20.
    EXPECT_EQ(layout.width, 56 + kMenuArrowRoom);
    EXPECT_EQ(layout.height, 40);
    ASSERT_EQ(layout.places.size(), 2u);
    EXPECT_EQ(layout.places[1].rect, (Rect{0, 20, 56 + kMenuArrowRoom, 20}));
    // An empty level lays out no places.
    EXPECT_TRUE(layoutMenuLevel(tray, {}).places.empty());
}

}  // namespace
}  // namespace torvane
