#pragma once

#include <array>
#include <cstdint>

#include "profile/mouse_config.h"

namespace torvane {

// The input reports of the mouse's read collection. Only two bytes count:
//   byte 0  report id: kConfirmReportId in the confirmation, not examined otherwise
//   byte 1  event: 241..255 the press of hardware button (event - 240); 0 a release, and with
//           report id 6 the confirmation of a software assignment; any other value nothing
// The mouse reports a button to the host only while that button has device code 31.
inline constexpr std::uint8_t kPressEventBase = 240;
inline constexpr std::uint8_t kReleaseEvent = 0;
inline constexpr std::uint8_t kConfirmReportId = 6;
inline constexpr std::uint8_t kConfirmEvent = kReleaseEvent;
// Presses are 240 + the hardware number in one byte: numbers past 15 cannot be reported.
inline constexpr std::uint8_t kMaxReportedHardwareNumber = 15;

// Hardware number of each button slot 1..7; index 0 is unused. Slots 4 and 5 are crossed: slot 4
// is hardware button 5 and slot 5 is hardware button 4. The same number is byte 2 of the
// configuration report that assigns the slot's function.
inline constexpr std::array<std::uint8_t, kButtonSlotCount + 1> kButtonHardwareId{0, 1, 2, 3,
                                                                                  5, 4, 6, 9};

// The event of a press of hardware button `hardwareNumber` (1..15).
constexpr std::uint8_t pressEventOf(std::uint8_t hardwareNumber) {
    return static_cast<std::uint8_t>(kPressEventBase + hardwareNumber);
}

// Whether an event is a press (241..255; exactly 240 is nothing).
constexpr bool isPressEvent(std::uint8_t event) {
    return event > kPressEventBase;
}

// The hardware number a press event stands for (1..15); meaningful only for press events.
constexpr std::uint8_t hardwareNumberOfPress(std::uint8_t event) {
    return static_cast<std::uint8_t>(event - kPressEventBase);
}

// The event a press of button slot `slot` (1..7) arrives as: 241, 242, 243, 245, 244, 246, 249.
constexpr std::uint8_t pressEventOfSlot(int slot) {
    return pressEventOf(kButtonHardwareId[static_cast<std::size_t>(slot)]);
}

// Whether a report is the mouse's confirmation: 06 00.
constexpr bool isConfirmReport(std::uint8_t reportId, std::uint8_t event) {
    return reportId == kConfirmReportId && event == kConfirmEvent;
}

}  // namespace torvane
