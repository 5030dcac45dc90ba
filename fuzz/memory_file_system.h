// A file system of one file held in memory, for fuzz targets that drive a loader without the
// disk: every path reads the same bytes; nothing can be written.
#pragma once

#include <cerrno>
#include <cstring>
#include <string_view>

#include "base/file_system.h"

namespace torvane::fuzz {

class MemoryFileSystem : public FileSystem {
  public:
    explicit MemoryFileSystem(std::string_view bytes) : m_bytes(bytes) {}

    int openForReading(const std::filesystem::path&, Handle& handle) override {
        m_offset = 0;
        handle = 3;
        return 0;
    }
    std::optional<std::size_t> regularFileSize(Handle) override { return m_bytes.size(); }
    int read(Handle, char* buffer, std::size_t size, std::size_t& got) override {
        got = std::min(size, m_bytes.size() - m_offset);
        if (got > 0) std::memcpy(buffer, m_bytes.data() + m_offset, got);
        m_offset += got;
        return 0;
    }
    int createExclusive(const std::filesystem::path&, std::optional<unsigned>, Handle&) override {
        return EROFS;
    }
    int write(Handle, const char*, std::size_t, std::size_t&) override { return EROFS; }
    int sync(Handle) override { return 0; }
    int close(Handle) override { return 0; }
    int rename(const std::filesystem::path&, const std::filesystem::path&) override {
        return EROFS;
    }
    int remove(const std::filesystem::path&) override { return EROFS; }
    int syncFolder(const std::filesystem::path&) override { return 0; }
    int lock(const std::filesystem::path&, Handle&) override { return EROFS; }
    void unlock(Handle) override {}

  private:
    std::string_view m_bytes;
    std::size_t m_offset = 0;
};

}  // namespace torvane::fuzz
