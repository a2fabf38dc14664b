#pragma once
// Text as glyph masks: what a device context stamps in the text colour.

#include <vector>

#include <QFont>
#include <QImage>
#include <QString>

// Text after '&' handling: "&&" stands for '&', '&' before any other character underlines
// it, and a trailing single '&' is dropped.
struct PrefixedText {
    QString shown;
    std::vector<int> underlined; // indexes into `shown`
};

PrefixedText ParsePrefixText(const QString& text);

// The character cell of `font`: the ascent and descent the face reports, each raised to the
// tallest glyph of a probe of full-height characters. The bitmap strikes of some CJK faces reach
// above the reported ascent (12 px WenQuanYi Zen Hei Sharp by one row, 16 px by two), and a
// cell of the reported height would cut the top stroke off such glyphs.
struct TextCell {
    int ascent = 0;
    int descent = 0;
    int Height() const { return ascent + descent; }
};

TextCell CellOf(const QFont& font);

// The glyph pixels of `text` in `font` (Grayscale8, 255 = glyph), its width the text's advance
// and its height the font's cell (CellOf), the baseline below row ascent − 1. Each
// underlined character gets a line along the row just below the baseline (the last row when
// the font has no descent), as wide as its advance.
QImage RenderTextMask(const QFont& font, const PrefixedText& text);
