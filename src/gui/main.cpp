// torvane-gmouse: the skinned configuration program and driver of the mouse.

#include <QApplication>
#include <cstdio>

#include "app/autostart_entry.h"
#include "base/guarded_main.h"
#include "gui/gui_options.h"
#include "gui/gui_program.h"

namespace {

int run(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program ends through its close sequence (or the mouse's removal), never because its
    // last visible window went: the main window may be hidden in the tray while the panel closes.
    QApplication::setQuitOnLastWindowClosed(false);
    // The desktop entry's id: the desktop finds the entry, its name and its icon by it (also the
    // Wayland app id).
    QGuiApplication::setDesktopFileName(QString::fromLatin1(torvane::kDesktopFileId));
    const torvane::GuiOptions options = torvane::parseGuiOptions(QApplication::arguments());
    if (!options.invalid.isEmpty()) {
        std::fprintf(stderr, "torvane-gmouse: invalid option '%s'\n%s", qPrintable(options.invalid),
                     torvane::kGuiUsage);
        return 2;
    }
    if (options.help) {
        std::fputs(torvane::kGuiUsage, stdout);
        return 0;
    }
    for (const QString& argument : options.ignored) {
        std::fprintf(stderr, "torvane-gmouse: ignoring unknown argument '%s'\n",
                     qPrintable(argument));
    }
    torvane::GuiProgram program(options);
    return program.run();
}

}  // namespace

int main(int argc, char** argv) {
    // An error nobody expected ends the program with a message, never with an abort.
    return torvane::runGuardedMain("torvane-gmouse", [&] { return run(argc, argv); });
}
