// Windows: the user's own temporary folder, which other users cannot enter.

#include <system_error>

#include "platform/private_folder.h"

namespace torvane {

std::filesystem::path privateFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path() : folder;
}

}  // namespace torvane
