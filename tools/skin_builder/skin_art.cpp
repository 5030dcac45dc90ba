/*
 * Draws the skin's bitmaps with QPainter: the main, advanced and colour pages in one button state
 * each, the DPI knob, the warning dialog, the popup menus and black-and-white masks cut from
 * outline polygons. Each page function takes a blank RGB32 image and paints the shared chrome
 * (background, header, sidebar, window edge) with drawChrome. It then adds the page's own panels
 * and last calls drawElements, so elements always lie on top of the decoration. drawElements picks
 * elements by index range and hands each to drawElement, which clips to the element's rectangle
 * and dispatches on its Kind to one small drawing helper. All colours are the file-level constants
 * below, so the pages, warning and menus share one palette.
 */
#include "skin_art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRadialGradient>

#include <cmath>

#include "ui/main_window/elements.h"

namespace torvane::skin {
namespace {

// Dark theme: graphite panels, a red-orange brand colour for the chrome, a cyan glow for the
// hover state and a deep teal for pressed or selected elements.
const QColor kBackgroundTop(0x15, 0x17, 0x1d);
// Also the flat fill of blankPage and of the warning picture, so any pixel the gradient leaves
// uncovered matches the bottom of the background.
const QColor kBackgroundBottom(0x0a, 0x0b, 0x0f);
// Ends the header gradient, fills the warning title strip, and is the pen for the warning sign's
// mark, so the mark reads as a cut through the amber triangle.
const QColor kHeaderFill(0x0e, 0x10, 0x15);
const QColor kPanel(0x17, 0x1a, 0x21);
const QColor kPanelBorder(0x2a, 0x2f, 0x3a);
// Also the fill of the dpiSlider image, so the knob picture blends into the row band it is shown
// on.
const QColor kRowBand(0x1c, 0x1f, 0x27);
// The 4 px bar through the DPI stops; drawTrack and mainPage both draw it, so stop pictures and
// the page behind them line up.
const QColor kTrack(0x30, 0x35, 0x41);
const QColor kTick(0x4b, 0x52, 0x60);
const QColor kMuted(0x8b, 0x93, 0xa1);
const QColor kDim(0x5a, 0x61, 0x6e);
const QColor kBrand(0xff, 0x45, 0x22);
const QColor kBrandLight(0xff, 0x8a, 0x1e);
const QColor kGlow(0x27, 0xd3, 0xf2);
// kPressTop, kPressBottom and kPressBorder mark Down on stops, tabs, checkboxes, speed bars and
// menu rows; tabs and menu rows use the pair in reverse, bottom colour at the top.
const QColor kPressTop(0x0e, 0x5e, 0x76);
const QColor kPressBottom(0x07, 0x3a, 0x4a);
const QColor kPressBorder(0x6c, 0xf2, 0xff);
// The face of a selected (or pressed) button: filled, so that it never reads as the hover glow,
// which only outlines the normal face.
const QColor kSelectedFaceTop(0x16, 0x9c, 0xb8);
const QColor kSelectedFaceBottom(0x0b, 0x66, 0x7e);
// The warning colour, and the lit left button of the press indicator when Down.
const QColor kAmber(0xff, 0xa8, 0x1e);

// Float rectangle for drawing; toQRect gives the integer rectangle used as the clip, so a clip
// edge always falls on whole pixels.
QRectF toRect(const Element& e) {
    return QRectF(e.x, e.y, e.width, e.height);
}
QRect toQRect(const Element& e) {
    return QRect(e.x, e.y, e.width, e.height);
}

// Cuts the top-left and bottom-right corners by `cut` and leaves the other two square. For r = (0,
// 0, 100, 30) and cut 6 the path runs (6,0), (100,0), (100,24), (94,30), (0,30), (0,6) and back.
QPainterPath chamfered(const QRectF& r, qreal cut) {
    QPainterPath path;
    path.moveTo(r.left() + cut, r.top());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right(), r.bottom() - cut);
    path.lineTo(r.right() - cut, r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + cut);
    path.closeSubpath();
    return path;
}

// Turns a design outline of integer pairs into a polygon, keeping the vertex order.
QPolygonF polygonOf(const std::vector<std::pair<int, int>>& points) {
    QPolygonF polygon;
    for (auto [x, y] : points) polygon << QPointF(x, y);
    return polygon;
}

// The face of a push button in one state, within `r` (nothing is drawn outside it, so the state
// copies of neighbouring elements never overlap).
void drawPlate(QPainter& p, const QRectF& outer, State state, bool chamfer = true,
               bool primary = false) {
    // The 1.5 inset keeps the 1.4 px border and the clipped glow strokes inside `outer`. It also
    // puts a 1 px stroke on whole pixels when `outer` has integer edges.
    const QRectF r = outer.adjusted(1.5, 1.5, -1.5, -1.5);
    // Chamfered plates cut 6 px corners; the rounded form has a 3 px radius and is used by
    // function boxes, icon buttons and secondary faces.
    const QPainterPath path = chamfer ? chamfered(r, 6) : rounded(r, 3);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    QColor border;
    // Primary buttons keep the brand red in all three states and vary only its brightness; the
    // others use a graphite face with cyan cues.
    if (primary) {
        switch (state) {
            case State::Normal:
                g.setColorAt(0, QColor(0xd0, 0x36, 0x1a));
                g.setColorAt(1, QColor(0x9c, 0x22, 0x10));
                border = QColor(0xff, 0x6a, 0x3c);
                break;
            case State::Over:
                g.setColorAt(0, QColor(0xff, 0x55, 0x2a));
                g.setColorAt(1, QColor(0xd2, 0x34, 0x16));
                border = QColor(0xff, 0xc2, 0x9a);
                break;
            case State::Down:
                g.setColorAt(0, QColor(0x6e, 0x18, 0x0b));
                g.setColorAt(1, QColor(0x8c, 0x20, 0x0f));
                border = QColor(0xff, 0x8a, 0x5a);
                break;
        }
    } else {
        switch (state) {
            case State::Normal:
                g.setColorAt(0, QColor(0x2b, 0x2f, 0x39));
                g.setColorAt(1, QColor(0x1e, 0x21, 0x29));
                border = QColor(0x3d, 0x43, 0x50);
                break;
            case State::Over:
                // Hover: the normal face, outlined by the glow below.
                g.setColorAt(0, QColor(0x2b, 0x2f, 0x39));
                g.setColorAt(1, QColor(0x1e, 0x21, 0x29));
                border = kGlow;
                break;
            case State::Down:
                // Selected or pressed: a filled teal face with a light edge.
                g.setColorAt(0, kSelectedFaceTop);
                g.setColorAt(1, kSelectedFaceBottom);
                border = QColor(0xc8, 0xfa, 0xff);
                break;
        }
    }
    p.fillPath(path, g);
    // The clip to the path keeps only the inner half of each stroke. Three passes: i = 3 gives
    // alpha 84 and width 3, i = 2 gives alpha 56 and width 5, i = 1 gives alpha 28 and width 7.
    // Pixels near the edge are covered by all three and fade inward.
    if (state == State::Over) {
        // The glow: soft strokes inside the edge.
        QColor halo = primary ? QColor(0xff, 0xc2, 0x9a) : kGlow;
        for (int i = 3; i >= 1; --i) {
            halo.setAlpha(28 * i);
            // save and restore keep this clip from reaching the border stroke drawn at the end,
            // which must not be clipped to half its width.
            p.save();
            p.setClipPath(path);
            p.setPen(QPen(halo, 2.0 * (4 - i) + 1));
            p.drawPath(path);
            p.restore();
        }
    }
    if (state == State::Down) {
        // Pressed in: a shadow along the top edge.
        p.save();
        p.setClipPath(path);
        p.setPen(QPen(QColor(0, 0, 0, 110), 3));
        // A 3 px black line at alpha 110, clipped to the face, so only its part inside the shape
        // darkens the top.
        p.drawLine(QPointF(r.left(), r.top() + 1), QPointF(r.right(), r.top() + 1));
        p.restore();
    } else {
        // A highlight along the top edge.
        p.save();
        p.setClipPath(path);
        // Brighter on hover (alpha 40) than at rest (22). The line starts 6 px in, the size of the
        // chamfer cut, so it does not run over the cut corner.
        p.setPen(QPen(QColor(255, 255, 255, state == State::Over ? 40 : 22), 1));
        p.drawLine(QPointF(r.left() + 6, r.top() + 1), QPointF(r.right() - 1, r.top() + 1));
        p.restore();
    }
    // The border is stroked last, over fill, glow and highlight, and is heavier (1.4) in the Over
    // and Down states than at rest (1.0).
    p.setPen(QPen(border, state == State::Normal ? 1.0 : 1.4));
    p.drawPath(path);
}

// A rounded panel with a 1 px border, plus brand-coloured L-brackets on the top-left and
// bottom-right corners.
void drawPanel(QPainter& p, const QRectF& r) {
    const QPainterPath path = rounded(r, 4);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x1a, 0x1d, 0x25));
    g.setColorAt(1, kPanel);
    p.fillPath(path, g);
    p.setPen(QPen(kPanelBorder, 1));
    p.drawPath(path);
    // Corner brackets in the brand colour.
    p.setPen(QPen(kBrand, 2, Qt::SolidLine, Qt::FlatCap));
    const qreal l = 12;
    p.drawPolyline(QPolygonF() << QPointF(r.left() + 1, r.top() + l)
                               << QPointF(r.left() + 1, r.top() + 1)
                               << QPointF(r.left() + l, r.top() + 1));
    p.drawPolyline(QPolygonF() << QPointF(r.right() - 1, r.bottom() - l)
                               << QPointF(r.right() - 1, r.bottom() - 1)
                               << QPointF(r.right() - l, r.bottom() - 1));
}

