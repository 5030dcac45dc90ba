#include "platform/qt/qt_quit_watch.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include "platform/quit_signals.h"
#include "qt_test_app.h"

namespace torvane {
namespace {

// Runs `step` once the event loop that is about to start (a dialog's or a menu's) runs.
void whenRunning(const std::function<void()>& step) {
    QTimer::singleShot(0, step);
}

// A quit request taken inside a menu over a message box over a dialog ends all three, as their
// Cancel would, and runs the close once; what opens after the request (a file dialog, a menu)
// goes again at once.
TEST(QuitWatchTest, ARequestEndsEveryOpenDialogAndMenuAndAnyThatOpensLater) {
    QuitSignals quitSignals;
    QtQuitWatch watch(quitSignals);
    int closes = 0;
    watch.setHandler([&closes] { ++closes; });
    QWidget owner;
    owner.show();

    QDialog dialog(&owner);
    int boxResult = -1;
    QAction* chosen = nullptr;
    bool menuRan = false;
    whenRunning([&] {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("t"), QStringLiteral("text"),
                        QMessageBox::Ok, &dialog);
        whenRunning([&] {
            QMenu menu(&owner);
            menu.addAction(QStringLiteral("item"));
            whenRunning([&] { quitSignals.requestQuit(); });
            chosen = menu.exec(QPoint(10, 10));
            menuRan = true;
        });
        boxResult = box.exec();
    });
    // Should the request not end the loops, the test fails instead of hanging.
    bool timedOut = false;
    QTimer failsafe;
    QObject::connect(&failsafe, &QTimer::timeout, [&timedOut] {
        timedOut = true;
        for (QWidget* window : QApplication::topLevelWidgets()) window->close();
    });
    failsafe.start(3000);
    EXPECT_FALSE(watch.requested());
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(menuRan);
    EXPECT_EQ(chosen, nullptr);
    EXPECT_NE(boxResult, QMessageBox::Ok);
    EXPECT_TRUE(watch.requested());
    EXPECT_EQ(closes, 1);

    QFileDialog later(&owner);
    EXPECT_EQ(later.exec(), QDialog::Rejected);
    QMenu laterMenu(&owner);
    laterMenu.addAction(QStringLiteral("item"));
    EXPECT_EQ(laterMenu.exec(QPoint(10, 10)), nullptr);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(timedOut);
}

}  // namespace
}  // namespace torvane
