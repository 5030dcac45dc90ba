/*
 * Draws the application icon at any raster size and as SVG from one list of layers. iconShapes
 * builds the layers on a 256-unit grid; for a raster size it snaps coordinates to that size's
 * pixels and leaves details out of the smaller sizes, while size 0 keeps every detail unsnapped.
 * appIcon paints the layers with a QPainter scaled to the raster. appIconSvg turns the same layers
 * into SVG paths, collecting gradients in a defs block. writeAppIcons saves one PNG per size and
 * one SVG into a hicolor-style folder tree.
 */
#include "app_icon.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "skin_art.h"

namespace torvane::skin {
namespace {

// The icon is drawn on a grid of 256 units; a raster of N pixels scales it by N / 256.
constexpr qreal kGrid = 256;

// A gradient stop: its position from 0 to 1 along the gradient, and its colour.
struct Stop {
    qreal at;
    QColor colour;
};

// How a shape is filled or stroked: one colour, or a linear or radial gradient in grid units.
struct Paint {
    // None marks a shape that is not filled, or not stroked; the painter skips it and the SVG
    // writes "none".
    enum class Kind { None, Solid, Linear, Radial };
    Kind kind = Kind::None;
    QColor colour;
    QPointF from, to;  // linear: from -> to; radial: centre `from`, radius `radius`
    qreal radius = 0;
    std::vector<Stop> stops;
};

// Each helper fills only the members its kind reads; the others stay empty.
Paint solid(const QColor& c) {
    return {Paint::Kind::Solid, c, {}, {}, 0, {}};
}
Paint linear(QPointF from, QPointF to, std::vector<Stop> stops) {
    return {Paint::Kind::Linear, {}, from, to, 0, std::move(stops)};
}
Paint radial(QPointF centre, qreal radius, std::vector<Stop> stops) {
    return {Paint::Kind::Radial, {}, centre, {}, radius, std::move(stops)};
}

// One layer of the drawing: a filled path, or a stroked one (round caps and joins).
struct Shape {
    QPainterPath path;
    Paint fill;
    Paint stroke;
    // In grid units, and read only when `stroke` is not None.
    qreal strokeWidth = 0;
};

// The skin's colours.
const QColor kBrand(0xff, 0x45, 0x22);
const QColor kBrandLight(0xff, 0x8a, 0x1e);
const QColor kBrandDeep(0xc8, 0x2c, 0x12);
const QColor kShellLight(0x4a, 0x50, 0x5c);
const QColor kShellMid(0x24, 0x27, 0x2e);
const QColor kShellDark(0x12, 0x14, 0x18);
const QColor kSeam(0x08, 0x09, 0x0c);
const QColor kGlow(0x27, 0xd3, 0xf2);
const QColor kGlowLight(0xb8, 0xf6, 0xff);

QColor withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// The outline of a mouse seen from above, wide at the buttons, narrower at the palm.
QPainterPath mouseOutline(const QRectF& r) {
    const qreal w = r.width();
    const qreal h = r.height();
    QPainterPath body;
    body.moveTo(r.left() + w * 0.5, r.top());
    body.cubicTo(r.left() + w * 0.97, r.top(), r.right(), r.top() + h * 0.3, r.right(),
                 r.top() + h * 0.56);
    body.cubicTo(r.right(), r.top() + h * 0.88, r.left() + w * 0.78, r.bottom(), r.left() + w * 0.5,
                 r.bottom());
    body.cubicTo(r.left() + w * 0.22, r.bottom(), r.left(), r.top() + h * 0.88, r.left(),
                 r.top() + h * 0.56);
    body.cubicTo(r.left(), r.top() + h * 0.3, r.left() + w * 0.03, r.top(), r.left() + w * 0.5,
                 r.top());
    body.closeSubpath();
    return body;
}

QPainterPath line(QPointF a, QPointF b) {
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    return path;
}

// The layers of the icon for a raster of `size` pixels, or with every detail and no pixel
// fitting for `size` 0 (the scalable version).
std::vector<Shape> iconShapes(int size) {
    const bool vector = size == 0;
    // The size of one raster pixel in grid units: at size 32 it is 8, so snapped values move in
    // steps of 8.
    const qreal pixel = vector ? 1.0 : kGrid / size;
    // Puts a coordinate on a pixel edge, or a line's centre on a pixel's centre.
    auto edge = [&](qreal v) { return vector ? v : std::round(v / pixel) * pixel; };
    auto centre = [&](qreal v) { return vector ? v : (std::floor(v / pixel) + 0.5) * pixel; };
    auto atLeast = [&](qreal v, qreal pixels) { return std::max(v, pixels * pixel); };
    // Below 32 pixels the sheen, border, shadow, button tint and split, wheel rim and strips are
    // left out. The halo, badge and edge highlight come only at 48 and up or in the vector
    // version, so sizes 32 to 47 get the middle set.
    const bool small = !vector && size < 32;
    const bool large = vector || size >= 48;

    std::vector<Shape> shapes;
    auto fill = [&](QPainterPath path, Paint paint) {
        Shape s;
        s.path = std::move(path);
        s.fill = std::move(paint);
        shapes.push_back(std::move(s));
    };
    auto stroke = [&](QPainterPath path, const QColor& colour, qreal width) {
        Shape s;
        s.path = std::move(path);
        s.stroke = solid(colour);
        s.strokeWidth = width;
        shapes.push_back(std::move(s));
    };

    // The plate: the brand colour from its light to its deep tone, a sheen on the upper half.
    const qreal m = edge(16);
    const QRectF plate(m, m, kGrid - 2 * m, kGrid - 2 * m);
    const qreal plateRadius = 52;
    // Layers are painted in the order they are pushed, so each later shape covers the earlier
    // ones.
    fill(rounded(plate, plateRadius), linear(plate.topLeft(), plate.bottomRight(),
                                             {{0, kBrandLight}, {0.55, kBrand}, {1, kBrandDeep}}));
    if (!small) {
        fill(rounded(plate, plateRadius),
             linear(plate.topLeft(), QPointF(plate.left(), plate.center().y()),
                    {{0, QColor(255, 255, 255, 56)}, {1, QColor(255, 255, 255, 0)}}));
        // Inset by half a pixel so a one-pixel stroke runs along pixel centres and stays fully
        // inside the plate.
        stroke(rounded(plate.adjusted(pixel / 2, pixel / 2, -pixel / 2, -pixel / 2),
                       plateRadius - pixel / 2),
               QColor(0x7a, 0x18, 0x08, 140), pixel);
    }

    // The mouse, upright in the middle.
    const QRectF body(edge(64), edge(36), edge(192) - edge(64), edge(222) - edge(36));
    const QPainterPath outline = mouseOutline(body);
    if (!small) {
        // Offset down by 6 units but at least one pixel, so the shadow still shows at sizes where
        // 6 units is under a pixel.
        QPainterPath shadow = outline.translated(0, atLeast(6, 1));
        fill(shadow, solid(QColor(0x40, 0x08, 0x00, 90)));
    }
    fill(outline, linear(body.topLeft(), body.bottomRight(),
                         {{0, kShellLight}, {0.45, kShellMid}, {1, kShellDark}}));

    // The buttons: a lighter top, split from the palm and from each other by seams.
    const qreal seamY = centre(body.top() + body.height() * 0.4);
    const qreal seam = atLeast(4, 1);
    if (!small) {
        QPainterPath buttons;
        buttons.addRect(QRectF(body.left(), body.top(), body.width(), seamY - body.top()));
        // Intersecting with the outline trims the rectangle to the curved top of the mouse.
        fill(outline.intersected(buttons),
             linear(body.topLeft(), QPointF(body.left(), seamY),
                    {{0, QColor(255, 255, 255, 34)}, {1, QColor(255, 255, 255, 6)}}));
        stroke(
            line(QPointF(centre(kGrid / 2), body.top() + pixel), QPointF(centre(kGrid / 2), seamY)),
            kSeam, seam);
    }
    const qreal inset = body.width() * 0.04;
    stroke(line(QPointF(body.left() + inset, seamY), QPointF(body.right() - inset, seamY)), kSeam,
           seam);

    // The wheel: lit in the glow colour, with a halo on the larger sizes.
    const qreal wheelWidth = small ? 2 * pixel : atLeast(edge(24), 2);
    const qreal wheelHeight = small ? 3 * pixel : edge(44);
    const QRectF wheel(kGrid / 2 - wheelWidth / 2, edge(body.top() + body.height() * 0.11),
                       wheelWidth, wheelHeight);
    if (large) {
        // A rounded area 30 units beyond the wheel, filled with a radial gradient of radius 52
        // that fades the glow to transparent.
        fill(rounded(wheel.adjusted(-30, -30, 30, 30), 40), radial(wheel.center(), 52,
                                                                   {{0, withAlpha(kGlow, 150)},
                                                                    {0.5, withAlpha(kGlow, 40)},
                                                                    {1, withAlpha(kGlow, 0)}}));
    }
    if (!small) {
        // A dark rim at least one pixel wider on each side, drawn first so the wheel covers all
        // but its border.
        fill(rounded(wheel.adjusted(-atLeast(4, 1), -atLeast(4, 1), atLeast(4, 1), atLeast(4, 1)),
                     wheelWidth / 2 + 4),
             solid(kSeam));
    }
    fill(rounded(wheel, small ? 0 : wheelWidth / 2),
         linear(wheel.topLeft(), wheel.bottomLeft(), {{0, kGlowLight}, {0.5, kGlow}, {1, kGlow}}));

    if (!small) {
        // Light strips along both flanks.
        const qreal stripWidth = atLeast(8, 1.5);
        // Sides -1 and 1 mirror each strip about the centre line; each runs from 40% of the body
        // width out at mid height to 33% at 82% of the height.
        for (const qreal side : {-1.0, 1.0}) {
            const qreal x0 = kGrid / 2 + side * body.width() * 0.4;
            const qreal x1 = kGrid / 2 + side * body.width() * 0.33;
            stroke(line(QPointF(x0, body.top() + body.height() * 0.5),
                        QPointF(x1, body.top() + body.height() * 0.82)),
                   kGlow, stripWidth);
        }
    }
    if (large) {
        // The chevron badge on the palm, in the brand colour.
        const QPointF c(kGrid / 2, body.top() + body.height() * 0.66);
        const qreal bw = body.width() * 0.16;
        const qreal bh = body.height() * 0.05;
        // Six points forming a downward chevron band, from the top-left corner through the lower
        // points and back.
        QPainterPath badge;
        badge.moveTo(c.x() - bw, c.y() - bh);
        badge.lineTo(c.x(), c.y() + bh * 0.8);
        badge.lineTo(c.x() + bw, c.y() - bh);
        badge.lineTo(c.x() + bw, c.y() + bh * 0.2);
        badge.lineTo(c.x(), c.y() + bh * 2);
        badge.lineTo(c.x() - bw, c.y() + bh * 0.2);
        badge.closeSubpath();
        fill(badge, linear(QPointF(c.x(), c.y() - bh), QPointF(c.x(), c.y() + 2 * bh),
                           {{0, kBrandLight}, {1, kBrand}}));
        // A thin highlight along the shell's edge.
        stroke(outline, QColor(255, 255, 255, 40), 2);
    }
    return shapes;
}

QBrush brushOf(const Paint& paint) {
    switch (paint.kind) {
        case Paint::Kind::None:
            return Qt::NoBrush;
        case Paint::Kind::Solid:
            return paint.colour;
        case Paint::Kind::Linear: {
            QLinearGradient g(paint.from, paint.to);
            for (const Stop& s : paint.stops) g.setColorAt(s.at, s.colour);
            return g;
        }
        case Paint::Kind::Radial: {
            QRadialGradient g(paint.from, paint.radius);
            for (const Stop& s : paint.stops) g.setColorAt(s.at, s.colour);
            return g;
        }
    }
    // Reached only if `kind` holds a value outside the four enumerators.
    return Qt::NoBrush;
}

// --- SVG ---

QString number(qreal v) {
    // Two decimals with trailing zeros and a bare point removed: 12.50 gives 12.5 and 3.00 gives
    // 3. The dot test keeps integer zeros, so 100.00 gives 100, and -0.00 ends as "-0", which is
    // returned as "0".
    QString s = QString::number(v, 'f', 2);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith('.')))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString hexColour(const QColor& c) {
    return c.name(QColor::HexRgb);
}

QString opacity(const QColor& c) {
    // The alpha as a fraction from 0 to 1, in the same short number format.
    return number(c.alphaF());
}

// Qt stores a cubic as a CurveToElement holding the first control point, followed by two data
// elements holding the second control point and the end. Each curve case reads both and skips over
// them. A subpath that has come back to its start gets Z before the next move, or at the end.
QString pathData(const QPainterPath& path) {
    QString d;
    QPointF start;
    QPointF current;
    auto point = [](const QPointF& p) { return number(p.x()) + QLatin1Char(' ') + number(p.y()); };
    auto closeIfBack = [&] {
        if (!d.isEmpty() && current == start) d += QStringLiteral(" Z");
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
            case QPainterPath::MoveToElement:
                closeIfBack();
                if (!d.isEmpty()) d += QLatin1Char(' ');
                d += QStringLiteral("M ") + point(e);
                start = current = e;
                break;
            case QPainterPath::LineToElement:
                d += QStringLiteral(" L ") + point(e);
                current = e;
                break;
            case QPainterPath::CurveToElement: {
                // A curve without both data elements ends the path text there.
                if (i + 2 >= path.elementCount()) return d;
                const QPointF c2 = path.elementAt(i + 1);
                const QPointF end = path.elementAt(i + 2);
                d += QStringLiteral(" C ") + point(e) + QLatin1Char(' ') + point(c2) +
                     QLatin1Char(' ') + point(end);
                current = end;
                i += 2;
                break;
            }
            case QPainterPath::CurveToDataElement:
                // Data elements are taken with their curve, so this case is reached only for a
                // stray one.
                break;
        }
    }
    closeIfBack();
    return d;
}