// The half-pixel inset puts the 1 px border on the outermost pixels of `r`, so it never spills
// past the element's clip.
void drawInset(QPainter& p, const QRectF& r, const QColor& fill = QColor(0x0b, 0x0d, 0x11)) {
    p.fillRect(r, fill);
    p.setPen(QPen(kPanelBorder, 1));
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

// Draws a 2 px brand underline along the bottom of `r`. It is opaque at the left, alpha 60 at 60%
// of the width and clear at the right end.
void drawHeader(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.bottomLeft(), r.bottomRight());
    g.setColorAt(0, kBrand);
    g.setColorAt(0.6, QColor(kBrand.red(), kBrand.green(), kBrand.blue(), 60));
    g.setColorAt(1, QColor(kBrand.red(), kBrand.green(), kBrand.blue(), 0));
    p.fillRect(QRectF(r.left(), r.bottom() - 2, r.width(), 2), g);
    // A slanted bar at the left: 5 px wide at the top (left+4 to left+9), the same width at the
    // bottom (left to left+5), and reaching from 5 px below the top to 6 px above the bottom.
    QPainterPath mark;
    mark.moveTo(r.left() + 4, r.top() + 5);
    mark.lineTo(r.left() + 9, r.top() + 5);
    mark.lineTo(r.left() + 5, r.bottom() - 6);
    mark.lineTo(r.left(), r.bottom() - 6);
    mark.closeSubpath();
    p.fillPath(mark, kBrand);
}

// Font and pen are set on every call because painter state carries over from earlier drawing.
void drawText(QPainter& p, const QRectF& r, const QString& text, const QColor& colour,
              const QFont& font, Qt::Alignment align = Qt::AlignCenter) {
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, align, text);
}

// With `right` the chevron points right, apex at c.x + size/2; otherwise it points down. For size
// 4 the down form runs (cx-4, cy-2), (cx, cy+2), (cx+4, cy-2).
void drawChevron(QPainter& p, QPointF c, qreal size, const QColor& colour, bool right) {
    p.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (right) {
        p.drawPolyline(QPolygonF() << QPointF(c.x() - size / 2, c.y() - size)
                                   << QPointF(c.x() + size / 2, c.y())
                                   << QPointF(c.x() - size / 2, c.y() + size));
    } else {
        p.drawPolyline(QPolygonF() << QPointF(c.x() - size, c.y() - size / 2)
                                   << QPointF(c.x(), c.y() + size / 2)
                                   << QPointF(c.x() + size, c.y() - size / 2));
    }
}

// Maps each listed LedColour to its RGB value; a value outside the listed cases falls through to
// black.
QColor ledColour(LedColour c) {
    switch (c) {
        case LedColour::Pink:
            return QColor(0xff, 0x4f, 0xb0);
        case LedColour::Red:
            return QColor(0xff, 0x2a, 0x2a);
        case LedColour::Purple:
            return QColor(0xa0, 0x4d, 0xff);
        case LedColour::Blue:
            return QColor(0x2a, 0x8c, 0xff);
        case LedColour::Dark:
            return QColor(0x2c, 0x2f, 0x36);
    }
    return Qt::black;
}

