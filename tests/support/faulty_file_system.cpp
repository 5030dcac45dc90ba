/*
 * Lets tests inject faults into the system file system. Each overridden call except
 * regularFileSize and unlock first goes through enter(), which bumps a per-kind counter, ends the
 * process if exitAt chose that occurrence, and returns the error failAt set for it. A nonzero
 * error is returned without touching the disk, except by close; otherwise the call is forwarded.
 * write also caps its bytes against diskSpace using a running total of bytes already written, and
 * sync and syncFolder report success without flushing when skipSyncs is set. Counts last for the
 * object's life, so occurrences number calls from its creation.
 */
#include "support/faulty_file_system.h"

#include <cstdlib>

namespace torvane::test {

// Returns 0 for a kind never called, and does not insert it into the map as enter's operator[]
// would.
int FaultyFileSystem::count(Call call) const {
    const auto it = m_counts.find(call);
    return it == m_counts.end() ? 0 : it->second;
}

// The count is incremented before the checks, so occurrence 1 matches the first call. The exit
// check comes before the failure list, so a point given to both exits. When several failures share
// a point, the first one added wins.
int FaultyFileSystem::enter(Call call) {
    const int occurrence = ++m_counts[call];
    // std::_Exit skips destructors and atexit handlers, so whatever the code under test had
    // half-written stays on disk, as after a kill.
    if (m_exit && m_exit->call == call && m_exit->occurrence == occurrence) std::_Exit(0);
    for (const Failure& failure : m_failures) {
        if (failure.point.call == call && failure.point.occurrence == occurrence) {
            return failure.error;
        }
    }
    return 0;
}

int FaultyFileSystem::openForReading(const std::filesystem::path& path, Handle& handle) {
    if (const int error = enter(Call::OpenForReading)) return error;
    return systemFileSystem().openForReading(path, handle);
}

// Not counted and cannot be made to fail; Call has no kind for it.
std::optional<std::size_t> FaultyFileSystem::regularFileSize(Handle handle) {
    return systemFileSystem().regularFileSize(handle);
}

int FaultyFileSystem::read(Handle handle, char* buffer, std::size_t size, std::size_t& got) {
    if (const int error = enter(Call::Read)) return error;
    return systemFileSystem().read(handle, buffer, size, got);
}

int FaultyFileSystem::createExclusive(const std::filesystem::path& path,
                                      std::optional<unsigned> mode, Handle& handle) {
    if (const int error = enter(Call::CreateExclusive)) return error;
    return systemFileSystem().createExclusive(path, mode, handle);
}

int FaultyFileSystem::write(Handle handle, const char* data, std::size_t size,
                            std::size_t& written) {
    if (const int error = enter(Call::Write)) return error;
    if (diskSpace) {
        // room is what diskSpace leaves after earlier successful writes. For example, diskSpace 10
        // with 8 bytes already written lets a 5-byte write through as 2 bytes and every later
        // write as 0.
        const std::size_t room = *diskSpace > m_written ? *diskSpace - m_written : 0;
        if (size > room) size = room;
    }
    // A write clipped to nothing is not passed on; it reports success with written = 0.
    if (size == 0) {
        written = 0;
        return 0;
    }
    const int error = systemFileSystem().write(handle, data, size, written);
    // Only bytes the system actually wrote count against diskSpace; a failed write adds nothing.
    if (error == 0) m_written += written;
    return error;
}

int FaultyFileSystem::sync(Handle handle) {
    if (const int error = enter(Call::Sync)) return error;
    // With skipSyncs the call is still counted and can still fail or exit; only the real flush is
    // skipped.
    return skipSyncs ? 0 : systemFileSystem().sync(handle);
}

int FaultyFileSystem::close(Handle handle) {
    // Unlike the other calls, an injected error does not skip the real close, so the handle is
    // still released; the injected error takes precedence over the system's result.
    const int error = enter(Call::Close);
    // The descriptor is gone whether or not the close reports an error.
    const int closed = systemFileSystem().close(handle);
    return error != 0 ? error : closed;
}

int FaultyFileSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (const int error = enter(Call::Rename)) return error;
    return systemFileSystem().rename(from, to);
}

int FaultyFileSystem::remove(const std::filesystem::path& path) {
    if (const int error = enter(Call::Remove)) return error;
    return systemFileSystem().remove(path);
}

int FaultyFileSystem::syncFolder(const std::filesystem::path& folder) {
    if (const int error = enter(Call::SyncFolder)) return error;
    return skipSyncs ? 0 : systemFileSystem().syncFolder(folder);
}

int FaultyFileSystem::lock(const std::filesystem::path& path, Handle& handle) {
    if (const int error = enter(Call::Lock)) return error;
    return systemFileSystem().lock(path, handle);
}

// Passed straight on, uncounted and never failing.
void FaultyFileSystem::unlock(Handle handle) {
    systemFileSystem().unlock(handle);
}

}  // namespace torvane::test
