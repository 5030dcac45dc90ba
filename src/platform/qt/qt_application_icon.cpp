#include "platform/qt/qt_application_icon.h"

#include <QDirIterator>
#include <QString>

// The pictures are compiled into this static library; naming them here keeps them linked in.
static void initIconResource() {
    Q_INIT_RESOURCE(torvane_app_icon);
}

namespace torvane {

namespace {

constexpr char kIconName[] = "torvane-gmouse";

// The pictures the build draws, one per icon size, compiled in under :/icons.
QIcon builtInIcon() {
    initIconResource();
    QIcon icon;
    QDirIterator pictures(QStringLiteral(":/icons/hicolor"),
                          {QString::fromLatin1(kIconName) + QStringLiteral(".png")}, QDir::Files,
                          QDirIterator::Subdirectories);
    while (pictures.hasNext()) icon.addFile(pictures.next());
    return icon;
}

}  // namespace

QIcon applicationIcon() {
    return QIcon::fromTheme(QString::fromLatin1(kIconName), builtInIcon());
}

}  // namespace torvane
