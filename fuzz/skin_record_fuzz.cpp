// Layout files of a skin are hand-edited: any bytes must load without a crash, and every
// rectangle and caption must come out of the record rules.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "app/app_state.h"
#include "base/message_box.h"
#include "ui/skin/skin_loader.h"

namespace {

class CountingMessageBox : public torvane::MessageBox {
  public:
    void show(const std::u16string&) override { ++shown; }
    int shown = 0;
};

// A program folder of this process's own under the temporary folder, removed at exit, so that
// fuzzers running side by side never share one.
class ScratchProgramFolder {
  public:
    ScratchProgramFolder() {
        std::error_code error;
        const auto base = std::filesystem::temp_directory_path(error);
        for (unsigned attempt = 0; !error && attempt < 100; ++attempt) {
            const auto candidate = base / ("torvane-skin-fuzz-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(std::random_device{}()));
            if (std::filesystem::create_directory(candidate, error) && !error) {
                path = candidate;
                std::filesystem::create_directory(path / "skins", error);
                return;
            }
        }
        std::abort();  // no temporary folder: nothing to fuzz
    }
    ~ScratchProgramFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::filesystem::path path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const torvane::SplitSkinValue split =
        torvane::splitSkinValue(std::u16string(bytes.begin(), bytes.end()));
    (void)torvane::skinRectOf(split.fields);

    // The same bytes as every layout file of a skin folder.
    static const ScratchProgramFolder scratch;
    const std::filesystem::path& dir = scratch.path;
    for (const char* name :
         {"skin_main.ini", "skin_color.ini", "skin_advance.ini", "LBWarning.ini"}) {
        std::ofstream(dir / "skins" / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    torvane::AppState state;
    torvane::setProgramDirectory(state, dir);
    CountingMessageBox messages;
    if (torvane::loadSkin(state, messages)) torvane::loadWarningLayout(state, messages);
    return 0;
}
