// The platform ports of Linux: hidapi (hidraw), injection through uinput or XTest, the X pointer
// speed, the desktop's programs and session lock, udev removal notices, real-time priority for
// the workers.

#include <cstdlib>

#include "app/null_ports.h"
#include "device/hidapi/hidapi_backend.h"
#include "platform/linux/boot_clock_power_watch.h"
#include "platform/linux/keyboard_layout.h"
#include "platform/linux/linux_shell.h"
#include "platform/linux/linux_thread_priority.h"
#include "platform/linux/udev_removal_watch.h"
#include "platform/linux/uinput_injector.h"
#include "platform/platform_ports.h"
#include "platform/x11/x11_pointer_speed.h"
#include "platform/x11/xtest_injector.h"

namespace torvane {

namespace {

constexpr const char* kNoInjectionNotice =
    "no input injection (no writable /dev/uinput, no X display): button keys and clicks do "
    "nothing; to allow it, copy 70-torvane-gmouse.rules to /etc/udev/rules.d/ and log in again";

std::string displayName() {
    const char* display = std::getenv("DISPLAY");
    return display == nullptr ? std::string{} : std::string(display);
}

// Opens the injector `choice` asks for; on failure, when the user named it, says why.
void openInjector(InjectorChoice choice, PlatformPorts& ports) {
    if (choice != InjectorChoice::XTest) {
        LibevdevUinputDevice::Created created =
            LibevdevUinputDevice::create(LibevdevUinputDevice::kDefaultPath);
        if (created.device) {
            ports.injector = std::make_unique<UinputInjector>(
                std::move(created.device), keyPositionsOf(sessionKeyboardLayout()));
            ports.injectorName = std::string("uinput (") + LibevdevUinputDevice::kDefaultPath + ")";
            return;
        }
        if (choice == InjectorChoice::Uinput) {
            ports.injectorError = "the uinput injector cannot be used: " + created.error;
            return;
        }
    }
    if (std::unique_ptr<XTestInjector> xtest = XTestInjector::open()) {
        ports.injector = std::move(xtest);
        ports.injectorName = "XTest (display " + displayName() + ")";
        return;
    }
    if (choice == InjectorChoice::XTest) {
        ports.injectorError =
            "the XTest injector cannot be used: no X display with XTest at '" + displayName() + "'";
    }
}

}  // namespace

PlatformPorts makePlatformPorts(const PlatformNeeds& needs) {
    PlatformPorts ports;
    ports.hidBackend = std::make_unique<HidapiBackend>();
    if (needs.driver) {
        if (needs.desktopSession) {
            openInjector(needs.injector, ports);
            if (!ports.injector && ports.injectorError.empty()) {
                ports.injectorNotice = kNoInjectionNotice;
            }
        }
        ports.injectorReachesSession = ports.injector != nullptr;
        ports.shell = std::make_unique<LinuxShell>();
        ports.removalWatch = std::make_unique<UdevRemovalWatch>();
        ports.powerWatch = std::make_unique<BootClockPowerWatch>();
        ports.threadPriority = std::make_unique<LinuxThreadPriority>();
    }
    if (needs.pointerSpeed && needs.desktopSession) ports.pointerSpeed = X11PointerSpeed::open();

    if (ports.injectorName.empty()) ports.injectorName = "none";
    if (!ports.injector) ports.injector = std::make_unique<NoInjector>();
    if (!ports.shell) ports.shell = std::make_unique<NoShell>();
    if (!ports.pointerSpeed) ports.pointerSpeed = std::make_unique<NoPointerSpeed>();
    if (!ports.removalWatch) ports.removalWatch = std::make_unique<NoRemovalWatch>();
    if (!ports.threadPriority) ports.threadPriority = std::make_unique<NoThreadPriority>();
    return ports;
}

}  // namespace torvane
