/*
 * Reads and saves data files through a FileSystem so that a failed or interrupted save leaves the
 * old file as it was. A save first follows symbolic links, writes to a hidden, exclusively created
 * temporary file beside the real target, flushes it, renames it over the target and flushes the
 * folder. canSaveInPlace tries the same kind of creation to test the folder. FileLock serialises
 * read-modify-write on a hidden lock file beside the resolved target. The stale-file cleanup finds
 * temporary files with isTemporaryFileOf, which accepts exactly the names that the infix and
 * randomPart produce.
 */
#include "base/atomic_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace torvane {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
// Symbolic links followed before a save gives up, as the system's own limit.
constexpr int kMaxLinkHops = 40;
// Only a name collision (EEXIST) draws a new random part; after this many collisions the save
// fails with EEXIST.
constexpr int kTemporaryNameAttempts = 100;
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::size_t kRandomLength = 6;
constexpr std::string_view kRandomAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Whole megabytes, rounded down: a 16 MiB limit reads "16 MB", and a limit below 1 MiB would read
// "0 MB".
std::string sizeLimitText(std::size_t limit) {
    return "larger than the limit of " + std::to_string(limit / (1024 * 1024)) + " MB";
}

// The file a save of `target` writes: symbolic links followed to the file they name, which need
// not exist yet.
std::optional<std::filesystem::path> resolveSaveTarget(const std::filesystem::path& target,
                                                       FileStatus& status) {
    std::filesystem::path current = target;
    // A relative link is taken against the link's own folder, so "/a/b/link" naming "c.ini"
    // continues at "/a/b/c.ini".
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code error;
        // A missing path is not a symlink, so it is returned as it is; this is how a first save of
        // a new file gets through.
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, error))) {
            return current;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(current, error);
        if (error) {
            status = FileStatus::fromErrorNumber(FileAction::Save, target, error.value());
            return std::nullopt;
        }
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    // More hops than the limit are reported as ELOOP, as the system reports a link loop.
    status = FileStatus::fromErrorNumber(FileAction::Save, target, ELOOP);
    return std::nullopt;
}

// A random part for a temporary name; unpredictable enough, and the exclusive create makes a
// guessed name harmless anyway.
std::string randomPart() {
    // Shared by all threads, so two calls on the same thread within one clock tick still get
    // different seeds.
    static std::atomic<std::uint64_t> counter{0};
    // The seed mixes the clock, the thread id, the call counter and a stack address.
    std::uint64_t state =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<std::uint64_t>(std::hash<std::thread::id>{}(std::this_thread::get_id()))
         << 1) ^
        (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull) ^
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&state));
    std::string part;
    for (std::size_t i = 0; i < kRandomLength; ++i) {
        // splitmix64
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // Each round yields one character of the 62-character alphabet.
        part += kRandomAlphabet[z % kRandomAlphabet.size()];
    }
    return part;
}

// Hidden, like the temporary files, so that it does not clutter the folder of an exported file.
std::filesystem::path lockPathOf(const std::filesystem::path& file) {
    // For example "/x/config.ini" gives "/x/.config.ini.lock".
    return file.parent_path() / ("." + file.filename().string() + ".lock");
}

// Writes all of `bytes`; a write that makes no progress is a full disk.
int writeAll(FileSystem& files, FileSystem::Handle handle, std::string_view bytes) {
    while (!bytes.empty()) {
        std::size_t written = 0;
        if (const int error = files.write(handle, bytes.data(), bytes.size(), written)) {
            return error;
        }
        // A write that reports more than was asked is also refused, so remove_prefix can never run
        // past the end.
        if (written == 0 || written > bytes.size()) return ENOSPC;
        bytes.remove_prefix(written);
    }
    return 0;
}

}  // namespace

