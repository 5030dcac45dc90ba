/*
 * A warning dialog with two buttons, drawn from the skin. initialise sets the window's size and
 * shape from the mask picture, else from the normal picture, else from the box around the element
 * rectangles. Mouse moves track which of the first two rectangles is under the cursor, a release
 * reports that button, and paint draws the background, the over picture on the hovered button,
 * then red captions. initialise must come before hit-testing and painting.
 */
#include "ui/popups/warning_dlg.h"

#include <algorithm>

#include "ui/canvas.h"
#include "ui/popups/popup_paint.h"
#include "ui/skin/image_loader.h"
#include "ui/skin/mask_shape.h"
#include "ui/skin/skin_layout.h"

namespace torvane {

namespace {

// Index of each button's rectangle in warningRects; paint finds a hovered button's rectangle at
// index hover - 1.
constexpr std::size_t kConfirmElement = 0;
constexpr std::size_t kCancelElement = 1;

}  // namespace

WarningDlg::WarningDlg(const SkinLayout& skin, ImageLoader& images)
    : m_skin(skin), m_images(images) {}

void WarningDlg::initialise() {
    // Hover is forgotten first, on every path.
    m_hover = kNoElement;
    const auto mask = loadSkinImage(m_images, skin_file::kWarningMask);
    if (mask && mask->valid()) {
        m_width = mask->width;
        m_height = mask->height;
        m_shape = shapeFromMask(*mask);
        return;
    }
    // No mask: a plain rectangle that still shows the picture, or at least the elements.
    const auto normal = loadSkinImage(m_images, skin_file::kWarningNormal);
    if (normal && normal->valid()) {
        m_width = normal->width;
        m_height = normal->height;
    } else {
        m_width = 0;
        m_height = 0;
        // The box around the elements that have a size: rectangles {10,80,60,20} and {90,80,60,20}
        // give a window 150 x 100.
        for (const Rect& rect : m_skin.warningRects) {
            if (rect.width <= 0 || rect.height <= 0) continue;
            m_width = std::max(m_width, rect.x + rect.width);
            m_height = std::max(m_height, rect.y + rect.height);
        }
    }
    m_shape = Region::rectangle(0, 0, m_width, m_height);
    // An empty shape leaves the dialog with no size, so nothing is shown.
    if (m_shape.empty()) m_width = m_height = 0;
}

bool WarningDlg::onMouseMove(Point point) {
    std::int32_t hover = kNoElement;
    // Confirm is tested first, so where the two rectangles overlap, confirm wins.
    if (m_skin.warningRects[kConfirmElement].contains(point.x, point.y)) {
        hover = kWarningConfirm;
    } else if (m_skin.warningRects[kCancelElement].contains(point.x, point.y)) {
        hover = kWarningCancel;
    }
    if (hover == m_hover) return false;
    m_hover = hover;
    return true;
}

std::optional<int> WarningDlg::onLeftButtonUp() const {
    // A release over neither button chooses nothing.
    if (m_hover == kWarningConfirm || m_hover == kWarningCancel) return m_hover;
    return std::nullopt;
}

void WarningDlg::paint(Canvas& canvas) const {
    const Rect whole{0, 0, m_width, m_height};
    const auto normal = loadSkinImage(m_images, skin_file::kWarningNormal);
    // Black goes down first when the normal picture is missing or smaller than the window.
    if (!normal || normal->width < m_width || normal->height < m_height) {
        canvas.fillRect(whole, kBlack);
    }
    if (normal) canvas.copyRect(*normal, whole);
    if (m_hover == kWarningConfirm || m_hover == kWarningCancel) {
        const auto over = loadSkinImage(m_images, skin_file::kWarningOver);
        const Rect& button = m_skin.warningRects[static_cast<std::size_t>(m_hover - 1)];
        if (over) canvas.copyRect(*over, button);
    }
    // Every element's caption is drawn in red, whether or not it is hovered.
    for (std::size_t i = 0; i < m_skin.warningRects.size(); ++i) {
        drawCentredCaption(canvas, m_skin.warningRects[i], m_skin.warningCaptions[i], kRed);
    }
}

}  // namespace torvane
