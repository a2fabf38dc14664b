// The notice shown in place of the balls while the game is paused: a rounded light blue card
// with the game's slogan and the icon's laughing face, on the logo's near-white ground.

#include "art.h"
#include "fonts.h"

#include <cmath>

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;
// The logo's ground: the notice sits in the middle of the logo and should not show a seam.
const QColor kGround(252, 255, 255);
const QColor kPanel(173, 206, 230);
const QColor kBorder(49, 99, 157);
const QColor kDarkBlue(24, 60, 128);
const QColor kSloganBlue(30, 96, 196);

void DrawPanel(QPainter& painter) {
    painter.setPen(QPen(kBorder, 1));
    painter.setBrush(kPanel);
    painter.drawRoundedRect(QRectF(2.5, 2.5, kWidth - 5, kHeight - 5), 9, 9);
    // A white inner line along the top edge gives the card a slight raised look.
    painter.setPen(QPen(QColor(255, 255, 255, 150), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(12, 4.5), QPointF(kWidth - 12, 4.5));
}

// Horizontally centred on `centreX`, inked from row `top` down.
void DrawCentred(QPainter& painter, int centreX, int top, const QString& text, const QFont& font,
                 const QColor& colour) {
    const QRect ink = InkBounds(text, font);
    DrawTextByInk(painter, {centreX - ink.width() / 2, top}, text, font, colour);
}

QPainterPath SloganPath() {
    QPainterPath slogan;
    slogan.addText(QPointF(0, 0), ArtFont(19, QFont::Bold), QStringLiteral("欢乐 Vellora"));
    return slogan.translated(-slogan.boundingRect().topLeft());
}

void DrawSlogan(QPainter& painter, const QPainterPath& slogan, QPointF topLeft) {
    const QPainterPath placed = slogan.translated(topLeft);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(placed);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSloganBlue);
    painter.drawPath(placed);
}

// Latin capitals this small lose strokes as two-colour glyphs, so these are smoothed.
QFont AddressFont() {
    QFont font = ArtFont(10, QFont::DemiBold);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return font;
}

constexpr int kFaceSize = 40;
constexpr int kFaceGap = 10;

// The slogan and the laughing face side by side, centred on the card like the other lines.
void DrawSloganAndFace(QPainter& painter) {
    const QPainterPath slogan = SloganPath();
    const int width = int(std::ceil(slogan.boundingRect().width())) + kFaceGap + kFaceSize;
    const int left = (kWidth - width) / 2;
    DrawSlogan(painter, slogan, QPointF(left, 27));
    painter.drawImage(QPoint(left + width - kFaceSize, 20), DrawIcon(kFaceSize));
}

} // namespace

QImage DrawPausePicture() {
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(kGround);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawPanel(painter);
    DrawCentred(painter, kWidth / 2, 9, QStringLiteral("PAUSE"), ArtFont(14, QFont::Bold),
                kDarkBlue);
    DrawSloganAndFace(painter);
    // Below the face, with a clear gap, not beside it.
    DrawCentred(painter, kWidth / 2, 65, QStringLiteral("WWW.VELLORA-GAMES.COM"), AddressFont(),
                kDarkBlue);
    DrawCentred(painter, kWidth / 2, 79, QStringLiteral("按任意键继续"), ArtFont(12), kDarkBlue);
    return img;
}
