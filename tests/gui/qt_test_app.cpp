#include "qt_test_app.h"

#include <gtest/gtest.h>

namespace torvane::test {

QApplication& qtTestApp() {
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // The tests that need a real X server (the notification area) are run on one by an
        // end-to-end script that sets TORVANE_GUI_TESTS_ON_X11; they skip themselves elsewhere.
        if (qEnvironmentVariableIsEmpty("TORVANE_GUI_TESTS_ON_X11")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        return new QApplication(argc, argv);
    }();
    return *app;
}

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { qtTestApp(); }
};

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace

}  // namespace torvane::test
