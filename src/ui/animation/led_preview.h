#pragma once

namespace torvane {

// Starts the LED preview of the colour page when that page is entered. The implementation runs
// at most one preview (it checks ledPreviewActive itself) and ends it when the page is left.
// UI thread only.
class LedPreview {
  public:
    virtual ~LedPreview() = default;
    virtual void start() = 0;
};

}  // namespace torvane
