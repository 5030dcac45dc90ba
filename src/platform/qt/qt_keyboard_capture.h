#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <bitset>
#include <cstdint>
#include <optional>

#include "macro/keyboard_capture.h"

class QKeyEvent;

namespace torvane {

// The keyboard capture of a recording, through the program's own main window.
//
// On X11 start() takes an active keyboard grab on the window (QWindow::setKeyboardGrabEnabled):
// every key of the display, typed or injected with XTest, comes to this program and to no
// other, the window manager's shortcuts (Alt+F4, ...) included. When another client holds the
// keyboard the grab is refused: start() returns false and status() says so. The X server ends
// the grab when stop() runs, when the window goes away, and when the program ends in any way.
// Where the window system has no global grab (Wayland, the offscreen platform) keys come only
// while the window has the keyboard focus; start() succeeds and the intake pauses while another
// window has the focus.
//
// While the capture runs, no key event reaches a window or field of the main window: each goes
// once, in order, to the sink, as a key-down or key-up (a system key-down or key-up for F10 and
// for keys pressed with Alt but without Ctrl), with the Windows virtual key of the key's
// position (the native scan code less 8 is its Linux key code, looked up in the key table), so
// every keyboard layout and input method records the same keys. Auto-repeat arrives as repeated
// key-downs without key-ups. Keys the key table does not know are not passed on.
// UI thread only.
class QtKeyboardCapture : public QObject, public KeyboardCapture {
    Q_OBJECT
  public:
    enum class Status {
        Idle,       // not capturing
        Grabbed,    // the keyboard is grabbed (X11)
        FocusOnly,  // capturing while the window has the focus (no global grab here)
        Refused,    // the grab was refused: the last start() takes no key
    };

    // The key of one captured event, for the sink.
    struct CapturedKey {
        KeyMessageKind kind = KeyMessageKind::KeyDown;
        std::uint8_t virtualKey = 0;
        bool operator==(const CapturedKey&) const = default;
    };
    // Keys held down, by virtual key, as seen by the capture.
    using HeldKeys = std::bitset<256>;

    // `window` is the main window; it outlives this object.
    explicit QtKeyboardCapture(QWidget& window);
    ~QtKeyboardCapture() override;

    bool start(KeyEventSink& sink) override;
    void stop() override;
    Status status() const { return m_status; }

    // One key press or release with the native scan code of X11 and Wayland (Linux key code +
    // 8), `held` updated; nullopt for an auto-repeated release and for a key the table does not
    // know.
    static std::optional<CapturedKey> translate(bool press, bool autoRepeat,
                                                std::uint32_t nativeScanCode, HeldKeys& held);

  signals:
    // status() changed (a start, granted or refused, or a stop).
    void statusChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setStatus(Status status);
    bool isMainWindowTarget(QObject* watched) const;
    void take(const QKeyEvent& event);

    QPointer<QWidget> m_window;
    KeyEventSink* m_sink = nullptr;
    Status m_status = Status::Idle;
    HeldKeys m_held;
};

}  // namespace torvane
