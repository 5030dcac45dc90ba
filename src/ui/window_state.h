#pragma once

#include <atomic>
#include <cstdint>

#include "base/geometry.h"
#include "base/program_paths.h"
#include "device/driver_signals.h"
#include "macro/macro_state.h"
#include "profile/profile_state.h"
#include "ui/main_window/elements.h"
#include "ui/region.h"
#include "ui/skin/skin_layout.h"

namespace torvane {

class FunctionPicker;

// What the main window shows and edits: the program's paths, the profile, the driver's
// signals, the macros, and the window's own state below. The window's own fields are the UI
// thread's, apart from the LED preview's, which are atomic.
struct WindowState : ProgramPaths, ProfileState, DriverSignals, MacroState {
    SkinLayout skinLayout;
    Region windowShape;
    Region advancedInvalidRegion;
    Page currentPage = Page::Main;
    bool elementPressed = false;
    std::int32_t hoverMainElement = 0;
    std::int32_t hoverColourElement = kNoElement;
    std::int32_t hoverAdvancedElement = kNoElement;
    std::int32_t selectedButtonElement = 0;  // a function box: button slot + kFunctionBoxOffset
    bool pickerOpen = false;
    FunctionPicker* picker = nullptr;
    Point pickerOrigin{};
    bool closePickerOnPaint = false;
    std::atomic<bool> ledPreviewActive{false};
    std::atomic<bool> ledPreviewDark{false};
    std::atomic<std::int32_t> ledPreviewStage{0};
};

}  // namespace torvane
