#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/file_status.h"
#include "base/file_system.h"

namespace torvane {

// The whole content of a file as read by readWholeFile.
struct FileContent {
    // Failed when the file is there but could not be read whole (no permission, an I/O error, a
    // folder, larger than the limit). A caller must then not write over the file.
    FileStatus status;
    // False with an ok status when there is no such file.
    bool exists = false;
    std::string bytes;
};

// Reads the file at `path`, refusing more than `limit` bytes.
FileContent readWholeFile(const std::filesystem::path& path, FileSystem& files = systemFileSystem(),
                          std::size_t limit = kMaxDataFileBytes);

// Writes a whole file so that a crash, a kill or a full disk never leaves it half written:
// - the bytes go to a new temporary file beside the target, named ".<name>.tmp-XXXXXX" with a
//   random part, created exclusively and never through a symbolic link, with the permission
//   bits of the file it replaces;
// - the temporary file is flushed to disk, renamed over the target, and the folder is flushed;
// - a target that is a symbolic link keeps being one: the file it names is replaced.
// On failure the temporary file is removed and the old file is untouched.
FileStatus writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                               FileSystem& files = systemFileSystem());

// True when a save can replace `target` in place: it is a regular file (or a link to one) and
// its folder takes a new file, which is tried by making and removing a temporary file there.
bool canSaveInPlace(const std::filesystem::path& target, FileSystem& files = systemFileSystem());

// True for the name of a temporary file that a save of a file named `fileName` makes.
bool isTemporaryFileOf(std::string_view candidate, std::string_view fileName);

// The advisory lock of one data file, held from construction to destruction: an exclusive lock
// on ".<name>.lock" beside the file (the file a link names, for a link), so that the window, its
// worker threads and torvane-ctl never interleave a read-modify-write of the same file.
class FileLock {
  public:
    // Waits for the lock of `target`. On failure status() says why and nothing is held.
    FileLock(const std::filesystem::path& target, FileSystem& files = systemFileSystem());
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    const FileStatus& status() const { return m_status; }
    bool held() const { return m_held; }

  private:
    FileSystem& m_files;
    FileStatus m_status;
    FileSystem::Handle m_handle = -1;
    bool m_held = false;
};

// Removes the temporary files that an interrupted save of `target` left beside it. Call only
// while holding the lock of `target`, so that no save in progress loses its file.
void removeStaleTemporaryFiles(const std::filesystem::path& target,
                               FileSystem& files = systemFileSystem());

// Removes the stale temporary files of `target` under its lock; for the start of a program.
// Does nothing when there are none or the lock cannot be had (a read-only folder).
void removeStaleSaves(const std::filesystem::path& target, FileSystem& files = systemFileSystem());

}  // namespace torvane
