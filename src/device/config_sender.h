#pragma once

#include <cstdint>

namespace torvane {

struct ConfigReport;
struct DeviceLink;

// Sends the configuration reports on the mouse's write collection. Every send builds its own
// buffer and goes through the write handle, which serialises the sends, so the UI thread and
// the engine thread may both call every member at the same time. A send is skipped when the
// write handle is not open; its result is ignored by the callers.
class ConfigSender {
  public:
    explicit ConfigSender(DeviceLink& link) : m_link(link) {}

    // Sends one report with the write collection's feature report length; false when it was
    // skipped or failed.
    bool send(const ConfigReport& report);
    // DPI stage `stage` (0..3) with DPI value index `valueIndex` (0..4) and LED mode `ledValue`.
    void sendDpiAndLed(std::uint8_t stage, std::uint8_t valueIndex, std::uint8_t ledValue);
    // 07 20 00 00: the mouse goes back to acting on its own.
    void sendDriverOff();

  private:
    DeviceLink& m_link;
};

}  // namespace torvane
