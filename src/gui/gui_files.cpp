/*
 * Finds the program's files and settles who drives the mouse before the window opens, reporting
 * any failure both on stderr and in a message box.
 */
#include "gui/gui_files.h"

#include <QCoreApplication>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/program_layout.h"
#include "base/message_box.h"
#include "base/text.h"
#include "platform/installed_data.h"
#include "platform/mouse_claim.h"

namespace torvane {

namespace {

// A headless driver ends within moments: it stops its threads and sends one report.
constexpr auto kDriverEndWait = std::chrono::seconds(10);

void tell(MessageBox& messageBox, const std::string& text) {
    std::fprintf(stderr, "torvane-gmouse: %s\n", text.c_str());
    messageBox.show(utf16FromUtf8(text));
}

}  // namespace

std::optional<ProgramPaths> programFiles(MessageBox& messageBox) {
    const std::filesystem::path directory =
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    const LayoutChoice choice = chooseLayout(gatherLayoutFacts(directory, installedData()));
    // An empty string means the user files are ready. Any other text is the message shown.
    if (const std::string error = prepareUserFiles(choice); !error.empty()) {
        tell(messageBox, error);
        return std::nullopt;
    }
    return choice.paths;
}

bool claimMouseForWindow(MouseClaim& claim, MessageBox& messageBox) {
    // Any outcome other than Held lets the window start. Held means another program holds the
    // claim, so it is asked to end first.
    if (claim.tryClaim() != MouseClaim::Outcome::Held) return true;
    std::fprintf(stderr,
                 "torvane-gmouse: taking the mouse over from torvane-ctl driver (pid %ld)\n",
                 claim.holder().pid);
    // The wait for the holder to end is bounded by kDriverEndWait.
    if (claim.takeOver(kDriverEndWait) != MouseClaim::Outcome::Held) return true;
    const long pid = claim.holder().pid;
    // The pid is named only when it is positive.
    tell(messageBox, "another program" +
                         (pid > 0 ? " (pid " + std::to_string(pid) + ")" : std::string()) +
                         " drives the mouse and did not end; the window does not start");
    return false;
}

}  // namespace torvane
