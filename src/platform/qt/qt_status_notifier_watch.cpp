/*
 * Tracks whether the StatusNotifierWatcher name has an owner on the session bus. A service watcher
 * sets m_registered on each registration notice and clears it on each unregistration, while an
 * asynchronous NameHasOwner call supplies the starting state.
 */
#include "platform/qt/qt_status_notifier_watch.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace torvane {

QtStatusNotifierWatch::QtStatusNotifierWatch(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a connected session bus nothing is watched, and registered() stays false.
    if (!bus.isConnected() || bus.interface() == nullptr) return;
    const QString service = QString::fromLatin1(kWatcherService);
    m_watcher = new QDBusServiceWatcher(
        service, bus,
        QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration,
        this);
    connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this,
            [this] { m_registered = true; });
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            [this] { m_registered = false; });
    auto* pending = new QDBusPendingCallWatcher(
        bus.interface()->asyncCall(QStringLiteral("NameHasOwner"), service), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                // Only a valid true answer is used; a false or failed answer leaves the current
                // value unchanged.
                const QDBusPendingReply<bool> reply = *call;
                // A notice that came first is newer than this answer.
                if (reply.isValid() && reply.value()) m_registered = true;
                // The call watcher is a child of this object, and deleteLater frees it once this
                // signal has been handled.
                call->deleteLater();
            });
}

}  // namespace torvane
