/*
 * Checks the main-page element numbering: each DPI value stop maps to a stage and a value and back
 * again, and only certain elements are captions.
 */
#include "ui/main_window/elements.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using namespace main_element;

TEST(ElementsTest, DpiValueStopsNameTheirStageAndValue) {
    struct Case {
        std::int32_t element;
        int stage;
        int value;
    };
    // Stops run five to a stage from 45, so 64 is 45 + 5 × 3 + 4: stage 3, value 4.
    const Case cases[] = {{45, 0, 0}, {47, 0, 2}, {49, 0, 4}, {50, 1, 0}, {64, 3, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(dpiStageOfValueStop(c.element), c.stage) << c.element;
        EXPECT_EQ(dpiValueOfValueStop(c.element), c.value) << c.element;
        EXPECT_EQ(dpiSettingElementOf(c.stage, static_cast<std::uint8_t>(c.value)), c.element);
    }
}

TEST(ElementsTest, CaptionOnlyElementsOfTheMainPage) {
    for (std::int32_t e = 0; e < 80; ++e) {
        const bool expected = (e >= 24 && e <= 26) || e == 31 || (e >= 34 && e <= 40);
        EXPECT_EQ(isCaptionOnly(e), expected) << e;
    }
}

}  // namespace
}  // namespace torvane
