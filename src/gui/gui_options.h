#pragma once

#include <QStringList>
#include <string>

#include "platform/platform_ports.h"

namespace torvane {

class MessageBox;

// The command line of torvane-gmouse.
struct GuiOptions {
    // Use the virtual mouse instead of the real one, and show its panel.
    bool virtualMouse = false;
    // --injector uinput|xtest: the one injector to use instead of the platform's choice.
    InjectorChoice injector = InjectorChoice::Automatic;
    // An option that is not known, or --injector without a known injector (the program then
    // prints its usage and ends).
    QString unknown;
};

// Reads the options from the program's arguments (the first being the program itself).
GuiOptions parseGuiOptions(const QStringList& arguments);

// What the window asks of the platform: the options' injector, the desktop session only on a
// real display (X11 or Wayland), not on Qt's offscreen platform, where injection does nothing,
// and the pointer speed only on X11. After the QApplication exists.
PlatformNeeds guiPlatformNeeds(const GuiOptions& options);

// Reports that the injector named by --injector cannot be used, on stderr and in a message box.
// Returns the program's exit code.
int reportInjectorError(const std::string& error, MessageBox& messageBox);

inline constexpr int kGuiExitNoInjector = 4;

inline constexpr char kGuiUsage[] =
    "usage: torvane-gmouse [--virtual-mouse] [--injector uinput|xtest]\n"
    "  --virtual-mouse    use a virtual mouse instead of the real one and show its panel\n"
    "  --injector NAME    inject keys and clicks through uinput or XTest only (default: uinput\n"
    "                     when /dev/uinput can be opened, else XTest on the X display)\n";

}  // namespace torvane
