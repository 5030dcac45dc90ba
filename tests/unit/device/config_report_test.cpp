/*
 * Checks that dpiAndLedByte packs a DPI value index and an LED mode into one byte that
 * dpiValueIndexOf and ledModeOf read back, for every index below kDpiValueCount and modes 0 to 3.
 */
#include "device/config_report.h"

#include <gtest/gtest.h>

#include "profile/mouse_config.h"

namespace torvane {
namespace {

TEST(ConfigReportTest, DpiAndLedByteDecodesToWhatWasEncoded) {
    EXPECT_EQ(dpiAndLedByte(4, 3), 0xC3);
    EXPECT_EQ(dpiAndLedByte(0, 0), 0x80);
    for (std::uint8_t value = 0; value < kDpiValueCount; ++value) {
        for (std::uint8_t led = 0; led <= 3; ++led) {
            const std::uint8_t byte = dpiAndLedByte(value, led);
            EXPECT_EQ(dpiValueIndexOf(byte), value);
            EXPECT_EQ(ledModeOf(byte), led);
        }
    }
}

}  // namespace
}  // namespace torvane
