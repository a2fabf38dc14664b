// The application icon: a glossy orange laughing face with half-closed eyes and an open
// red mouth. At 16 pixels it is drawn pixel by pixel, since a scaled drawing turns to mush;
// only its round edge is smoothed. The scalable form is the same drawing as the large sizes,
// recorded as SVG; it uses no clipping, which Qt's SVG writer leaves out.

#include "art.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgGenerator>
#include <QTransform>

namespace {

// Each character is one pixel of the 16-pixel icon.
constexpr const char* kSmallIcon[16] = {
    ".....oooooo.....", //
    "...ooHHLLLOoo...", //
    "..oHHHLLOOOOOo..", //
    ".oLHHLOOOOOOOOo.", //
    ".oLLOOOOOOOOODo.", //
    "oLOOkOOOOOOkOODo", //
    "oOOkOkOOOOkOkODo", //
    "oOpOOOOOOOOOOpDo", //
    "oOOrrrrrrrrrrODo", //
    "oOOrWWWWWWWWrODo", //
    "oOOrRRRRRRRRrDDo", //
    ".oOOrRRTTRRrODo.", //
    ".oDOOrRTTRrODDo.", //
    "..oDDOrrrrODDo..", //
    "...ooDDDDDDoo...", //
    ".....oooooo.....", //
};

const std::map<char, QRgb> kSmallColours = {
    {'.', qRgba(0, 0, 0, 0)},   {'o', qRgb(158, 62, 4)},   {'H', qRgb(255, 238, 176)},
    {'L', qRgb(255, 196, 74)},  {'O', qRgb(248, 146, 22)}, {'D', qRgb(214, 98, 8)},
    {'k', qRgb(74, 28, 4)},     {'p', qRgb(250, 112, 70)}, {'r', qRgb(132, 6, 14)},
    {'W', qRgb(255, 255, 255)}, {'R', qRgb(212, 24, 32)},  {'T', qRgb(255, 124, 128)},
};

// The share of the pixel at (x, y) inside the face's round edge, from 8 x 8 samples.
double EdgeCoverage(int x, int y) {
    constexpr int kSamples = 8;
    constexpr double kRadius = 8.1;
    int inside = 0;
    for (int k = 0; k < kSamples * kSamples; ++k) {
        const double dx = x + (k % kSamples + 0.5) / kSamples - 8.0;
        const double dy = y + (k / kSamples + 0.5) / kSamples - 8.0;
        inside += dx * dx + dy * dy < kRadius * kRadius ? 1 : 0;
    }
    return double(inside) / (kSamples * kSamples);
}

// The outline ring and the pixels just outside it take their alpha from how much of them the
// round edge covers, so the outline does not step; everything inside it stays opaque.
QImage SmallIcon() {
    QImage img(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const char c = kSmallIcon[y][x];
            if (c != '.' && c != 'o') {
                img.setPixel(x, y, kSmallColours.at(c));
                continue;
            }
            const int alpha = int(std::lround(255 * EdgeCoverage(x, y)));
            const QRgb outline = kSmallColours.at('o');
            img.setPixel(x, y,
                         alpha ? qRgba(qRed(outline), qGreen(outline), qBlue(outline), alpha) : 0);
        }
    return img;
}

void DrawFace(QPainter& p, double outline) {
    QRadialGradient skin(QPointF(-0.2, -0.3), 1.2, QPointF(-0.4, -0.5));
    skin.setColorAt(0, QColor(255, 228, 140));
    skin.setColorAt(0.35, QColor(255, 170, 40));
    skin.setColorAt(0.8, QColor(242, 118, 10));
    skin.setColorAt(1, QColor(196, 76, 4));
    p.setPen(QPen(QColor(150, 58, 2), outline));
    p.setBrush(skin);
    p.drawEllipse(QPointF(0, 0), 0.94, 0.94);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 104, 70, 130));
    for (double x : {-0.6, 0.6})
        p.drawEllipse(QPointF(x, 0.14), 0.17, 0.1);
}

