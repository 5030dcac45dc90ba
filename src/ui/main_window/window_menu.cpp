/*
 * Builds the frameless window's menu, maps menu commands to actions and decides where a right
 * click opens the menu. isWindowMenuSpot uses the same element ranges as PageTabInput::mouseMove.
 * The menu therefore opens exactly where a left press would drag the window.
 */
#include "ui/main_window/window_menu.h"

#include "ui/popups/about_box.h"
#include "ui/window_state.h"

namespace torvane {

namespace {
// Cleared before matching, so 0xF012 is read as 0xF010 (Move). kAboutCommand is 16, whose low four
// bits are already 0, so it survives the mask.
constexpr std::int32_t kCommandFlagBits = 0xF;
}  // namespace

MenuBar windowMenuDefinition() {
    // A single opening item with an empty title holds all five entries.
    return {MenuItem::opening(
        u"", {MenuItem::command(u"移动(&M)", kSystemCommandMove),
              MenuItem::command(u"最小化(&N)", kSystemCommandMinimise),
              MenuItem::command(u"关闭(&C)", kSystemCommandClose), MenuItem::separator(),
              MenuItem::command(kAboutMenuText, kAboutCommand)})};
}

WindowMenuAction windowMenuAction(std::int32_t command) {
    switch (command & ~kCommandFlagBits) {
        case kAboutCommand:
            return WindowMenuAction::About;
        case kSystemCommandMove:
            return WindowMenuAction::Move;
        case kSystemCommandMinimise:
            return WindowMenuAction::Minimise;
        case kSystemCommandClose:
            return WindowMenuAction::Close;
        default:
            return WindowMenuAction::None;
    }
}

bool isWindowMenuSpot(const WindowState& state, Point point) {
    const SkinLayout& layout = state.skinLayout;
    const int lastMain = state.currentPage == Page::Main ? main_element::kLastMainPageElement
                                                         : main_element::kLastFrameElement;
    // A hit on any hoverable main element rules the spot out. On the main page nothing else is
    // checked.
    if (hitTestElements(layout.mainRects, lastMain, point.x, point.y) != kNoElement) return false;
    switch (state.currentPage) {
        case Page::Advanced:
            return hitTestElements(layout.advancedRects, advanced_element::kLastHoverElement,
                                   point.x, point.y) == kNoElement;
        case Page::Colour:
            return hitTestElements(layout.colourRects, colour_element::kLastHoverElement, point.x,
                                   point.y) == kNoElement;
        case Page::Main:
            break;
    }
    return true;
}

}  // namespace torvane
