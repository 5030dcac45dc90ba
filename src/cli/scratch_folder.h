#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace torvane::cli {

// A fresh folder under the system's temporary folder for copies of the user's files that a run
// may change, removed with the object. path() is empty when no folder could be made.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::error_code error;
        const auto base = std::filesystem::temp_directory_path(error);
        std::random_device random;
        for (unsigned attempt = 0; !error && attempt < 100; ++attempt) {
            const auto candidate = base / ("torvane-ctl-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate, error) && !error) {
                m_path = candidate;
                return;
            }
        }
    }
    ~ScratchFolder() {
        std::error_code error;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

}  // namespace torvane::cli
