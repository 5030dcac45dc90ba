#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>

#include "platform/qt/qt_application_icon.h"
#include "qt_test_app.h"

namespace torvane {
namespace {

// The pictures the build draws are compiled into the Qt adapters, so the window and the tray have
// the icon where no icon theme holds it (the build folder, a portable copy), at every size from
// the panel's 16 px to the launcher's 256 px.
TEST(ApplicationIconTest, WithoutAnIconThemeTheBuiltInPicturesServeEverySize) {
    test::qtTestApp();
    const QStringList themePaths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({});
    const QIcon icon = applicationIcon();
    QIcon::setThemeSearchPaths(themePaths);

    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size << " px";
    }
    // Drawn, not blank: an opaque plate with transparent rounded corners.
    const QImage small = icon.pixmap(16).toImage();
    ASSERT_EQ(small.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(small.pixel(8, 8)), 255);
    EXPECT_EQ(qAlpha(small.pixel(0, 0)), 0);
}

}  // namespace
}  // namespace torvane
