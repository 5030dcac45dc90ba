#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/pointer_speed.h"
#include "app/power_watch.h"
#include "base/thread_priority.h"
#include "device/hid_backend.h"
#include "device/removal_watch.h"
#include "engine/input_injector.h"
#include "engine/shell.h"

namespace torvane {

// Which injector the driver uses: the platform's choice, or the one the user named
// (--injector uinput|xtest).
enum class InjectorChoice { Automatic, Uinput, XTest };

// The injector named on a command line ("uinput", "xtest"); nullopt for any other word.
inline std::optional<InjectorChoice> injectorChoiceOf(std::string_view name) {
    if (name == "uinput") return InjectorChoice::Uinput;
    if (name == "xtest") return InjectorChoice::XTest;
    return std::nullopt;
}

// What a program asks of the platform.
struct PlatformNeeds {
    // The driver's side: input injection, the launch and lock services, the removal watch, the
    // workers' priority.
    bool driver = true;
    // The session's pointer speed (the window sets it on every apply; the command line does not).
    bool pointerSpeed = true;
    // Whether the desktop session may be reached: false for a window on a platform without a
    // real display (Qt's offscreen platform), where injection and the pointer speed do nothing.
    bool desktopSession = true;
    // Automatic on Linux: uinput when /dev/uinput can be opened for writing, else XTest when an
    // X display is there, else none. A named injector is the only one tried.
    InjectorChoice injector = InjectorChoice::Automatic;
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
    // Sleep and resume for a program without a window (DriverRuntime::watchPower); null where
    // the platform tells nothing of them.
    std::unique_ptr<PowerWatch> powerWatch;
    // Raises the driver's worker threads (DriverPorts::workerPriority).
    std::unique_ptr<ThreadPriority> threadPriority;
    // False when the injector drops every event (no display to inject into).
    bool injectorReachesSession = false;
    // What injects, for the user: "uinput (/dev/uinput)", "XTest (display :0)", "none".
    std::string injectorName;
    // When the injector the user named cannot be opened: one line that names it and says why.
    // The program reports it and ends before it does anything else.
    std::string injectorError;
    // When the driver needs injection and no injector reaches the session: one line that says so
    // and how to fix it, for the program to show once.
    std::string injectorNotice;
};

// Builds the adapters of the platform this program was built for: the build compiles exactly one
// implementation (Linux with X11, or Windows). UI thread, once.
PlatformPorts makePlatformPorts(const PlatformNeeds& needs);

}  // namespace torvane