// A mouse seen from above, in `r`, with its light strips in `led` (no glow when dark).
void drawMouse(QPainter& p, const QRectF& r, const QColor& led, bool lit) {
    // The body is four cubic segments, mirror-symmetric about x = 0.5w, with the top and bottom
    // meeting the centre line and the widest points at 0.62h.
    const qreal w = r.width();
    const qreal h = r.height();
    QPainterPath body;
    body.moveTo(r.left() + w * 0.5, r.top());
    body.cubicTo(r.left() + w * 0.98, r.top(), r.left() + w, r.top() + h * 0.35,
                 r.left() + w * 0.96, r.top() + h * 0.62);
    body.cubicTo(r.left() + w * 0.92, r.top() + h * 0.92, r.left() + w * 0.7, r.bottom(),
                 r.left() + w * 0.5, r.bottom());
    body.cubicTo(r.left() + w * 0.3, r.bottom(), r.left() + w * 0.08, r.top() + h * 0.92,
                 r.left() + w * 0.04, r.top() + h * 0.62);
    body.cubicTo(r.left(), r.top() + h * 0.35, r.left() + w * 0.02, r.top(), r.left() + w * 0.5,
                 r.top());
    // The halo goes down before the shell, so the body covers its centre and only a ring shows.
    // Its radius is 0.85 of the larger side, and the fill rectangle reaches 2w to each side so the
    // fade is not cut short.
    if (lit) {
        QRadialGradient halo(r.center(), std::max(w, h) * 0.85);
        QColor a = led;
        a.setAlpha(110);
        halo.setColorAt(0, a);
        a.setAlpha(0);
        halo.setColorAt(1, a);
        p.fillRect(r.adjusted(-w * 2, -h, w * 2, h), halo);  // clipped to the element
    }
    QLinearGradient shell(r.topLeft(), r.bottomRight());
    shell.setColorAt(0, QColor(0x3a, 0x3f, 0x4a));
    shell.setColorAt(0.5, QColor(0x22, 0x25, 0x2c));
    shell.setColorAt(1, QColor(0x14, 0x16, 0x1a));
    p.fillPath(body, shell);
    // Strips along both sides and the logo.
    QPen strip(led, std::max<qreal>(2.0, w * 0.035), Qt::SolidLine, Qt::RoundCap);
    // When lit, a wider translucent stroke (three times the width, alpha 90) on the same lines
    // goes down first and leaves a soft edge around the solid strip.
    if (lit) {
        QColor soft = led;
        soft.setAlpha(90);
        p.setPen(QPen(soft, strip.widthF() * 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.left() + w * 0.1, r.top() + h * 0.45),
                   QPointF(r.left() + w * 0.2, r.top() + h * 0.85));
        p.drawLine(QPointF(r.right() - w * 0.1, r.top() + h * 0.45),
                   QPointF(r.right() - w * 0.2, r.top() + h * 0.85));
    }
    p.setPen(strip);
    p.drawLine(QPointF(r.left() + w * 0.1, r.top() + h * 0.45),
               QPointF(r.left() + w * 0.2, r.top() + h * 0.85));
    p.drawLine(QPointF(r.right() - w * 0.1, r.top() + h * 0.45),
               QPointF(r.right() - w * 0.2, r.top() + h * 0.85));
    // Button split and wheel.
    p.setPen(QPen(QColor(0x0c, 0x0d, 0x10), std::max<qreal>(1.5, w * 0.012)));
    // One dark line splits the two buttons down the middle to 0.36h, and another crosses at 0.38h.
    // The pen is 1.2% of w with a 1.5 px floor.
    p.drawLine(QPointF(r.left() + w * 0.5, r.top() + h * 0.02),
               QPointF(r.left() + w * 0.5, r.top() + h * 0.36));
    p.drawLine(QPointF(r.left() + w * 0.08, r.top() + h * 0.38),
               QPointF(r.right() - w * 0.08, r.top() + h * 0.38));
    // The wheel is 10% of w by 17% of h. Its inner slot is inset 0.02w and 0.015h, and takes the
    // LED colour only when lit.
    const QRectF wheel(r.left() + w * 0.45, r.top() + h * 0.1, w * 0.1, h * 0.17);
    p.fillPath(rounded(wheel, w * 0.04), QColor(0x0c, 0x0d, 0x10));
    p.fillPath(rounded(wheel.adjusted(w * 0.02, h * 0.015, -w * 0.02, -h * 0.015), w * 0.03),
               lit ? led : QColor(0x3a, 0x3e, 0x46));
    // Logo: a chevron badge.
    const QPointF c(r.left() + w * 0.5, r.top() + h * 0.66);
    // A chevron band 0.24w wide: its lower edge runs 0.05h below its upper edge and both meet at
    // the centre line, pointing down.
    QPainterPath logo;
    logo.moveTo(c.x() - w * 0.12, c.y() - h * 0.05);
    logo.lineTo(c.x(), c.y() + h * 0.04);
    logo.lineTo(c.x() + w * 0.12, c.y() - h * 0.05);
    logo.lineTo(c.x() + w * 0.12, c.y() + h * 0.0);
    logo.lineTo(c.x(), c.y() + h * 0.09);
    logo.lineTo(c.x() - w * 0.12, c.y() + h * 0.0);
    logo.closeSubpath();
    p.fillPath(logo, lit ? led : QColor(0x3a, 0x3e, 0x46));
    // A faint white outline goes last, over the strips, so the silhouette stays visible against a
    // dark element.
    p.setPen(QPen(QColor(255, 255, 255, 30), 1));
    p.drawPath(body);
}

// The tick fits proportionally into `r`: it starts at 24% across, dips at 43%, and ends high at
// 78%.
void drawCheck(QPainter& p, const QRectF& r) {
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(
        QPolygonF() << QPointF(r.left() + r.width() * 0.24, r.top() + r.height() * 0.52)
                    << QPointF(r.left() + r.width() * 0.43, r.top() + r.height() * 0.72)
                    << QPointF(r.left() + r.width() * 0.78, r.top() + r.height() * 0.30));
}

// The lamp is lit only in Down. Over gives a dimmed version (QColor::darker(260), about 38%
// brightness), and Normal a neutral grey with a grey rim.
void drawLamp(QPainter& p, QPointF c, qreal radius, State state, const QColor& on) {
    QColor fill = state == State::Down
                      ? on
                      : (state == State::Over ? on.darker(260) : QColor(0x2b, 0x2f, 0x38));
    // The lit glow is a separate disc of radius 2.2 times the lamp's, drawn first so the lamp sits
    // on top.
    if (state == State::Down) {
        QRadialGradient g(c, radius * 2.2);
        QColor a = on;
        a.setAlpha(120);
        g.setColorAt(0, a);
        a.setAlpha(0);
        g.setColorAt(1, a);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, radius * 2.2, radius * 2.2);
    }
    p.setPen(QPen(state == State::Normal ? QColor(0x3d, 0x43, 0x50) : on, 1));
    p.setBrush(fill);
    p.drawEllipse(c, radius, radius);
    // The brush is reset so later path strokes by the caller do not fill.
    p.setBrush(Qt::NoBrush);
}

// Fills the stop area with the row band and a 4 px track bar centred vertically, the same band
// mainPage paints behind the stops.
void drawTrack(QPainter& p, const QRectF& stop) {
    p.fillRect(stop, kRowBand);
    const qreal cy = stop.center().y();
    p.fillRect(QRectF(stop.left(), cy - 2, stop.width(), 4), kTrack);
}

