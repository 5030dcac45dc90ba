#pragma once

#include <QIcon>

namespace torvane {

// The program's icon (window, notification area, About box): the icon theme's
// "torvane-gmouse" where one is installed, else a small mouse drawn in the skin's colours.
QIcon applicationIcon();

}  // namespace torvane