// Eyes squeezed half shut with laughter: crescents bowed upwards, bolder on small icons so
// they stay at least two pixels thick.
void DrawEyes(QPainter& p, bool small) {
    const double inner = small ? -0.2 : -0.26;
    for (double x : {-0.36, 0.36}) {
        QPainterPath eye;
        eye.moveTo(x - 0.22, -0.12);
        eye.cubicTo(x - 0.16, -0.42, x + 0.16, -0.42, x + 0.22, -0.12);
        eye.cubicTo(x + 0.14, inner, x - 0.14, inner, x - 0.22, -0.12);
        p.setPen(QPen(QColor(66, 24, 4), small ? 0.06 : 0.035, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.setBrush(QColor(66, 24, 4));
        p.drawPath(eye);
    }
}

// The part of `shape` inside `outline`, as a path in place of a clip. Qt flattens the curves
// of both into lines a quarter of a unit long, which at the face's unit scale would show as
// corners, so the intersection is taken a thousand times larger.
QPainterPath Inside(const QPainterPath& shape, const QPainterPath& outline) {
    const QTransform up = QTransform::fromScale(1000, 1000);
    const QPainterPath large = up.map(shape).intersected(up.map(outline));
    return up.inverted().map(large);
}

void DrawMouth(QPainter& p, double outline) {
    QPainterPath mouth;
    mouth.moveTo(-0.56, 0.12);
    mouth.quadTo(0, 0.22, 0.56, 0.12);
    mouth.cubicTo(0.5, 0.62, 0.22, 0.8, 0, 0.8);
    mouth.cubicTo(-0.22, 0.8, -0.5, 0.62, -0.56, 0.12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(168, 10, 20));
    p.drawPath(mouth);
    QPainterPath teeth;
    teeth.addRect(QRectF(-0.6, 0.0, 1.2, 0.28));
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(Inside(teeth, mouth));
    QPainterPath tongue;
    tongue.addEllipse(QPointF(0.02, 0.74), 0.3, 0.19);
    p.setBrush(QColor(255, 110, 120));
    p.drawPath(Inside(tongue, mouth));
    p.setPen(QPen(QColor(110, 18, 8), outline));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
}

void DrawGloss(QPainter& p) {
    p.save();
    p.translate(-0.3, -0.56);
    p.rotate(-22);
    QLinearGradient shine(0, -0.26, 0, 0.26);
    shine.setColorAt(0, QColor(255, 255, 255, 230));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(QPointF(0, 0), 0.46, 0.24);
    p.restore();
}

// The face on a square of `size` pixels: eyes and outlines are bolder below 40 pixels.
void PaintIcon(QPainter& p, int size) {
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(size / 2.0, size / 2.0);
    p.scale(size / 2.0, size / 2.0);
    const bool small = size < 40;
    const double outline = (small ? 1.4 : std::max(1.0, size / 32.0)) / (size / 2.0);
    DrawFace(p, outline);
    DrawEyes(p, small);
    DrawMouth(p, outline);
    DrawGloss(p);
}

// Exact integer division by alpha, rounded to the nearest value.
QImage ToStraightAlpha(const QImage& premultiplied) {
    QImage out(premultiplied.size(), QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int a = qAlpha(in[x]);
            auto channel = [a](int v) { return a ? std::min(255, (v * 255 + a / 2) / a) : 0; };
            line[x] = qRgba(channel(qRed(in[x])), channel(qGreen(in[x])), channel(qBlue(in[x])), a);
        }
    }
    return out;
}

} // namespace

QImage DrawIcon(int size) {
    if (size == 16)
        return SmallIcon();
    // Painted premultiplied and converted here: Qt's own conversion to straight alpha takes an
    // approximate reciprocal on some processors, which changes edge pixels from one machine
    // to the next.
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    PaintIcon(p, size);
    p.end();
    return ToStraightAlpha(img);
}

QByteArray DrawScalableIcon() {
    QBuffer svg;
    QSvgGenerator generator;
    generator.setOutputDevice(&svg);
    generator.setSize(QSize(kScalableIconSize, kScalableIconSize));
    generator.setViewBox(QRect(0, 0, kScalableIconSize, kScalableIconSize));
    generator.setTitle("Vellora");
    generator.setDescription("The Vellora icon, drawn by orba-artgen");
    QPainter p(&generator);
    PaintIcon(p, kScalableIconSize);
    p.end();
    return svg.data();
}
