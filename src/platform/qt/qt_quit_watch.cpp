#include "platform/qt/qt_quit_watch.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "platform/quit_signals.h"

namespace torvane {

namespace {

// How often the request is looked for where the signals have no pipe to watch.
constexpr int kPollIntervalMs = 100;
// Menus open over one another at most this deep.
constexpr int kMaxOpenPopups = 16;

bool isModalKind(const QWidget* window) {
    return qobject_cast<const QDialog*>(window) != nullptr || window->windowType() == Qt::Popup;
}

}  // namespace

void dismissModalWindow(QWidget* window) {
    if (window == nullptr || !window->isVisible() || !isModalKind(window)) return;
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->reject();
        return;
    }
    if (!window->close()) window->hide();
}

QtQuitWatch::QtQuitWatch(QuitSignals& quitSignals) : m_signals(quitSignals) {
    if (quitSignals.fd() >= 0) {
        m_notifier = std::make_unique<QSocketNotifier>(quitSignals.fd(), QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &QtQuitWatch::take);
    } else {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            if (requested()) take();
        });
        m_poll.start(kPollIntervalMs);
    }
}

QtQuitWatch::~QtQuitWatch() {
    if (m_taken) qApp->removeEventFilter(this);
}

bool QtQuitWatch::requested() const {
    return m_taken || m_signals.quitRequested();
}

void QtQuitWatch::take() {
    if (m_taken) return;
    m_taken = true;
    // The pipe stays readable from the first request on: one close is enough.
    if (m_notifier) m_notifier->setEnabled(false);
    m_poll.stop();
    qApp->installEventFilter(this);
    for (int i = 0; i < kMaxOpenPopups; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup == nullptr) break;
        if (!popup->close()) popup->hide();
    }
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) windows.append(window);
    for (const QPointer<QWidget>& window : windows) dismissModalWindow(window.data());
    if (m_handler) m_handler();
}

bool QtQuitWatch::eventFilter(QObject* watched, QEvent* event) {
    // A dialog or menu shown after the request goes again once its own loop runs (closed before
    // that, it would leave the loop waiting).
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && isModalKind(widget)) {
            QMetaObject::invokeMethod(
                this, [window = QPointer<QWidget>(widget)] { dismissModalWindow(window.data()); },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace torvane
