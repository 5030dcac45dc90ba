/*
 * Tests the crash-safe save, the stale-file cleanup, the whole-file read and the file lock, mostly
 * through a FaultyFileSystem that fails with a chosen errno, or exits the process, at a chosen
 * call. A save goes through a lock, an exclusive create of a temporary file, a write, a sync, a
 * close, a rename over the target and a sync of the folder. Each test starts from the fixture's
 * old content at an owner-only mode. It then checks that a failed or killed save leaves the old
 * file whole, leaves no temporary file and keeps the mode, and that a successful save keeps the
 * mode as well.
 */
#include "base/atomic_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

#include "base/ini_file.h"
#include "support/fakes.h"
#include "support/faulty_file_system.h"

#if defined(__unix__)
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace torvane {
// Windows files have no POSIX mode bits: a save there keeps only the read-only flag.
#if defined(_WIN32)
constexpr bool kFileModesKept = false;
#else
// Mode checks in the tests below run only where this is true.
constexpr bool kFileModesKept = true;
#endif

namespace {

using test::FaultyFileSystem;
using test::TempDir;
using Call = FaultyFileSystem::Call;

// The names in a folder, sorted, without the lock files.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    // Names are sorted so the comparisons do not depend on the order the folder is listed in.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".lock")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::filesystem::perms permissionsOf(const std::filesystem::path& path) {
    // Masking keeps only the permission bits, so the comparisons see plain mode bits and nothing
    // else.
    return std::filesystem::status(path).permissions() & std::filesystem::perms::mask;
}

constexpr auto kOwnerOnly =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

class AtomicFileTest : public testing::Test {
  protected:
    // The owner-only mode is deliberately narrow, so a save that put a file with a different mode
    // in place would show up in the mode checks.
    AtomicFileTest() {
        test::writeFile(path, old);
        std::filesystem::permissions(path, kOwnerOnly);
    }

    TempDir dir;
    const std::filesystem::path path = dir / "config.ini";
    const std::string old = "[Init]\r\nCurConfig=1\r\n";
    // Larger than one write chunk of nothing in particular, so a full disk can cut it anywhere.
    const std::string replacement = "[Init]\r\nCurConfig=2\r\n[Config2]\r\nK1=1\r\n";
};

// Capacities of 0, 1, half and one byte short each cut the write before it is complete, and every
// one must fail with the out-of-space reason while the old content stays intact.
TEST_F(AtomicFileTest, InterruptedSaveLeavesTheOldFileWhole) {
    for (std::size_t capacity :
         {std::size_t{0}, std::size_t{1}, replacement.size() / 2, replacement.size() - 1}) {
        FaultyFileSystem disk;
        disk.diskSpace = capacity;
        const FileStatus status = writeFileAtomically(path, replacement, disk);
        EXPECT_FALSE(status) << capacity;
        EXPECT_EQ(status.reason(), "No space left on device") << capacity;
        EXPECT_EQ(test::readFile(path), old) << capacity;
    }
    // No temporary file is left behind.
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"config.ini"});

    // A real save afterwards still succeeds, which shows that the failed attempts left nothing
    // that blocks the next save.
    EXPECT_TRUE(writeFileAtomically(path, replacement));
    EXPECT_EQ(test::readFile(path), replacement);
}

TEST_F(AtomicFileTest, EveryFailingStepLeavesTheOldFileWholeAndNoTemporaryFile) {
    struct Case {
        Call call;
        int error;
    };
    const Case cases[] = {{Call::CreateExclusive, EACCES},
                          {Call::Write, EIO},
                          {Call::Sync, EIO},
                          {Call::Close, EIO},
                          {Call::Rename, EXDEV}};
    for (const Case& c : cases) {
        FaultyFileSystem disk;
        // Each case makes exactly one step of the save fail; whichever step it is, the status
        // names the target path, and the folder is checked for leftovers afterwards.
        disk.failAt({c.call}, c.error);
        const FileStatus status = writeFileAtomically(path, replacement, disk);
        EXPECT_FALSE(status) << static_cast<int>(c.call);
        EXPECT_EQ(status.path(), path);
        EXPECT_EQ(test::readFile(path), old) << static_cast<int>(c.call);
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"config.ini"});
        if (kFileModesKept) {
            EXPECT_EQ(permissionsOf(path), kOwnerOnly);
        }
    }
    // A folder that cannot be flushed after the rename: the new file is there, and the caller
    // hears that it may not survive a crash.
    FaultyFileSystem disk;
    // A folder sync fails only after the rename, so the new content is already in place yet the
    // save still reports failure.
    disk.failAt({Call::SyncFolder}, EIO);
    EXPECT_FALSE(writeFileAtomically(path, replacement, disk));
    EXPECT_EQ(test::readFile(path), replacement);
}

