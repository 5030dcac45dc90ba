#pragma once

#include <optional>

#include "base/geometry.h"

namespace torvane {

// A popup menu shown by the program (the tray menu), drawn by CQvrMenu. UI thread only.
class PopupMenu {
  public:
    virtual ~PopupMenu() = default;
    // Shows the menu with its top-left corner at `screen` (moved to stay on the screen) and
    // returns when it has closed: the chosen command id, or nullopt when the user chose nothing
    // (Escape, a click outside the menu).
    virtual std::optional<int> track(Point screen) = 0;
};

}  // namespace torvane
