#include "platform/qt/qt_application_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace torvane {

namespace {

constexpr char kThemeIconName[] = "torvane-gmouse";

QPixmap drawnIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // The menus' teal as the ground, a white mouse with its wheel and the split of its buttons.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 120, 153));
    painter.drawRoundedRect(QRectF(0, 0, s, s), s * 0.2, s * 0.2);
    const QRectF body(s * 0.28, s * 0.12, s * 0.44, s * 0.76);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(body, s * 0.22, s * 0.22);
    QPen line(QColor(0, 120, 153), std::max(1.0, s / 24));
    painter.setPen(line);
    painter.drawLine(QPointF(body.left(), s * 0.42), QPointF(body.right(), s * 0.42));
    painter.drawLine(QPointF(s / 2, body.top()), QPointF(s / 2, s * 0.42));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 200, 255));
    painter.drawRoundedRect(QRectF(s * 0.46, s * 0.2, s * 0.08, s * 0.14), s * 0.04, s * 0.04);
    return pixmap;
}

}  // namespace

QIcon applicationIcon() {
    const QIcon themed = QIcon::fromTheme(QString::fromLatin1(kThemeIconName));
    if (!themed.isNull()) return themed;
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64}) icon.addPixmap(drawnIcon(size));
    return icon;
}

}  // namespace torvane
