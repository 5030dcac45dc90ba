/*
 * Checks the main window's menu: how a command id maps to an action, the shape of the menu
 * definition, and the points on the current page where the menu may open. The command cases show
 * that low bits added to an id do not change its action. isWindowMenuSpot is checked against the
 * element rectangles in the skin layout, and which rectangles block depends on the page shown.
 */
#include "ui/main_window/window_menu.h"

#include <gtest/gtest.h>

#include "ui/popups/about_box.h"
#include "ui/window_state.h"

namespace torvane {
namespace {

TEST(WindowMenuTest, CommandsActByTheirHighBits) {
    struct Case {
        std::int32_t command;
        WindowMenuAction action;
    };
    // kAboutCommand | 0x3 and kSystemCommandMove | 0x2 map like the plain ids, while 0xF120 and
    // 32800 map to None.
    for (const Case& c : {Case{kAboutCommand, WindowMenuAction::About},
                          Case{kAboutCommand | 0x3, WindowMenuAction::About},
                          Case{kSystemCommandMove, WindowMenuAction::Move},
                          Case{kSystemCommandMove | 0x2, WindowMenuAction::Move},
                          Case{kSystemCommandMinimise, WindowMenuAction::Minimise},
                          Case{kSystemCommandClose, WindowMenuAction::Close},
                          Case{0xF120, WindowMenuAction::None},  // restore: nothing to do
                          Case{32800, WindowMenuAction::None}}) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(windowMenuAction(c.command), c.action);
    }
    const MenuBar menu = windowMenuDefinition();
    ASSERT_EQ(menu.size(), 1u);
    // One top menu with five entries: the fourth is a separator, and the fifth carries
    // kAboutCommand, so choosing it maps back to WindowMenuAction::About.
    ASSERT_EQ(menu[0].submenu.size(), 5u);
    EXPECT_TRUE(menu[0].submenu[3].isSeparator());
    EXPECT_EQ(menu[0].submenu[4].text, kAboutMenuText);
    EXPECT_EQ(menu[0].submenu[4].commandId, kAboutCommand);
}

TEST(WindowMenuTest, OpensOnlyOnTheEmptySpaceOfThePageShown) {
    WindowState state;
    // Each rectangle is x, y, width and height, so the main tab covers x 10..59 and y 10..29, and
    // (20,15) lies on it.
    state.skinLayout.mainRects[main_element::kMainTab] = {10, 10, 50, 20};
    state.skinLayout.mainRects[30] = {10, 100, 50, 20};  // a DPI switch of the main page
    state.skinLayout.colourRects[0] = {100, 100, 50, 20};
    state.skinLayout.advancedRects[0] = {200, 100, 50, 20};
    struct Case {
        Page page;
        Point point;
        bool opens;
    };
    // The main tab's rectangle blocks on both Main and Advanced, rectangle 30 only on Main, colour
    // rectangles only on Colour and advanced rectangles only on Advanced. A point opens the menu
    // when it misses every rectangle that counts.
    for (const Case& c :
         {Case{Page::Main, {300, 300}, true}, Case{Page::Main, {20, 15}, false},
          Case{Page::Main, {20, 105}, false},
          Case{Page::Main, {110, 105}, true},     // colour elements: not here
          Case{Page::Advanced, {20, 105}, true},  // main page only
          Case{Page::Advanced, {210, 105}, false}, Case{Page::Advanced, {20, 15}, false},
          Case{Page::Colour, {110, 105}, false}, Case{Page::Colour, {210, 105}, true}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.page)) + " " + std::to_string(c.point.x));
        state.currentPage = c.page;
        EXPECT_EQ(isWindowMenuSpot(state, c.point), c.opens);
    }
}

}  // namespace
}  // namespace torvane
