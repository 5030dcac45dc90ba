#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/geometry.h"
#include "ui/canvas.h"

namespace torvane {

class ImageLoader;

// The look both function pickers share: a column of rows of equal height drawn from three
// pictures of the skin (normal, over, down), with one caption centred in each row.
struct PickerRows {
    std::string_view normalPicture;
    std::string_view overPicture;
    std::string_view downPicture;
    std::int32_t width = 0;
    std::int32_t rowHeight = 0;
    std::int32_t rowCount = 0;
    std::int32_t shapeHeight = 0;  // the canvas height
};

// The row (1..rowCount) at `point`, or kNoPickerRow. A row height or width of 0 has no rows.
std::int32_t pickerRowAt(const PickerRows& rows, Point point);

// The size of a picture of the skin (0 x 0 when it is missing).
struct PictureSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
PictureSize skinPictureSize(ImageLoader& images, std::string_view fileName);

// Draws `text` centred in `rect` (divisions truncating toward zero); nothing for empty text.
void drawCentredCaption(Canvas& canvas, const Rect& rect, std::u16string_view text, Colour colour);

// Paints the rows: the normal picture as the background (black where it is missing), the
// hovered row's band from the down picture while pressed, else from the over picture, then each
// row's caption centred in its band, red when hovered, else white.
void paintPickerRows(Canvas& canvas, ImageLoader& images, const PickerRows& rows,
                     std::int32_t hoveredRow, bool pressed,
                     const std::function<std::u16string(std::int32_t row)>& captionOf);

}  // namespace torvane
