#pragma once

#include <QIcon>

namespace torvane {

// The program's icon (window, notification area, About box): the icon theme's
// "torvane-gmouse" where the icon is installed, else the same pictures compiled into the program.
QIcon applicationIcon();

}  // namespace torvane
