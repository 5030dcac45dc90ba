/*
 * Opens a fresh display connection on each call, asks whether any client owns the tray selection
 * of the default screen, and closes the connection before returning.
 */
#include "platform/x11/x11_system_tray.h"

#include <X11/Xlib.h>

#include <string>

namespace torvane {

bool xembedSystemTrayPresent() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    // For default screen 0 the selection is _NET_SYSTEM_TRAY_S0.
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display));
    const Atom atom = XInternAtom(display, selection.c_str(), False);
    const bool present = atom != None && XGetSelectionOwner(display, atom) != None;
    XCloseDisplay(display);
    return present;
}

}  // namespace torvane
