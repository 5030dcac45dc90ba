/*
 * Tests WarningDlg, a confirmation dialog. Its size and window shape come from a mask bitmap, and
 * its buttons, message and captions come from the skin. initialise runs before size, shape and hit
 * tests are read. onMouseMove tracks the hovered element and reports whether it changed.
 * onLeftButtonUp turns a hovered button into kWarningConfirm or kWarningCancel. Without the mask,
 * the shape falls back to the normal picture's rectangle, and without that picture to the extent
 * of the skin rects.
 */
#include "ui/popups/warning_dlg.h"

#include <gtest/gtest.h>

#include "support/ui_fakes.h"
#include "ui/skin/skin_layout.h"

namespace torvane {
namespace {

using test::FakeImageLoader;
using test::RecordingCanvas;

constexpr std::int32_t kWidth = 340;
constexpr std::int32_t kHeight = 176;
// Rects are x, y, width, height, so the last pixel inside is at x + width - 1 and y + height - 1.
const Rect kConfirm{52, 118, 108, 36};
const Rect kCancel{180, 118, 108, 36};
const Rect kMessage{20, 44, 300, 56};

class WarningTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The order matters: element 1 is confirm, 2 is cancel and 3 is the message, matching the
        // hover values below.
        skin.warningRects = {kConfirm, kCancel, kMessage};
        skin.warningCaptions = {u"确定", u"取消", u"没有其他按键为左键，确定要修改吗？"};
        // A black mask with its top-left corner cut away (white) and two pixels on the edge of
        // the cut rule.
        Image mask = Image::filled(kWidth, kHeight, Image::rgb(0, 0, 0));
        // White at (0, 0) and 101 in every channel at (1, 0) are both cut from the shape, while
        // (2, 0) has blue 100 and stays.
        mask.pixels[0] = Image::rgb(255, 255, 255);
        mask.pixels[1] = Image::rgb(101, 101, 101);
        mask.pixels[2] = Image::rgb(101, 101, 100);
        images.add("warning_mask.bmp", mask);
        images.addFilled({"warning_normal.jpg", "warning_over.jpg"}, kWidth, kHeight);
    }

    SkinLayout skin;
    FakeImageLoader images;
};

TEST_F(WarningTest, SizeAndShapeComeFromTheMask) {
    WarningDlg dialog(skin, images);
    dialog.initialise();
    EXPECT_EQ(dialog.width(), kWidth);
    EXPECT_EQ(dialog.height(), kHeight);
    EXPECT_FALSE(dialog.shape().contains(0, 0));
    EXPECT_FALSE(dialog.shape().contains(1, 0));  // 101, 101, 101 is cut
    EXPECT_TRUE(dialog.shape().contains(2, 0));   // 101, 101, 100 stays
    EXPECT_TRUE(dialog.shape().contains(kWidth - 1, kHeight - 1));
    // Exactly the two cut pixels are missing from the shape.
    EXPECT_EQ(dialog.shape().area(), std::int64_t{kWidth} * kHeight - 2);
}

TEST_F(WarningTest, HoverAndReleaseGiveConfirmOrCancel) {
    WarningDlg dialog(skin, images);
    dialog.initialise();
    EXPECT_EQ(dialog.hover(), kNoElement);  // nothing hovered until the cursor moves
    EXPECT_EQ(dialog.onLeftButtonUp(), std::nullopt);
    struct Case {
        Point point;
        std::int32_t hover;
        std::optional<int> result;
    };
    // (159, 153) is confirm's last pixel, (52 + 108 - 1, 118 + 36 - 1), and x = 160 is one past
    // it. 255 is the hover value for no element.
    const Case cases[] = {
        {{52, 118}, 1, kWarningConfirm}, {{159, 153}, 1, kWarningConfirm},
        {{180, 118}, 2, kWarningCancel}, {{287, 153}, 2, kWarningCancel},
        {{160, 130}, 255, std::nullopt},  // between the buttons
        {{100, 60}, 255, std::nullopt},   // on the message
        {{-1, -1}, 255, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        dialog.onMouseMove(c.point);
        EXPECT_EQ(dialog.hover(), c.hover);
        EXPECT_EQ(dialog.onLeftButtonUp(), c.result);
    }
    // A repaint is asked for only when the hovered button changes.
    dialog.onMouseMove(Point{0, 0});
    // Entering confirm from nothing asks for a repaint and moving within it does not. Switching to
    // cancel asks again, and so does leaving every button.
    EXPECT_TRUE(dialog.onMouseMove(Point{60, 120}));
    EXPECT_FALSE(dialog.onMouseMove(Point{61, 121}));
    EXPECT_TRUE(dialog.onMouseMove(Point{200, 120}));
    EXPECT_TRUE(dialog.onMouseMove(Point{10, 10}));
}

TEST_F(WarningTest, PaintShowsTheHoveredButtonAndRedCentredCaptions) {
    WarningDlg dialog(skin, images);
    dialog.initialise();
    dialog.onMouseMove(Point{200, 130});
    RecordingCanvas canvas(images);
    dialog.paint(canvas);
    EXPECT_EQ(canvas.lastCopyOf(Rect{0, 0, kWidth, kHeight}), "warning_normal.jpg");
    EXPECT_EQ(canvas.lastCopyOf(kCancel), "warning_over.jpg");
    // Only the hovered button gets the over picture.
    EXPECT_TRUE(canvas.copiesFrom("warning_over.jpg").size() == 1);
    const auto texts = canvas.texts();
    ASSERT_EQ(texts.size(), 3u);
    for (const auto& text : texts) EXPECT_EQ(text.colour, kRed);
    // "确定" in the confirm button: (108 - 14) / 2 = 47 in, (36 - 12) / 2 = 12 down.
    EXPECT_EQ(canvas.textOp(u"确定")->rect, (Rect{52 + 47, 118 + 12, 0, 0}));
}

TEST_F(WarningTest, WithoutTheMaskTheDialogFallsBackToARectangle) {
    images.remove("warning_mask.bmp");
    WarningDlg dialog(skin, images);
    dialog.initialise();
    // The picture alone supplies a full rectangular shape.
    EXPECT_EQ(dialog.width(), kWidth);  // the picture's size
    EXPECT_EQ(dialog.shape().area(), std::int64_t{kWidth} * kHeight);

    images.remove("warning_normal.jpg");
    dialog.initialise();
    // The extent of the skin rects: the message ends at x = 20 + 300 = 320 and the buttons end at
    // y = 118 + 36 = 154.
    EXPECT_EQ(dialog.width(), 320);  // the elements' extent
    EXPECT_EQ(dialog.height(), 154);
    RecordingCanvas canvas(images);
    dialog.paint(canvas);
    // With no picture the paint starts with a fill.
    EXPECT_EQ(canvas.ops.front().kind, RecordingCanvas::Kind::Fill);

    // With no rects the dialog has neither size nor shape.
    skin.warningRects = {};
    dialog.initialise();
    EXPECT_FALSE(dialog.hasSize());
    EXPECT_TRUE(dialog.shape().empty());
}

}  // namespace
}  // namespace torvane
