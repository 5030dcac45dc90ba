/*
 * Reads the command line into GuiOptions, works out which platform services the window needs from
 * Qt's platform name, and reports an unusable injector on stderr and in a message box, returning
 * the exit code.
 */
#include "gui/gui_options.h"

#include <QGuiApplication>
#include <cstdio>

#include "base/message_box.h"
#include "base/text.h"

namespace torvane {

GuiOptions parseGuiOptions(const QStringList& arguments) {
    GuiOptions options;
    // Index 0 is the program itself, so it is skipped.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QStringLiteral("--virtual-mouse")) {
            options.virtualMouse = true;
        } else if (argument == QStringLiteral("--hidden")) {
            options.hidden = true;
        } else if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
            options.help = true;
        } else if (argument == QStringLiteral("--injector")) {
            // A known injector needs a following argument that injectorChoiceOf accepts; for
            // example "--injector xtest" consumes both arguments.
            const bool known =
                i + 1 < arguments.size() && injectorChoiceOf(arguments[i + 1].toStdString());
            if (known) {
                options.injector = *injectorChoiceOf(arguments[++i].toStdString());
            } else if (options.invalid.isEmpty()) {
                options.invalid = i + 1 < arguments.size()
                                      ? argument + QLatin1Char(' ') + arguments[++i]
                                      : argument;
            }
        } else {
            // Unknown arguments are kept in order, duplicates included.
            options.ignored.append(argument);
        }
    }
    return options;
}

PlatformNeeds guiPlatformNeeds(const GuiOptions& options) {
    PlatformNeeds needs;
    const QString platform = QGuiApplication::platformName();
    const bool x11 = platform == QStringLiteral("xcb");
    // A prefix test, so every platform name beginning with "wayland" counts; the offscreen
    // platform matches neither test.
    needs.desktopSession = x11 || platform.startsWith(QStringLiteral("wayland"));
    // The pointer speed is set through X11: on Wayland it would only reach XWayland's programs.
    needs.pointerSpeed = x11;
    needs.injector = options.injector;
    return needs;
}

// The error goes to stderr first and only then to the message box.
int reportInjectorError(const std::string& error, MessageBox& messageBox) {
    std::fprintf(stderr, "torvane-gmouse: %s\n", error.c_str());
    messageBox.show(utf16FromUtf8(error));
    return kGuiExitNoInjector;
}

}  // namespace torvane
