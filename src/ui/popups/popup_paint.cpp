/*
 * Shared hit-testing and drawing for the pickers and the warning dialog. Rows are found by integer
 * division of the y coordinate, and picture sizes are read through the skin's image loader. A
 * picker is painted in layers, each drawn over the last: background, the hovered row's band, then
 * the captions.
 */
#include "ui/popups/popup_paint.h"

#include "ui/popups/picker_context.h"
#include "ui/skin/image_loader.h"

namespace torvane {

// There is no upper test on y: a point below the last row gets a number past rowCount and is
// turned away. With rowHeight 20, y 45 is row 45 / 20 + 1 = 3, and y 200 (the closing line) is row
// 11, so no row.
std::int32_t pickerRowAt(const PickerRows& rows, Point point) {
    if (rows.rowHeight <= 0 || point.x < 0 || point.x >= rows.width || point.y < 0) {
        return kNoPickerRow;
    }
    const std::int32_t row = point.y / rows.rowHeight + 1;
    return row <= rows.rowCount ? row : kNoPickerRow;
}

PictureSize skinPictureSize(ImageLoader& images, std::string_view fileName) {
    const auto picture = loadSkinImage(images, fileName);
    if (!picture || !picture->valid()) return {};
    return PictureSize{picture->width, picture->height};
}

void drawCentredCaption(Canvas& canvas, const Rect& rect, std::u16string_view text, Colour colour) {
    if (text.empty()) return;
    const TextSize size = canvas.measureText(text);
    canvas.drawText(rect.x + (rect.width - size.width) / 2,
                    rect.y + (rect.height - size.height) / 2, text, colour);
}

void paintPickerRows(Canvas& canvas, ImageLoader& images, const PickerRows& rows,
                     std::int32_t hoveredRow, bool pressed,
                     const std::function<std::u16string(std::int32_t row)>& captionOf) {
    // A picker without a size draws nothing at all.
    if (rows.width <= 0 || rows.shapeHeight <= 0) return;
    const auto normal = loadSkinImage(images, rows.normalPicture);
    const Rect whole{0, 0, rows.width, rows.shapeHeight};
    // Black goes down first when the normal picture is missing or smaller than the shape.
    if (!normal || normal->width < whole.width || normal->height < whole.height) {
        canvas.fillRect(whole, kBlack);
    }
    if (normal) canvas.copyRect(*normal, whole);

    const bool hovered = hoveredRow >= 1 && hoveredRow <= rows.rowCount;
    if (hovered) {
        // The band covers only the hovered row, which starts at rowHeight x (row - 1).
        const auto band = loadSkinImage(images, pressed ? rows.downPicture : rows.overPicture);
        if (band) {
            canvas.copyRect(*band,
                            Rect{0, rows.rowHeight * (hoveredRow - 1), rows.width, rows.rowHeight});
        }
    }
    // Captions come last, so they sit on top of the band.
    for (std::int32_t row = 1; row <= rows.rowCount; ++row) {
        drawCentredCaption(canvas, Rect{0, rows.rowHeight * (row - 1), rows.width, rows.rowHeight},
                           captionOf(row), row == hoveredRow ? kRed : kWhite);
    }
}

}  // namespace torvane
