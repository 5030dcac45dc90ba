#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/canvas.h"

namespace torvane {

// Command ids of menu items that are not commands.
inline constexpr std::int32_t kMenuSeparator = 0;
inline constexpr std::int32_t kMenuSubmenu = -1;

// One item of a menu: a command, a separator or an item that opens a submenu.
struct MenuItem {
    std::u16string text;
    std::int32_t commandId = kMenuSeparator;  // > 0 a command, 0 a separator, -1 a submenu
    std::vector<MenuItem> submenu;            // the items of the submenu it opens
    // Set by makeOwnerDrawn: the index of the item's entry in the owner-drawn item table, -1 for
    // an item that is not owner-drawn (nothing draws it).
    std::int32_t itemData = -1;

    static MenuItem command(std::u16string text, std::int32_t id) {
        return MenuItem{std::move(text), id, {}, -1};
    }
    static MenuItem separator() { return MenuItem{{}, kMenuSeparator, {}, -1}; }
    static MenuItem opening(std::u16string text, std::vector<MenuItem> items) {
        return MenuItem{std::move(text), kMenuSubmenu, std::move(items), -1};
    }

    bool isSeparator() const { return commandId == kMenuSeparator; }
    bool opensSubmenu() const { return commandId == kMenuSubmenu; }
};

// A menu as loaded from its definition: a bar of items, usually one, whose submenu is the popup
// that is shown.
using MenuBar = std::vector<MenuItem>;

struct MenuItemSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const MenuItemSize&) const = default;
};

// The owner-drawn popup menu of the program, in the skin's colours: the event list's context
// menu and the tray menu. Its items keep their texts and command ids in a table of 30 entries;
// every item refers to its entry, and the menu window asks MeasureItem for each item's size
// and DrawItem to draw it. Items beyond the table's 30 entries stay without an entry and are
// neither measured nor drawn (the program's menus have at most 23 items). UI thread only.
class CQvrMenu {
  public:
    static constexpr int kTableCapacity = 30;
    static constexpr std::int32_t kCharacterWidth = 8;  // pixels per character of an item's text
    static constexpr std::int32_t kItemHeight = 20;
    static constexpr std::int32_t kSeparatorHeight = 1;
    static constexpr std::int32_t kSeparatorIndent = 25;  // the separator's frame starts here
    static constexpr std::int32_t kTextIndent = 10;
    static constexpr Colour kItemColour{0, 120, 153};
    static constexpr Colour kSelectedTop{0, 0, 255};       // first line of the selected gradient
    static constexpr Colour kSelectedBottom{0, 255, 255};  // the colour it runs toward
    static constexpr Colour kSeparatorLight{255, 0, 0};    // top and left edges
    static constexpr Colour kSeparatorShadow{0, 0, 255};   // bottom and right edges

    struct Entry {
        std::u16string text;
        std::int32_t ordinal = 0;  // counts the command items in conversion order
        std::int32_t commandId = 0;
    };

    // Loads `menu` and makes it owner-drawn.
    explicit CQvrMenu(MenuBar menu);

    // Turns every item of `items` into an owner-drawn item, position by position and depth first
    // (a submenu is converted right after the item that opens it): its text and command id go
    // into the next table entry, command items get the next ordinal, and the item refers to its
    // entry through itemData.
    void makeOwnerDrawn(std::vector<MenuItem>& items);

    // The size of the item whose entry is `itemData`: 8 pixels per character of its text
    // (trailing blanks count) by 20 pixels; a separator is 1 pixel high. nullopt for an item
    // without an entry.
    std::optional<MenuItemSize> MeasureItem(std::int32_t itemData) const;

    // Draws the item whose entry is `itemData` in `rect`. A separator is a three-dimensional
    // frame from 25 pixels in, red at the top and left, blue at the bottom and right. Another
    // item is filled with (0, 120, 153), or, when selected, outlined in black and filled line by
    // line with a gradient from blue toward cyan; its text follows in white, 10 pixels in and
    // centred vertically. Items without an entry are ignored.
    void DrawItem(Canvas& canvas, std::int32_t itemData, const Rect& rect, bool selected) const;

    // The arrow at the right end of an item that opens a submenu.
    static void drawSubmenuArrow(Canvas& canvas, const Rect& itemRect);

    // The menu, converted.
    const MenuBar& menu() const { return m_menu; }
    // The popup that is shown: the submenu of the menu's first item (empty when it has none).
    const std::vector<MenuItem>& popup() const;
    const Entry* entry(std::int32_t itemData) const;
    int itemCount() const { return m_itemCount; }

  private:
    MenuBar m_menu;
    std::array<Entry, kTableCapacity> m_table{};
    int m_itemCount = 0;
    std::int32_t m_nextOrdinal = 0;
};

// The colour of line `line` (0 = top) of the selected gradient over `height` lines: per channel
// start + trunc((end - start) / height) x line, the step in floating point and truncated before
// the multiplication, kept to its low 8 bits.
Colour selectedGradientLine(std::int32_t line, std::int32_t height);

// Where the items of one menu level go: stacked from the top, each as high as MeasureItem says
// and all as wide as the widest one plus room for the submenu arrow.
struct MenuItemPlace {
    int index = 0;  // position of the item in its level
    Rect rect;
};
struct MenuLevelLayout {
    std::vector<MenuItemPlace> places;  // items without an entry take no place
    std::int32_t width = 0;
    std::int32_t height = 0;
};
inline constexpr std::int32_t kMenuArrowRoom = 16;
MenuLevelLayout layoutMenuLevel(const CQvrMenu& menu, const std::vector<MenuItem>& level);

// Whether the user can choose or open the item: a command or a submenu with an entry.
bool isSelectableMenuItem(const MenuItem& item);

}  // namespace torvane
