#pragma once

#include <cstdint>

namespace torvane {

struct SkinLayout;
class SharedMacroTable;
class ImageLoader;

// What the two function pickers read and write besides their own state: the function names of
// the skin, the macro table (the names and the number of macros for the macro list), the skin's
// pictures, and the main window's closePickerOnPaint flag, which a choice in the second-level
// picker sets so that the main window's next paint closes the first-level picker. All of them
// outlive the pickers. UI thread only.
struct PickerContext {
    const SkinLayout& skin;
    const SharedMacroTable& macros;
    ImageLoader& images;
    bool& closePickerOnPaint;
};

// No row or item under the cursor.
inline constexpr std::int32_t kNoPickerRow = 255;

// What a left-button release in a picker did.
struct PickerRelease {
    // The function code chosen for the edited button slot: 1..6 from the first level, 11..19,
    // 21..26, 31..40 or 41..52 from the second; 0 when the release chose nothing.
    std::int32_t code = 0;
    bool chosen() const { return code != 0; }
};

}  // namespace torvane
