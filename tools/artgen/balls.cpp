// The ball sheet: 36 faces in rows of 48 pixels, the normal look on near-white in column 0
// and the highlighted look, one pixel higher on pale yellow, in column 1.

#include "art.h"
#include "balls_look.h"
#include "balls_sphere.h"

#include <QPainter>

namespace {

constexpr int kCellW = 42;
constexpr int kCellH = 48;
constexpr int kFaces = 36;
const QColor kNormalGround(253, 254, 254);
const QColor kHighlightGround(255, 235, 127);
const QColor kTopRule(2, 133, 234);
const QColor kLeftRule(17, 140, 235);
// A cool shadow on the near-white ground, a warm one on yellow, where grey would turn olive.
const QColor kNormalShadow(52, 54, 70);
const QColor kHighlightShadow(150, 92, 10);
const SphereGeometry kBall = kBallGeometry;

// One cell: ground, the blue rule along the top and down the left (the ball painter's frame
// covers exactly those pixels on screen), then shadow and ball.
QImage DrawCell(const QImage& ball, const QImage& shadow, const QColor& ground, int lift) {
    QImage cell(kCellW, kCellH, QImage::Format_RGB32);
    cell.fill(ground);
    QPainter p(&cell);
    p.fillRect(0, 1, 1, kCellH - 1, kLeftRule);
    p.fillRect(0, 0, kCellW, 1, kTopRule);
    p.setClipRect(0, 1, kCellW, kCellH - 1);
    p.drawImage(0, -lift, shadow);
    p.drawImage(0, -lift, ball);
    return cell;
}

} // namespace

QImage DrawBallSheet() {
    QImage sheet(2 * kCellW, kFaces * kCellH, QImage::Format_RGB32);
    QPainter p(&sheet);
    const QImage normalShadow = RenderShadow(kBall, {kCellW, kCellH}, kNormalShadow);
    const QImage highlightShadow = RenderShadow(kBall, {kCellW, kCellH}, kHighlightShadow);
    for (int face = 0; face < kFaces; ++face) {
        const QImage ball = RenderSphere(FaceLook(face), kBall, {kCellW, kCellH});
        p.drawImage(0, face * kCellH, DrawCell(ball, normalShadow, kNormalGround, 0));
        p.drawImage(kCellW, face * kCellH, DrawCell(ball, highlightShadow, kHighlightGround, 1));
    }
    return sheet;
}