// The three states grow the marker: a 3 px grey dot, a 4.5 px cyan dot in a radius 10 glow, then a
// 6 px pressed disc with a light rim.
void drawStop(QPainter& p, const QRectF& r, State state) {
    drawTrack(p, r);
    const QPointF c = r.center();
    p.setPen(Qt::NoPen);
    switch (state) {
        case State::Normal:
            p.setBrush(kTick);
            p.drawEllipse(c, 3.0, 3.0);
            break;
        case State::Over: {
            QRadialGradient g(c, 10);
            QColor a = kGlow;
            a.setAlpha(150);
            g.setColorAt(0, a);
            a.setAlpha(0);
            g.setColorAt(1, a);
            p.setBrush(g);
            p.drawEllipse(c, 10.0, 10.0);
            p.setBrush(kGlow);
            p.drawEllipse(c, 4.5, 4.5);
            break;
        }
        case State::Down:
            p.setBrush(kPressTop);
            p.setPen(QPen(kPressBorder, 1.2));
            p.drawEllipse(c, 6.0, 6.0);
            break;
    }
    p.setBrush(Qt::NoBrush);
}

// The knob is 16 px wide, centred in `r`, with a 2 px margin above and below. Its three grip lines
// sit 4 px apart around the knob's centre.
void drawKnob(QPainter& p, const QRectF& r) {
    drawTrack(p, r);
    const QRectF knob(r.center().x() - 8, r.top() + 2, 16, r.height() - 4);
    QLinearGradient g(knob.topLeft(), knob.bottomLeft());
    g.setColorAt(0, kBrandLight);
    g.setColorAt(1, kBrand.darker(130));
    const QPainterPath path = rounded(knob, 4);
    p.fillPath(path, g);
    p.setPen(QPen(QColor(255, 255, 255, 170), 1));
    p.drawPath(path);
    p.setPen(QPen(QColor(0x50, 0x12, 0x06), 1.2));
    for (int i = -1; i <= 1; ++i) {
        const qreal y = knob.center().y() + 4 * i;
        p.drawLine(QPointF(knob.left() + 4, y), QPointF(knob.right() - 4, y));
    }
}

// A small mouse outline 14 px wide, with a 3 px margin top and bottom. It is dim at rest, cyan
// when hovered and amber when pressed; the last two states add a radial glow over the whole
// element.
void drawPressIndicator(QPainter& p, const QRectF& r, State state) {
    const QRectF body(r.center().x() - 7, r.top() + 3, 14, r.height() - 6);
    const QColor line = state == State::Normal ? kDim : (state == State::Over ? kGlow : kAmber);
    if (state != State::Normal) {
        QRadialGradient g(r.center(), r.height() * 0.7);
        QColor a = line;
        a.setAlpha(90);
        g.setColorAt(0, a);
        a.setAlpha(0);
        g.setColorAt(1, a);
        p.fillRect(r, g);
    }
    // A 7 px radius on a 14 px wide body makes the ends fully round, a capsule.
    const QPainterPath path = rounded(body, 7);
    // Pressed fills only the left button: the clip covers the left half of the body down to the
    // button line at 42% of its height.
    if (state == State::Down) {
        p.save();
        p.setClipRect(QRectF(body.left(), body.top(), body.width() / 2, body.height() * 0.42));
        p.fillPath(path, kAmber);
        p.restore();
    }
    p.setPen(QPen(line, 1.6));
    p.drawPath(path);
    p.drawLine(QPointF(body.center().x(), body.top() + 1),
               QPointF(body.center().x(), body.top() + body.height() * 0.42));
    p.drawLine(QPointF(body.left() + 1, body.top() + body.height() * 0.42),
               QPointF(body.right() - 1, body.top() + body.height() * 0.42));
    // A small arrow pointing at the mouse: "press it".
    p.setPen(QPen(line, 1.6, Qt::SolidLine, Qt::RoundCap));
    // The arrow's shaft runs from 3 px inside the left edge to 3 px short of the body; its head is
    // two 3 px strokes meeting at the tip.
    const qreal ax = r.left() + 3;
    p.drawLine(QPointF(ax, r.center().y()), QPointF(body.left() - 3, r.center().y()));
    p.drawLine(QPointF(body.left() - 6, r.center().y() - 3),
               QPointF(body.left() - 3, r.center().y()));
    p.drawLine(QPointF(body.left() - 6, r.center().y() + 3),
               QPointF(body.left() - 3, r.center().y()));
}

// A parallelogram whose top edge starts 10 px in from the left and whose bottom edge stops 10 px
// short of the right. The inset is 2 px on three sides but only 1 px at the bottom, so tabs sit
// close to what lies beneath.
void drawTab(QPainter& p, const QRectF& outer, State state) {
    const QRectF r = outer.adjusted(2, 2, -2, -1);
    QPainterPath shape;
    shape.moveTo(r.left() + 10, r.top());
    shape.lineTo(r.right(), r.top());
    shape.lineTo(r.right() - 10, r.bottom());
    shape.lineTo(r.left(), r.bottom());
    shape.closeSubpath();
    switch (state) {
        case State::Normal:
            p.fillPath(shape, QColor(0x17, 0x1a, 0x21));
            p.setPen(QPen(kPanelBorder, 1));
            p.drawPath(shape);
            break;
        // Hover gets a cyan edge and a 3 px cyan underline. Selected gets the press gradient and a
        // brand underline that starts 2 px further left.
        case State::Over: {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, QColor(0x1c, 0x24, 0x30));
            g.setColorAt(1, QColor(0x24, 0x33, 0x44));
            p.fillPath(shape, g);
            p.setPen(QPen(kGlow, 1.2));
            p.drawPath(shape);
            p.fillRect(QRectF(r.left() + 4, r.bottom() - 3, r.width() - 14, 3), kGlow);
            break;
        }
        case State::Down: {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, kPressBottom);
            g.setColorAt(1, kPressTop);
            p.fillPath(shape, g);
            p.setPen(QPen(kPressBorder, 1.2));
            p.drawPath(shape);
            p.fillRect(QRectF(r.left() + 2, r.bottom() - 3, r.width() - 12, 3), kBrand);
            break;
        }
    }
}

// At rest only the glyph is drawn, in muted grey; hover and press add a rounded plate and turn the
// glyph white. `cross` gives the hide glyph (an X), otherwise the minimise bar.
void drawIconButton(QPainter& p, const QRectF& r, State state, bool cross) {
    if (state != State::Normal) drawPlate(p, r, state, false);
    const QColor c = state == State::Normal ? kMuted : Qt::white;
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF m = r.center();
    if (cross) {
        p.drawLine(QPointF(m.x() - 5, m.y() - 5), QPointF(m.x() + 5, m.y() + 5));
        p.drawLine(QPointF(m.x() - 5, m.y() + 5), QPointF(m.x() + 5, m.y() - 5));
    } else {
        p.drawLine(QPointF(m.x() - 6, m.y() + 4), QPointF(m.x() + 6, m.y() + 4));
    }
}

