// Input reports as read from a device node, framed for the reader of one collection: any raw
// report, id list and buffer size gives a report that fits the buffer and holds the raw bytes
// in order, or is refused as another collection's.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "device/report_descriptor.h"

// Byte 0: bit 0 the descriptor uses report ids; byte 1: the number of accepted ids, which
// follow; then the size of the reader's buffer; the rest is the raw report.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> input(data, size);
    if (input.size() < 3) return 0;
    const bool usesReportIds = (input[0] & 1) != 0;
    const std::size_t idCount = std::min<std::size_t>(input[1], input.size() - 3);
    const std::span<const std::uint8_t> ids = input.subspan(2, idCount);
    const std::size_t outSize = input[2 + idCount];
    const std::span<const std::uint8_t> raw = input.subspan(3 + idCount);

    // Exactly the buffer's size, so that a write past it is caught.
    std::vector<std::uint8_t> out(outSize);
    const auto length = torvane::frameInputReport(raw, usesReportIds, ids, out);
    if (raw.empty()) {
        if (length) std::abort();
        return 0;
    }
    const bool foreign =
        usesReportIds && !ids.empty() && std::find(ids.begin(), ids.end(), raw[0]) == ids.end();
    if (!length) {
        if (!foreign) std::abort();
        return 0;
    }
    if (foreign) std::abort();
    if (*length > out.size()) std::abort();
    const std::size_t offset = usesReportIds ? 0 : 1;
    if (!usesReportIds && *length > 0 && out[0] != 0) std::abort();
    for (std::size_t i = offset; i < *length; ++i) {
        if (out[i] != raw[i - offset]) std::abort();
    }
    return 0;
}
