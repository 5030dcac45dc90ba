/*
 * Subscribes to logind's PrepareForSleep signal on the given bus and forwards each true as
 * aboutToSleep and each false as resumed to the listener given to start().
 */
#include "platform/qt/qt_logind_power_watch.h"

namespace torvane {

QtLogindPowerWatch::QtLogindPowerWatch(QDBusConnection bus) : m_bus(std::move(bus)) {}

bool QtLogindPowerWatch::start(PowerListener& listener) {
    // Without a connected bus, start() fails and the listener is not stored.
    if (!m_bus.isConnected()) return false;
    m_listener = &listener;
    return m_bus.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                         QString::fromLatin1(kInterface), QString::fromLatin1(kSignal), this,
                         SLOT(prepareForSleep(bool)));
}

void QtLogindPowerWatch::prepareForSleep(bool sleeping) {
    if (m_listener == nullptr) return;
    if (sleeping) {
        m_listener->aboutToSleep();
    } else {
        m_listener->resumed();
    }
}

}  // namespace torvane
