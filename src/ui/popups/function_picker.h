#pragma once

#include <cstdint>

#include "base/geometry.h"

namespace torvane {

// What the open function picker tells the main window. Called on the UI thread, from inside the
// picker's own input handling; the owner may call FunctionPicker::close() from these calls.
class PickerOwner {
  public:
    virtual ~PickerOwner() = default;

    // The user chose `code` for the button slot being edited (selectedButtonElement - 16). The
    // picker stores nothing: the owner writes the code into buttonFunction of that slot, applies
    // ensureLeftClickAfterAssignment (profile/profile_editing.h) for the slot and repaints.
    //
    // A choice in the first-level picker (codes 1..6) is followed at once by pickerClosed(). A
    // choice in the second-level picker hides both windows and sets closePickerOnPaint: the
    // owner's next paint reports closePicker, and the owner then calls FunctionPicker::close().
    virtual void functionChosen(std::int32_t code) = 0;

    // The picker's windows are gone (after a first-level choice, a close() or a close request
    // of the window system); the owner clears pickerOpen.
    virtual void pickerClosed() = 0;
};

// The function picker of the main page as the main window holds it (WindowState::picker): one
// object for the window's whole life, opened below a function box and closed again. UI thread
// only.
class FunctionPicker {
  public:
    virtual ~FunctionPicker() = default;

    // Opens the first-level picker ("MainMenuDlg") with its top-left corner at `screenOrigin`
    // (pickerOrigin: the function box's left edge, right below it). A picker that is still open
    // is closed first. Choices and the end of the picker go to `owner`, which must stay alive
    // until pickerClosed() or close().
    virtual void open(Point screenOrigin, PickerOwner& owner) = 0;
    // Closes both levels; nothing when none is open. The picker never closes by itself on losing
    // the focus: the owner calls this on the next press on the main page, on a page change and
    // when a paint reports closePicker.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};

}  // namespace torvane
