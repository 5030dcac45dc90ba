/*
 * Runs the logind power watch against a private dbus-daemon. A connection named logind registers
 * the watch's service name and sends the sleep signal with true and then false. A listener records
 * what the watch passes on. A signal from a sender that does not own that name must be dropped. A
 * watch on a connection that was never connected must fail to start.
 */
#include "platform/qt/qt_logind_power_watch.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>

#include "qt_test_app.h"

namespace torvane {
namespace {

using test::processEventsUntil;

// Records each callback as a word, in order, so both the sequence and the count can be checked.
struct NoteListener : PowerListener {
    void aboutToSleep() override { notes.append(QStringLiteral("sleep")); }
    void resumed() override { notes.append(QStringLiteral("resume")); }
    QStringList notes;
};

// A private message bus of our own, standing in for the system bus.
class PrivateBus {
  public:
    PrivateBus() {
        // Without a dbus-daemon executable, the address stays empty and the test skips instead of
        // failing.
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) return;
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        // --print-address=1 writes the bus address to standard output. The first line read within
        // five seconds is taken as that address.
        if (!m_daemon.waitForReadyRead(5000)) return;
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus() {
        // Qt keeps connections by name, and connectToBus with a used name returns the old
        // connection. The named connections are therefore dropped before the daemon goes.
        QDBusConnection::disconnectFromBus(QStringLiteral("watch"));
        QDBusConnection::disconnectFromBus(QStringLiteral("logind"));
        m_daemon.kill();
        m_daemon.waitForFinished(2000);
    }
    QString address;

  private:
    QProcess m_daemon;
};

TEST(LogindPowerWatchTest, PrepareForSleepFromLogindTellsOfSleepAndResume) {
    PrivateBus bus;
    if (bus.address.isEmpty()) GTEST_SKIP() << "no dbus-daemon";
    QDBusConnection watchBus = QDBusConnection::connectToBus(bus.address, QStringLiteral("watch"));
    QDBusConnection logind = QDBusConnection::connectToBus(bus.address, QStringLiteral("logind"));
    ASSERT_TRUE(watchBus.isConnected());
    ASSERT_TRUE(logind.registerService(QString::fromLatin1(QtLogindPowerWatch::kService)));

    NoteListener listener;
    QtLogindPowerWatch watch(watchBus);
    ASSERT_TRUE(watch.start(listener));
    auto emitSignal = [&](QDBusConnection& from, bool sleeping) {
        QDBusMessage signal =
            QDBusMessage::createSignal(QString::fromLatin1(QtLogindPowerWatch::kPath),
                                       QString::fromLatin1(QtLogindPowerWatch::kInterface),
                                       QString::fromLatin1(QtLogindPowerWatch::kSignal));
        signal << sleeping;
        ASSERT_TRUE(from.send(signal));
    };
    // The same signal from another sender is not logind's.
    QDBusConnection other = QDBusConnection::connectToBus(bus.address, QStringLiteral("other"));
    // This signal is sent first, from a connection that does not own the service. Had the watch
    // accepted it, the notes would hold an extra sleep.
    emitSignal(other, true);
    emitSignal(logind, true);
    emitSignal(logind, false);
    EXPECT_TRUE(processEventsUntil([&] { return listener.notes.size() >= 2; }));
    // Keeps events running a little longer after the two expected notes, since the predicate never
    // holds. A late, wrongly accepted signal would still reach the list before the check.
    processEventsUntil([] { return false; }, 100);
    EXPECT_EQ(listener.notes, QStringList({QStringLiteral("sleep"), QStringLiteral("resume")}));
    QDBusConnection::disconnectFromBus(QStringLiteral("other"));
}

TEST(LogindPowerWatchTest, WithoutABusNothingIsToldAndNothingFails) {
    NoteListener listener;
    QtLogindPowerWatch watch(QDBusConnection(QStringLiteral("not connected")));
    // start returns false on this connection, and the listener is never called.
    EXPECT_FALSE(watch.start(listener));
}

}  // namespace
}  // namespace torvane
