#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace torvane {

// Bytes as the tools and logs show them: two upper-case hex digits each, separated by single
// spaces ("07 10 01 01"); empty for no bytes.
std::string hexBytes(std::span<const std::uint8_t> bytes);

// The header of a configuration report (report id, command and the two arguments: the first
// four bytes, fewer when the report is shorter), as hexBytes writes them.
std::string reportHeaderHex(std::span<const std::uint8_t> report);

}  // namespace torvane
