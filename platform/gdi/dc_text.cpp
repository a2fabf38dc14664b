#include "platform/gdi/dc_text.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

PrefixedText ParsePrefixText(const QString& text) {
    PrefixedText result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            result.shown += text[i];
            continue;
        }
        if (i + 1 >= text.size()) {
            break;
        }
        ++i;
        if (text[i] != QLatin1Char('&')) {
            result.underlined.push_back(static_cast<int>(result.shown.size()));
        }
        result.shown += text[i];
    }
    return result;
}

namespace {

void DrawUnderlines(QImage& mask, const QFontMetrics& metrics, const PrefixedText& text) {
    const int row = std::min(metrics.ascent(), mask.height() - 1);
    uchar* bits = mask.scanLine(row);
    for (int index : text.underlined) {
        const int from = metrics.horizontalAdvance(text.shown.left(index));
        const int to = from + metrics.horizontalAdvance(text.shown.mid(index, 1));
        std::fill(bits + std::clamp(from, 0, mask.width()), bits + std::clamp(to, 0, mask.width()),
                  uchar{255});
    }
}

} // namespace

QImage RenderTextMask(const QFont& font, const PrefixedText& text) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text.shown);
    const int height = metrics.height();
    if (width <= 0 || height <= 0) {
        return {};
    }
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(0, metrics.ascent(), text.shown);
    }
    QImage mask = canvas.convertToFormat(QImage::Format_Grayscale8);
    if (!mask.isNull() && height > 0) {
        DrawUnderlines(mask, metrics, text);
    }
    return mask;
}