// The paint as SVG attribute text for `what` ("fill" or "stroke"); gradients go into `defs`.
QString paintAttributes(const Paint& paint, const char* what, QString& defs, int& gradients) {
    const QString name = QString::fromLatin1(what);
    switch (paint.kind) {
        case Paint::Kind::None:
            return name + QStringLiteral("=\"none\"");
        case Paint::Kind::Solid:
            return QStringLiteral("%1=\"%2\" %1-opacity=\"%3\"")
                .arg(name, hexColour(paint.colour), opacity(paint.colour));
        case Paint::Kind::Linear:
        case Paint::Kind::Radial:
            break;
    }
    const QString id = QStringLiteral("g%1").arg(gradients++);
    if (paint.kind == Paint::Kind::Linear) {
        defs += QStringLiteral(
                    "    <linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" x1=\"%2\" "
                    "y1=\"%3\" x2=\"%4\" y2=\"%5\">\n")
                    .arg(id, number(paint.from.x()), number(paint.from.y()), number(paint.to.x()),
                         number(paint.to.y()));
    } else {
        defs += QStringLiteral(
                    "    <radialGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" cx=\"%2\" "
                    "cy=\"%3\" r=\"%4\">\n")
                    .arg(id, number(paint.from.x()), number(paint.from.y()), number(paint.radius));
    }
    for (const Stop& s : paint.stops) {
        defs +=
            QStringLiteral("      <stop offset=\"%1\" stop-color=\"%2\" stop-opacity=\"%3\"/>\n")
                .arg(number(s.at), hexColour(s.colour), opacity(s.colour));
    }
    defs += paint.kind == Paint::Kind::Linear ? QStringLiteral("    </linearGradient>\n")
                                              : QStringLiteral("    </radialGradient>\n");
    return QStringLiteral("%1=\"url(#%2)\"").arg(name, id);
}

}  // namespace

