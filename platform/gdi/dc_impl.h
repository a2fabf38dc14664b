#pragma once
// What a device context holds, for the drawing code of platform/gdi only: its selections and
// attributes, the states SaveDC pushed, and the surface it draws into.

#include "platform/gdi/dc.h"

#include <memory>
#include <optional>
#include <vector>

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>

class DcPixelWriter;

struct CDC::Impl {
    struct PenAttrs {
        int style = PS_SOLID;
        int width = 1;
        COLORREF color = 0;
    };
    struct BrushAttrs {
        bool hollow = false;
        COLORREF color = RGB(255, 255, 255);
    };
    struct State {
        CPen* pen = nullptr;
        PenAttrs penAttrs;
        CBrush* brush = nullptr;
        BrushAttrs brushAttrs;
        CFont* font = nullptr;
        std::optional<QFont> qfont; // none: the system font
        CBitmap* bitmap = nullptr;
        std::shared_ptr<QImage> bitmapImage;
        COLORREF textColor = 0;
        COLORREF bkColor = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        POINT position;
        QRegion clip;
    };

    explicit Impl(CDC& dc) : owner(dc) { Reset(); }

    // Back to a fresh DC: the stock objects selected, the attributes at their defaults and no
    // saved states.
    void Reset();
    // The image drawing goes to, or null when the surface is empty or not 32-bit. A paletted
    // picture selected into the DC becomes 32-bit here, the first time it is drawn into.
    QImage* Surface() const;
    // The image copies read from: the surface, or the paletted picture selected into the DC.
    const QImage* Source() const;
    QFont CurrentQFont() const;
    // Tells the owner's OnDrawn what a finished call touched, if anything.
    void Present(const DcPixelWriter& out);
    // Stamps glyph pixels in `color` at (x, y), limited to `box` when given, over a fill of the
    // background colour when `opaque`.
    void DrawGlyphs(int x, int y, const QImage& mask, COLORREF color, const QRect* box,
                    bool opaque);

    CDC& owner;
    State state;
    std::vector<State> saved;
    QImage* target = nullptr;
};
