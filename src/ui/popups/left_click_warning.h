#pragma once

#include "base/geometry.h"

namespace torvane {

// Results of the warning dialog.
inline constexpr int kWarningConfirm = 1;
inline constexpr int kWarningCancel = 2;

// Asks the warning question (the port the main-window input uses). UI thread only.
class LeftClickWarning {
  public:
    virtual ~LeftClickWarning() = default;
    // Shows WarningDlg modally with its top-left corner at `screenOrigin` (pickerOrigin) and
    // returns kWarningConfirm or kWarningCancel once it is answered. While it is up the main
    // window takes no input; the worker threads go on. A dialog without any size is not shown
    // and counts as confirmed: the left click is still kept by the assignment that follows.
    virtual int askLeftClickWarning(Point screenOrigin) = 0;
};

}  // namespace torvane
