#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <filesystem>
#include <string>

#include "platform/qt/qt_single_instance.h"
#include "qt_test_app.h"
#include "support/fakes.h"

#ifdef Q_OS_UNIX
#include <unistd.h>

namespace torvane {
namespace {

namespace fs = std::filesystem;

QString qPath(const fs::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

fs::perms permissionsOf(const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::mask;
}

// Each test runs in a process of its own, so it may set the environment it needs.
class SingleInstanceFolderTest : public testing::Test {
  protected:
    void SetUp() override {
        test::qtTestApp();
        fs::create_directories(dir / "tmp");
        fs::create_directories(dir / "home");
        fs::create_directories(dir / "run");
        fs::permissions(dir / "run", fs::perms::owner_all);
        qputenv("TMPDIR", QFile::encodeName(qPath(dir / "tmp")));
        qputenv("HOME", QFile::encodeName(qPath(dir / "home")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(qPath(dir / "run")));
    }

    test::TempDir dir;
};

TEST_F(SingleInstanceFolderTest, LockAndSocketLiveInTheRuntimeFolder) {
    QtSingleInstance instance;
    EXPECT_EQ(QtSingleInstance::privateFolder(), qPath(dir / "run"));
    EXPECT_TRUE(instance.lockFilePath().startsWith(qPath(dir / "run") + QLatin1Char('/')));
    EXPECT_TRUE(instance.serverName().startsWith(qPath(dir / "run") + QLatin1Char('/')));
    ASSERT_TRUE(instance.acquire());
    EXPECT_TRUE(QFile::exists(instance.lockFilePath()));
    EXPECT_TRUE(QFile::exists(instance.serverName()));
}

TEST_F(SingleInstanceFolderTest, ALockPlantedInTheSharedFolderBlocksNothing) {
    // Another user's process holds a lock of the old name in the shared temporary folder.
    QtSingleInstance probe;
    const QString planted =
        QDir(qPath(dir / "tmp")).filePath(QFileInfo(probe.lockFilePath()).fileName());
    QFile lock(planted);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("1\nother\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    QtSingleInstance instance;
    EXPECT_TRUE(instance.acquire());
}

TEST_F(SingleInstanceFolderTest, FoldersOthersMayEnterAreNotUsed) {
    // A runtime folder open to others, and a temporary one made by someone else first.
    fs::permissions(dir / "run", fs::perms::all);
    const fs::path squatted = dir / "tmp" / ("torvane-gmouse-" + std::to_string(::getuid()));
    fs::create_directory(squatted);
    fs::permissions(squatted, fs::perms::all);

    const QString folder = QtSingleInstance::privateFolder();
    EXPECT_EQ(folder, qPath(dir / "home" / ".cache" / "torvane-gmouse"));
    EXPECT_EQ(permissionsOf(dir / "home" / ".cache" / "torvane-gmouse"), fs::perms::owner_all);

    // Without a runtime folder the temporary one is made, for this user alone.
    fs::remove(squatted);
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(QtSingleInstance::privateFolder(), qPath(squatted));
    EXPECT_EQ(permissionsOf(squatted), fs::perms::owner_all);

    // A link in its place is not followed.
    fs::remove(squatted);
    fs::create_directory_symlink(dir / "run", squatted);
    EXPECT_EQ(QtSingleInstance::privateFolder(), folder);
}

}  // namespace
}  // namespace torvane

#endif
