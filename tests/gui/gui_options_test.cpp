#include "gui/gui_options.h"

#include <gtest/gtest.h>

#include "qt_test_app.h"
#include "support/fakes.h"

namespace torvane {
namespace {

TEST(GuiOptionsTest, VirtualMouseAndInjector) {
    struct Case {
        QStringList args;
        bool virtualMouse;
        InjectorChoice injector;
        QString unknown;
    };
    const Case cases[] = {
        {{}, false, InjectorChoice::Automatic, {}},
        {{"--virtual-mouse"}, true, InjectorChoice::Automatic, {}},
        {{"--injector", "uinput"}, false, InjectorChoice::Uinput, {}},
        {{"--injector", "xtest", "--virtual-mouse"}, true, InjectorChoice::XTest, {}},
        {{"--injector", "xinput"}, false, InjectorChoice::Automatic, "--injector xinput"},
        {{"--virtual-mouse", "--injector"}, true, InjectorChoice::Automatic, "--injector"},
        {{"--verbose", "--injector", "uinput"}, false, InjectorChoice::Uinput, "--verbose"},
    };
    for (const Case& c : cases) {
        const GuiOptions options = parseGuiOptions(QStringList{"torvane-gmouse"} + c.args);
        const QString what = c.args.join(' ');
        EXPECT_EQ(options.virtualMouse, c.virtualMouse) << what.toStdString();
        EXPECT_EQ(options.injector, c.injector) << what.toStdString();
        EXPECT_EQ(options.unknown, c.unknown) << what.toStdString();
    }
}

TEST(GuiOptionsTest, TheOffscreenPlatformIsNoDesktopSession) {
    test::qtTestApp();
    GuiOptions options;
    options.injector = InjectorChoice::XTest;
    const PlatformNeeds needs = guiPlatformNeeds(options);
    EXPECT_FALSE(needs.desktopSession);
    EXPECT_FALSE(needs.pointerSpeed);
    EXPECT_TRUE(needs.driver);
    EXPECT_EQ(needs.injector, InjectorChoice::XTest);
}

TEST(GuiOptionsTest, AnInjectorThatCannotBeUsedIsShownAndEndsTheProgram) {
    test::FakeMessageBox messageBox;
    EXPECT_EQ(reportInjectorError("the uinput injector cannot be used: no", messageBox),
              kGuiExitNoInjector);
    EXPECT_EQ(messageBox.shown,
              std::vector<std::u16string>{u"the uinput injector cannot be used: no"});
}

}  // namespace
}  // namespace torvane
