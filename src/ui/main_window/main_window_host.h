#pragma once

#include "base/geometry.h"

namespace torvane {

// What the main window's input asks of the window system. UI thread only.
class MainWindowHost {
  public:
    virtual ~MainWindowHost() = default;
    // Asks for a repaint of the whole client area.
    virtual void repaintAll() = 0;
    // Asks for a repaint of advancedInvalidRegion only, sparing the advanced page's controls.
    virtual void repaintAdvancedRegion() = 0;
    // Paints what has been asked for now, before returning.
    virtual void paintNow() = 0;
    // Starts moving the window with the mouse, as a drag of a caption bar would, from a left
    // press at `clientPoint`. Called from inside the press's handling; the move ends with the
    // release.
    virtual void startDrag(Point clientPoint) = 0;
    // Minimises the window.
    virtual void minimise() = 0;
    // The top-left corner of the client area on the screen, in pixels.
    virtual Point screenPosition() const = 0;
};

}  // namespace torvane
