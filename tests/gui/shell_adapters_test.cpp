/*
 * Tests the Qt adapters of the shell one by one: the single-instance lock and its activation
 * message, the conversion of run regions and file-dialog filters to Qt, the merging of repaint
 * requests, the step timer, the frameless main window with its shape and drag, and, when X11 is
 * built in, the mapping from pointer acceleration to speed. Tests that use widgets or the event
 * loop first call test::qtTestApp so the one QApplication exists. Messages that arrive from
 * another thread are awaited with test::processEventsUntil, which drives the event loop on the
 * test thread until the expected count is reached.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QMouseEvent>
#include <QSysInfo>
#include <QUuid>
#include <atomic>
#include <csignal>
#include <thread>
#include <vector>

#include "platform/qt/qt_app_window.h"
#include "platform/qt/qt_file_dialog.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_region.h"
#include "platform/qt/qt_single_instance.h"
#include "platform/qt/qt_step_timer.h"
#include "qt_test_app.h"
#include "ui/region.h"

#if TORVANE_X11_AVAILABLE
#include "platform/x11/x11_pointer_speed.h"
#endif

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace torvane {
namespace {

// Adds the first 12 hex digits of a random UUID (Id128 has no braces or dashes), so that runs do
// not share a name.
QString uniqueName() {
    return QStringLiteral("TorvaneTest-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

class SingleInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override { test::qtTestApp(); }
};

TEST_F(SingleInstanceTest, SecondStartActivatesTheFirstAndDoesNotRun) {
    const QString name = uniqueName();
    // The first instance acquires the name. The second is refused. A third, started on another
    // thread, sends an activation that the first only receives while this thread runs the event
    // loop.
    QtSingleInstance first(name);
    int activations = 0;
    first.setActivationHandler([&] { ++activations; });
    ASSERT_TRUE(first.acquire());
#ifdef Q_OS_UNIX
    // On Unix the server name ends in "-" followed by the user id.
    EXPECT_TRUE(first.serverName().endsWith(QStringLiteral("-%1").arg(::getuid())));
#endif

    QtSingleInstance second(name);
    EXPECT_FALSE(second.acquire());
    // The second start's message reaches the first through its event loop.
    std::thread starter([&] {
        QtSingleInstance third(name);
        third.activateExisting();
    });
    EXPECT_TRUE(test::processEventsUntil([&] { return activations == 1; }));
    starter.join();
}

// Destroying the first instance at the end of the block must free the name for the next one.
TEST_F(SingleInstanceTest, ReleasedInstanceCanBeClaimedAgain) {
    const QString name = uniqueName();
    {
        QtSingleInstance first(name);
        ASSERT_TRUE(first.acquire());
    }
    QtSingleInstance again(name);
    EXPECT_TRUE(again.acquire());
}

#ifdef Q_OS_UNIX
TEST_F(SingleInstanceTest, LeftoversOfACrashedInstanceAreCleanedUp) {
    const QString name = uniqueName();
    QtSingleInstance instance(name);
    // A lock whose owner process is gone, and the socket file the crash left behind.
    pid_t deadPid = 4000000;
    while (::kill(deadPid, 0) == 0 || errno != ESRCH) ++deadPid;
    // The search above starts at 4000000 and stops at the first pid for which kill reports ESRCH,
    // meaning no such process. A pid that exists, or that fails with EPERM, is skipped.
    QFile lock(instance.lockFilePath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The lock holds three lines: pid, program name and host name. The dead pid together with this
    // host's name makes it a leftover from a crashed instance.
    lock.write(QByteArray::number(deadPid) + "\ngui_tests\n" +
               QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    // An empty file at the socket path, standing in for the socket a crashed process leaves
    // behind. acquire must get past it and serve again, as the activation below proves.
    const QString socketPath = QDir(QDir::tempPath()).filePath(instance.serverName());
    QFile stale(socketPath);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    ASSERT_TRUE(instance.acquire());
    int activations = 0;
    instance.setActivationHandler([&] { ++activations; });
    std::thread starter([&] { QtSingleInstance(name).activateExisting(); });
    EXPECT_TRUE(test::processEventsUntil([&] { return activations == 1; }));
    starter.join();
}
#endif

// Pixels of the QRegion and of the runs agree, and straight sides cost one rectangle.
TEST(QtRegionTest, KeepsExactlyThePixelsOfTheRuns) {
    struct Case {
        const char* name;
        Region region;
        int maxRects;
    };
    // The expected rectangle count for this region goes by rows. Rows 0 to 2 are one rect (x 3 to
    // 39), rows 3 to 4 are one, rows 5 to 24 are split by the hole into two, and rows 25 to 29 are
    // one, giving 5.
    Region notched = Region::rectangle(0, 0, 40, 30);
    notched.xorRect({10, 5, 5, 20});  // a hole
    notched.xorRect({0, 0, 3, 3});    // a cut corner
    std::vector<Case> cases = {
        {"empty", Region{}, 0},
        {"rectangle", Region::rectangle(2, 3, 30, 20), 1},
        {"notched", notched, 5},
    };
    for (const Case& c : cases) {
        const QRegion qt = toQRegion(c.region);
        EXPECT_LE(qt.rectCount(), c.maxRects) << c.name;
        // Scans one pixel beyond every side of the largest region, 40 by 30, so that exclusion at
        // the edges is checked too.
        for (int y = -1; y < 35; ++y) {
            for (int x = -1; x < 45; ++x) {
                ASSERT_EQ(qt.contains(QPoint(x, y)), c.region.contains(x, y))
                    << c.name << " at " << x << "," << y;
            }
        }
    }
}

// The cases show the rules: pairs of description|pattern end with ||; patterns separated by ;
// become space-separated inside parentheses after the description; a description that already ends
// in its pattern is kept as it is; a missing trailing || is accepted; and a pair without a pattern
// or without a description gives no filter.
TEST(QtFileDialogTest, FiltersBecomeQtNameFilters) {
    struct Case {
        std::u16string filter;
        QStringList expected;
    };
    const Case cases[] = {
        {u"All Files(*.ini)|*.ini||", {QStringLiteral("All Files(*.ini)")}},
        {u"Macro(*.dat)|*.dat|All|*.*||",
         {QStringLiteral("Macro(*.dat)"), QStringLiteral("All (*.*)")}},
        {u"Pictures|*.jpg;*.bmp||", {QStringLiteral("Pictures (*.jpg *.bmp)")}},
        {u"Profiles|*.ini", {QStringLiteral("Profiles (*.ini)")}},
        {u"NoPattern||", {}},
        {u"", {}},
        {u"|*.ini||", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qtNameFilters(c.filter), c.expected)
            << QString::fromStdU16String(c.filter).toStdString();
    }
}

// 2000 requests from four threads before any event is processed must queue a single update.
// queuedUpdates counts updates queued in total, so one request after processing brings it to 2.
TEST(QtAppWindowTest, RepaintRequestsFromManyThreadsMergeIntoOneUpdate) {
    test::qtTestApp();
    QtMainWindow window;
    QtAppWindow adapter(window);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) adapter.requestRepaint();
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(adapter.queuedUpdates(), 1);
    QCoreApplication::processEvents();
    adapter.requestRepaint();  // after the update ran, a new request queues a new one
    EXPECT_EQ(adapter.queuedUpdates(), 2);
    // Runs the second update while the window and adapter still exist.
    QCoreApplication::processEvents();
}

// Rounds of three steps 10 ms apart, each step noting the thread it ran on.
class ThreeSteps : public StepMachine {
  public:
    // Records the calling thread. Every third call returns nullopt and ends the round; the other
    // calls ask to run again in 10 ms.
    std::optional<std::chrono::milliseconds> step() override {
        threads.push_back(std::this_thread::get_id());
        if (threads.size() % 3 == 0) return std::nullopt;
        return std::chrono::milliseconds(10);
    }
    std::vector<std::thread::id> threads;
};

TEST(QtStepTimerTest, RunsTheStepsOnTheUiThreadWhoeverStartsThem) {
    test::qtTestApp();
    ThreeSteps machine;  // outlives the timer
    QtStepTimer timer;
    // Both starts come from another thread, and the steps must still run on the thread that runs
    // the event loop.
    std::thread([&] {
        timer.start(machine, std::chrono::milliseconds(0));
        timer.start(machine, std::chrono::milliseconds(0));  // the second start finds it running
    }).join();
    EXPECT_TRUE(test::processEventsUntil([&] { return machine.threads.size() == 3; }));
    // Waiting 100 ms with no fourth step shows that the second start did not begin another round.
    EXPECT_FALSE(test::processEventsUntil([&] { return machine.threads.size() > 3; }, 100));
    for (const std::thread::id id : machine.threads) EXPECT_EQ(id, std::this_thread::get_id());

    timer.start(machine, std::chrono::milliseconds(0));  // ended: it starts again
    EXPECT_TRUE(test::processEventsUntil([&] { return machine.threads.size() == 4; }));
}

TEST(QtMainWindowTest, IsFramelessTitledAndPaintsTheComposedFrame) {
    test::qtTestApp();
    QtMainWindow window;
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window.windowTitle(), QString::fromStdU16String(kMainWindowTitle));
    int paints = 0;
    QtMainWindow::Handlers handlers;
    handlers.paintFrame = [&](QImage& frame) {
        ++paints;
        frame.fill(QColor(10, 20, 30));
    };
    window.setHandlers(std::move(handlers));
    // The frame takes the full 64 by 48 size, while the mask keeps only its left half.
    window.setShape(QSize(64, 48), toQRegion(Region::rectangle(0, 0, 32, 48)));
    EXPECT_EQ(window.size(), QSize(64, 48));
    EXPECT_EQ(window.mask().boundingRect(), QRect(0, 0, 32, 48));
    window.renderFrame();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(window.frame().size(), QSize(64, 48));
    EXPECT_EQ(window.frame().pixelColor(5, 5), QColor(10, 20, 30));

    // A mask that cuts everything would leave an invisible window: it stays a rectangle.
    window.setShape(QSize(64, 48), QRegion());
    // An empty QWidget mask means no mask is set, so the whole rectangle shows.
    EXPECT_TRUE(window.mask().isEmpty());
}

// Sends a mouse event at window pixel `local` to `window`.
void sendMouse(QtMainWindow& window, QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
    // Presses and releases report the left button as the cause. Moves report none and carry only
    // the held buttons.
    QMouseEvent event(type, QPointF(local), QPointF(window.mapToGlobal(local)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

TEST(QtMainWindowTest, ADragAskedForDuringAPressMovesTheWindowUntilTheRelease) {
    test::qtTestApp();
    QtMainWindow window;
    window.setShape(QSize(64, 48), QRegion());
    window.move(100, 80);
    window.show();
    std::vector<Point> moves;
    int releases = 0;
    QtMainWindow::Handlers handlers;
    // The drag is requested from inside the press handler, which is the case this test covers.
    handlers.leftDown = [&](Point p) { window.startDrag(p); };
    handlers.mouseMove = [&](Point p) { moves.push_back(p); };
    handlers.leftUp = [&](Point) { ++releases; };
    window.setHandlers(std::move(handlers));
    const Point origin = window.screenPosition();
    EXPECT_EQ(QPoint(origin.x, origin.y), window.mapToGlobal(QPoint(0, 0)));

    // Where the window system has no move of its own (here), the window follows by hand.
    QCursor::setPos(window.mapToGlobal(QPoint(10, 10)));
    // Pressing at (10, 10) and moving to (30, 25) must shift the window by (20, 15).
    const QPoint before = window.frameGeometry().topLeft();
    sendMouse(window, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    sendMouse(window, QEvent::MouseMove, QPoint(30, 25), Qt::LeftButton);
    EXPECT_EQ(window.frameGeometry().topLeft(), before + QPoint(20, 15));
    sendMouse(window, QEvent::MouseButtonRelease, QPoint(30, 25), Qt::NoButton);
    EXPECT_TRUE(moves.empty());  // the drag's moves are not hover moves
    EXPECT_EQ(releases, 1);
    // Once the button is released, moves are hover moves again and reach the handler.
    sendMouse(window, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton);
    EXPECT_EQ(moves.size(), 1u);
}

#if TORVANE_X11_AVAILABLE
TEST(X11PointerSpeedTest, AccelerationMapsToSpeed) {
    struct Case {
        int numerator;
        int denominator;
        std::optional<int> speed;
    };
    // The cases match ten times numerator over denominator, kept within 1 to 20: 40/10 gives 20,
    // 0/1 gives 1 and 1/3 gives 3. A zero denominator or a negative numerator gives no speed.
    const Case cases[] = {
        {10, 10, 10},
        {1, 1, 10},
        {2, 1, 20},
        {5, 10, 5},
        {1, 10, 1},
        {0, 1, 1},
        {40, 10, 20},
        {3, 2, 15},
        {1, 3, 3},
        {1, 0, std::nullopt},
        {-1, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pointerSpeedFromAcceleration(c.numerator, c.denominator), c.speed)
            << c.numerator << "/" << c.denominator;
    }
}
#endif

}  // namespace
}  // namespace torvane
