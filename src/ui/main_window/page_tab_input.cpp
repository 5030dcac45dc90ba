/*
 * Tracks the mouse over the main window's three skin layouts and acts on page tabs. mouseMove
 * hit-tests every layout on every move and stores the hovered elements in WindowState, which the
 * painter reads. It returns how many layouts changed against the values remembered from the last
 * move. leftDown reads the stored hover values rather than hit-testing, so it depends on mouseMove
 * having seen the cursor first. leftDown then marks the press, switches pages on tab hits and
 * reports whether the press drags the window; leftUp clears the press.
 */
#include "ui/main_window/page_tab_input.h"

#include <cstddef>
#include <initializer_list>
#include <utility>

#include "ui/animation/confirm_blink.h"
#include "ui/window_state.h"

namespace torvane {

namespace {

// The lowest element of rects[0..last] containing the point, or kNoElement.
template <std::size_t N>
std::int32_t hitTest(const std::array<SkinRect, N>& rects, int last, Point point) {
    return hitTestElements(rects, last, point.x, point.y);
}

using main_element::kAdvancedTab;
using main_element::kColourTab;
using main_element::kMainTab;

}  // namespace

int PageTabInput::mouseMove(Point point) {
    const SkinLayout& layout = m_state.skinLayout;
    // Off the main page, only frame elements of the main layout can be hovered, so main-page
    // elements do not react beneath the other page's controls.
    const int lastMain = m_state.currentPage == Page::Main ? main_element::kLastMainPageElement
                                                           : main_element::kLastFrameElement;
    m_state.hoverMainElement = hitTest(layout.mainRects, lastMain, point);
    m_state.hoverColourElement =
        hitTest(layout.colourRects, colour_element::kLastHoverElement, point);
    m_state.hoverAdvancedElement =
        hitTest(layout.advancedRects, advanced_element::kLastHoverElement, point);

    int repaints = 0;
    // One repaint per layout whose hover changed: moving from a tab to empty space while the other
    // two layouts stay unhovered gives 1.
    for (auto [now, last] : {std::pair{m_state.hoverMainElement, &m_lastMain},
                             std::pair{m_state.hoverColourElement, &m_lastColour},
                             std::pair{m_state.hoverAdvancedElement, &m_lastAdvanced}}) {
        if (now != *last) {
            ++repaints;
            *last = now;
        }
    }
    return repaints;
}

PageTabInput::PressResult PageTabInput::leftDown(Point) {
    PressResult result;
    const std::int32_t main = m_state.hoverMainElement;
    const std::int32_t colour = m_state.hoverColourElement;
    const std::int32_t advanced = m_state.hoverAdvancedElement;
    // The pressed look is set only when some element is hovered.
    if (main != kNoElement || colour != kNoElement || advanced != kNoElement) {
        m_state.elementPressed = true;
        result.repaint = true;
    }
    switch (m_state.currentPage) {
        case Page::Main:
            if (main == kAdvancedTab) goToPage(Page::Advanced);
            if (main == kColourTab) goToPage(Page::Colour);
            // On the main page only the main layout decides the drag. On the other pages a hover
            // on that page's own layout also blocks it.
            result.drag = main == kNoElement;
            break;
        case Page::Advanced:
            if (main == kMainTab) goToPage(Page::Main);
            if (main == kColourTab) goToPage(Page::Colour);
            result.drag = main == kNoElement && advanced == kNoElement;
            break;
        case Page::Colour:
            if (main == kMainTab) goToPage(Page::Main);
            if (main == kAdvancedTab) goToPage(Page::Advanced);
            result.drag = main == kNoElement && colour == kNoElement;
            break;
    }
    return result;
}

void PageTabInput::leftUp(Point) {
    m_state.elementPressed = false;
}

void PageTabInput::goToPage(Page page) {
    // Choosing the current page again changes nothing. Entering the main page restarts the blink
    // only when blinkThreadActive is 0, so two blinks never run at once.
    if (m_state.currentPage == page) return;
    m_state.currentPage = page;
    if (page == Page::Main && m_blink != nullptr && m_state.blinkThreadActive == 0) {
        m_blink->start();
    }
}

}  // namespace torvane
