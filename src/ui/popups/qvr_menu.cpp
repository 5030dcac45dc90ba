/*
 * Draws the program's owner-drawn popup menus. The constructor walks the MenuBar tree once: it
 * copies each item's text and command id into a fixed table of 30 entries and stores the entry
 * index in the item's itemData. From then on, MeasureItem, DrawItem and layoutMenuLevel reach an
 * item only through that index. layoutMenuLevel stacks one level's items into equally wide
 * rectangles, and isSelectableMenuItem tells which of them can be chosen.
 */
#include "ui/popups/qvr_menu.h"

#include <algorithm>

#include "base/stored_index.h"

namespace torvane {

namespace {

std::uint8_t gradientChannel(std::uint8_t start, std::uint8_t end, std::int32_t line,
                             std::int32_t height) {
    const double step = (static_cast<double>(end) - static_cast<double>(start)) / height;
    const auto value = static_cast<std::int64_t>(start) + static_cast<std::int64_t>(step) * line;
    // For a line below `height` the value stays between start and end; past that, only its low 8
    // bits are kept.
    return static_cast<std::uint8_t>(value);  // the low 8 bits
}

// A three-dimensional frame: the top and left edges in `light`, then the right and bottom
// edges in `shadow` over them.
void drawFrame3d(Canvas& canvas, const Rect& r, Colour light, Colour shadow) {
    if (r.width <= 0 || r.height <= 0) return;
    // The light edges stop one pixel short so that the shadow edges, drawn after them, take all
    // three far corners. In a 1-pixel-high separator the bottom edge lies on the top one, so the
    // whole line comes out in the shadow colour.
    canvas.fillRect(Rect{r.x, r.y, r.width - 1, 1}, light);
    canvas.fillRect(Rect{r.x, r.y, 1, r.height - 1}, light);
    canvas.fillRect(Rect{r.x + r.width - 1, r.y, 1, r.height}, shadow);
    canvas.fillRect(Rect{r.x, r.y + r.height - 1, r.width, 1}, shadow);
}

}  // namespace

Colour selectedGradientLine(std::int32_t line, std::int32_t height) {
    // A height of 0 would divide by zero, so the top colour is returned instead.
    if (height <= 0) return CQvrMenu::kSelectedTop;
    const Colour& a = CQvrMenu::kSelectedTop;
    const Colour& b = CQvrMenu::kSelectedBottom;
    return Colour{gradientChannel(a.red, b.red, line, height),
                  gradientChannel(a.green, b.green, line, height),
                  gradientChannel(a.blue, b.blue, line, height)};
}

CQvrMenu::CQvrMenu(MenuBar menu) : m_menu(std::move(menu)) {
    // The conversion runs here so that every item that gets an entry has its itemData before it is
    // measured or drawn.
    makeOwnerDrawn(m_menu);
}

void CQvrMenu::makeOwnerDrawn(std::vector<MenuItem>& items) {
    for (MenuItem& item : items) {
        // Once the table is full, later items keep itemData -1, and so does everything in their
        // submenus.
        if (m_itemCount < kTableCapacity) {
            Entry& entry = m_table[static_cast<std::size_t>(m_itemCount)];
            entry.text = item.text;
            entry.commandId = item.commandId;
            // Only commands count. In the tray menu, "Menu_Tray" takes entry 0 with no ordinal,
            // then the show command is entry 1 with ordinal 0 and exit is entry 2 with ordinal 1.
            if (item.commandId > 0) entry.ordinal = m_nextOrdinal++;
            item.itemData = m_itemCount;
            ++m_itemCount;
        }
        if (item.opensSubmenu()) makeOwnerDrawn(item.submenu);
    }
}

const CQvrMenu::Entry* CQvrMenu::entry(std::int32_t itemData) const {
    // This check turns away indices past the filled entries; storedIndex then checks the value
    // against the table's size.
    if (itemData >= m_itemCount) return nullptr;
    const auto index = storedIndex(itemData, m_table.size());
    return index ? &m_table[*index] : nullptr;
}

const std::vector<MenuItem>& CQvrMenu::popup() const {
    static const std::vector<MenuItem> kNone;
    // A reference to a static empty list keeps the returned reference valid when the menu has no
    // popup.
    if (m_menu.empty() || !m_menu.front().opensSubmenu()) return kNone;
    return m_menu.front().submenu;
}

std::optional<MenuItemSize> CQvrMenu::MeasureItem(std::int32_t itemData) const {
    const Entry* item = entry(itemData);
    if (item == nullptr) return std::nullopt;
    if (item->commandId == kMenuSeparator) return MenuItemSize{0, kSeparatorHeight};
    // The width counts characters, blanks included: "修改延迟" is 4 x 8 = 32 pixels and "显示界面   " is 7
    // x 8 = 56.
    return MenuItemSize{static_cast<std::int32_t>(item->text.size()) * kCharacterWidth,
                        kItemHeight};
}

void CQvrMenu::DrawItem(Canvas& canvas, std::int32_t itemData, const Rect& rect,
                        bool selected) const {
    const Entry* item = entry(itemData);
    if (item == nullptr) return;
    if (item->commandId == kMenuSeparator) {
        drawFrame3d(
            canvas,
            Rect{rect.x + kSeparatorIndent, rect.y, rect.width - kSeparatorIndent, rect.height},
            kSeparatorLight, kSeparatorShadow);
        return;
    }
    if (!selected) {
        canvas.fillRect(rect, kItemColour);
    } else {
        // The outline of a black pen around a white brush, then the gradient inside it; each
        // line stops one pixel short of the right edge, as a pen line leaves out its end point.
        canvas.fillRect(rect, kBlack);
        const Rect inner{rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2};
        canvas.fillRect(inner, kWhite);
        for (std::int32_t line = 0; line < inner.height; ++line) {
            canvas.fillRect(Rect{inner.x, inner.y + line, inner.width - 1, 1},
                            selectedGradientLine(line, inner.height));
        }
    }
    // An item without text still gets its background.
    if (item->text.empty()) return;
    // Only the vertical position is centred: with a text height of 16 in 20 pixels, the text
    // starts 2 pixels down. The horizontal position is always the fixed indent.
    const TextSize size = canvas.measureText(item->text);
    canvas.drawText(rect.x + kTextIndent, rect.y + (rect.height - size.height) / 2, item->text,
                    kWhite);
}

void CQvrMenu::drawSubmenuArrow(Canvas& canvas, const Rect& itemRect) {
    // A small triangle pointing right, 4 pixels wide and 7 high.
    const std::int32_t x = itemRect.x + itemRect.width - 10;
    // Column i starts i pixels lower and is 2i shorter, giving heights 7, 5, 3 and 1 around the
    // middle line.
    const std::int32_t middle = itemRect.y + itemRect.height / 2;
    for (std::int32_t i = 0; i < 4; ++i) {
        canvas.fillRect(Rect{x + i, middle - 3 + i, 1, 7 - 2 * i}, kWhite);
    }
}

MenuLevelLayout layoutMenuLevel(const CQvrMenu& menu, const std::vector<MenuItem>& level) {
    MenuLevelLayout layout;
    std::int32_t widest = 0;
    for (std::size_t i = 0; i < level.size(); ++i) {
        const auto size = menu.MeasureItem(level[i].itemData);
        // Items without an entry are skipped, but `index` keeps their position in the level, so
        // places still point at the right item.
        if (!size) continue;
        layout.places.push_back(
            MenuItemPlace{static_cast<int>(i), Rect{0, layout.height, 0, size->height}});
        layout.height += size->height;
        widest = std::max(widest, size->width);
    }
    // In the tray menu the widest item is 56, so both items are 72 wide, and the level is 40 high.
    layout.width = widest + kMenuArrowRoom;
    // Widths are filled in only after the loop, once the widest item is known.
    for (MenuItemPlace& place : layout.places) place.rect.width = layout.width;
    return layout;
}

bool isSelectableMenuItem(const MenuItem& item) {
    // Separators (0) can never be chosen, and neither can anything that was left out of the table.
    return item.itemData >= 0 && (item.commandId > 0 || item.opensSubmenu());
}

}  // namespace torvane
