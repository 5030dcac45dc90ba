// Any bytes as the macro file that loadMacroFile reads (Macro.dat at start-up, an imported file):
// it never crashes, never takes more than the twelve records, and the selected macro is one of
// those it loaded. A file over the size limit is refused and changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/file_status.h"
#include "base/message_box.h"
#include "macro/macro_file.h"
#include "macro/macro_state.h"
#include "memory_file_system.h"

namespace {

class CountingMessageBox : public torvane::MessageBox {
  public:
    void show(const std::u16string&) override { ++shown; }
    int shown = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvane;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::MemoryFileSystem files(bytes);
    MacroState state;
    state.macroTable.edit([](MacroTable& table) { table.count = 5; });
    state.currentMacroIndex = 4;
    CountingMessageBox messages;
    const FileStatus status = loadMacroFile(state, "Macro.dat", messages, files);
    const MacroTable table = state.macroTable.snapshot();
    if (!status) {
        // Refused: the table is as it was, and the user was told once.
        if (size <= kMaxDataFileBytes || table.count != 5 || messages.shown != 1) std::abort();
        return 0;
    }
    if (table.count < 0 || table.count > kMacroCapacity || messages.shown != 0) std::abort();
    if (state.currentMacroIndex != (table.count > 0 ? table.count - 1 : 0)) std::abort();
    return 0;
}
