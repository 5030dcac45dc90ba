#pragma once

namespace torvane {

struct WindowState;
class ImageLoader;

// Loads main_mask.jpg and sets skinLayout.maskWidth and maskHeight, windowShape (the pixels the
// mask keeps) and advancedInvalidRegion (the shape combined by exclusive-or with nameEditRect,
// eventListRect and macroListRect, so that hover repaints of the advanced page spare the name
// box and the two lists). Returns false when the mask cannot be loaded: the size stays 0 x 0 and
// both regions empty, and the caller leaves the window unshaped. UI thread only, at start-up.
bool buildWindowShape(WindowState& state, ImageLoader& images);

}  // namespace torvane
