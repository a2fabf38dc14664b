// The text operations of CDC.
#include "platform/gdi/dc.h"
#include "platform/gdi/dc_impl.h"
#include "platform/gdi/dc_pixels.h"
#include "platform/gdi/dc_text.h"

#include <cstring>

#include <QFontMetrics>

namespace {

// The clip of a text call: the DC's clip, further limited to `box` when given; nothing when
// they do not meet.
std::optional<QRegion> TextClip(const QImage* surface, const QRegion& clip, const QRect* box) {
    // An empty DC clip stands for the whole surface, so it becomes the surface rectangle before
    // `box` is applied. From then on an empty region means there is nothing to draw, and it is
    // answered as nullopt so that the caller cannot mistake it for "no limit".
    if (surface == nullptr) {
        return std::nullopt;
    }
    QRegion region = clip.isEmpty() ? QRegion(surface->rect()) : clip;
    if (box != nullptr) {
        region = region.intersected(*box);
    }
    if (region.isEmpty()) {
        return std::nullopt;
    }
    return region;
}

// `count` is in bytes of UTF-8, not characters: a Chinese character of three bytes counts as 3. A
// negative count reads up to the terminating NUL, while 0 gives an empty string.
QString DecodeText(LPCSTR text, int count) {
    if (text == nullptr) {
        return {};
    }
    const qsizetype length = count < 0 ? static_cast<qsizetype>(std::strlen(text)) : count;
    return QString::fromUtf8(text, length);
}

} // namespace

void CDC::Impl::DrawGlyphs(int x, int y, const QImage& mask, COLORREF color, const QRect* box,
                           bool opaque) {
    const auto clip = TextClip(Surface(), state.clip, box);
    if (!clip || mask.isNull()) {
        return;
    }
    // The background goes down before the glyphs, since filling afterwards would cover them. It
    // spans the mask's rectangle, not all of `box`, and both steps share one clip.
    DcPixelWriter out(Surface(), *clip);
    if (opaque) {
        out.Fill(QRect(x, y, mask.width(), mask.height()), state.bkColor);
    }
    out.Stamp(x, y, mask, color);
    Present(out);
}

BOOL CDC::TextOut(int x, int y, LPCSTR text, int count) {
    if (text == nullptr) {
        return FALSE;
    }
    // The empty underline list makes '&' an ordinary character here; only DrawText and DrawState
    // interpret it.
    const QImage mask = RenderTextMask(m_impl->CurrentQFont(), {DecodeText(text, count), {}});
    m_impl->DrawGlyphs(x, y, mask, m_impl->state.textColor, nullptr,
                       m_impl->state.bkMode == OPAQUE);
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, std::string_view text) {
    // A view need not end in NUL, so its size is passed on and never -1. A default-constructed
    // view has null data and gives FALSE.
    return TextOut(x, y, text.data(), static_cast<int>(text.size()));
}

