#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "ui/main_window/elements.h"
#include "ui/skin/skin_layout.h"

namespace torvane {

struct WindowState;
class ConfirmBlink;

// The main window's mouse input as far as the page tabs go: hover tracking over the three
// layouts (for the hover and press look), the tabs that switch pages, and a press on empty
// space that drags the window. Every other element is hovered and pressed but does nothing yet.
// UI thread only.
class PageTabInput {
  public:
    // `blink` (may be null) is restarted when the main page is entered while none runs, so that
    // an awaited confirmation blinks again.
    explicit PageTabInput(WindowState& state, ConfirmBlink* blink = nullptr)
        : m_state(state), m_blink(blink) {}

    // Cursor at `point` (client pixels). Returns how many repaints the change asks for: one per
    // layout whose hovered element changed.
    int mouseMove(Point point);

    struct PressResult {
        bool repaint = false;  // the window is to be repainted
        bool drag = false;     // the press is on empty space: move the window with the mouse
    };
    PressResult leftDown(Point point);

    // Always asks for a repaint.
    void leftUp(Point point);

  private:
    void goToPage(Page page);

    WindowState& m_state;
    ConfirmBlink* m_blink;
    std::int32_t m_lastMain = kNoElement;
    std::int32_t m_lastColour = kNoElement;
    std::int32_t m_lastAdvanced = kNoElement;
};

}  // namespace torvane
