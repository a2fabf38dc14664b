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

// The glyph pixels of `text` in `font` (Grayscale8, 255 = glyph), its width the text's advance
// and its height the font's ascent + descent, the baseline below row ascent − 1. Each
// underlined character gets a line along the row just below the baseline (the last row when
// the font has no descent), as wide as its advance.
QImage RenderTextMask(const QFont& font, const PrefixedText& text);
