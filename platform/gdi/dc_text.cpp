/*
 * Renders text into an 8-bit mask in which glyph and underline pixels are bright. ParsePrefixText
 * first separates the '&' markers from the shown text; RenderTextMask then draws that text white
 * on black in a cell taken from CellOf, converts it to grey and adds the underlines. Cells are
 * kept in one map shared by all calls and changed without a lock, so calls must not overlap on
 * different threads.
 */
#include "platform/gdi/dc_text.h"

#include <algorithm>
#include <unordered_map>

#include <QFontMetrics>
#include <QPainter>

PrefixedText ParsePrefixText(const QString& text) {
    PrefixedText result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            result.shown += text[i];
            continue;
        }
        // A single '&' at the end has no character to underline and is dropped.
        if (i + 1 >= text.size()) {
            break;
        }
        ++i;
        if (text[i] != QLatin1Char('&')) {
            // The size before appending is the index the character will get: "a&&b&c" is shown as
            // "a&bc" with index 3 underlined.
            result.underlined.push_back(static_cast<int>(result.shown.size()));
        }
        result.shown += text[i];
    }
    return result;
}

namespace {

// Full-height Chinese glyphs, Latin capitals, descenders and brackets: what the game writes
// (accented capitals would make every cell taller for letters it never shows).
const QString kCellProbe = QStringLiteral("国開關繁體Agjpy|()");

// The text drawn in white on black with its baseline at `baseline`.
QImage DrawWhite(const QFont& font, const QString& text, QSize size, int baseline) {
    QImage canvas(size, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, and RowHasInk needs a black background.
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(0, baseline, text);
    return canvas;
}

bool RowHasInk(const QImage& canvas, int y) {
    const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    return std::any_of(row, row + canvas.width(), [](QRgb pixel) { return qRed(pixel) != 0; });
}

TextCell MeasureCell(const QFont& font) {
    const QFontMetrics metrics(font);
    const int margin = metrics.height();
    // One font height is left free above and below the normal line, so that ink beyond the metrics
    // is still caught.
    const QSize size(std::max(1, metrics.horizontalAdvance(kCellProbe)), 3 * margin);
    const int baseline = margin + metrics.ascent();
    const QImage canvas = DrawWhite(font, kCellProbe, size, baseline);
    TextCell cell{metrics.ascent(), metrics.descent()};
    for (int y = 0; y < size.height(); ++y) {
        if (RowHasInk(canvas, y)) {
            // With ascent 12 and descent 4 the baseline is row 28 of 48: ink in row 15 raises the
            // ascent to 13, and ink in row 32 raises the descent to 5. The font's own metrics
            // remain the minimum.
            cell.ascent = std::max(cell.ascent, baseline - y);
            cell.descent = std::max(cell.descent, y - baseline + 1);
        }
    }
    return cell;
}

void DrawUnderlines(QImage& mask, const TextCell& cell, const QFontMetrics& metrics,
                    const PrefixedText& text) {
    // The row just below the baseline, or the last row when the cell has no descent.
    const int row = std::min(cell.ascent, mask.height() - 1);
    uchar* bits = mask.scanLine(row);
    for (int index : text.underlined) {
        const int from = metrics.horizontalAdvance(text.shown.left(index));
        const int to = from + metrics.horizontalAdvance(text.shown.mid(index, 1));
        // Clamping keeps the fill within this row even if the measured advances run past the mask.
        std::fill(bits + std::clamp(from, 0, mask.width()), bits + std::clamp(to, 0, mask.width()),
                  uchar{255});
    }
}

} // namespace

// Measured once for each font: the probe costs a rendering, and every text call needs the cell.
TextCell CellOf(const QFont& font) {
    // Never destroyed, so the map stays usable while other static objects are torn down.
    static auto& cells = *new std::unordered_map<QString, TextCell>;
    const QString key = font.key();
    const auto found = cells.find(key);
    if (found != cells.end()) {
        return found->second;
    }
    return cells.emplace(key, MeasureCell(font)).first->second;
}

QImage RenderTextMask(const QFont& font, const PrefixedText& text) {
    const QFontMetrics metrics(font);
    const TextCell cell = CellOf(font);
    const int width = metrics.horizontalAdvance(text.shown);
    // Text without width, such as an empty string, gives a null mask.
    if (width <= 0 || cell.Height() <= 0) {
        return {};
    }
    const QImage canvas = DrawWhite(font, text.shown, {width, cell.Height()}, cell.ascent);
    QImage mask = canvas.convertToFormat(QImage::Format_Grayscale8);
    if (!mask.isNull()) {
        DrawUnderlines(mask, cell, metrics, text);
    }
    return mask;
}
