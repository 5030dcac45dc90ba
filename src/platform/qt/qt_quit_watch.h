#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <memory>

class QWidget;

namespace torvane {

class QuitSignals;

// Takes the quit requests of QuitSignals on the UI thread wherever the thread waits: in the event
// loop, in a modal box or dialog, in a menu, or in a message box of the start-up before the event
// loop runs. The first request closes every dialog and menu that is open, as their Cancel would,
// and every one that opens after it, then calls the handler once (the close sequence). The code
// that waited on a dialog goes on along its cancel path and asks requested() whether to go on.
// UI thread only.
class QtQuitWatch : public QObject {
    Q_OBJECT
  public:
    // `quitSignals` must outlive the watch.
    explicit QtQuitWatch(QuitSignals& quitSignals);
    ~QtQuitWatch() override;

    // Called on a request taken after it was set; a request taken before is left to requested().
    void setHandler(std::function<void()> handler) { m_handler = std::move(handler); }
    // True from the moment a request is made, even before the event loop has taken it.
    bool requested() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void take();

    QuitSignals& m_signals;
    std::function<void()> m_handler;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_poll;  // without the signals' pipe
    bool m_taken = false;
};

// Closes `window` if it is a dialog (rejected) or a popup menu that is shown.
void dismissModalWindow(QWidget* window);

}  // namespace torvane