QImage appIcon(int size) {
    // Painted in premultiplied form, then converted to plain ARGB32 for the caller.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Scales the 256-unit grid to `size` pixels, so one snapping step of iconShapes becomes
    // exactly one raster pixel.
    p.scale(size / kGrid, size / kGrid);
    for (const Shape& s : iconShapes(size)) {
        if (s.fill.kind != Paint::Kind::None) p.fillPath(s.path, brushOf(s.fill));
        if (s.stroke.kind != Paint::Kind::None) {
            p.strokePath(s.path, QPen(brushOf(s.stroke), s.strokeWidth, Qt::SolidLine, Qt::RoundCap,
                                      Qt::RoundJoin));
        }
    }
    // Painting must end before the image is converted.
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray appIconSvg() {
    QString defs;
    QString body;
    int gradients = 0;
    // Size 0 gives the unsnapped layers with every detail, one path element each.
    for (const Shape& s : iconShapes(0)) {
        // Qt fills paths with the even-odd rule.
        body += QStringLiteral("  <path d=\"%1\" fill-rule=\"evenodd\" %2")
                    .arg(pathData(s.path), paintAttributes(s.fill, "fill", defs, gradients));
        if (s.stroke.kind != Paint::Kind::None) {
            body += QLatin1Char(' ') + paintAttributes(s.stroke, "stroke", defs, gradients) +
                    QStringLiteral(
                        " stroke-width=\"%1\" stroke-linecap=\"round\" stroke-linejoin=\"round\"")
                        .arg(number(s.strokeWidth));
        }
        body += QStringLiteral("/>\n");
    }
    // The 256 viewBox matches the drawing grid, so paths and gradient coordinates need no
    // conversion.
    const QString svg = QStringLiteral(
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" "
                            "height=\"256\" viewBox=\"0 0 256 256\">\n"
                            "  <defs>\n%1  </defs>\n%2</svg>\n")
                            .arg(defs, body);
    return svg.toUtf8();
}

// Writes hicolor/NxN/apps/NAME.png for each size and then hicolor/scalable/apps/NAME.svg. It stops
// at the first failure and puts the failing path in *error, which must not be null then; files
// already written stay.
bool writeAppIcons(const QString& dir, const QString& name, const std::vector<int>& sizes,
                   std::string* error) {
    const QDir root(dir);
    for (const int size : sizes) {
        const QString folder = root.filePath(QStringLiteral("hicolor/%1x%1/apps").arg(size));
        const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!QDir().mkpath(folder) || !appIcon(size).save(file, "PNG")) {
            *error = "cannot write " + file.toStdString();
            return false;
        }
    }
    const QString folder = root.filePath(QStringLiteral("hicolor/scalable/apps"));
    QFile svg(folder + QLatin1Char('/') + name + QStringLiteral(".svg"));
    const QByteArray text = appIconSvg();
    // A short write counts as a failure like a failed open.
    if (!QDir().mkpath(folder) || !svg.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        svg.write(text) != text.size()) {
        *error = "cannot write " + svg.fileName().toStdString();
        return false;
    }
    return true;
}

}  // namespace torvane::skin
