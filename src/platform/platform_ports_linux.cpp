// The platform ports of Linux: hidapi (hidraw), XTest injection and the X pointer speed, the
// desktop's programs and session lock, udev removal notices.

#include "app/null_ports.h"
#include "device/hidapi/hidapi_backend.h"
#include "platform/linux/linux_shell.h"
#include "platform/linux/udev_removal_watch.h"
#include "platform/platform_ports.h"
#include "platform/x11/x11_pointer_speed.h"
#include "platform/x11/xtest_injector.h"

namespace torvane {

PlatformPorts makePlatformPorts(const PlatformNeeds& needs) {
    PlatformPorts ports;
    ports.hidBackend = std::make_unique<HidapiBackend>();
    if (needs.driver) {
        if (needs.desktopSession) ports.injector = XTestInjector::open();
        ports.injectorReachesSession = ports.injector != nullptr;
        ports.shell = std::make_unique<LinuxShell>();
        ports.removalWatch = std::make_unique<UdevRemovalWatch>();
    }
    if (needs.pointerSpeed && needs.desktopSession) ports.pointerSpeed = X11PointerSpeed::open();

    if (!ports.injector) ports.injector = std::make_unique<NoInjector>();
    if (!ports.shell) ports.shell = std::make_unique<NoShell>();
    if (!ports.pointerSpeed) ports.pointerSpeed = std::make_unique<NoPointerSpeed>();
    if (!ports.removalWatch) ports.removalWatch = std::make_unique<NoRemovalWatch>();
    return ports;
}

}  // namespace torvane
