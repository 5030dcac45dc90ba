/*
 * Lists the macros of a macro file, or prints the event lines of one of them. runMacroCommand
 * checks the verb, parses the remaining words with the options that verb allows, and resolves the
 * file through fileOption: the --file value, or else the user's macro file once the per-user files
 * are prepared. It then reads that file as an INI file and hands it to readMacroFile, and both
 * verbs work on the resulting vector of macros.
 */
#include <filesystem>
#include <iostream>

#include "app/app_state.h"
#include "base/ini_file.h"
#include "base/text.h"
#include "base/user_messages.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "macro/macro_display.h"
#include "macro/macro_file.h"

namespace torvane::cli {

namespace {

constexpr const char* kUsage =
    "usage: torvane-ctl macro list [--file FILE] | macro show [--file FILE] --index M";

}  // namespace

int runMacroCommand(const CommandContext& context) {
    const bool list = !context.args.empty() && context.args[0] == "list";
    const bool show = !context.args.empty() && context.args[0] == "show";
    if (!list && !show) {
        printError(kUsage);
        return kExitUsage;
    }
    // The verb word itself is skipped; list is given only --file as an option, show both --file
    // and --index.
    CommandLine line(
        {context.args.begin() + 1, context.args.end()},
        list ? std::set<std::string>{"--file"} : std::set<std::string>{"--file", "--index"}, {});
    // --index is read only for show, and its absence is reported only when the line otherwise
    // parsed, so a parse error is printed in its place.
    const auto index = show ? line.integer("--index") : std::nullopt;
    if (line.ok() && show && !index) {
        printError("macro show needs --index M");
        return kExitUsage;
    }
    if (!line.ok()) {
        printError(line.error());
        return kExitUsage;
    }

    const auto file = fileOption(context, line, "--file", context.files.paths.macroFilePath);
    if (!file) return kExitMissingFile;
    const IniRead read = IniFile::read(*file);
    if (!read.status) {
        printError(read.status.message());
        return kExitMissingFile;
    }
    // A read that worked but found no file prints the shared missing-file message instead of a
    // status error.
    if (!read.exists) {
        std::cerr << utf8FromUtf16(kFileMissingMessage) << '\n';
        return kExitMissingFile;
    }
    const MacroFileContent content = readMacroFile(read.file);
    // A signed count, so that it compares cleanly with an index that may be negative.
    const auto count = static_cast<long long>(content.macros.size());

    if (list) {
        for (long long m = 0; m < count; ++m) {
            const Macro& macro = content.macros[static_cast<std::size_t>(m)];
            // One tab-separated row per macro: index, name, repeat flag, repeat count, event
            // count; int{} prints the flag and the event count as numbers rather than characters.
            std::cout << m << '\t' << utf8FromUtf16(macro.nameView()) << '\t'
                      << int{macro.repeatEnabled} << '\t' << macro.repeatCount << '\t'
                      << int{macro.eventCount} << '\n';
        }
        return kExitOk;
    }
    const long long macroIndex = index.value_or(-1);
    // Valid indexes are 0..count-1: with 3 macros, --index 3 or -1 fails with a usage exit.
    if (macroIndex < 0 || macroIndex >= count) {
        printError("macro index " + std::to_string(macroIndex) + " out of range (the file holds " +
                   std::to_string(count) + " macros)");
        return kExitUsage;
    }
    for (const std::u16string& text :
         macroEventLines(content.macros[static_cast<std::size_t>(macroIndex)])) {
        std::cout << utf8FromUtf16(text) << '\n';
    }
    return kExitOk;
}

}  // namespace torvane::cli
