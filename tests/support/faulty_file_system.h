#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "base/file_system.h"

namespace torvane::test {

// Passes every call to the system's file system, counts them, and can make one of them fail
// with an error number, end the process right before it runs (a kill in the middle of a save),
// or run out of disk space after a number of bytes.
class FaultyFileSystem : public FileSystem {
  public:
    enum class Call {
        OpenForReading,
        Read,
        CreateExclusive,
        Write,
        Sync,
        Close,
        Rename,
        Remove,
        SyncFolder,
        Lock
    };
    struct Point {
        Call call;
        int occurrence = 1;  // the n-th call of that kind, from 1
    };

    // The n-th call of `call` fails with `error` and does nothing.
    void failAt(Point point, int error) { m_failures.push_back({point, error}); }
    // The process ends (std::_Exit(0)) when the n-th call of `call` is about to run.
    void exitAt(Point point) { m_exit = point; }
    // Writes stop after this many bytes in all, as on a full disk.
    std::optional<std::size_t> diskSpace;
    // Flushes to disk are skipped (for tests of many saves that are not about durability).
    bool skipSyncs = false;

    int count(Call call) const;

    int openForReading(const std::filesystem::path& path, Handle& handle) override;
    std::optional<std::size_t> regularFileSize(Handle handle) override;
    int read(Handle handle, char* buffer, std::size_t size, std::size_t& got) override;
    int createExclusive(const std::filesystem::path& path, std::optional<unsigned> mode,
                        Handle& handle) override;
    int write(Handle handle, const char* data, std::size_t size, std::size_t& written) override;
    int sync(Handle handle) override;
    int close(Handle handle) override;
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int remove(const std::filesystem::path& path) override;
    int syncFolder(const std::filesystem::path& folder) override;
    int lock(const std::filesystem::path& path, Handle& handle) override;
    void unlock(Handle handle) override;

  private:
    // Counts the call; the error it must fail with, or 0.
    int enter(Call call);

    struct Failure {
        Point point;
        int error;
    };
    std::vector<Failure> m_failures;
    std::optional<Point> m_exit;
    std::map<Call, int> m_counts;
    std::size_t m_written = 0;
};

}  // namespace torvane::test
