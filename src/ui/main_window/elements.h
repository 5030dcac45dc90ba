#pragma once

#include <cstdint>
#include <string_view>

#include "profile/mouse_config.h"
#include "profile/profile_editing.h"

namespace torvane {

// The pages of the main window; currentPage holds one. The tabs of the frame switch them.
enum class Page : std::uint8_t { Main = 0, Advanced = 1, Colour = 2 };

// Element numbers: element n of a page is entry n of that page's rectangles in the skin layout
// (mainRects, advancedRects, colourRects). The skin files only place the elements; what each one
// does is fixed here. kNoElement (ui/skin/skin_layout.h) stands for no element.

// The main layout (mainRects, mainCaptions). Elements 0..16 form the frame, drawn and hit-tested
// on all three pages; the others belong to the main page.
namespace main_element {
inline constexpr std::int32_t kSaveProfile = 0;
inline constexpr std::int32_t kStatusLine = 1;  // caption replaced by the driver status
// Writes the active DPI stage into profile 6, loads profile 6 and hides the window.
inline constexpr std::int32_t kSaveDpiAndHide = 2;
inline constexpr std::int32_t kApply = 3;
// Profile 1..5 selectors: the selector of profile n is n + kProfileSelectorOffset.
inline constexpr std::int32_t kFirstProfileSelector = 4;
inline constexpr std::int32_t kLastProfileSelector = 8;
inline constexpr std::int32_t kProfileSelectorOffset = kFirstProfileSelector - 1;
inline constexpr std::int32_t kMainTab = 9;
inline constexpr std::int32_t kAdvancedTab = 10;
inline constexpr std::int32_t kColourTab = 11;
inline constexpr std::int32_t kMinimise = 12;
inline constexpr std::int32_t kHideToTray = 13;
inline constexpr std::int32_t kImportProfile = 14;
inline constexpr std::int32_t kExportProfile = 15;
inline constexpr std::int32_t kRestoreDefaults = 16;
inline constexpr std::int32_t kLastFrameElement = 16;

// Function boxes of button slots 1..7: the box of slot s is s + kFunctionBoxOffset.
inline constexpr std::int32_t kFirstFunctionBox = 17;
inline constexpr std::int32_t kLastFunctionBox = 23;
inline constexpr std::int32_t kFunctionBoxOffset = kFirstFunctionBox - 1;
static_assert(kLastFunctionBox - kFunctionBoxOffset == kButtonSlotCount);

// Captions without an action: 24..26, 31 and 34..40.
inline constexpr std::int32_t kFirstCaptionOnly = 24;
inline constexpr std::int32_t kLastCaptionOnly = 40;
constexpr bool isCaptionOnly(std::int32_t element) {
    return (element >= kFirstCaptionOnly && element <= 26) || element == 31 ||
           (element >= 34 && element <= kLastCaptionOnly);
}

// Enable switches of DPI stages 0..3: stage k is k + kFirstDpiStageSwitch.
inline constexpr std::int32_t kFirstDpiStageSwitch = 27;
inline constexpr std::int32_t kLastDpiStageSwitch = 30;
// Wheel direction choices: wheelMode m is m + kFirstWheelChoice.
inline constexpr std::int32_t kFirstWheelChoice = 32;
inline constexpr std::int32_t kLastWheelChoice = 33;
// Choose the active DPI stage 0..3: stage k is k + kFirstDpiStageChoice.
inline constexpr std::int32_t kFirstDpiStageChoice = 41;
inline constexpr std::int32_t kLastDpiStageChoice = 44;
// DPI value stops: stage k has kDpiValueCount stops, one per value index, from
// dpiSettingElementOf(k, 0); the knob is drawn in the chosen one (dpiSettingElement).
inline constexpr std::int32_t kFirstDpiValueStop = dpiSettingElementOf(0, 0);
inline constexpr std::int32_t kLastDpiValueStop =
    dpiSettingElementOf(kDpiStageCount - 1, kDpiValueCount - 1);
static_assert(kFirstDpiValueStop == 45 && kLastDpiValueStop == 64);
// The active DPI stage indicator, display only: stage k is k + kFirstDpiStageIndicator.
inline constexpr std::int32_t kFirstDpiStageIndicator = 65;
inline constexpr std::int32_t kLastDpiStageIndicator = 68;
// The press-button indicator of button slot n = 1..7, display only, blinking while a
// confirmation is awaited: n + kConfirmIndicatorOffset.
inline constexpr std::int32_t kFirstConfirmIndicator = 69;
inline constexpr std::int32_t kLastConfirmIndicator = 75;
inline constexpr std::int32_t kConfirmIndicatorOffset = kFirstConfirmIndicator - 1;
// 76..79 are read from the skin and not used.

// The elements hit-tested on the main page; the other pages hit-test the frame only.
inline constexpr std::int32_t kLastMainPageElement = kLastDpiValueStop;

// The DPI stage (0..3) of a value stop, and the value index (0..4) it stands for.
constexpr int dpiStageOfValueStop(std::int32_t element) {
    return (element - kFirstDpiValueStop) / kDpiValueCount;
}
constexpr int dpiValueOfValueStop(std::int32_t element) {
    return (element - kFirstDpiValueStop) % kDpiValueCount;
}
}  // namespace main_element

// The advanced page's layout (advancedRects, advancedCaptions): the macro page.
namespace advanced_element {
inline constexpr std::int32_t kImportMacros = 0;
inline constexpr std::int32_t kExportMacros = 1;
inline constexpr std::int32_t kAddMacro = 2;
inline constexpr std::int32_t kDeleteMacro = 3;
inline constexpr std::int32_t kRecord = 4;  // caption "录制" or "停止"; pressed while recording
inline constexpr std::int32_t kSaveRepeatCount = 5;
inline constexpr std::int32_t kRepeatSwitch = 6;
inline constexpr std::int32_t kRepeatWhileHeld = 7;
// Pointer speed choices: the element number is the pointer speed itself (8, 9, 10).
inline constexpr std::int32_t kFirstPointerSpeedChoice = 8;
inline constexpr std::int32_t kLastPointerSpeedChoice = 10;
inline constexpr std::int32_t kHoverOnly = 11;
inline constexpr std::int32_t kPressLineCount = 14;    // caption "↓" + press lines
inline constexpr std::int32_t kReleaseLineCount = 15;  // caption "↑" + release lines
// 12, 13 and 16..19 are captions only.

// The elements hit-tested on every page.
inline constexpr std::int32_t kLastHoverElement = kHoverOnly;
}  // namespace advanced_element

// The colour page's layout (colourRects, colourCaptions): the LED page.
namespace colour_element {
// LED mode choices: the element number is the LED mode (0..3).
inline constexpr std::int32_t kFirstLedModeChoice = 0;
inline constexpr std::int32_t kLastLedModeChoice = 3;
inline constexpr std::int32_t kHoverOnly = 4;
inline constexpr std::int32_t kDpiValueText = 9;  // caption replaced by the active stage's DPI
inline constexpr std::int32_t kLedSwatch = 11;    // the LED colour preview
// 5..8 and 10 are captions only.

// The elements hit-tested on every page.
inline constexpr std::int32_t kLastHoverElement = kHoverOnly;
}  // namespace colour_element

// The four window controls of the advanced page, which exist while that page is shown: the
// record of the advanced layout file that places each one (section and key) and its control id.
struct AdvancedControl {
    std::string_view section;
    int key;
    int controlId;
};
inline constexpr AdvancedControl kRepeatCountEditControl{"EDIT", 3, 10004};         // countEditRect
inline constexpr AdvancedControl kMacroNameEditControl{"EDIT", 4, 10000};           // nameEditRect
inline constexpr AdvancedControl kMacroNameListControl{"MACRODISPLAY", 1, 10001};   // macroListRect
inline constexpr AdvancedControl kMacroEventListControl{"MACRODISPLAY", 2, 10002};  // eventListRect

// The tab of each page in the frame, drawn pressed while its page is shown.
constexpr std::int32_t tabElementOf(Page page) {
    switch (page) {
        case Page::Advanced:
            return main_element::kAdvancedTab;
        case Page::Colour:
            return main_element::kColourTab;
        case Page::Main:
            break;
    }
    return main_element::kMainTab;
}

// Caption slots drawn on each page. Slots 0..16 are the frame's captions; from slot
// kFirstPageCaptionSlot on, the main page draws its own main elements and the other pages
// their element (slot - kFirstPageCaptionSlot).
inline constexpr int kFirstPageCaptionSlot = main_element::kLastFrameElement + 1;
constexpr int captionSlotsOf(Page page) {
    return page == Page::Colour ? 28 : 37;
}

}  // namespace torvane
