/*
 * Chooses the font for the pictures' text and places text by the pixels it really marks, not by
 * its font metrics. ArtFont looks the face up on its first call and reuses the name afterwards.
 * DrawTextByInk lets InkBounds render the text on a scratch image, then shifts the pen by the box
 * it found.
 */
#include "fonts.h"

#include <cstdio>
#include <cstdlib>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

namespace {

// In the order the game itself prefers them for its Song-style screen text.
const char* const kFaces[] = {"SimSun", "WenQuanYi Zen Hei Sharp", "WenQuanYi Bitmap Song",
                              "AR PL UMing CN"};
constexpr int kLargestCrispSize = 12;

// Asked by exact family name: fontconfig would answer a missing face with an unrelated one.
QString PickFace() {
    const QStringList installed = QFontDatabase::families();
    for (const char* face : kFaces) {
        if (installed.contains(QString::fromUtf8(face))) {
            std::fprintf(stderr, "orba-artgen: text is set in \"%s\"\n", face);
            return QString::fromUtf8(face);
        }
    }
    std::fprintf(stderr, "orba-artgen: none of the Chinese fonts is installed (SimSun, "
                         "WenQuanYi Zen Hei Sharp, WenQuanYi Bitmap Song, AR PL UMing CN); "
                         "install fonts-wqy-zenhei, xfonts-wqy or fonts-arphic-uming\n");
    std::exit(1);
}

} // namespace

QFont ArtFont(int pixelSize, QFont::Weight weight) {
    // Static, so the search and its message happen once, on the first call. The font database
    // needs the Qt GUI application to exist by then.
    static const QString face = PickFace();
    QFont font(face);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(pixelSize <= kLargestCrispSize ? QFont::NoAntialias
                                                         : QFont::PreferAntialias);
    return font;
}

QRect InkBounds(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    // A border of one font size on each side catches strokes that reach beyond the text's advance
    // width or line height.
    const int pad = font.pixelSize();
    QImage canvas(metrics.horizontalAdvance(text) + 2 * pad, metrics.height() + 2 * pad,
                  QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText takes the baseline as y, hence the added ascent.
    painter.drawText(pad, pad + metrics.ascent(), text);
    painter.end();
    // Starts as a null rectangle, which adds nothing to a union, so the first inked pixel sets the
    // box.
    QRect ink;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (qAlpha(canvas.pixel(x, y)) != 0)
                ink |= QRect(x, y, 1, 1);
    return ink.translated(-pad, -pad - metrics.ascent());
}

void DrawTextByInk(QPainter& painter, const QPoint& inkTopLeft, const QString& text,
                   const QFont& font, const QColor& colour) {
    const QRect ink = InkBounds(text, font);
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    // With ink starting at (1, -10) from the pen and a target of (20, 30), the pen goes to (19,
    // 40).
    painter.drawText(inkTopLeft - ink.topLeft(), text);
    painter.restore();
}
