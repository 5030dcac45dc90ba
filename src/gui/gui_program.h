#pragma once

#include <memory>

#include "gui/gui_options.h"

namespace torvane {

class MouseClaim;
class QuitSignals;

// torvane-gmouse: owns the process-wide state, the adapters, the window and the workers, in the
// order they must be built and torn down. UI thread only.
class GuiProgram {
  public:
    explicit GuiProgram(const GuiOptions& options);
    ~GuiProgram();
    GuiProgram(const GuiProgram&) = delete;
    GuiProgram& operator=(const GuiProgram&) = delete;

    // The process entry: claims the single instance, builds the window, runs the start-up and
    // then the event loop. Returns the exit code.
    int run();

  private:
    struct Parts;
    GuiOptions m_options;
    // Installed first and kept until the rest has been torn down: a second request while the
    // workers stop does not cut that short.
    std::unique_ptr<QuitSignals> m_quitSignals;
    // Held while the window drives the mouse, released only after the workers have stopped.
    std::unique_ptr<MouseClaim> m_mouseClaim;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace torvane
