#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pointer_speed.h"
#include "base/app_window.h"
#include "base/thread_priority.h"
#include "device/hid_backend.h"
#include "device/removal_watch.h"
#include "engine/input_injector.h"
#include "engine/shell.h"
#include "macro/keyboard_capture.h"
#include "ui/animation/confirm_blink.h"
#include "ui/animation/led_preview.h"
#include "ui/main_window/advanced_page_controls.h"

namespace torvane {

// Ports that do nothing, for the programs and tools that run the core without a window, a
// desktop or a pointer of their own (the headless driver, the command-line tool, benchmarks),
// and for the parts a platform does not offer (no X display, no HID layer in the build).

class NoWindow : public AppWindow {
  public:
    void requestRepaint() override {}
    void destroy() override {}
};

// Nothing to read, so nothing is set.
class NoPointerSpeed : public PointerSpeed {
  public:
    std::optional<int> get() override { return std::nullopt; }
    void set(int) override {}
};

class NoBlink : public ConfirmBlink {
  public:
    void start() override {}
};

// Threads keep the priority they start with.
class NoThreadPriority : public ThreadPriority {
  public:
    PriorityGrant raiseCallingThread() override { return PriorityGrant::Unchanged; }
};

// Launches and the lock do nothing.
class NoShell : public Shell {
  public:
    void openCalculator() override {}
    void openCommandPrompt() override {}
    void openComputer() override {}
    void lockSession() override {}
};

// Every event is dropped.
class NoInjector : public InputInjector {
  public:
    void keyEvent(std::uint8_t, std::uint8_t, std::uint32_t) override {}
    void mouseButtonEvent(std::uint32_t) override {}
    std::uint8_t scanCodeOf(std::uint8_t) override { return 0; }
};

// A HID layer without any interface: the mouse is never found.
class NoHidBackend : public HidBackend {
  public:
    std::vector<HidInterface> enumerate() override { return {}; }
    std::unique_ptr<HidDevice> open(const std::string&, HidAccess) override { return nullptr; }
};

// No removal notices (a read failing with Gone still tells of a removal).
class NoRemovalWatch : public RemovalWatch {
  public:
    bool start(Callback) override { return false; }
};

// The advanced page without its four controls: the page shows, the lists stay empty.
class NoAdvancedPageControls : public AdvancedPageControls {
  public:
    void create() override {}
    void destroy() override {}
};

// The colour page's swatch stays as the skin draws it.
class NoLedPreview : public LedPreview {
  public:
    void start() override {}
};

// No keyboard to record from: a recording takes no keys.
class NoKeyboardCapture : public KeyboardCapture {
  public:
    bool start(KeyEventSink&) override { return false; }
    void stop() override {}
};

}  // namespace torvane
