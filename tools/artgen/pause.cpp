// The notice shown in place of the balls while the game is paused: a rounded light blue card
// with the game's slogan and the icon's laughing face, on the logo's near-white ground.

#include "art.h"
#include "fonts.h"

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

void DrawSlogan(QPainter& painter) {
    QPainterPath slogan;
    slogan.addText(QPointF(0, 0), ArtFont(19, QFont::Bold), QStringLiteral("欢乐 Vellora"));
    const QRectF box = slogan.boundingRect();
    slogan.translate(QPointF(12, 27) - box.topLeft());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(slogan);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSloganBlue);
    painter.drawPath(slogan);
}

// Latin capitals this small lose strokes as two-colour glyphs, so these are smoothed.
QFont AddressFont() {
    QFont font = ArtFont(10, QFont::DemiBold);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return font;
}

void DrawFace(QPainter& painter) {
    painter.drawImage(QPoint(148, 22), DrawIcon(40));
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
    DrawSlogan(painter);
    DrawFace(painter);
    DrawTextByInk(painter, {14, 57}, QStringLiteral("WWW.VELLORA-GAMES.COM"), AddressFont(),
                  kDarkBlue);
    DrawCentred(painter, kWidth / 2, 76, QStringLiteral("按任意键继续"), ArtFont(12), kDarkBlue);
    return img;
}