FileContent readWholeFile(const std::filesystem::path& path, FileSystem& files, std::size_t limit) {
    FileContent content;
    FileSystem::Handle handle = -1;
    // A missing file is no error: the content has exists false and an ok status.
    if (const int error = files.openForReading(path, handle)) {
        if (error != ENOENT) {
            content.exists = true;
            content.status = FileStatus::fromErrorNumber(FileAction::Read, path, error);
        }
        return content;
    }
    content.exists = true;
    // A size is known only for regular files; pipes and devices skip this early check and rely on
    // the bounded loop below.
    if (const auto size = files.regularFileSize(handle)) {
        if (*size > limit) {
            files.close(handle);
            content.status = FileStatus::failed(FileAction::Read, path, sizeLimitText(limit));
            return content;
        }
        content.bytes.reserve(*size);
    }
    // Read in chunks up to one byte past the limit, so that a growing file or a device without
    // end (/dev/zero) is refused instead of filling the memory.
    std::string chunk(kReadChunk, '\0');
    for (;;) {
        // room never drops below 1, because the loop ends once the size passes the limit. With a
        // limit of 10 and 10 bytes read, room is 1, and one more byte trips the check.
        const std::size_t room = limit + 1 - content.bytes.size();
        std::size_t got = 0;
        if (const int error = files.read(handle, chunk.data(), std::min(room, chunk.size()), got)) {
            content.status = FileStatus::fromErrorNumber(FileAction::Read, path, error);
            break;
        }
        if (got == 0) break;
        content.bytes.append(chunk, 0, std::min(got, room));
        if (content.bytes.size() > limit) {
            content.status = FileStatus::failed(FileAction::Read, path, sizeLimitText(limit));
            break;
        }
    }
    files.close(handle);
    // After any failure the bytes are cleared, so a caller never sees partial content.
    if (!content.status) content.bytes.clear();
    return content;
}

FileStatus writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                               FileSystem& files) {
    FileStatus status;
    const auto real = resolveSaveTarget(target, status);
    if (!real) return status;

    // The mode is kept only when the existing target is a regular file; otherwise the temporary
    // file gets the default permissions.
    std::optional<unsigned> mode;
    std::error_code error;
    const std::filesystem::file_status existing = std::filesystem::status(*real, error);
    if (std::filesystem::is_regular_file(existing)) {
        mode = static_cast<unsigned>(existing.permissions() & std::filesystem::perms::mask);
    }

    const std::string name = real->filename().string();
    std::filesystem::path temporary;
    FileSystem::Handle handle = -1;
    int result = EEXIST;
    for (int attempt = 0; attempt < kTemporaryNameAttempts && result == EEXIST; ++attempt) {
        temporary =
            real->parent_path() / ("." + name + std::string(kTemporaryInfix) + randomPart());
        result = files.createExclusive(temporary, mode, handle);
    }
    if (result != 0) return FileStatus::fromErrorNumber(FileAction::Save, target, result);

    result = writeAll(files, handle, bytes);
    // The bytes are flushed before the rename, so the target is never replaced by a file whose
    // content has not reached the disk.
    if (result == 0) result = files.sync(handle);
    // close always runs, even after a failed write, but its error counts only when every earlier
    // step succeeded.
    const int closed = files.close(handle);
    if (result == 0) result = closed;
    if (result == 0) result = files.rename(temporary, *real);
    if (result != 0) {
        // The rename has not happened, so removing the temporary file leaves the old target as it
        // was.
        files.remove(temporary);
        return FileStatus::fromErrorNumber(FileAction::Save, target, result);
    }
    // The new content is already in place here; a failed folder flush is still reported as a
    // failed save.
    if (const int synced = files.syncFolder(real->parent_path())) {
        return FileStatus::fromErrorNumber(FileAction::Save, target, synced);
    }
    return {};
}