TEST_F(AtomicFileTest, SaveKeepsTheModeAndFlushesFileAndFolder) {
    FaultyFileSystem disk;
    ASSERT_TRUE(writeFileAtomically(path, replacement, disk));
    // A successful save syncs the file once and the folder once.
    EXPECT_EQ(disk.count(Call::Sync), 1);
    EXPECT_EQ(disk.count(Call::SyncFolder), 1);
    // On Windows the test stops here, after the sync counts.
    if (!kFileModesKept) GTEST_SKIP() << "Windows files have no POSIX mode to keep";
    EXPECT_EQ(permissionsOf(path), kOwnerOnly);

    // Group bits that the umask would strip are kept as well.
    const auto shared =
        kOwnerOnly | std::filesystem::perms::group_read | std::filesystem::perms::group_write;
    std::filesystem::permissions(path, shared);
    // This save uses the real file system, so group bits survive even though a umask would strip
    // them from a newly created file.
    ASSERT_TRUE(writeFileAtomically(path, old));
    EXPECT_EQ(permissionsOf(path), shared);
}

TEST_F(AtomicFileTest, TakenTemporaryNamesAreSkipped) {
    FaultyFileSystem disk;
    // The first two exclusive creates report that the name is taken; the save tries a new
    // temporary name each time and succeeds on the third, so it counts 3 creates.
    disk.failAt({Call::CreateExclusive, 1}, EEXIST);
    disk.failAt({Call::CreateExclusive, 2}, EEXIST);
    ASSERT_TRUE(writeFileAtomically(path, replacement, disk));
    EXPECT_EQ(disk.count(Call::CreateExclusive), 3);
    EXPECT_EQ(test::readFile(path), replacement);
}

#if defined(__unix__)
TEST_F(AtomicFileTest, SymlinkedFileIsUpdatedAtItsTarget) {
    std::filesystem::create_directory(dir / "real");
    const auto target = dir / "real" / "config.ini";
    std::filesystem::rename(path, target);
    // The link is relative, to real/config.ini, so the save must resolve it against the folder
    // that holds the link.
    std::filesystem::create_symlink("real/config.ini", path);

    // The save replaces the target file and leaves the link itself a link, with the target's mode
    // kept.
    ASSERT_TRUE(writeFileAtomically(path, replacement));
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(test::readFile(target), replacement);
    EXPECT_EQ(permissionsOf(target), kOwnerOnly);

    // A link to a file that does not exist yet creates that file.
    std::filesystem::create_symlink(dir / "real" / "new.ini", dir / "new.ini");
    ASSERT_TRUE(writeFileAtomically(dir / "new.ini", old));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "new.ini"));
    EXPECT_EQ(test::readFile(dir / "real" / "new.ini"), old);
}

TEST_F(AtomicFileTest, ExclusiveCreateNeverWritesThroughAPlantedLink) {
    const auto victim = dir / "victim";
    test::writeFile(victim, "precious");
    // The planted link has the temporary-name shape for config.ini; an exclusive create at that
    // name must answer EEXIST rather than follow the link to the victim.
    const auto planted = dir / ".config.ini.tmp-AAAAAA";
    std::filesystem::create_symlink(victim, planted);
    FileSystem::Handle handle = -1;
    EXPECT_EQ(systemFileSystem().createExclusive(planted, std::nullopt, handle), EEXIST);
    EXPECT_EQ(test::readFile(victim), "precious");
}

