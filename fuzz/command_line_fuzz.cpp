// The words of a torvane-ctl command: any words (NUL-separated in the input) parse into options,
// switches and operands or one error line, never a crash; numbers are whole decimal words.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "profile/profile_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using torvane::cli::CommandLine;
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.emplace_back();
        } else {
            words.back() += static_cast<char>(data[i]);
        }
    }
    for (const auto operands : {CommandLine::Operands::Refused, CommandLine::Operands::Taken}) {
        CommandLine line(words, {"--config", "--profile", "--file", "--index"}, {"--factory"},
                         operands);
        const auto number = line.integer("--profile");
        if (number && (*number < -999999999 || *number > 999999999)) std::abort();
        if (!line.ok() && line.error().empty()) std::abort();
        for (const std::string& word : line.operands()) {
            (void)torvane::parseProfileAssignment(word);
            (void)torvane::cli::parseInteger(word);
        }
    }
    return 0;
}
