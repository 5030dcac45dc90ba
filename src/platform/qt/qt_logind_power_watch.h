#pragma once

#include <QDBusConnection>
#include <QObject>

#include "app/power_watch.h"

namespace torvane {

// Sleep and resume as logind tells them on the system bus: the signal PrepareForSleep of
// org.freedesktop.login1.Manager, true before the sleep and false after the resume. Without a
// system bus nothing is told. The notices arrive on the UI thread.
class QtLogindPowerWatch : public QObject, public PowerWatch {
    Q_OBJECT
  public:
    static constexpr char kService[] = "org.freedesktop.login1";
    static constexpr char kPath[] = "/org/freedesktop/login1";
    static constexpr char kInterface[] = "org.freedesktop.login1.Manager";
    static constexpr char kSignal[] = "PrepareForSleep";

    // The system bus by default; tests give a bus of their own.
    explicit QtLogindPowerWatch(QDBusConnection bus = QDBusConnection::systemBus());

    bool start(PowerListener& listener) override;

  private slots:
    void prepareForSleep(bool sleeping);

  private:
    QDBusConnection m_bus;
    PowerListener* m_listener = nullptr;
};

}  // namespace torvane
