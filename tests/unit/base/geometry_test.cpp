/*
 * Rect holds a left, top, width and height; fromEdges derives width and height from exclusive
 * right and bottom edges, and contains treats a rectangle as half-open. Zero or negative sizes
 * contain nothing, and coordinates near the int32 limit must still give the right answer.
 */
#include "base/geometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace torvane {
namespace {

TEST(RectTest, ContainsItsPixelsOnlyAndEdgesRoundTrip) {
    // Width is 30 − 10 = 20 and height is 25 − 20 = 5.
    const Rect rect = Rect::fromEdges(10, 20, 30, 25);
    EXPECT_EQ(rect, (Rect{10, 20, 20, 5}));
    EXPECT_EQ(rect.right(), 30);
    EXPECT_EQ(rect.bottom(), 25);
    EXPECT_TRUE(rect.contains(10, 20));
    EXPECT_TRUE(rect.contains(Point{29, 24}));
    EXPECT_FALSE(rect.contains(30, 24));  // right and bottom are exclusive
    EXPECT_FALSE(rect.contains(29, 25));
    EXPECT_FALSE(rect.contains(9, 20));
    EXPECT_FALSE((Rect{5, 5, 0, 10}).contains(5, 5));
    EXPECT_FALSE((Rect{5, 5, -3, 10}).contains(4, 5));
}

TEST(RectTest, HugeRectanglesFromHandEditedFilesDoNotOverflow) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Here left plus width is far beyond the int32 maximum, yet kMax must count as inside and 0 as
    // outside.
    const Rect wide{kMax - 5, 0, kMax, 10};
    EXPECT_TRUE(wide.contains(kMax, 5));
    EXPECT_FALSE(wide.contains(0, 5));
}

}  // namespace
}  // namespace torvane
