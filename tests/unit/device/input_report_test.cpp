/*
 * Checks how button slots map to press events: slots 1 to 7 give 241, 242, 243, 245, 244, 246 and
 * 249, so slots 4 and 5 carry each other's hardware numbers. The base and release events are no
 * presses, and only report 06 with event 0 is a confirmation.
 */
#include "device/input_report.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(InputReportTest, SlotsArriveAsTheirHardwareNumbersAndSlotsFourAndFiveCross) {
    const std::uint8_t expected[] = {241, 242, 243, 245, 244, 246, 249};
    for (int slot = 1; slot <= kButtonSlotCount; ++slot) {
        const std::uint8_t event = pressEventOfSlot(slot);
        EXPECT_EQ(event, expected[slot - 1]) << "slot " << slot;
        EXPECT_TRUE(isPressEvent(event));
        EXPECT_EQ(hardwareNumberOfPress(event), kButtonHardwareId[static_cast<std::size_t>(slot)]);
    }
    EXPECT_FALSE(isPressEvent(kPressEventBase));
    EXPECT_FALSE(isPressEvent(kReleaseEvent));
    EXPECT_TRUE(isPressEvent(pressEventOf(kMaxReportedHardwareNumber)));
    EXPECT_TRUE(isConfirmReport(6, 0));
    EXPECT_FALSE(isConfirmReport(5, 0));
    EXPECT_FALSE(isConfirmReport(6, 1));
}

}  // namespace
}  // namespace torvane
