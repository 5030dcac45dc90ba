#pragma once

namespace torvane {

// What the elements of the advanced page do to the macros: the macro list operations and the
// recorder. UI thread only. The controls may be absent; each action then does what it can.
class AdvancedPageActions {
  public:
    virtual ~AdvancedPageActions() = default;
    virtual void importMacroFile() = 0;
    virtual void exportMacroFile() = 0;
    virtual void addMacro() = 0;
    virtual void deleteMacro() = 0;
    virtual void toggleRecording() = 0;
    virtual void applyRepeatAndSave() = 0;
    virtual void toggleRepeat() = 0;
    // Refills the macro name list and shows the current macro (after the controls are made).
    virtual void fillMacroNameList() = 0;
};

}  // namespace torvane
