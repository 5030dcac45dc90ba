/*
 * Implements the first-level function picker. initialise() splits the height of the menu mask into
 * kRows equal rows, and mouse moves track the hovered row. Releasing the button on rows 1..6
 * returns that row number as the chosen function code. Each paint rebuilds the second-level picker
 * for a hovered group row 7..10, and subPickerOffset gives where it sits beside the row.
 */
#include "ui/popups/menu_dlg.h"

#include <algorithm>

#include "base/stored_index.h"
#include "macro/shared_macro_table.h"
#include "ui/popups/popup_paint.h"
#include "ui/skin/image_loader.h"
#include "ui/skin/skin_layout.h"

namespace torvane {

namespace {

// Rows 1..6 choose their own row number as the code. Rows 7..10 open a second-level picker, and
// row 0 chooses nothing.
constexpr std::int32_t kLastDirectRow = 6;
constexpr std::int32_t kFirstGroupRow = 7;
constexpr std::int32_t kLastGroupRow = 10;

}  // namespace

std::int32_t pickerMacroCount(const SharedMacroTable& macros) {
    // A negative count reads as 0, and a count above kMacroCapacity reads as the capacity.
    return std::clamp<std::int32_t>(macros.count(), 0, kMacroCapacity);
}

CMenuDlg::CMenuDlg(const PickerContext& context) : m_context(context) {}

void CMenuDlg::initialise() {
    const PictureSize mask = skinPictureSize(m_context.images, skin_file::kMenuMask);
    m_width = mask.width;
    // Integer division drops any leftover pixels of the mask height.
    m_rowHeight = mask.height / kRows;
    m_hoveredRow = kNoPickerRow;
    m_pressed = false;
    m_subPicker.reset();
}

std::int32_t CMenuDlg::shapeHeight() const {
    // A missing mask gives zero sizes, and then no shape. Otherwise the shape is one pixel taller
    // than the rows.
    if (m_rowHeight == 0 || m_width == 0) return 0;
    return kRows * m_rowHeight + 1;
}

bool CMenuDlg::onMouseMove(Point point) {
    // Hit-testing needs only the sizes, so the picture names are left empty.
    const PickerRows rows{{}, {}, {}, m_width, m_rowHeight, kRows, shapeHeight()};
    const std::int32_t row = pickerRowAt(rows, point);
    if (row == m_hoveredRow) return false;
    m_hoveredRow = row;
    return true;
}

void CMenuDlg::onLeftButtonDown() {
    m_pressed = true;
}

PickerRelease CMenuDlg::onLeftButtonUp() {
    m_pressed = false;
    PickerRelease release;
    // Rows outside 1..6 leave the code at its default, so a release there chooses nothing.
    if (m_hoveredRow >= 1 && m_hoveredRow <= kLastDirectRow) release.code = m_hoveredRow;
    return release;
}

void CMenuDlg::paint(Canvas& canvas) {
    const PickerRows rows{skin_file::kMenuNormal,
                          skin_file::kMenuOver,
                          skin_file::kMenuDown,
                          m_width,
                          m_rowHeight,
                          kRows,
                          shapeHeight()};
    const auto& names = m_context.skin.functionNames;
    paintPickerRows(canvas, m_context.images, rows, m_hoveredRow, m_pressed,
                    [&names](std::int32_t row) {
                        // Rows without a function name get empty text.
                        const auto index = storedIndex(row, names.size());
                        return index ? names[*index] : std::u16string();
                    });

    // The second-level picker is rebuilt on every paint. It is destroyed once the hover leaves the
    // group rows, and none is built without a shape.
    m_subPicker.reset();
    if (shapeHeight() > 0 && m_hoveredRow >= kFirstGroupRow && m_hoveredRow <= kLastGroupRow) {
        m_subPicker = std::make_unique<CSubMenuDlg>(m_context, m_hoveredRow);
        m_subPicker->initialise();
    }
}

// The sub-picker starts at the menu's right edge. Row 7 moves it one row up, row 8 two rows down,
// and row 9 by 9 minus the macro count. With 3 macros and 20-pixel rows, that is y = 120. Row 10
// and any other row keep it at 0.
Point CMenuDlg::subPickerOffset(std::int32_t row) const {
    std::int32_t rowsDown = 0;
    switch (row) {
        case 7:
            rowsDown = -1;
            break;
        case 8:
            rowsDown = 2;
            break;
        case 9:
            rowsDown = 9 - pickerMacroCount(m_context.macros);
            break;
        default:
            break;
    }
    return Point{m_width, rowsDown * m_rowHeight};
}

}  // namespace torvane
