/*
 * The second-level picker. Its parent row is looked up in a fixed group table to get an item count
 * and a code base, and size, code, caption, hit-testing and paint all follow from those and the
 * mask's size. initialise must run before hit-testing or painting; it also clears the shared
 * closePickerOnPaint flag. Captions are the skin's function names indexed by code, or, for the
 * macro row, macro names read through the table's read callback.
 */
#include "ui/popups/sub_menu_dlg.h"

#include "base/stored_index.h"
#include "macro/shared_macro_table.h"
#include "ui/popups/menu_dlg.h"
#include "ui/popups/popup_paint.h"
#include "ui/skin/image_loader.h"
#include "ui/skin/skin_layout.h"

namespace torvane {

namespace {

constexpr std::int32_t kMacroRow = 9;
constexpr std::int32_t kFirstMacroCode = 41;

// The items and codes of each group row: item a of `row` assigns codeBase + a.
struct Group {
    std::int32_t row;
    std::int32_t items;  // -1: one per macro
    std::int32_t codeBase;
};
// Item a assigns codeBase + a: row 8 item 3 gives 23 and row 10 item 10 gives 40. The macro row's
// count comes from the table.
constexpr Group kGroups[] = {{7, 9, 10}, {8, 6, 20}, {kMacroRow, -1, 40}, {10, 10, 30}};

const Group* groupOf(std::int32_t row) {
    for (const Group& group : kGroups) {
        if (group.row == row) return &group;
    }
    return nullptr;
}

}  // namespace

CSubMenuDlg::CSubMenuDlg(const PickerContext& context, std::int32_t parentRow)
    : m_context(context), m_parentRow(parentRow) {}

void CSubMenuDlg::initialise() {
    const PictureSize mask = skinPictureSize(m_context.images, skin_file::kSubMenuMask);
    m_width = mask.width;
    // Integer division: a 240-pixel mask gives rows of 20, and a mask under 12 pixels high gives
    // 0, which leaves the list without a shape.
    m_rowHeight = mask.height / kMaskRows;
    const Group* group = groupOf(m_parentRow);
    if (group == nullptr) {
        m_itemCount = 0;
    } else if (group->items < 0) {
        m_itemCount = pickerMacroCount(m_context.macros);
    } else {
        m_itemCount = group->items;
    }
    m_hoveredItem = kNoPickerRow;
    m_pressed = false;
    // A new list starts with no pending close; only a choice in onLeftButtonUp sets the flag
    // again.
    m_context.closePickerOnPaint = false;
}

std::int32_t CSubMenuDlg::shapeHeight() const {
    // If any of the three is zero there is no shape, so nothing is shown or hit.
    if (m_itemCount == 0 || m_rowHeight == 0 || m_width == 0) return 0;
    return m_itemCount * m_rowHeight + 1;
}

std::int32_t CSubMenuDlg::codeOf(std::int32_t item) const {
    const Group* group = groupOf(m_parentRow);
    // kNoPickerRow (255) is past every item count, so releasing over nothing gives code 0.
    if (group == nullptr || item < 1 || item > m_itemCount) return 0;
    return group->codeBase + item;
}

std::u16string CSubMenuDlg::captionOf(std::int32_t item) const {
    const std::int32_t code = codeOf(item);
    if (code == 0) return {};
    // Macro codes start at 41, so item 3 (code 43) names the macro at index 2; the name is copied
    // into the caption inside the read callback.
    if (m_parentRow == kMacroRow) {
        return m_context.macros.read([code](const MacroTable& table) {
            const auto index = storedIndex(code - kFirstMacroCode, table.macros.size());
            return index ? std::u16string(table.macros[*index].nameView()) : std::u16string();
        });
    }
    // The skin's name list is indexed by the code itself: code 23 reads functionNames[23]. A list
    // too short for the code gives an empty caption.
    const auto name = storedIndex(code, m_context.skin.functionNames.size());
    return name ? m_context.skin.functionNames[*name] : std::u16string();
}

bool CSubMenuDlg::onMouseMove(Point point) {
    // Hit-testing needs only geometry, so the picture names are left empty.
    const PickerRows rows{{}, {}, {}, m_width, m_rowHeight, m_itemCount, shapeHeight()};
    const std::int32_t item = pickerRowAt(rows, point);
    if (item == m_hoveredItem) return false;
    m_hoveredItem = item;
    return true;
}

void CSubMenuDlg::onLeftButtonDown() {
    m_pressed = true;
}

PickerRelease CSubMenuDlg::onLeftButtonUp() {
    m_pressed = false;
    PickerRelease release;
    release.code = codeOf(m_hoveredItem);
    // Only a real choice sets the flag; a release over nothing leaves it as it was.
    if (release.chosen()) m_context.closePickerOnPaint = true;
    return release;
}

void CSubMenuDlg::paint(Canvas& canvas) const {
    const PickerRows rows{skin_file::kSubMenuNormal,
                          skin_file::kSubMenuOver,
                          skin_file::kSubMenuDown,
                          m_width,
                          m_rowHeight,
                          m_itemCount,
                          shapeHeight()};
    paintPickerRows(canvas, m_context.images, rows, m_hoveredItem, m_pressed,
                    [this](std::int32_t item) { return captionOf(item); });
}

}  // namespace torvane
