#pragma once

#include <cstdint>
#include <string>

#include "base/geometry.h"
#include "ui/popups/picker_context.h"

namespace torvane {

class Canvas;

// The second-level function picker: the list that a group row (7..10) of the first-level picker
// opens to its right. Row 7 lists 9 device functions (codes 11..19), row 8 six more (21..26),
// row 9 one item per stored macro (41.., macro a - 1) and row 10 ten desktop functions
// (31..40).
//
// Its size comes from "advanced menu_mask.jpg": the picture's width W and a twelfth of its
// height as the item height R; the window shows N items and a one-pixel closing line below them
// (N x R + 1 pixels high), or nothing at all when N or R is 0. Coordinates are the picker's
// client pixels. UI thread only.
class CSubMenuDlg {
  public:
    static constexpr int kMaskRows = 12;

    // `parentRow` is the first-level row that opens this list (7..10; any other row lists
    // nothing).
    CSubMenuDlg(const PickerContext& context, std::int32_t parentRow);

    // The window's initialisation: reads the mask's size, fixes the item count, forgets any
    // hover and press, and clears closePickerOnPaint.
    void initialise();

    std::int32_t parentRow() const { return m_parentRow; }
    std::int32_t itemCount() const { return m_itemCount; }
    std::int32_t width() const { return m_width; }
    std::int32_t rowHeight() const { return m_rowHeight; }
    // Height of the window's shape: itemCount x rowHeight + 1, or 0 when there is nothing to
    // show (no item, or no usable mask).
    std::int32_t shapeHeight() const;
    // The function code item `item` (1..itemCount) assigns; 0 for any other item.
    std::int32_t codeOf(std::int32_t item) const;
    // The caption of item `item`: a function name of the skin or a macro's name.
    std::u16string captionOf(std::int32_t item) const;

    std::int32_t hoveredItem() const { return m_hoveredItem; }
    bool pressed() const { return m_pressed; }

    // The cursor moved to `point`; true when the hovered item changed and the picker must be
    // painted again.
    bool onMouseMove(Point point);
    // Left button down: the hovered item takes its pressed look.
    void onLeftButtonDown();
    // Left button up: chooses the hovered item's code. A choice sets closePickerOnPaint; the
    // caller then closes both pickers' windows (the first-level one for good at the main
    // window's next paint).
    PickerRelease onLeftButtonUp();
    // Draws the list on `canvas`, which is width() x shapeHeight() pixels.
    void paint(Canvas& canvas) const;

  private:
    PickerContext m_context;
    std::int32_t m_parentRow;
    std::int32_t m_width = 0;
    std::int32_t m_rowHeight = 0;
    std::int32_t m_itemCount = 0;
    std::int32_t m_hoveredItem = kNoPickerRow;
    bool m_pressed = false;
};

}  // namespace torvane
