/*
 * Checks that hexBytes writes each byte as two upper-case hex digits separated by spaces, and that
 * reportHeaderHex keeps at most the first four bytes.
 */
#include "device/report_hex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace torvane {
namespace {

TEST(ReportHexTest, UpperCaseBytesSeparatedBySpaces) {
    EXPECT_EQ(hexBytes({}), "");
    const std::vector<std::uint8_t> bytes{0x07, 0x10, 0xAB, 0x0F, 0x00};
    EXPECT_EQ(hexBytes(bytes), "07 10 AB 0F 00");
    EXPECT_EQ(reportHeaderHex(bytes), "07 10 AB 0F");
    EXPECT_EQ(reportHeaderHex(std::vector<std::uint8_t>{0x07, 0x20}), "07 20");
}

}  // namespace
}  // namespace torvane
