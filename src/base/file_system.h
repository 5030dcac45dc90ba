#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

namespace torvane {

// The calls that reading, saving and locking a data file make, one by one. The program uses
// systemFileSystem(); tests wrap it to make one call fail (a full disk, an I/O error) or to end
// the process in the middle of a save. Every call returns 0 or an errno-style error number;
// handles are the platform's file descriptors. Safe to call from any thread.
class FileSystem {
  public:
    using Handle = int;

    virtual ~FileSystem() = default;

    // Opens an existing file for reading, following symbolic links. A folder fails with EISDIR.
    virtual int openForReading(const std::filesystem::path& path, Handle& handle) = 0;
    // The size of a regular file, nullopt for anything else (a pipe, a device).
    virtual std::optional<std::size_t> regularFileSize(Handle handle) = 0;
    // Reads up to `size` bytes; `got` is 0 at the end of the file.
    virtual int read(Handle handle, char* buffer, std::size_t size, std::size_t& got) = 0;

    // Creates a new file for writing that must not exist yet, not even as a symbolic link.
    // `mode` gives its permission bits exactly; without it they follow the process's umask.
    virtual int createExclusive(const std::filesystem::path& path, std::optional<unsigned> mode,
                                Handle& handle) = 0;
    // Writes up to `size` bytes; `written` may be less than `size` (a full disk).
    virtual int write(Handle handle, const char* data, std::size_t size, std::size_t& written) = 0;
    // Flushes the file's data to the disk.
    virtual int sync(Handle handle) = 0;
    virtual int close(Handle handle) = 0;
    // Replaces `to` by `from` in one step.
    virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual int remove(const std::filesystem::path& path) = 0;
    // Flushes a folder's entries (a rename in it) to the disk.
    virtual int syncFolder(const std::filesystem::path& folder) = 0;

    // Opens (creating it when needed) the lock file at `path` and waits until this handle holds
    // its exclusive advisory lock, which other processes' and threads' handles respect.
    virtual int lock(const std::filesystem::path& path, Handle& handle) = 0;
    // Releases the lock and closes its handle.
    virtual void unlock(Handle handle) = 0;
};

// The platform's file system.
FileSystem& systemFileSystem();

}  // namespace torvane
