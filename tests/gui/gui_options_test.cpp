/*
 * Checks three things: how the GUI's command line is read into options, which platform features
 * those options ask for under the offscreen test platform, and how an unusable injector is
 * reported. The first test is table-driven: each case gives the arguments after the program name
 * and every field parseGuiOptions is expected to fill.
 */
#include "gui/gui_options.h"

#include <gtest/gtest.h>

#include "qt_test_app.h"
#include "support/fakes.h"

namespace torvane {
namespace {

TEST(GuiOptionsTest, VirtualMouseInjectorHiddenAndIgnoredArguments) {
    // One row per command line: invalid holds the text of an unknown injector value or of an
    // option missing its value, and ignored holds arguments passed over without effect.
    struct Case {
        QStringList args;
        bool virtualMouse;
        bool hidden;
        InjectorChoice injector;
        QString invalid;
        QStringList ignored;
    };
    const Case cases[] = {
        {{}, false, false, InjectorChoice::Automatic, {}, {}},
        {{"--virtual-mouse"}, true, false, InjectorChoice::Automatic, {}, {}},
        {{"--hidden"}, false, true, InjectorChoice::Automatic, {}, {}},
        {{"--injector", "uinput"}, false, false, InjectorChoice::Uinput, {}, {}},
        {{"--injector", "xtest", "--virtual-mouse"}, true, false, InjectorChoice::XTest, {}, {}},
        {{"--injector", "xinput"},
         false,
         false,
         InjectorChoice::Automatic,
         "--injector xinput",
         {}},
        {{"--virtual-mouse", "--injector"},
         true,
         false,
         InjectorChoice::Automatic,
         "--injector",
         {}},
        // What session managers add on a restart is not the program's business.
        {{"--sm-client-id", "10d1", "--hidden", "--injector", "uinput"},
         false,
         true,
         InjectorChoice::Uinput,
         {},
         {"--sm-client-id", "10d1"}},
    };
    for (const Case& c : cases) {
        // The list is argv-shaped, with the program name first, so c.args are only the options
        // proper.
        const GuiOptions options = parseGuiOptions(QStringList{"torvane-gmouse"} + c.args);
        // The joined arguments label each failed expectation, so the failing row can be told
        // apart.
        const QString what = c.args.join(' ');
        EXPECT_EQ(options.virtualMouse, c.virtualMouse) << what.toStdString();
        EXPECT_EQ(options.hidden, c.hidden) << what.toStdString();
        EXPECT_EQ(options.injector, c.injector) << what.toStdString();
        EXPECT_EQ(options.invalid, c.invalid) << what.toStdString();
        EXPECT_EQ(options.ignored, c.ignored) << what.toStdString();
    }
}

TEST(GuiOptionsTest, TheOffscreenPlatformIsNoDesktopSession) {
    test::qtTestApp();
    GuiOptions options;
    options.injector = InjectorChoice::XTest;
    // Even with XTest chosen, the offscreen platform asks for no desktop session and no pointer
    // speed. The driver is still needed, and the injector choice passes through unchanged.
    const PlatformNeeds needs = guiPlatformNeeds(options);
    EXPECT_FALSE(needs.desktopSession);
    EXPECT_FALSE(needs.pointerSpeed);
    EXPECT_TRUE(needs.driver);
    EXPECT_EQ(needs.injector, InjectorChoice::XTest);
}

TEST(GuiOptionsTest, AnInjectorThatCannotBeUsedIsShownAndEndsTheProgram) {
    test::FakeMessageBox messageBox;
    // The text is shown exactly once through the message box, and the return value is the exit
    // code for a missing injector.
    EXPECT_EQ(reportInjectorError("the uinput injector cannot be used: no", messageBox),
              kGuiExitNoInjector);
    EXPECT_EQ(messageBox.shown,
              std::vector<std::u16string>{u"the uinput injector cannot be used: no"});
}

}  // namespace
}  // namespace torvane
