#pragma once

#include <cstdint>

#include "macro/shared_macro_table.h"

namespace torvane {

class EditBox;
class ListBox;

// The macros and the advanced page's editing state. The engine thread reads the table through
// its guard; every other field is the UI thread's.
struct MacroState {
    SharedMacroTable macroTable;
    std::int32_t currentMacroIndex = 0;
    bool recording = false;
    std::int32_t pressLineCount = 0;
    std::int32_t releaseLineCount = 0;
    std::int32_t contextLine = 0;

    // The advanced page's controls; they exist only while that page is shown (null otherwise).
    EditBox* macroNameEdit = nullptr;
    EditBox* repeatCountEdit = nullptr;
    ListBox* macroNameList = nullptr;
    ListBox* macroEventList = nullptr;
};

}  // namespace torvane