// Three bars 4 px wide, 6 px apart from 14 px in, 5, 9 and 13 px tall, with their bottoms aligned
// 7 px below the centre. The first `bars` are lit; with bars = 2 the 5 and 9 px bars light and the
// 13 px one stays grey.
void drawSpeedBars(QPainter& p, const QRectF& r, int bars, State state) {
    for (int i = 0; i < 3; ++i) {
        const qreal h = 5 + 4 * i;
        const QRectF bar(r.left() + 14 + 6 * i, r.center().y() + 7 - h, 4, h);
        QColor c =
            i < bars ? (state == State::Down ? kPressBorder : kGlow) : QColor(0x3a, 0x3f, 0x4a);
        // At rest even the lit bars are muted, so the choice only shows colour when hovered (glow)
        // or pressed (light rim colour).
        if (state == State::Normal && i < bars) c = kMuted;
        p.fillRect(bar, c);
    }
}

// The icon is centred 22 px from the left edge. Modes 0, 1 and 2 give wave, bolt and bulb, and any
// other value draws the power symbol.
void drawModeIcon(QPainter& p, const QRectF& r, int mode, State state) {
    const QPointF c(r.left() + 22, r.center().y());
    const QColor col = state == State::Normal ? kMuted : (state == State::Over ? kGlow : Qt::white);
    p.setPen(QPen(col, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    switch (mode) {
        case 0: {  // breathing: a soft wave
            QPainterPath wave;
            wave.moveTo(c.x() - 9, c.y());
            wave.cubicTo(c.x() - 5, c.y() - 9, c.x() - 1, c.y() - 9, c.x(), c.y());
            wave.cubicTo(c.x() + 1, c.y() + 9, c.x() + 5, c.y() + 9, c.x() + 9, c.y());
            p.drawPath(wave);
            break;
        }
        case 1:  // fast: a lightning bolt
            p.drawPolyline(QPolygonF()
                           << QPointF(c.x() + 3, c.y() - 9) << QPointF(c.x() - 4, c.y() + 1)
                           << QPointF(c.x() + 3, c.y() + 1) << QPointF(c.x() - 3, c.y() + 9));
            break;
        case 2:  // steady: a lit bulb
            p.setBrush(col);
            p.drawEllipse(c, 4.5, 4.5);
            p.setBrush(Qt::NoBrush);
            for (int i = 0; i < 8; ++i) {
                // Eight rays at 45° steps, each running from radius 7 to 9.5 around the 4.5 px
                // bulb.
                const double a = i * 3.14159265 / 4;
                p.drawLine(QPointF(c.x() + 7 * std::cos(a), c.y() + 7 * std::sin(a)),
                           QPointF(c.x() + 9.5 * std::cos(a), c.y() + 9.5 * std::sin(a)));
            }
            break;
        default:  // off: a power symbol
            // Angles are in sixteenths of a degree: the arc starts at 120° and sweeps 300°
            // counter-clockwise to 60°, which leaves a gap at the top for the upright stroke.
            p.drawArc(QRectF(c.x() - 8, c.y() - 7, 16, 16), 120 * 16, 300 * 16);
            p.drawLine(QPointF(c.x(), c.y() - 9), QPointF(c.x(), c.y() - 1));
            break;
    }
}

// One element in one state. `swatch` is the LED colour of the colour page's preview.
void drawElement(QPainter& p, const Element& e, State state, LedColour swatch) {
    // Elements with no area are skipped, so an unplaced element draws nothing.
    if (e.width <= 0 || e.height <= 0) return;
    const QRectF r = toRect(e);
    p.save();
    // The integer clip keeps every helper inside the element, including the mouse halo and wide
    // glows. save and restore drop this clip and the antialiasing hint before the next element.
    p.setClipRect(toQRect(e));
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (e.kind) {
        // Unused, Label and SlotLabel paint nothing here; their area keeps whatever the page drew
        // beneath.
        case Kind::Unused:
        case Kind::Label:
            break;
        case Kind::Button:
            drawPlate(p, r, state);
            break;
        case Kind::PrimaryButton:
            drawPlate(p, r, state, true, true);
            break;
        case Kind::Tab:
            drawTab(p, r, state);
            break;
        case Kind::MinimiseIcon:
            drawIconButton(p, r, state, false);
            break;
        case Kind::HideIcon:
            drawIconButton(p, r, state, true);
            break;
        case Kind::StatusLine: {
            drawInset(p, r);
            // A pulse line at the left: the driver's heartbeat.
            p.setPen(QPen(kGlow, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            const qreal y = r.center().y();
            const qreal x = r.left() + 10;
            p.drawPolyline(QPolygonF()
                           << QPointF(x, y) << QPointF(x + 6, y) << QPointF(x + 9, y - 7)
                           << QPointF(x + 13, y + 7) << QPointF(x + 16, y) << QPointF(x + 24, y));
            break;
        }
        case Kind::FunctionBox:
            // The function box uses the rounded plate, a down chevron 14 px from the right and a
            // faint divider 28 px from the right that stops 8 px short of top and bottom.
            drawPlate(p, r, state, false);
            drawChevron(p, QPointF(r.right() - 14, r.center().y()), 4,
                        state == State::Normal ? kMuted : Qt::white, false);
            p.setPen(QPen(QColor(255, 255, 255, 25), 1));
            p.drawLine(QPointF(r.right() - 28, r.top() + 8),
                       QPointF(r.right() - 28, r.bottom() - 8));
            break;
        case Kind::SlotLabel:
            break;
        case Kind::Header:
            drawHeader(p, r);
            break;
        case Kind::Checkbox: {
            // The box is 18 px square and centred. Down draws the checked look (filled with a
            // tick); Over outlines it in a 4 px translucent glow under the 1.2 px cyan edge.
            const QRectF box(r.center().x() - 9, r.center().y() - 9, 18, 18);
            const QPainterPath path = rounded(box, 3);
            if (state == State::Down) {
                QLinearGradient g(box.topLeft(), box.bottomLeft());
                g.setColorAt(0, kPressTop.lighter(130));
                g.setColorAt(1, kPressBottom);
                p.fillPath(path, g);
                p.setPen(QPen(kPressBorder, 1.2));
                p.drawPath(path);
                drawCheck(p, box);
            } else {
                p.fillPath(path, QColor(0x10, 0x12, 0x17));
                if (state == State::Over) {
                    QColor halo = kGlow;
                    halo.setAlpha(70);
                    p.setPen(QPen(halo, 4));
                    p.drawPath(path);
                }
                p.setPen(QPen(state == State::Over ? kGlow : QColor(0x4a, 0x50, 0x5d), 1.2));
                p.drawPath(path);
            }
            break;
        }
        case Kind::StageChoice:
            drawPlate(p, r, state);
            // The caption comes from the element's pictureText, read as UTF-8.
            drawText(p, r, QString::fromUtf8(e.pictureText.c_str()),
                     state == State::Normal ? QColor(0xd8, 0xdd, 0xe6) : Qt::white,
                     pictureFont(13));
            break;
        case Kind::StageLed:
            // Over is mapped to Normal, so hovering never lights the stage lamp; only Down shows
            // it lit.
            drawLamp(p, r.center(), 4.5, state == State::Over ? State::Normal : state, kGlow);
            break;
        case Kind::PressIndicator:
            drawPressIndicator(p, r, state);
            break;
        case Kind::DpiStop:
            drawStop(p, r, state);
            break;
        case Kind::Toggle:
            drawPlate(p, r, state);
            drawLamp(p, QPointF(r.left() + 16, r.center().y()), 4, state, QColor(0x4c, 0xff, 0x9a));
            break;
        case Kind::RecordButton:
            drawPlate(p, r, state);
            // Normal is mapped to Over, so the record lamp shows dim red even at rest and lights
            // fully only in Down.
            drawLamp(p, QPointF(r.left() + 22, r.center().y()), 6,
                     state == State::Normal ? State::Over : state, QColor(0xff, 0x30, 0x30));
            break;
        case Kind::SpeedChoice:
            drawPlate(p, r, state);
            // The bar count is the element's offset from kFirstPointerSpeedChoice plus one: the
            // first choice gets one bar, the next two. Only three bars exist, so any higher count
            // lights all three.
            drawSpeedBars(p, r, e.index - advanced_element::kFirstPointerSpeedChoice + 1, state);
            break;
        case Kind::HoverTile: {
            // Unlike drawPlate, this glow is not clipped to the path. Its strokes (widths 3, 5, 7
            // at alpha 72, 48, 24) spread on both sides of the edge, limited only by the element
            // clip.
            const QPainterPath path = rounded(r.adjusted(1, 1, -1, -1), 4);
            p.fillPath(path, QColor(0x13, 0x15, 0x1b));
            if (state != State::Normal) {
                QColor halo = kGlow;
                for (int i = 3; i >= 1; --i) {
                    halo.setAlpha(24 * i);
                    p.setPen(QPen(halo, 2.0 * (4 - i) + 1));
                    p.drawPath(path);
                }
            }
            p.setPen(QPen(state == State::Normal ? kPanelBorder : kGlow, 1));
            p.drawPath(path);
            // Only the tile labelled "mouse_tile" gets a mouse: brand red and unlit at rest, cyan
            // and lit when hovered or pressed.
            if (e.label == "mouse_tile") {
                drawMouse(p, QRectF(r.center().x() - 24, r.top() + 12, 48, r.height() - 24),
                          state == State::Normal ? QColor(0xff, 0x45, 0x22) : kGlow,
                          state != State::Normal);
            }
            break;
        }
        case Kind::Swatch: {
            drawInset(p, r, QColor(0x0c, 0x0d, 0x11));
            // A faint grid behind the mouse.
            p.setPen(QPen(QColor(255, 255, 255, 10), 1));
            // Grid lines every 20 px from 20 px inside each edge, stopping 1 px short so the
            // inset's border stays clean.
            for (qreal x = r.left() + 20; x < r.right(); x += 20)
                p.drawLine(QPointF(x, r.top() + 1), QPointF(x, r.bottom() - 1));
            for (qreal y = r.top() + 20; y < r.bottom(); y += 20)
                p.drawLine(QPointF(r.left() + 1, y), QPointF(r.right() - 1, y));
            // The Dark colour draws the mouse unlit, with no halo or soft strips and a grey wheel
            // and logo.
            const bool lit = swatch != LedColour::Dark;
            drawMouse(p, QRectF(r.center().x() - 85, r.top() + 40, 170, r.height() - 80),
                      ledColour(swatch), lit);
            break;
        }
        case Kind::ModeChoice:
            drawPlate(p, r, state);
            // The mode is the offset from kFirstLedModeChoice, so the first mode choice shows the
            // wave, the second the bolt, and so on.
            drawModeIcon(p, r, e.index - colour_element::kFirstLedModeChoice, state);
            break;
        case Kind::ValueDisplay:
            drawInset(p, r);
            break;
    }
    p.restore();
}

// A vertical gradient over `height` pixels from the top colour to the bottom one; it is shared by
// the main window and the warning picture.
QLinearGradient backgroundGradient(int height) {
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, kBackgroundTop);
    g.setColorAt(1, kBackgroundBottom);
    return g;
}

// Everything of the main window that is the same on all pages and in all states.
void drawChrome(QPainter& p, const Design& d) {
    // Everything here is drawn before any element, and is therefore identical in every state image
    // of every page.
    const int w = d.windowWidth;
    const int h = d.windowHeight;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(0, 0, w, h, backgroundGradient(h));
    // Diagonal hatching, very faint.
    p.setPen(QPen(QColor(255, 255, 255, 7), 1));
    // 45° lines from (x, h) up to (x + h, 0), 14 px apart. Starting at x = -h lets the lines that
    // end inside the window's left part still be drawn in full.
    for (int x = -h; x < w; x += 14) p.drawLine(x, h, x + h, 0);
    // Header band.
    const QPolygonF outline = polygonOf(d.outline);
    QPainterPath shape;
    shape.addPolygon(outline);
    shape.closeSubpath();
    p.save();
    // The header and bottom bar are clipped to the window outline, so they stop at the shape that
    // mainMask cuts out.
    p.setClipPath(shape);
    // The header is 78 px tall. Its accent line at y = 77 is 2 px high, fading in from clear at
    // the left to full brand colour by 20% and turning lighter at 55%.
    QLinearGradient header(0, 0, 0, 78);
    header.setColorAt(0, QColor(0x12, 0x14, 0x1a));
    header.setColorAt(1, kHeaderFill);
    p.fillRect(0, 0, w, 78, header);
    QLinearGradient line(0, 0, w, 0);
    line.setColorAt(0, QColor(kBrand.red(), kBrand.green(), kBrand.blue(), 0));
    line.setColorAt(0.2, kBrand);
    line.setColorAt(0.55, kBrandLight);
    line.setColorAt(1, QColor(kBrand.red(), kBrand.green(), kBrand.blue(), 30));
    p.fillRect(0, 77, w, 2, line);
    // Bottom bar.
    p.fillRect(QRect(16, 578, w - 32, 52), QColor(0x0e, 0x10, 0x15));
    p.fillRect(QRect(16, 577, w - 32, 1), kPanelBorder);
    p.restore();
    // Logo.
    QFont logo = pictureFont(30, true);
    logo.setItalic(true);
    logo.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    QPainterPath slash;
    slash.moveTo(30, 50);
    slash.lineTo(44, 18);
    slash.lineTo(52, 18);
    slash.lineTo(38, 50);
    slash.closeSubpath();
    p.fillPath(slash, kBrand);
    drawText(p, QRectF(58, 14, 240, 40), QStringLiteral("TORVANE"), Qt::white, logo,
             Qt::AlignLeft | Qt::AlignVCenter);
    QFont tag = pictureFont(12);
    tag.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    drawText(p, QRectF(60, 50, 260, 20), QStringLiteral("宏编程游戏鼠  GAMING MOUSE"), kMuted, tag,
             Qt::AlignLeft | Qt::AlignVCenter);
    // Sidebar and its decoration.
    drawPanel(p, QRectF(16, 84, 132, 484));
    QFont small = pictureFont(10, true);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    drawText(p, QRectF(28, 92, 108, 18), QStringLiteral("PROFILE"), kDim, small,
             Qt::AlignLeft | Qt::AlignVCenter);
    p.fillRect(QRectF(28, 380, 108, 1), kPanelBorder);
    drawText(p, QRectF(28, 520, 108, 40), QStringLiteral("DPI · LED · MACRO"), kDim, pictureFont(9),
             Qt::AlignCenter);
    drawText(p, QRectF(28, 590, 124, 28), QStringLiteral("DRIVER"), kDim, small,
             Qt::AlignLeft | Qt::AlignVCenter);
    // The window's edge: a brand stroke just inside the outline.
    p.setPen(QPen(kBrand, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    QPolygonF inner;
    const QPointF centre(w / 2.0, h / 2.0);
    for (const QPointF& pt : outline) {
        const QPointF dir = centre - pt;
        const qreal len = std::hypot(dir.x(), dir.y());
        inner << pt + dir / len * 2.2;
    }
    p.drawPolygon(inner);
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    QPolygonF inner2;
    for (const QPointF& pt : outline) {
        const QPointF dir = centre - pt;
        const qreal len = std::hypot(dir.x(), dir.y());
        inner2 << pt + dir / len * 6;
    }
    p.drawPolygon(inner2);
}

// Selects elements by their `index` field, from first to last inclusive, not by position in the
// vector; they are drawn in vector order.
void drawElements(QPainter& p, const std::vector<Element>& elements, int first, int last,
                  State state, LedColour swatch = LedColour::Pink) {
    for (const Element& e : elements) {
        if (e.index >= first && e.index <= last) drawElement(p, e, state, swatch);
    }
}

// RGB32 has no alpha, so the area outside the window shape holds the dark fill; the masks decide
// what is shown.
QImage blankPage(const Design& d) {
    QImage image(d.windowWidth, d.windowHeight, QImage::Format_RGB32);
    image.fill(kBackgroundBottom);
    return image;
}

}  // namespace

// Radii are absolute pixels (Qt's default size mode), so a panel and a small knob round by the
// same amounts.
QPainterPath rounded(const QRectF& r, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// The caption font is a fixed 13 px with full hinting, so glyphs snap to the pixel grid.
QFont captionFont() {
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(13);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// The same family and hinting as captionFont, with the size and weight chosen per caller.
QFont pictureFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Each call gives the whole main page in one state; every element of d.main is drawn in that state
// over the shared chrome.
QImage mainPage(const Design& d, State state) {
    QImage image = blankPage(d);
    QPainter p(&image);
    drawChrome(p, d);
    drawPanel(p, QRectF(160, 84, 296, 464));
    drawPanel(p, QRectF(464, 84, 320, 464));
    // Slot name plates.
    for (int i = 0; i < 7; ++i) {
        // Seven slot plates spaced kSlotPitch apart, each 62 by 36 px with chamfered corners and a
        // 2 px brand bar down its left side that stops 8 px short of top and bottom.
        const QRectF plate(172, kSlotTop + kSlotPitch * i, 62, 36);
        p.fillPath(chamfered(plate.adjusted(0.5, 0.5, -0.5, -0.5), 5), QColor(0x12, 0x14, 0x19));
        p.setPen(QPen(kPanelBorder, 1));
        p.drawPath(chamfered(plate.adjusted(0.5, 0.5, -0.5, -0.5), 5));
        p.fillRect(QRectF(plate.left() + 1, plate.top() + 8, 2, plate.height() - 16), kBrand);
        drawText(p, plate, QStringLiteral("按键%1").arg(i + 1), QColor(0xd8, 0xdd, 0xe6),
                 pictureFont(13));
        // A separator 48 px below each plate's top, for the first six only, so there is none under
        // the last slot.
        if (i < 6)
            p.fillRect(QRectF(176, kSlotTop + kSlotPitch * i + 48, 268, 1),
                       QColor(0x22, 0x26, 0x2e));
    }
    // DPI stage rows with their track labels.
    for (int k = 0; k < 4; ++k) {
        const int y = kStageTop + kStagePitch * k;
        p.fillPath(rounded(QRectF(472, y - 2, 304, 56), 3), kRowBand);
        // This bar is centred at y + 7 + kStopHeight/2 and is 4 px tall, the same band drawTrack
        // draws through the middle of a stop of kStopHeight.
        p.fillRect(QRectF(kStopLeft, y + 7 + kStopHeight / 2 - 2, 5 * kStopWidth, 4), kTrack);
        for (int v = 0; v < 5; ++v) {
            // Each label cell sits under its stop at stopPosition(v), widened by 4 px on each
            // side, and shows dpiText(v).
            drawText(
                p, QRectF(kStopLeft + kStopWidth * stopPosition(v) - 4, y + 38, kStopWidth + 8, 12),
                QString::fromLatin1(dpiText(v)), kMuted, pictureFont(10));
        }
    }
    p.fillPath(rounded(QRectF(472, 484, 304, 46), 3), kRowBand);
    // Assumes d.main indices run from 0 to its size minus one; every element is included.
    drawElements(p, d.main, 0, static_cast<int>(d.main.size()) - 1, state);
    return image;
}

QImage advancedPage(const Design& d, State state) {
    QImage image = blankPage(d);
    QPainter p(&image);
    drawChrome(p, d);
    drawPanel(p, QRectF(160, 84, 240, 464));
    drawPanel(p, QRectF(408, 84, 216, 464));
    drawPanel(p, QRectF(632, 84, 152, 464));
    // The border rectangle lies outside `area`, so the black fill drawn after it covers only the
    // inside and leaves the border whole.
    for (const Rect& r : {d.macroList, d.eventList, d.nameEdit, d.countEdit}) {
        const QRectF area(r.x, r.y, r.width, r.height);
        p.setPen(QPen(kPanelBorder, 1));
        p.drawRect(area.adjusted(-1.5, -1.5, 0.5, 0.5));
        p.fillRect(area, Qt::black);
    }
    p.fillRect(QRectF(644, 276, 128, 1), QColor(0x22, 0x26, 0x2e));
    // Only the frame elements of the main page (up to kLastFrameElement) are repeated here, then
    // all advanced elements.
    drawElements(p, d.main, 0, main_element::kLastFrameElement, state);
    drawElements(p, d.advanced, 0, static_cast<int>(d.advanced.size()) - 1, state);
    return image;
}

QImage colourPage(const Design& d, State state, LedColour swatch) {
    QImage image = blankPage(d);
    QPainter p(&image);
    drawChrome(p, d);
    drawPanel(p, QRectF(160, 84, 360, 464));
    drawPanel(p, QRectF(528, 84, 256, 464));
    drawElements(p, d.main, 0, main_element::kLastFrameElement, state);
    // Colour elements below kLedSwatch follow `state`; only indices up to kLedSwatch are drawn on
    // this page.
    drawElements(p, d.colour, 0, colour_element::kLedSwatch - 1, state);
    // The swatch shows the LED colour the picture stands for, whatever the state.
    drawElements(p, d.colour, colour_element::kLedSwatch, colour_element::kLedSwatch, State::Normal,
                 swatch);
    return image;
}

QImage dpiSlider(const Design&) {
    // The picture is exactly one stop in size and filled with the row band, so it can be laid over
    // any stop position.
    QImage image(kStopWidth, kStopHeight, QImage::Format_RGB32);
    image.fill(kRowBand);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    drawKnob(p, QRectF(0, 0, kStopWidth, kStopHeight));
    return image;
}

namespace {
// The outline is filled black on a white image with antialiasing off, so every pixel is pure black
// inside or pure white outside, with no grey edge.
QImage maskOf(int width, int height, const std::vector<std::pair<int, int>>& outline) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(polygonOf(outline));
    return image;
}
}  // namespace

QImage mainMask(const Design& d) {
    return maskOf(d.windowWidth, d.windowHeight, d.outline);
}

// The same construction as the main mask, sized to the warning dialog and converted to 24-bit RGB.
QImage warningMask(const Design& d) {
    return maskOf(d.warningWidth, d.warningHeight, d.warningOutline)
        .convertToFormat(QImage::Format_RGB888);
}

// Repeats the chrome's gradient and hatching at the dialog's size, then adds an amber title strip,
// the message inset and an amber edge. Only warning elements 0 and 1 change with `state`; element
// 2 is the message area, so d.warning needs at least three entries.
QImage warningPicture(const Design& d, State state) {
    QImage image(d.warningWidth, d.warningHeight, QImage::Format_RGB32);
    image.fill(kBackgroundBottom);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(image.rect(), backgroundGradient(d.warningHeight));
    p.setPen(QPen(QColor(255, 255, 255, 7), 1));
    for (int x = -d.warningHeight; x < d.warningWidth; x += 14)
        p.drawLine(x, d.warningHeight, x + d.warningHeight, 0);
    // Title strip with a warning sign.
    p.fillRect(QRectF(0, 0, d.warningWidth, 34), kHeaderFill);
    p.fillRect(QRectF(0, 33, d.warningWidth, 1), kAmber);
    QPainterPath sign;
    sign.moveTo(30, 8);
    sign.lineTo(41, 27);
    sign.lineTo(19, 27);
    sign.closeSubpath();
    p.fillPath(sign, kAmber);
    // The exclamation mark is drawn in the title-strip colour over the amber triangle: a stroke
    // from y 14 to 20 and a dot at y 24.
    p.setPen(QPen(kHeaderFill, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(30, 14), QPointF(30, 20));
    p.drawPoint(QPointF(30, 24));
    QFont title = pictureFont(12, true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    drawText(p, QRectF(50, 6, 200, 22), QStringLiteral("WARNING"), kAmber, title,
             Qt::AlignLeft | Qt::AlignVCenter);
    // Message area.
    const Element& message = d.warning[2];
    drawInset(p, toRect(message), QColor(0x10, 0x12, 0x17));
    // Edge.
    p.setPen(QPen(kAmber, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    QPolygonF inner;
    const QPointF centre(d.warningWidth / 2.0, d.warningHeight / 2.0);
    for (const QPointF& pt : polygonOf(d.warningOutline)) {
        const QPointF dir = centre - pt;
        // The same 2.2 px move towards the centre as the main window's edge, so the amber stroke
        // sits inside the warning mask.
        inner << pt + dir / std::hypot(dir.x(), dir.y()) * 2.2;
    }
    p.drawPolygon(inner);
    // The two state elements are drawn last, over the edge and inset.
    for (int i = 0; i < 2; ++i) drawElement(p, d.warning[i], state, LedColour::Pink);
    return image;
}

QImage menuPicture(const Design& d, bool second, State state) {
    // The first menu has 10 rows, the second 12. The extra pixel of height holds the closing line,
    // so 10 rows of 24 px give a 241 px picture.
    const int rows = second ? 12 : 10;
    const int width = second ? d.subMenuWidth : d.menuWidth;
    const int rowHeight = second ? d.subMenuRowHeight : d.menuRowHeight;
    const int height = rows * rowHeight + 1;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x15, 0x17, 0x1d));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int r = 0; r < rows; ++r) {
        // Every row is drawn in the same state; the face is inset 1 px left, right and top so the
        // separators and side borders remain visible.
        const QRectF band(0, r * rowHeight, width, rowHeight);
        const QRectF face = band.adjusted(1, 1, -1, 0);
        QLinearGradient g(face.topLeft(), face.bottomLeft());
        switch (state) {
            case State::Normal:
                g.setColorAt(0, QColor(0x1b, 0x1e, 0x25));
                g.setColorAt(1, QColor(0x16, 0x18, 0x1e));
                break;
            case State::Over:
                g.setColorAt(0, QColor(0x24, 0x30, 0x3f));
                g.setColorAt(1, QColor(0x1d, 0x27, 0x33));
                break;
            case State::Down:
                g.setColorAt(0, kPressBottom);
                g.setColorAt(1, kPressTop);
                break;
        }
        p.fillRect(face, g);
        // Hover adds a 3 px cyan bar at the left and a faint cyan outline; pressed adds a 3 px
        // brand bar instead.
        if (state == State::Over) {
            p.fillRect(QRectF(face.left(), face.top(), 3, face.height()), kGlow);
            QColor halo = kGlow;
            halo.setAlpha(50);
            p.setPen(QPen(halo, 1));
            p.drawRect(face.adjusted(0.5, 0.5, -0.5, -0.5));
        } else if (state == State::Down) {
            p.fillRect(QRectF(face.left(), face.top(), 3, face.height()), kBrand);
        }
        // The separator on top of each row; the last line of the picture closes the list.
        p.fillRect(QRectF(0, r * rowHeight, width, 1), QColor(0x2a, 0x2f, 0x3a));
        // Only the first menu's rows 6 to 9 carry a right-pointing chevron; the second menu has
        // none.
        if (!second && r >= 6) {
            drawChevron(p, QPointF(width - 14, band.center().y()), 4,
                        state == State::Normal ? kMuted : Qt::white, true);
        }
    }
    // The closing line and both side borders are drawn after all rows, so no row face covers them.
    p.fillRect(QRectF(0, height - 1, width, 1), kBrand);
    p.fillRect(QRectF(0, 0, 1, height), QColor(0x2a, 0x2f, 0x3a));
    p.fillRect(QRectF(width - 1, 0, 1, height), QColor(0x2a, 0x2f, 0x3a));
    return image;
}

// An all-black image with exactly the dimensions menuPicture computes for the same menu, so the
// two line up pixel for pixel.
QImage menuMask(const Design& d, bool second) {
    const int rows = second ? 12 : 10;
    const int width = second ? d.subMenuWidth : d.menuWidth;
    const int rowHeight = second ? d.subMenuRowHeight : d.menuRowHeight;
    QImage image(width, rows * rowHeight + 1, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

}  // namespace torvane::skin
