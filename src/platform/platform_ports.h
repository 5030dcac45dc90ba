#pragma once

#include <memory>

#include "app/pointer_speed.h"
#include "device/hid_backend.h"
#include "device/removal_watch.h"
#include "engine/input_injector.h"
#include "engine/shell.h"

namespace torvane {

// What a program asks of the platform.
struct PlatformNeeds {
    // The driver's side: input injection, the launch and lock services, the removal watch.
    bool driver = true;
    // The session's pointer speed (the window sets it on every apply; the command line does not).
    bool pointerSpeed = true;
    // Whether the desktop session may be reached: false for a window on a platform without a
    // real display (Qt's offscreen platform), where injection and the pointer speed do nothing.
    bool desktopSession = true;
};

// The platform's adapters for the ports the core needs. Every member is set: what the platform,
// the session or the program's needs leave out is a do-nothing port.
struct PlatformPorts {
    std::unique_ptr<HidBackend> hidBackend;
    std::unique_ptr<InputInjector> injector;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<PointerSpeed> pointerSpeed;
    // Start it once the mouse has been found (DriverRuntime::watchRemovals).
    std::unique_ptr<RemovalWatch> removalWatch;
    // False when the injector drops every event (no display to inject into).
    bool injectorReachesSession = false;
};

// Builds the adapters of the platform this program was built for: the build compiles exactly one
// implementation (Linux with X11, or Windows). UI thread, once.
PlatformPorts makePlatformPorts(const PlatformNeeds& needs);

}  // namespace torvane
