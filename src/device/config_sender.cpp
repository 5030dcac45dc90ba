/*
 * Builds configuration reports and sends them on the write handle, each send first checking one
 * snapshot of that handle.
 */
#include "device/config_sender.h"

#include "device/config_report.h"
#include "device/device_link.h"

namespace torvane {

bool ConfigSender::send(const ConfigReport& report) {
    DeviceHandle& handle = m_link.writeHandle;
    // State and caps come from the same snapshot: a handle that is not open, or a feature report
    // length of 0, returns false without writing.
    const DeviceHandle::Snapshot snapshot = handle.snapshot();
    if (snapshot.state != HandleState::Open) return false;
    const auto wire = report.wire(snapshot.caps.featureReportLength);
    if (wire.empty()) return false;
    return handle.sendFeatureReport(wire);
}

void ConfigSender::sendDpiAndLed(std::uint8_t stage, std::uint8_t valueIndex,
                                 std::uint8_t ledValue) {
    // For example, value index 2 with LED mode 1 gives (2+8)*16+1 = 161 as argument 2.
    send(ConfigReport::make(kCommandDpiAndLed, stage, dpiAndLedByte(valueIndex, ledValue)));
}

void ConfigSender::sendDriverOff() {
    send(ConfigReport::make(kCommandDriverOff, 0, 0));
}

}  // namespace torvane
