#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <string>
#include <vector>

namespace torvane::skin {

// The program's icon, `size` pixels square: a mouse in the skin's graphite and cyan on a plate in
// its brand colour. Small sizes drop the fine details and put edges on whole pixels.
QImage appIcon(int size);

// The same drawing with every detail, as an SVG document (256 units square).
QByteArray appIconSvg();

// Writes DIR/hicolor/<N>x<N>/apps/NAME.png for each of `sizes` and
// DIR/hicolor/scalable/apps/NAME.svg: the layout of an icon theme.
bool writeAppIcons(const QString& dir, const QString& name, const std::vector<int>& sizes,
                   std::string* error);

}  // namespace torvane::skin
