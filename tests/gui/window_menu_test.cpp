/*
 * Tests QtWindowMenu on a window whose hit test callback treats x < 200 as empty space. A
 * right-button release there opens the menu, and its last item opens the about box; a release over
 * the right half or on the child control opens nothing. The fixture also checks that the close
 * command goes through the close callback, that the minimise command minimises the window, and how
 * many actions the menu holds.
 */
#include "platform/qt/qt_window_menu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "platform/qt/qt_about_dlg.h"
#include "qt_test_app.h"

namespace torvane {
namespace {

using test::processEventsUntil;

// A window whose left half is empty space, with a child control on the right.
class WindowMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.resize(400, 200);
        child.setGeometry(200, 0, 200, 200);
        window.show();
        processEventsUntil([this] { return window.isVisible(); });
    }
    void rightClick(QWidget& target, QPoint at) {
        // Only a release is sent; the test shows it alone is enough to open the menu.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at),
                            QPointF(target.mapToGlobal(at)), Qt::RightButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&target, &release);
    }

    QWidget window;
    QWidget child{&window};
    QtAboutBox about{&window};
    int closes = 0;
    // The hit test lambda matches the empty left half of the window set up above, and the second
    // lambda stands in for closing by counting calls.
    QtWindowMenu menu{
        window, about, {[](Point point) { return point.x < 200; }, [this] { ++closes; }}};
};

TEST_F(WindowMenuTest, ARightClickOnEmptySpaceOpensTheMenuWhoseLastItemShowsTheAboutBox) {
    QStringList seen;
    QTimer driver;
    driver.setInterval(20);
    // Each tick either notes and accepts an open modal dialog, or, while the menu is the active
    // popup, notes it and presses Up then Return, which the test expects to choose the last item.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            seen.append(dialog->windowTitle());
            dialog->accept();
        } else if (QApplication::activePopupWidget() == &menu.menu()) {
            seen.append(QStringLiteral("menu"));
            for (const int key : {Qt::Key_Up, Qt::Key_Return}) {
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                QApplication::sendEvent(&menu.menu(), &press);
            }
        }
    });
    driver.start();
    rightClick(window, QPoint(50, 50));
    // Checked right after rightClick returns: the menu and then the about box ran their own event
    // loops inside that call.
    EXPECT_EQ(seen, QStringList({QStringLiteral("menu"), QStringLiteral("About QVR_GMouse")}));

    seen.clear();
    // x = 250 is outside the half the hit test counts as empty.
    rightClick(window, QPoint(250, 50));  // an element there
    rightClick(child, QPoint(50, 50));    // a child control's own
    // Runs events for 100 ms so any menu opened late would still be seen.
    processEventsUntil([] { return false; }, 100);
    EXPECT_TRUE(seen.isEmpty());
}

TEST_F(WindowMenuTest, TheCommandsMinimiseAndCloseTheWindow) {
    // The close command calls the close callback instead of closing the window itself.
    menu.runCommand(0xF060);
    EXPECT_EQ(closes, 1);
    menu.runCommand(0xF020);
    EXPECT_TRUE(window.isMinimized());
    const QList<QAction*> actions = menu.menu().actions();
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(actions[4]->text(), QStringLiteral("&About QVR_GMouse..."));
}

}  // namespace
}  // namespace torvane
