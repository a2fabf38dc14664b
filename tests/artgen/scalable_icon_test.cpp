// The scalable icon is the same drawing as the pixel icons: rendered at a large icon's size,
// the SVG matches the picture drawn for that size up to the smoothing of edges. A part the
// SVG writer dropped or misplaced (a clip, a gradient, the gloss) shows as a patch of pixels
// far apart.

#include "art.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QSvgRenderer>

namespace {

QImage RenderedSvg(const QByteArray& svg, int size) {
    QSvgRenderer renderer(svg);
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    renderer.render(&p);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

int LargestChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) * qAlpha(a) - qRed(b) * qAlpha(b)) / 255,
                     std::abs(qGreen(a) * qAlpha(a) - qGreen(b) * qAlpha(b)) / 255,
                     std::abs(qBlue(a) * qAlpha(a) - qBlue(b) * qAlpha(b)) / 255,
                     std::abs(qAlpha(a) - qAlpha(b))});
}

// The share of pixels where any premultiplied channel differs by more than `tolerance`.
double ShareApart(const QImage& a, const QImage& b, int tolerance) {
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            apart += LargestChannelDifference(a.pixel(x, y), b.pixel(x, y)) > tolerance ? 1 : 0;
    return double(apart) / (a.width() * a.height());
}

} // namespace

TEST(ScalableIcon, IsTheDrawingOfTheLargeIcons) {
    const QByteArray svg = DrawScalableIcon();
    ASSERT_TRUE(QSvgRenderer(svg).isValid());
    EXPECT_EQ(QSvgRenderer(svg).viewBox(), QRect(0, 0, kScalableIconSize, kScalableIconSize));
    for (int size : {48, 128, 256}) {
        const QImage drawn = DrawIcon(size);
        const QImage rendered = RenderedSvg(svg, size);
        const double share = ShareApart(drawn, rendered, 32);
        EXPECT_LT(share, 0.01) << share << " of the pixels apart at " << size << " pixels";
    }
}
