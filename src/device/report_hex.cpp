/*
 * Formats bytes as space-separated upper-case hex pairs for logs; reportHeaderHex keeps at most
 * the configuration header.
 */
#include "device/report_hex.h"

#include <algorithm>

#include "device/config_report.h"

namespace torvane {

std::string hexBytes(std::span<const std::uint8_t> bytes) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (const std::uint8_t byte : bytes) {
        if (!text.empty()) text += ' ';
        // High nibble first: 0x7A gives "7A".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

std::string reportHeaderHex(std::span<const std::uint8_t> report) {
    return hexBytes(report.first(std::min(report.size(), kConfigReportHeaderSize)));
}

}  // namespace torvane
