/*
 * Tests QtTrayIcon against a real shown window: with no notification area, hiding to the tray
 * minimises the window and warns once; the host menu carries the tray menu's two items; and on an
 * X server with an XEmbed tray, the icon appears and disappears with the window and a right-button
 * release opens the owner-drawn menu. The fixture counts calls to the exit handler, so menu
 * commands can be checked without ending the process.
 */
#include "platform/qt/qt_tray_icon.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "base/user_messages.h"
#include "qt_test_app.h"
#include "ui/popups/menu_resources.h"
#if defined(TORVANE_X11_AVAILABLE)
#include "platform/x11/x11_system_tray.h"
#endif

namespace torvane {
namespace {

using test::processEventsUntil;

// Closes the next message box that comes up and notes its text.
class MessageBoxCloser {
  public:
    // A modal message box runs its own event loop and would stall the test, but Qt timers still
    // fire inside that loop, so polling from here can close the box.
    MessageBoxCloser() {
        // Every 20 ms the timer looks for an active modal widget; anything that is not a
        // QMessageBox is left open.
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            texts.append(box->text());
            box->accept();
        });
        m_timer.start();
    }
    QStringList texts;

  private:
    QTimer m_timer;
};

class TrayIconTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.setWindowTitle(QString::fromStdU16String(kMainWindowTitle));
        window.resize(200, 100);
        window.show();
        // show() may only request the window from the window system, so the test waits until it is
        // really visible before the tests hide it.
        processEventsUntil([this] { return window.isVisible(); });
        tray.setExitHandler([this] { ++exits; });
    }

    QWidget window;
    // Declared after `window` so it is built after the window and destroyed before it, since it
    // holds a reference to it.
    QtTrayIcon tray{window};
    int exits = 0;
};

TEST_F(TrayIconTest, WithoutANotificationAreaHidingMinimisesAndSaysSoOnce) {
    // Only the offscreen platform surely has no notification area, so other platforms skip this
    // test.
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        GTEST_SKIP() << "needs a desktop without a notification area";
    }
    MessageBoxCloser closer;
    tray.hideToTray();
    EXPECT_TRUE(window.isMinimized());
    EXPECT_TRUE(window.isVisible()) << "the window must stay reachable";
    // No icon is shown when the window is minimised instead of hidden.
    EXPECT_FALSE(tray.iconVisible());
    tray.controller().onCommand(kTrayCommandShow);
    EXPECT_FALSE(window.isMinimized());
    tray.hideToTray();
    // The predicate is never true, so this just runs events for 100 ms, giving the closer time to
    // catch a second box if one appeared.
    processEventsUntil([] { return false; }, 100);
    // Two hides but one message: the warning about the missing notification area is given only
    // once.
    ASSERT_EQ(closer.texts.size(), 1);
    EXPECT_EQ(closer.texts.front(), QString::fromStdU16String(kNoTrayMessage));
}

TEST_F(TrayIconTest, TheHostMenuHasTheTrayMenusItemsAndCommands) {
    const QList<QAction*> actions = tray.hostMenu().actions();
    ASSERT_EQ(actions.size(), 2);
    // The three trailing spaces are part of the caption and must match exactly.
    EXPECT_EQ(actions[0]->text(), QStringLiteral("显示界面   "));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("退出驱动"));
    actions[1]->trigger();
    // The exit may arrive through the event queue, so the test polls instead of checking right
    // after trigger().
    EXPECT_TRUE(processEventsUntil([this] { return exits == 1; }));
}

#if defined(TORVANE_X11_AVAILABLE)
// On an X server with an XEmbed tray (the end-to-end test starts one, which may still be coming
// up when the test begins).
bool xembedTrayReady() {
    // XEmbed trays exist only under the xcb platform; the wait of up to 10 s covers a tray that is
    // still starting.
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return false;
    return processEventsUntil([] { return xembedSystemTrayPresent(); }, 10000);
}

TEST_F(TrayIconTest, OnAnXEmbedTrayTheIconComesAndGoesWithTheWindow) {
    if (!xembedTrayReady()) GTEST_SKIP() << "needs an X server with a system tray";
    tray.hideToTray();
    EXPECT_TRUE(tray.iconVisible());
    EXPECT_TRUE(tray.controller().iconShown());
    // The window is hidden asynchronously, so the test polls for it.
    EXPECT_TRUE(processEventsUntil([this] { return !window.isVisible(); }));
    EXPECT_TRUE(QSystemTrayIcon::isSystemTrayAvailable());

    // A left double click on the icon restores the window and removes the icon again.
    tray.controller().onIconEvent(kTrayIconId, TrayMouseEvent::LeftDoubleClick);
    EXPECT_TRUE(processEventsUntil([this] { return window.isVisible(); }));
    EXPECT_FALSE(window.isMinimized());
    EXPECT_FALSE(tray.iconVisible());

    tray.hideToTray();  // a second time, the same
    EXPECT_TRUE(tray.iconVisible());
    tray.controller().onCommand(kTrayCommandShow);
    EXPECT_TRUE(processEventsUntil([this] { return window.isVisible(); }));
    EXPECT_FALSE(tray.iconVisible());
}

TEST_F(TrayIconTest, OnAnXEmbedTrayTheRightButtonsReleaseOpensTheOwnerDrawnMenu) {
    if (!xembedTrayReady()) GTEST_SKIP() << "needs an X server with a system tray";
    tray.hideToTray();
    // The tray embeds the icon's window in its own time.
    processEventsUntil([] { return false; }, 1000);
    QWidget* icon = tray.embeddedIcon();
    ASSERT_NE(icon, nullptr);

    ASSERT_NE(icon->windowHandle(), nullptr);
    // Through the window system's input queue, as the tray hands clicks on.
    auto send = [icon](QEvent::Type type, Qt::MouseButton button) {
        if (type == QEvent::MouseButtonPress) {
            // QTest on the QWindow feeds the event through the window system's input path instead
            // of straight to the widget.
            QTest::mousePress(icon->windowHandle(), button, Qt::NoModifier, QPoint(2, 2));
        } else {
            QTest::mouseRelease(icon->windowHandle(), button, Qt::NoModifier, QPoint(2, 2));
        }
    };
    // The press opens nothing yet.
    send(QEvent::MouseButtonPress, Qt::RightButton);
    processEventsUntil([] { return false; }, 200);
    // After the press alone, no popup exists and the window is still hidden.
    EXPECT_EQ(tray.trayMenu().openPopup(), nullptr);
    EXPECT_FALSE(window.isVisible());

    // The release opens the menu; its second item ends the driver.
    QTimer chooser;
    chooser.setInterval(20);
    // Polls until the popup is visible, then sends Down, Down and Return, which the test expects
    // to land on the exit item.
    QObject::connect(&chooser, &QTimer::timeout, [this] {
        QtMenuPopup* popup = tray.trayMenu().openPopup();
        if (popup == nullptr || !popup->isVisible()) return;
        for (const int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(popup, &press);
        }
    });
    // Started before the release, so it is already polling when the menu appears.
    chooser.start();
    send(QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_TRUE(processEventsUntil([this] { return exits == 1; }));
}
#endif

}  // namespace
}  // namespace torvane
