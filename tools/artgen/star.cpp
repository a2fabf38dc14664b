// The leaderboard's star: a golden five-pointed star on a pure white ground.

#include "art.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kWidth = 17;
constexpr int kHeight = 14;
// The star covers 104 of the 238 pixels; the other 134 stay pure white.
constexpr int kWhitePixels = 134;
constexpr double kPi = 3.14159265358979323846;
const QRgb kWhite = qRgb(255, 255, 255);

QPainterPath StarOutline(double outer) {
    const QPointF centre(8.5, 7.6 + (7.45 - outer) * 0.1);
    const double innerRatio = 0.43;
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double r = (i % 2) ? outer * innerRatio : outer;
        const QPointF q = centre + QPointF(std::cos(a), std::sin(a)) * r;
        i == 0 ? star.moveTo(q) : star.lineTo(q);
    }
    star.closeSubpath();
    return star;
}

QImage PaintStar(double outer) {
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(kWhite);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gold(4, 1, 12, 13);
    gold.setColorAt(0, QColor(255, 236, 120));
    gold.setColorAt(0.45, QColor(250, 196, 30));
    gold.setColorAt(1, QColor(212, 132, 8));
    p.setPen(QPen(QColor(176, 104, 10), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gold);
    p.drawPath(StarOutline(outer));
    return img;
}

int CountWhite(const QImage& img) {
    int white = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            white += img.pixel(x, y) == kWhite ? 1 : 0;
    return white;
}

// How far a pixel is from white; the faintest edge pixels have the smallest distance.
int Tint(QRgb c) {
    return 3 * 255 - qRed(c) - qGreen(c) - qBlue(c);
}

// Turns the faintest anti-aliased edge pixels white until exactly kWhitePixels are white.
void WhitenFaintestEdges(QImage& img) {
    std::vector<std::pair<int, int>> tinted; // (tint, pixel index)
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const QRgb c = img.pixel(i % kWidth, i / kWidth);
        if (c != kWhite)
            tinted.push_back({Tint(c), i});
    }
    std::sort(tinted.begin(), tinted.end());
    const int excess = kWhitePixels - CountWhite(img);
    for (int k = 0; k < excess; ++k)
        img.setPixel(tinted[k].second % kWidth, tinted[k].second / kWidth, kWhite);
}

} // namespace

QImage DrawStar() {
    // The smallest star that leaves no more than kWhitePixels white, trimmed to exactly that.
    QImage best;
    for (int step = 0; step <= 60 && (best.isNull() || CountWhite(best) > kWhitePixels); ++step)
        best = PaintStar(5.0 + step * 0.05);
    WhitenFaintestEdges(best);
    return best;
}
