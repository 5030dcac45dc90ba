/*
 * On success, the shape is first copied into advancedInvalidRegion, then each of the three
 * rectangles is combined with it by exclusive-or. The failure path resets both sizes and both
 * regions so that no values from an earlier mask remain.
 */
#include "ui/main_window/window_shape.h"

#include "ui/skin/image_loader.h"
#include "ui/skin/mask_shape.h"
#include "ui/window_state.h"

namespace torvane {

bool buildWindowShape(WindowState& state, ImageLoader& images) {
    SkinLayout& skin = state.skinLayout;
    const std::shared_ptr<const Image> mask = loadSkinImage(images, skin_file::kMainMask);
    if (!mask || !mask->valid()) {
        skin.maskWidth = 0;
        skin.maskHeight = 0;
        state.windowShape = Region{};
        state.advancedInvalidRegion = Region{};
        return false;
    }
    skin.maskWidth = mask->width;
    skin.maskHeight = mask->height;
    state.windowShape = shapeFromMask(*mask);
    state.advancedInvalidRegion = state.windowShape;
    state.advancedInvalidRegion.xorRect(skin.nameEditRect);
    state.advancedInvalidRegion.xorRect(skin.eventListRect);
    state.advancedInvalidRegion.xorRect(skin.macroListRect);
    return true;
}

}  // namespace torvane
