#pragma once

#include <cstdint>

namespace torvane {

// A point in pixels: client coordinates of a window, or screen coordinates where stated.
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Point&) const = default;
};

// A rectangle in pixels: the pixels x <= px < x + width, y <= py < y + height. A rectangle of
// zero or negative size contains no pixel. As edges: left = x, top = y, right = x + width,
// bottom = y + height (right and bottom exclusive).
struct Rect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    static constexpr Rect fromEdges(std::int32_t left, std::int32_t top, std::int32_t right,
                                    std::int32_t bottom) {
        return Rect{left, top, right - left, bottom - top};
    }
    constexpr std::int32_t right() const { return x + width; }
    constexpr std::int32_t bottom() const { return y + height; }

    // Sums are taken in 64 bits, so a rectangle read from a hand-edited file cannot overflow.
    constexpr bool contains(std::int32_t px, std::int32_t py) const {
        return x <= px && px < std::int64_t{x} + width && y <= py && py < std::int64_t{y} + height;
    }
    constexpr bool contains(Point p) const { return contains(p.x, p.y); }

    bool operator==(const Rect&) const = default;
};

}  // namespace torvane
