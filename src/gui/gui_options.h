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
    // --hidden: start in the notification area (minimised where there is none), as the
    // session's autostart entry does.
    bool hidden = false;
    // --help: print the usage and end.
    bool help = false;
    // --injector without a known injector (the program then prints its usage and ends).
    QString invalid;
    // Arguments the program does not know, such as those a session manager adds when it
    // restarts the program: noted on stderr and otherwise ignored.
    QStringList ignored;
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
// The per-user files cannot be made, or a headless driver holding the mouse did not end.
inline constexpr int kGuiExitNoFiles = 1;
inline constexpr int kGuiExitMouseBusy = 5;

inline constexpr char kGuiUsage[] =
    "usage: torvane-gmouse [--hidden] [--virtual-mouse] [--injector uinput|xtest]\n"
    "  --hidden           start hidden in the notification area (minimised without one)\n"
    "  --virtual-mouse    use a virtual mouse instead of the real one and show its panel\n"
    "  --injector NAME    inject keys and clicks through uinput or XTest only (default: uinput\n"
    "                     when /dev/uinput can be opened, else XTest on the X display)\n";

}  // namespace torvane