// Lays the text out as a single mask placed within `rect`, and returns the height of one line even
// when clipping hides the glyphs.
int CDC::DrawText(LPCSTR text, int count, RECT* rect, UINT format) {
    if (text == nullptr || rect == nullptr) {
        return 0;
    }
    const QString decoded = DecodeText(text, count);
    const PrefixedText shown =
        (format & DT_NOPREFIX) != 0 ? PrefixedText{decoded, {}} : ParsePrefixText(decoded);
    const QImage mask = RenderTextMask(m_impl->CurrentQFont(), shown);
    const int cx = mask.width();
    // Taken from the font, not the mask, so the height returned does not depend on the text.
    const int cy = CellOf(m_impl->CurrentQFont()).Height();
    int x = rect->left;
    // DT_CENTER wins over DT_RIGHT when both are set. With left 10, right 110 and a 40-pixel mask,
    // x is 10 + (100 - 40) / 2 = 40; a 120-pixel mask starts at 0 and overhangs both sides
    // equally.
    if ((format & DT_CENTER) != 0) {
        x = rect->left + (rect->right - rect->left - cx) / 2;
    } else if ((format & DT_RIGHT) != 0) {
        x = rect->right - cx;
    }
    int y = rect->top;
    // Likewise DT_BOTTOM wins over DT_VCENTER.
    if ((format & DT_BOTTOM) != 0) {
        y = rect->bottom - cy;
    } else if ((format & DT_VCENTER) != 0) {
        y = rect->top + (rect->bottom - rect->top - cy) / 2;
    }
    // RECT excludes its right and bottom edges, but a QRect built from two points includes both,
    // hence the -1: left 10 and right 20 cover columns 10 to 19.
    const QRect box(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
    m_impl->DrawGlyphs(x, y, mask, m_impl->state.textColor,
                       (format & DT_NOCLIP) != 0 ? nullptr : &box, m_impl->state.bkMode == OPAQUE);
    return cy;
}

int CDC::DrawText(std::string_view text, RECT* rect, UINT format) {
    return DrawText(text.data(), static_cast<int>(text.size()), rect, format);
}

BOOL CDC::DrawState(POINT pt, SIZE size, LPCSTR text, UINT flags, BOOL bPrefixText, int textLength,
                    CBrush*) {
    if (text == nullptr) {
        return FALSE;
    }
    // Here a length of 0 means NUL-terminated text, whereas DecodeText would take 0 as empty, so
    // it is turned into -1.
    const QString decoded = DecodeText(text, textLength == 0 ? -1 : textLength);
    // When the flags name a text kind, DST_PREFIXTEXT alone decides; `bPrefixText` counts only
    // when neither kind is given.
    const bool prefix = (flags & (DST_TEXT | DST_PREFIXTEXT)) == 0 ? bPrefixText != FALSE
                                                                   : (flags & DST_PREFIXTEXT) != 0;
    const QImage mask = RenderTextMask(m_impl->CurrentQFont(), prefix ? ParsePrefixText(decoded)
                                                                      : PrefixedText{decoded, {}});
    // A size with a side that is not positive sets no limit, leaving just the DC's own clip.
    const bool boxed = size.cx > 0 && size.cy > 0;
    const QRect box(pt.x, pt.y, size.cx, size.cy);
    // Disabled text is embossed: a light copy one pixel right and down, then the shadow copy,
    // which wins where they overlap. Neither fills a background, because the second fill would
    // wipe out the light copy. The light copy's box moves with it, so its last row and column are
    // not cut off.
    if ((flags & DSS_DISABLED) != 0) {
        const QRect light = box.translated(1, 1);
        m_impl->DrawGlyphs(pt.x + 1, pt.y + 1, mask, kEmbossLight, boxed ? &light : nullptr, false);
        m_impl->DrawGlyphs(pt.x, pt.y, mask, kEmbossShadow, boxed ? &box : nullptr, false);
        return TRUE;
    }
    m_impl->DrawGlyphs(pt.x, pt.y, mask, m_impl->state.textColor, boxed ? &box : nullptr,
                       m_impl->state.bkMode == OPAQUE);
    return TRUE;
}

BOOL CDC::GetTextExtentPoint32(LPCSTR text, int count, SIZE* size) const {
    if (text == nullptr || size == nullptr) {
        return FALSE;
    }
    const QFont font = m_impl->CurrentQFont();
    *size = {QFontMetrics(font).horizontalAdvance(DecodeText(text, count)), CellOf(font).Height()};
    return TRUE;
}

SIZE CDC::GetTextExtent(LPCSTR text, int count) const {
    SIZE size;
    GetTextExtentPoint32(text, count, &size);
    return size;
}

SIZE CDC::GetTextExtent(std::string_view text) const {
    return GetTextExtent(text.data(), static_cast<int>(text.size()));
}

BOOL DrawState(HDC hdc, HBRUSH brush, void*, LPARAM textData, WPARAM wData, int x, int y, int cx,
               int cy, UINT flags) {
    if (hdc == nullptr) {
        return FALSE;
    }
    // `textData` carries the text pointer and `wData` its length, 0 again meaning NUL-terminated.
    // The TRUE makes '&' handling the default when the flags name no text kind.
    return hdc->DrawState({x, y}, {cx, cy}, reinterpret_cast<LPCSTR>(textData), flags, TRUE,
                          static_cast<int>(wData), brush);
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, SIZE* size) {
    return hdc == nullptr ? FALSE : hdc->GetTextExtentPoint32(text, count, size);
}
