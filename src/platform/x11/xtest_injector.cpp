/*
 * Types virtual keys and mouse buttons into the X server through XTest over a connection the
 * injector owns. keyEvent turns a virtual key into a keysym and finds its keycode in m_bindings or
 * the keymap, or lends a spare keycode and records it. Releases stamp the binding, and
 * unbindReleased, run before every key event and in the destructor, hands back keycodes idle past
 * kBindingLinger. The public members that use the display hold m_mutex; the private helpers run
 * only under it.
 */
#include "platform/x11/xtest_injector.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "base/key_table.h"

namespace torvane {

namespace {

// A zero keysym means the virtual key has none: keyEvent drops it and scanCodeOf gives 0.
constexpr unsigned long kNoKeysym = 0;

// X keycodes of the evdev driver are the Linux input codes + 8; for codes 1..88 those are the
// PC scan codes of set 1.
constexpr unsigned int kEvdevOffset = 8;
constexpr unsigned int kLastScanCodeKey = 88;

}  // namespace

// A failed connection or a missing extension gives nullptr; in the second case the connection is
// closed first.
std::unique_ptr<XTestInjector> XTestInjector::open(const char* displayName) {
    Display* display = XOpenDisplay(displayName);
    if (display == nullptr) return nullptr;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(display);
        return nullptr;
    }
    // The engine's injections must reach the server even while a grab is active elsewhere.
    XTestGrabControl(display, True);
    return std::unique_ptr<XTestInjector>(new XTestInjector(display));
}

XTestInjector::XTestInjector(_XDisplay* display) : m_display(display) {}

XTestInjector::~XTestInjector() {
    std::lock_guard lock(m_mutex);
    // XSync lets the server process every faked event before all bindings, held or not, are
    // unbound.
    XSync(m_display, False);
    unbindReleased(true);
    XCloseDisplay(m_display);
}

unsigned int XTestInjector::keycodeForPress(unsigned long keysym) {
    // A keysym already lent a keycode reuses it and counts as held again.
    for (Binding& binding : m_bindings) {
        if (binding.keysym == keysym) {
            binding.held = true;
            return binding.keycode;
        }
    }
    if (const KeyCode code = XKeysymToKeycode(m_display, keysym); code != 0) return code;

    // Not in the keymap: borrow a keycode that has no keysym, highest first.
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(m_display, &minKeycode, &maxKeycode);
    int perKeycode = 0;
    // Entry (code - minKeycode) * perKeycode + i is symbol i of code; with min 8 and 7 per code,
    // code 10 starts at entry 14.
    KeySym* mapping = XGetKeyboardMapping(m_display, static_cast<KeyCode>(minKeycode),
                                          maxKeycode - minKeycode + 1, &perKeycode);
    if (mapping == nullptr) return 0;
    unsigned int spare = 0;
    // Lent keycodes carry a keysym, so this scan, highest first, passes over them and stops at the
    // first keycode whose symbols are all NoSymbol.
    for (int code = maxKeycode; code >= minKeycode && spare == 0; --code) {
        bool empty = true;
        for (int i = 0; i < perKeycode; ++i) {
            if (mapping[(code - minKeycode) * perKeycode + i] != NoSymbol) empty = false;
        }
        if (empty) spare = static_cast<unsigned int>(code);
    }
    XFree(mapping);
    if (spare == 0) {
        // Every spare is lent: take back the one released longest ago.
        auto oldest = m_bindings.end();
        for (auto it = m_bindings.begin(); it != m_bindings.end(); ++it) {
            // Only released bindings qualify, so a key still down keeps its keycode; if every
            // binding is held, 0 drops the key.
            if (!it->held && (oldest == m_bindings.end() || it->releasedAt < oldest->releasedAt)) {
                oldest = it;
            }
        }
        if (oldest == m_bindings.end()) return 0;
        spare = oldest->keycode;
        m_bindings.erase(oldest);
    }
    // The same keysym as unshifted and shifted symbol, so a held Shift does not change what the
    // keycode types.
    KeySym symbols[2] = {static_cast<KeySym>(keysym), static_cast<KeySym>(keysym)};
    XChangeKeyboardMapping(m_display, static_cast<int>(spare), 2, symbols, 1);
    // Waits until the server has applied the new mapping before the press is faked.
    XSync(m_display, False);
    m_bindings.push_back(Binding{keysym, spare, true, {}});
    return spare;
}

