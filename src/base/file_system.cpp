/*
 * Implements the FileSystem interface with either Windows CRT calls or POSIX calls, chosen at
 * compile time, and systemFileSystem hands out one shared instance. Each method returns 0 or an
 * errno-style number, which callers turn into a FileStatus, and handles are integer descriptors.
 * The POSIX side retries calls interrupted by signals, refuses symbolic links when creating files
 * and blocks on flock for locks. The Windows side refuses folders before opening and polls a
 * one-byte region lock.
 */
#include "base/file_system.h"

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/locking.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace torvane {

namespace {

#if defined(_WIN32)

class SystemFileSystem final : public FileSystem {
  public:
    int openForReading(const std::filesystem::path& path, Handle& handle) override {
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) return EISDIR;
        return ::_wsopen_s(&handle, path.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYNO, 0);
    }
    std::optional<std::size_t> regularFileSize(Handle handle) override {
        struct _stat64 info {};
        // Non-regular files give nullopt, so readWholeFile skips its early size check for them.
        if (::_fstat64(handle, &info) != 0 || (info.st_mode & _S_IFREG) == 0) return std::nullopt;
        return static_cast<std::size_t>(info.st_size);
    }
    int read(Handle handle, char* buffer, std::size_t size, std::size_t& got) override {
        const int count = ::_read(handle, buffer, static_cast<unsigned>(size));
        if (count < 0) return errno;
        got = static_cast<std::size_t>(count);
        return 0;
    }
    int createExclusive(const std::filesystem::path& path, std::optional<unsigned> mode,
                        Handle& handle) override {
        // Only the owner-write bit (0200) of the replaced file's mode carries over: without it the
        // new file is read-only.
        const int permissions = mode && (*mode & 0200) == 0 ? _S_IREAD : (_S_IREAD | _S_IWRITE);
        return ::_wsopen_s(&handle, path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                           _SH_DENYNO, permissions);
    }
    int write(Handle handle, const char* data, std::size_t size, std::size_t& written) override {
        const int count = ::_write(handle, data, static_cast<unsigned>(size));
        if (count < 0) return errno;
        written = static_cast<std::size_t>(count);
        return 0;
    }
    int sync(Handle handle) override { return ::_commit(handle) == 0 ? 0 : errno; }
    int close(Handle handle) override { return ::_close(handle) == 0 ? 0 : errno; }
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        std::error_code error;
        std::filesystem::rename(from, to, error);
        return error ? error.value() : 0;
    }
    int remove(const std::filesystem::path& path) override {
        std::error_code error;
        // A file that is already gone counts as removed, since remove then returns false without
        // an error.
        return std::filesystem::remove(path, error) || !error ? 0 : error.value();
    }
    // Folders cannot be flushed on their own here; the rename is durable once it returns.
    int syncFolder(const std::filesystem::path&) override { return 0; }
    int lock(const std::filesystem::path& path, Handle& handle) override {
        const int result = ::_wsopen_s(&handle, path.c_str(), _O_RDWR | _O_CREAT | _O_BINARY,
                                       _SH_DENYNO, _S_IREAD | _S_IWRITE);
        if (result != 0) return result;
        // One try at a time: _LK_LOCK gives up after a few tries, and runtimes differ in the
        // errno they leave then (some leave none). A bad handle or argument is the only failure
        // that is not another holder; anything else waits for the holder to let go.
        for (;;) {
            // errno is cleared first, so a failure that sets none is taken as another holder and
            // retried.
            errno = 0;
            // Locks one byte at the current position, which is 0 on this freshly opened handle;
            // unlock seeks back to 0 to release that same byte.
            if (::_locking(handle, _LK_NBLCK, 1) == 0) break;
            if (errno == EBADF || errno == EINVAL) {
                const int error = errno;
                ::_close(handle);
                return error;
            }
            // Polls every millisecond with no time limit.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return 0;
    }
    void unlock(Handle handle) override {
        ::_lseek(handle, 0, SEEK_SET);
        ::_locking(handle, _LK_UNLCK, 1);
        ::_close(handle);
    }
};

#else

class SystemFileSystem final : public FileSystem {
  public:
    int openForReading(const std::filesystem::path& path, Handle& handle) override {
        // Without O_NONBLOCK, opening a pipe that no one writes to would wait forever; with it
        // cleared again afterwards, reads wait for data as usual and end at the writer's end.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return errno;
        struct stat info {};
        int error = 0;
        if (::fstat(fd, &info) != 0) {
            error = errno;
        } else if (S_ISDIR(info.st_mode)) {
            error = EISDIR;
        } else {
            const int flags = ::fcntl(fd, F_GETFL);
            // Clearing O_NONBLOCK makes later reads block as usual.
            if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) error = errno;
        }
        if (error != 0) {
            ::close(fd);
            return error;
        }
        handle = fd;
        return 0;
    }
    std::optional<std::size_t> regularFileSize(Handle handle) override {
        struct stat info {};
        if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
        return static_cast<std::size_t>(info.st_size);
    }
    int read(Handle handle, char* buffer, std::size_t size, std::size_t& got) override {
        for (;;) {
            // A count of 0 is the end of the file; interrupted reads are retried.
            const ssize_t count = ::read(handle, buffer, size);
            if (count >= 0) {
                got = static_cast<std::size_t>(count);
                return 0;
            }
            if (errno != EINTR) return errno;
        }
    }
    int createExclusive(const std::filesystem::path& path, std::optional<unsigned> mode,
                        Handle& handle) override {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              static_cast<mode_t>(mode.value_or(0666)));
        if (fd < 0) return errno;
        // The umask applies to open's mode; the replaced file's mode is kept exactly.
        if (mode && ::fchmod(fd, static_cast<mode_t>(*mode)) != 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(path.c_str());
            return error;
        }
        handle = fd;
        return 0;
    }
    int write(Handle handle, const char* data, std::size_t size, std::size_t& written) override {
        for (;;) {
            const ssize_t count = ::write(handle, data, size);
            if (count >= 0) {
                written = static_cast<std::size_t>(count);
                return 0;
            }
            if (errno != EINTR) return errno;
        }
    }
    int sync(Handle handle) override { return ::fsync(handle) == 0 ? 0 : errno; }
    int close(Handle handle) override { return ::close(handle) == 0 ? 0 : errno; }
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }
    int remove(const std::filesystem::path& path) override {
        // A missing file counts as removed.
        return ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
    }
    int syncFolder(const std::filesystem::path& folder) override {
        // An empty folder means the current one, for targets given as bare names.
        const int fd =
            ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return errno;
        const int result = ::fsync(fd) == 0 ? 0 : errno;
        ::close(fd);
        // Some file systems cannot flush a folder; the rename itself has happened.
        return result == EINVAL ? 0 : result;
    }
    int lock(const std::filesystem::path& path, Handle& handle) override {
        // Read access is enough for flock. A link at the lock path is refused, and the lock file
        // is created when absent and never removed.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) return errno;
        // Blocks until the holder lets go, retrying when interrupted by a signal.
        while (::flock(fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                const int error = errno;
                ::close(fd);
                return error;
            }
        }
        handle = fd;
        return 0;
    }
    void unlock(Handle handle) override {
        ::flock(handle, LOCK_UN);
        ::close(handle);
    }
};

#endif

}  // namespace

FileSystem& systemFileSystem() {
    // Created on the first call and shared by every caller.
    static SystemFileSystem system;
    return system;
}

}  // namespace torvane