bool canSaveInPlace(const std::filesystem::path& target, FileSystem& files) {
    FileStatus status;
    const auto real = resolveSaveTarget(target, status);
    if (!real) return false;
    FileSystem::Handle handle = -1;
    // The check follows links as a save does, and a target that cannot be opened or is not a
    // regular file cannot be saved in place.
    if (files.openForReading(*real, handle) != 0) return false;
    const bool regular = files.regularFileSize(handle).has_value();
    files.close(handle);
    if (!regular) return false;
    const std::string prefix = "." + real->filename().string() + std::string(kTemporaryInfix);
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        const std::filesystem::path probe = real->parent_path() / (prefix + randomPart());
        // The probe is created owner-only and removed at once, and the answer is true only if that
        // removal succeeds.
        const int error = files.createExclusive(probe, 0600u, handle);
        if (error == EEXIST) continue;
        if (error != 0) return false;
        files.close(handle);
        return files.remove(probe) == 0;
    }
    return false;
}

bool isTemporaryFileOf(std::string_view candidate, std::string_view fileName) {
    // For the file name "config.ini" the prefix is 1 + 10 + 5 = 16, so a candidate must be 22
    // characters: ".config.ini.tmp-" and six alphabet characters.
    const std::size_t prefix = 1 + fileName.size() + kTemporaryInfix.size();
    if (fileName.empty() || candidate.size() != prefix + kRandomLength) return false;
    if (candidate[0] != '.' || candidate.substr(1, fileName.size()) != fileName ||
        candidate.substr(1 + fileName.size(), kTemporaryInfix.size()) != kTemporaryInfix) {
        return false;
    }
    for (const char c : candidate.substr(prefix)) {
        if (kRandomAlphabet.find(c) == std::string_view::npos) return false;
    }
    return true;
}

// Links are resolved first, so every path that leads to the same file shares one lock. On failure
// m_held stays false and the destructor releases nothing.
FileLock::FileLock(const std::filesystem::path& target, FileSystem& files) : m_files(files) {
    const auto real = resolveSaveTarget(target, m_status);
    if (!real) return;
    const std::filesystem::path lockFile = lockPathOf(*real);
    if (const int error = m_files.lock(lockFile, m_handle)) {
        m_status = FileStatus::failed(
            FileAction::Save, target,
            "cannot lock " + lockFile.string() + ": " + std::generic_category().message(error));
        return;
    }
    m_held = true;
}

FileLock::~FileLock() {
    if (m_held) m_files.unlock(m_handle);
}

namespace {

// The temporary files of `target` in its folder.
std::vector<std::filesystem::path> temporaryFilesOf(const std::filesystem::path& target) {
    std::vector<std::filesystem::path> found;
    FileStatus status;
    const auto real = resolveSaveTarget(target, status);
    if (!real) return found;
    const std::string name = real->filename().string();
    std::error_code error;
    const std::filesystem::path folder =
        real->parent_path().empty() ? std::filesystem::path(".") : real->parent_path();
    std::filesystem::directory_iterator entries(folder, error);
    // An error while listing ends the scan quietly and returns what was found so far.
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path& path = entries->path();
        if (!isTemporaryFileOf(path.filename().string(), name)) continue;
        std::error_code statusError;
        // symlink_status is used, so a link with a temporary-looking name is neither followed nor
        // removed.
        if (std::filesystem::is_regular_file(entries->symlink_status(statusError))) {
            found.push_back(path);
        }
    }
    return found;
}

}  // namespace

void removeStaleTemporaryFiles(const std::filesystem::path& target, FileSystem& files) {
    for (const auto& path : temporaryFilesOf(target)) files.remove(path);
}

void removeStaleSaves(const std::filesystem::path& target, FileSystem& files) {
    // Most starts find nothing, and then no lock file is made.
    if (temporaryFilesOf(target).empty()) return;
    const FileLock lock(target, files);
    // When the lock cannot be had, nothing is removed.
    if (lock.held()) removeStaleTemporaryFiles(target, files);
}

}  // namespace torvane
