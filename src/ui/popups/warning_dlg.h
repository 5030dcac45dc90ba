#pragma once

#include <cstdint>
#include <optional>

#include "base/geometry.h"
#include "ui/popups/left_click_warning.h"
#include "ui/region.h"

namespace torvane {

struct SkinLayout;
class Canvas;
class ImageLoader;

// The skinned question asked before the function of a button slot changes while no other slot
// carries the left click: confirm (warningRects[0]) or cancel (warningRects[1]), with the
// message in warningRects[2]. The texts are the skin's (LBWarning.ini).
//
// The dialog is the size of "warning_mask.bmp" and shaped by it with the main window's rule
// (a pixel whose red, green and blue are each above 100 is cut away). Without that mask it is
// a plain rectangle the size of "warning_normal.jpg", or, without that picture either, of the
// area the three elements take from the top-left corner; when even that is empty it has no size
// and the caller answers without showing it. Keys: Enter confirms, Escape or a close request
// cancels. Coordinates are the dialog's client pixels. UI thread only.
class WarningDlg {
  public:
    WarningDlg(const SkinLayout& skin, ImageLoader& images);

    // The window's initialisation: size and shape from the mask; nothing hovered.
    void initialise();

    std::int32_t width() const { return m_width; }
    std::int32_t height() const { return m_height; }
    // The pixels that belong to the window (empty when it has no size).
    const Region& shape() const { return m_shape; }
    bool hasSize() const { return m_width > 0 && m_height > 0; }

    // 1: the confirm button is under the cursor, 2: the cancel button, 255: neither.
    std::int32_t hover() const { return m_hover; }

    // The cursor moved to `point`; true when the hovered button changed and the dialog must be
    // painted again.
    bool onMouseMove(Point point);
    // Left button up: the dialog's result when a button is hovered (kWarningConfirm or
    // kWarningCancel); nullopt leaves it open.
    std::optional<int> onLeftButtonUp() const;
    // Draws the dialog on `canvas` (width() x height() pixels): warning_normal.jpg, the hovered
    // button from warning_over.jpg, and the three captions centred in red.
    void paint(Canvas& canvas) const;

  private:
    const SkinLayout& m_skin;
    ImageLoader& m_images;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    Region m_shape;
    std::int32_t m_hover = 255;
};

}  // namespace torvane
