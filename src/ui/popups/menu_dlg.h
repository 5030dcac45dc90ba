#pragma once

#include <cstdint>
#include <memory>

#include "base/geometry.h"
#include "ui/popups/picker_context.h"
#include "ui/popups/sub_menu_dlg.h"

namespace torvane {

class Canvas;

// The first-level function picker that opens below a button slot's function box. Rows 1..6
// assign codes 1..6 directly; rows 7..10 open a second-level picker (CSubMenuDlg) to the right.
//
// Its size comes from "menu_mask.jpg": the picture's width W and a tenth of its height as the
// row height R; the window is W x (10 R + 1) pixels. Without a usable mask (missing, or less
// than ten pixels high) the picker has no size: it shows nothing and assigns nothing.
// Coordinates are the picker's client pixels. UI thread only.
//
// Every paint renews the second-level picker: it drops the one it had and, while the hovered
// row is 7..10, makes a fresh one for that row (nothing hovered, not pressed). The window
// adapter shows subPicker() at subPickerOffset() after each paint.
class CMenuDlg {
  public:
    static constexpr int kRows = 10;
    // The window title the first-level picker carries.
    static constexpr char16_t kWindowTitle[] = u"MainMenuDlg";

    explicit CMenuDlg(const PickerContext& context);

    // The window's initialisation: reads the mask's size and forgets hover, press and any
    // second-level picker.
    void initialise();

    std::int32_t width() const { return m_width; }
    std::int32_t rowHeight() const { return m_rowHeight; }
    // Height of the window's shape: 10 rows and a one-pixel closing line; 0 without a size.
    std::int32_t shapeHeight() const;

    std::int32_t hoveredRow() const { return m_hoveredRow; }
    bool pressed() const { return m_pressed; }

    // The cursor moved to `point`; true when the hovered row changed and the picker must be
    // painted again.
    bool onMouseMove(Point point);
    // Left button down: the hovered row takes its pressed look.
    void onLeftButtonDown();
    // Left button up: rows 1..6 choose their code, after which the caller closes the picker;
    // a group row or no row chooses nothing and the picker stays open.
    PickerRelease onLeftButtonUp();
    // Draws the rows on `canvas` (width() x shapeHeight() pixels), then renews the second-level
    // picker.
    void paint(Canvas& canvas);

    // The second-level picker made by the last paint, or null while none is open.
    CSubMenuDlg* subPicker() { return m_subPicker.get(); }
    const CSubMenuDlg* subPicker() const { return m_subPicker.get(); }
    // Where the second-level picker for `row` opens, relative to this picker's top-left corner:
    // right of it, and by row one row above its top (7), two rows below it (8), level with it
    // (10), or so that the macro list ends level with the bottom of row 9 (9).
    Point subPickerOffset(std::int32_t row) const;
    // Drops the second-level picker (the pickers are closing).
    void closeSubPicker() { m_subPicker.reset(); }

  private:
    PickerContext m_context;
    std::int32_t m_width = 0;
    std::int32_t m_rowHeight = 0;
    std::int32_t m_hoveredRow = kNoPickerRow;
    bool m_pressed = false;
    std::unique_ptr<CSubMenuDlg> m_subPicker;
};

// The number of macros a picker lists: the table's count, kept to 0..12.
std::int32_t pickerMacroCount(const SharedMacroTable& macros);

}  // namespace torvane
