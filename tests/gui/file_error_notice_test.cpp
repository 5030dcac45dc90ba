#include <gtest/gtest.h>

#include <thread>

#include "base/file_status.h"
#include "platform/qt/qt_file_error_notice.h"
#include "qt_test_app.h"
#include "support/fakes.h"

namespace torvane {
namespace {

// A failure told on the UI thread shows at once; one told by a worker thread (the engine's DPI
// and LED writes) shows on the UI thread once its events run.
TEST(QtFileErrorNoticeTest, ShowsOnTheUiThread) {
    test::qtTestApp();
    test::FakeMessageBox box;
    QtFileErrorNotice notice(box);
    const FileStatus status =
        FileStatus::failed(FileAction::Read, "/cfg/config.ini", "Permission denied");
    notice.fileFailed(status);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0], fileErrorText(status));

    std::thread engine([&] { notice.fileFailed(status); });
    engine.join();
    EXPECT_EQ(box.shown.size(), 1u);
    EXPECT_TRUE(test::processEventsUntil([&] { return box.shown.size() == 2; }));
}

}  // namespace
}  // namespace torvane
