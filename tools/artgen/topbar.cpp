// The title and status band across the top of the game window. Code draws over it at fixed
// places (the buttons, the level and score numbers, the sound-off stroke, the clock bar), so
// every colour the band shows there is a solid, exact one.

#include "art.h"
#include "fonts.h"
#include "topbar_title.h"

#include <QPainter>

namespace {

constexpr int kWidth = 782;
constexpr int kHeight = 64;
const QColor kButtonBand(105, 101, 155);
const QColor kDarkRule(101, 101, 154);
const QColor kGreyRule(175, 175, 175);
const QColor kStripLeft(171, 223, 255);
constexpr int kStripTop = 38;
constexpr int kStripBottom = 61; // inclusive

void FillRow(QImage& img, int y, int x0, int x1, const QColor& colour) {
    for (int x = x0; x <= x1; ++x)
        img.setPixelColor(x, y, colour);
}

void FillColumn(QImage& img, int x, int y0, int y1, const QColor& colour) {
    for (int y = y0; y <= y1; ++y)
        img.setPixelColor(x, y, colour);
}

int Mix(int from, int to, int x) {
    return from + ((to - from) * x + (kWidth - 1) / 2) / (kWidth - 1);
}

void DrawRulesAndStrip(QImage& img) {
    for (int y = 35; y <= 37; ++y)
        FillRow(img, y, 0, kWidth - 1, kDarkRule);
    for (int x = 0; x < kWidth; ++x) {
        const QColor c(Mix(kStripLeft.red(), 255, x), Mix(kStripLeft.green(), 255, x),
                       Mix(kStripLeft.blue(), 255, x));
        FillColumn(img, x, kStripTop, kStripBottom, c);
    }
    FillRow(img, 62, 0, kWidth - 1, kGreyRule);
    FillRow(img, 63, 0, kWidth - 1, kDarkRule);
}

// Kept to rows 0-34: the smoothed curve must not bleed into the rule below it.
void DrawTitleAndBand(QPainter& painter) {
    painter.save();
    painter.setClipRect(0, 0, kWidth, 35);
    painter.fillRect(0, 0, kWidth, 35, kButtonBand);
    QImage title(400, 35, QImage::Format_RGB32);
    QPainter art(&title);
    art.setRenderHint(QPainter::Antialiasing);
    DrawTitleArt(art);
    art.end();
    // Filling the curved outline with the art gives the curve a smooth edge.
    painter.fillPath(TitleArea(), QBrush(title));
    painter.setPen(QPen(QColor(146, 142, 196), 1.2));
    painter.setBrush(Qt::NoBrush);
    QPainterPath edge(QPointF(380.6, -1));
    edge.cubicTo(QPointF(372.6, 18), QPointF(345.6, 31), QPointF(319.6, 35));
    painter.drawPath(edge);
    painter.restore();
}

void DrawLabels(QPainter& painter) {
    const QFont font = ArtFont(12);
    DrawTextByInk(painter, {33, 45}, QStringLiteral("音效："), font, Qt::black);
    DrawTextByInk(painter, {117, 45}, QStringLiteral("级别："), font, Qt::black);
    DrawTextByInk(painter, {603, 45}, QStringLiteral("分数："), font, Qt::black);
}

// A mid blue, not a navy: the black sound-off stroke that the game draws across the symbol
// must stand out along its whole length.
void DrawLoudspeaker(QPainter& painter) {
    const QColor ink(44, 110, 214);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRect(QRectF(78, 47.5, 3, 5));
    painter.drawPolygon(QPolygonF({{80.5, 47.5}, {84.5, 44}, {84.5, 56}, {80.5, 52.5}}));
    painter.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(83, 47.5, 5, 5), -60 * 16, 120 * 16);
    painter.drawArc(QRectF(81.5, 45, 9, 10), -60 * 16, 120 * 16);
}

// A round button raised from the strip: a rim lit from the top left around a blue face.
void DrawSpeakerButton(QPainter& painter) {
    QLinearGradient rim(74, 40, 94, 60);
    rim.setColorAt(0, Qt::white);
    rim.setColorAt(0.45, QColor(170, 200, 240));
    rim.setColorAt(1, QColor(30, 78, 176));
    painter.setPen(Qt::NoPen);
    painter.setBrush(rim);
    painter.drawEllipse(QRectF(74, 40, 20, 20));
    QLinearGradient face(0, 42, 0, 58);
    face.setColorAt(0, QColor(250, 253, 255));
    face.setColorAt(1, QColor(150, 196, 248));
    painter.setBrush(face);
    painter.drawEllipse(QRectF(76, 42, 16, 16));
    DrawLoudspeaker(painter);
}

// The empty clock bar as a full one: the game paints its own bar over it on every paint.
void DrawTimeTrough(QImage& img) {
    const QColor rows[11] = {{177, 211, 247}, {176, 211, 247}, {173, 208, 247}, {162, 202, 245},
                             {144, 192, 243}, {133, 185, 243}, {125, 174, 228}, {106, 147, 193},
                             {86, 122, 158},  {68, 96, 126},   {55, 75, 99}};
    const QColor halo(239, 239, 239);
    FillRow(img, 42, 206, 571, halo);
    FillRow(img, 56, 206, 571, halo);
    FillColumn(img, 206, 42, 56, halo);
    FillColumn(img, 571, 42, 56, halo);
    FillRow(img, 43, 207, 570, Qt::black);
    FillRow(img, 55, 207, 570, Qt::black);
    FillColumn(img, 207, 43, 55, Qt::black);
    FillColumn(img, 570, 43, 55, Qt::black);
    for (int i = 0; i < 11; ++i)
        FillRow(img, 44 + i, 208, 566, rows[i]);
    FillColumn(img, 567, 44, 54, Qt::black);
    FillColumn(img, 568, 44, 54, QColor(188, 218, 255));
    FillColumn(img, 569, 44, 54, Qt::white);
}

} // namespace

QImage DrawTopBar() {
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    DrawRulesAndStrip(img);
    {
        QPainter painter(&img);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawTitleAndBand(painter);
        DrawLabels(painter);
        DrawSpeakerButton(painter);
    }
    DrawTimeTrough(img);
    return img;
}
