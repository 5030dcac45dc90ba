#pragma once

namespace torvane {

// The four controls of the advanced page (repeatCountEdit, macroNameEdit, macroNameList,
// macroEventList). Their windows exist only while that page is shown. UI thread only.
class AdvancedPageControls {
  public:
    virtual ~AdvancedPageControls() = default;
    // Creates the controls at the skin's rectangles, in the order repeatCountEdit,
    // macroNameEdit, macroNameList, macroEventList, and points MacroState's control pointers at
    // them. Creating them while they exist does nothing.
    virtual void create() = 0;
    // Destroys them in the order repeatCountEdit, macroNameEdit, macroNameList, macroEventList
    // and clears MacroState's control pointers. Destroying absent controls does nothing.
    virtual void destroy() = 0;
};

}  // namespace torvane