// Each kill point runs in a forked child that exits with code 0 when it reaches that call. The
// file afterwards must be exactly the old or the new content, and it is new only for a kill at the
// folder sync, because that comes after the rename.
TEST_F(AtomicFileTest, AKillAtAnyStepLeavesTheOldOrTheNewFileWhole) {
    const std::vector<FaultyFileSystem::Point> points = {
        {Call::Lock},  {Call::CreateExclusive}, {Call::Write},      {Call::Sync},
        {Call::Close}, {Call::Rename},          {Call::SyncFolder},
    };
    for (const auto& point : points) {
        test::writeFile(path, old);
        std::filesystem::permissions(path, kOwnerOnly);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FaultyFileSystem disk;
            disk.exitAt(point);
            // The child takes the lock through the faulty disk, so the Lock kill point is reached
            // as well.
            const FileLock lock(path, disk);
            writeFileAtomically(path, replacement, disk);
            // Exit code 3 means the kill point was never hit, which the parent rejects; _Exit ends
            // the child without running exit handlers or test teardown.
            std::_Exit(3);  // the kill point was never reached
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << static_cast<int>(point.call);

        const std::string now = test::readFile(path);
        EXPECT_TRUE(now == old || now == replacement) << static_cast<int>(point.call);
        EXPECT_EQ(now == replacement, point.call == Call::SyncFolder);
        EXPECT_EQ(permissionsOf(path), kOwnerOnly);
        // The next start removes what the killed save left.
        removeStaleSaves(path);
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"config.ini"})
            << static_cast<int>(point.call);
    }
}
#endif

TEST_F(AtomicFileTest, OnlyOurOwnStaleTemporaryFilesAreRemoved) {
    for (const char* name :
         {".config.ini.tmp-Ab12Z9", ".config.ini.tmp-abc", "config.ini.tmp-Ab12Z9",
          ".other.ini.tmp-Ab12Z9", ".config.ini.tmp-Ab1-Z9"}) {
        test::writeFile(dir / name, "x");
    }
    // Of the five planted names only .config.ini.tmp-Ab12Z9 is removed; the three-letter suffix,
    // the suffix with a dash, the name without the leading dot and the one for another file all
    // stay.
    removeStaleSaves(path);
    EXPECT_EQ(
        namesIn(dir.path()),
        (std::vector<std::string>{".config.ini.tmp-Ab1-Z9", ".config.ini.tmp-abc",
                                  ".other.ini.tmp-Ab12Z9", "config.ini", "config.ini.tmp-Ab12Z9"}));
}

TEST_F(AtomicFileTest, SaveIntoMissingFolderFailsWithoutCreatingAnything) {
    IniFile file;
    file.set("A", "k", "1");
    // The folder is not created for the save, and nothing appears on disk.
    EXPECT_FALSE(file.save(dir / "missing" / "config.ini"));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST_F(AtomicFileTest, ReadsTellMissingFromUnreadable) {
    const FileContent missing = readWholeFile(dir / "nothing.ini");
    // A missing file is not an error: the status is good and only exists is false.
    EXPECT_TRUE(missing.status);
    EXPECT_FALSE(missing.exists);

    const FileContent folder = readWholeFile(dir.path());
    EXPECT_FALSE(folder.status);
    EXPECT_EQ(folder.status.reason(), "Is a directory");

    FaultyFileSystem disk;
    disk.failAt({Call::Read}, EIO);
    const FileContent broken = readWholeFile(path, disk);
    EXPECT_FALSE(broken.status);
    // A read error gives a message of the form "cannot read <path>: <reason>" and no partial
    // bytes.
    EXPECT_EQ(broken.status.message(), "cannot read " + path.string() + ": Input/output error");
    EXPECT_TRUE(broken.bytes.empty());

    // The size limit is inclusive: a file of exactly the limit reads, and one byte under its size
    // is refused.
    EXPECT_EQ(readWholeFile(path, systemFileSystem(), old.size()).bytes, old);
    const FileContent large = readWholeFile(path, systemFileSystem(), old.size() - 1);
    EXPECT_FALSE(large.status);
    EXPECT_NE(large.status.reason().find("larger than"), std::string::npos);
#if defined(__linux__)
    // A device without end is refused at the limit instead of filling the memory.
    const FileContent endless = readWholeFile("/dev/zero", systemFileSystem(), 1 << 20);
    EXPECT_FALSE(endless.status);
    EXPECT_TRUE(endless.bytes.empty());
#endif
}

TEST_F(AtomicFileTest, LockExcludesOtherHolders) {
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    // Two threads each take the lock 200 times; if both held it at once, one would find the
    // counter already above zero.
    const auto worker = [&] {
        for (int i = 0; i < 200; ++i) {
            const FileLock lock(path);
            ASSERT_TRUE(lock.held());
            if (inside.fetch_add(1) != 0) overlapped = true;
            std::this_thread::yield();
            inside.fetch_sub(1);
        }
    };
    std::thread a(worker);
    std::thread b(worker);
    a.join();
    b.join();
    EXPECT_FALSE(overlapped);
}

}  // namespace
}  // namespace torvane
