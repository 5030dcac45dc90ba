#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace torvane {

// The largest data file the program reads (config.ini, macro files, skin layouts, imported
// files). Anything larger is refused with an error rather than read into memory.
inline constexpr std::size_t kMaxDataFileBytes = 16 * 1024 * 1024;

// What was being done to a file when it failed.
enum class FileAction { Read, Save };

// The outcome of reading or saving one file: ok, or the file and the reason it failed, in words
// fit for one line of text ("Permission denied", "Is a directory", "larger than the limit of
// 16 MB").
class FileStatus {
  public:
    FileStatus() = default;
    static FileStatus failed(FileAction action, std::filesystem::path path, std::string reason) {
        FileStatus status;
        status.m_ok = false;
        status.m_action = action;
        status.m_path = std::move(path);
        status.m_reason = std::move(reason);
        return status;
    }
    // A failure of `path` described by an errno-style error number.
    static FileStatus fromErrorNumber(FileAction action, std::filesystem::path path,
                                      int errorNumber);

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    FileAction action() const { return m_action; }
    const std::filesystem::path& path() const { return m_path; }
    const std::string& reason() const { return m_reason; }
    // "cannot read <path>: <reason>" or "cannot save <path>: <reason>"; empty when ok.
    std::string message() const;

    bool operator==(const FileStatus&) const = default;

  private:
    bool m_ok = true;
    FileAction m_action = FileAction::Read;
    std::filesystem::path m_path;
    std::string m_reason;
};

}  // namespace torvane
