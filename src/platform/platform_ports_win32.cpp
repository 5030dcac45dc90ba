// The platform ports of Windows: the HID layer where hidapi's package was found at build time,
// input synthesis and the shell services; the pointer speed is left alone.

#include "app/null_ports.h"
#include "platform/platform_ports.h"
#include "platform/win32/win32_injector.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_thread_priority.h"

#if TORVANE_HIDAPI_AVAILABLE
#include "device/hidapi/hidapi_backend.h"
#endif

namespace torvane {

PlatformPorts makePlatformPorts(const PlatformNeeds& needs) {
    PlatformPorts ports;
#if TORVANE_HIDAPI_AVAILABLE
    ports.hidBackend = std::make_unique<HidapiBackend>();
#else
    ports.hidBackend = std::make_unique<NoHidBackend>();
#endif
    if (needs.driver && needs.injector != InjectorChoice::Automatic) {
        ports.injectorError = needs.injector == InjectorChoice::Uinput
                                  ? "the uinput injector is only there on Linux"
                                  : "the XTest injector is only there on Linux";
    }
    if (needs.driver && ports.injectorError.empty()) {
        ports.injector = std::make_unique<Win32Injector>();
        ports.injectorReachesSession = true;
        ports.injectorName = "Windows input";
        ports.shell = std::make_unique<Win32Shell>();
        ports.threadPriority = std::make_unique<Win32ThreadPriority>();
    } else {
        ports.injector = std::make_unique<NoInjector>();
        ports.shell = std::make_unique<NoShell>();
        ports.injectorName = "none";
        ports.threadPriority = std::make_unique<NoThreadPriority>();
    }
    ports.pointerSpeed = std::make_unique<NoPointerSpeed>();
    ports.removalWatch = std::make_unique<NoRemovalWatch>();
    return ports;
}

}  // namespace torvane