unsigned int XTestInjector::keycodeForRelease(unsigned long keysym) {
    for (const Binding& binding : m_bindings) {
        if (binding.keysym == keysym) return binding.keycode;
    }
    return XKeysymToKeycode(m_display, keysym);
}

void XTestInjector::markReleased(unsigned int keycode) {
    for (Binding& binding : m_bindings) {
        if (binding.keycode == keycode) {
            binding.held = false;
            binding.releasedAt = std::chrono::steady_clock::now();
        }
    }
}

void XTestInjector::unbind(const Binding& binding) {
    KeySym none = NoSymbol;
    // Back to NoSymbol, so the spare scan finds this keycode empty again.
    XChangeKeyboardMapping(m_display, static_cast<int>(binding.keycode), 1, &none, 1);
}

void XTestInjector::unbindReleased(bool all) {
    if (m_bindings.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    bool changed = false;
    for (auto it = m_bindings.begin(); it != m_bindings.end();) {
        // Released at t: an event at t+150 ms keeps the binding, one at t+200 ms or later unbinds
        // it.
        if (all || (!it->held && now - it->releasedAt >= kBindingLinger)) {
            unbind(*it);
            it = m_bindings.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    if (changed) XFlush(m_display);
}

// scanCode is ignored; the X server is given keycodes only.
void XTestInjector::keyEvent(std::uint8_t virtualKey, std::uint8_t /*scanCode*/,
                             std::uint32_t flags) {
    const unsigned long keysym = keysymOfVirtualKey(virtualKey);
    if (keysym == kNoKeysym) return;
    const bool release = (flags & kKeyEventKeyUp) != 0;
    std::lock_guard lock(m_mutex);
    unbindReleased(false);
    // Press-only keys: the release is dropped, the press is sent as a down and an up, and the
    // binding is marked released at once.
    if (actsOnPressAlone(virtualKey)) {
        if (release) return;
        const unsigned int code = keycodeForPress(keysym);
        if (code == 0) return;
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XFlush(m_display);
        markReleased(code);
        return;
    }
    // A release never borrows a keycode; a press leaves its binding held until the release
    // arrives.
    const unsigned int code = release ? keycodeForRelease(keysym) : keycodeForPress(keysym);
    if (code == 0) return;
    XTestFakeKeyEvent(m_display, code, release ? False : True, CurrentTime);
    XFlush(m_display);
    if (release) markReleased(code);
}

void XTestInjector::mouseButtonEvent(std::uint32_t flags) {
    unsigned int button = 0;
    bool press = false;
    // Only the six exact values match; combined bits fall to default and nothing is sent.
    switch (flags) {
        case kMouseLeftDown:
            button = 1, press = true;
            break;
        case kMouseLeftUp:
            button = 1;
            break;
        case kMouseMiddleDown:
            button = 2, press = true;
            break;
        case kMouseMiddleUp:
            button = 2;
            break;
        case kMouseRightDown:
            button = 3, press = true;
            break;
        case kMouseRightUp:
            button = 3;
            break;
        default:
            return;
    }
    std::lock_guard lock(m_mutex);
    XTestFakeButtonEvent(m_display, button, press ? True : False, CurrentTime);
    XFlush(m_display);
}

std::uint8_t XTestInjector::scanCodeOf(std::uint8_t virtualKey) {
    const unsigned long keysym = keysymOfVirtualKey(virtualKey);
    if (keysym == kNoKeysym) return 0;
    std::lock_guard lock(m_mutex);
    const unsigned int code = XKeysymToKeycode(m_display, keysym);
    // Keycode 38 gives 30; no keycode (0), 8 or lower, or above 96 give 0.
    if (code <= kEvdevOffset || code - kEvdevOffset > kLastScanCodeKey) return 0;
    return static_cast<std::uint8_t>(code - kEvdevOffset);
}

}  // namespace torvane
