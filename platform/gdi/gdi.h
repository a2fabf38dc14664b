#pragma once
// Drawing objects: pens, brushes and bitmaps that a device context selects. A handle is the
// object itself, so an HPEN is a CPen*, and an object that holds nothing is "empty".

#include "base/object.h"
#include "base/types.h"

#include <memory>

class CGdiObject;
class CPen;
class CBrush;
class CBitmap;
class CFont;
class CDC;
using HGDIOBJ = CGdiObject*;
using HPEN = CPen*;
using HBRUSH = CBrush*;
using HBITMAP = CBitmap*;
using HFONT = CFont*;
using HDC = CDC*;

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_GUI_FONT = 17;

// The base of every drawing object; a stock object ignores DeleteObject.
class CGdiObject : public CObject {
public:
    // True while the object holds a pen, brush, bitmap or font.
    bool IsCreated() const { return m_created; }
    // Empties the object (stock objects stay as they are); TRUE when it held something.
    BOOL DeleteObject();
    // Marks the object as one of the shared stock objects that nothing may delete.
    void MakeStock() { m_stock = true; }

protected:
    void SetCreated(bool created) { m_created = created; }
    virtual void Release() {}

private:
    bool m_created = false;
    bool m_stock = false;
};

// A pen: style PS_SOLID, PS_INSIDEFRAME or PS_NULL, a width in pixels (0 counts as 1) and a
// colour. Lines with a pen wider than 1 pixel are centred on the 1-pixel line: each pixel of
// the thin line grows across the line's main direction, a 2-wide pen adding the pixel above
// (for mostly horizontal lines) or to the left (for mostly vertical lines), a 3-wide pen
// adding the pixels on both sides. An empty pen paints nothing.
class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    // Makes this a pen of that style, width and colour; FALSE for an unknown style.
    BOOL CreatePen(int style, int width, COLORREF color);

    int Style() const { return m_style; }
    int Width() const { return m_width; }
    COLORREF Color() const { return m_color; }

private:
    void Release() override;

    int m_style = PS_NULL;
    int m_width = 1;
    COLORREF m_color = 0;
};

// A brush: a solid colour, or hollow (paints nothing); an empty brush is hollow.
class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    // Makes this a solid brush of that colour.
    BOOL CreateSolidBrush(COLORREF color);
    // Makes this a hollow brush, which paints nothing.
    BOOL CreateHollowBrush();

    bool IsHollow() const { return m_hollow; }
    COLORREF Color() const { return m_color; }

private:
    void Release() override;

    bool m_hollow = true;
    COLORREF m_color = 0;
};

// What GetBitmap reports of a bitmap.
struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 0;
    WORD bmBitsPixel = 0;
    void* bmBits = nullptr;
};

// A picture of 32-bit pixels that a memory device context can select and draw into.
class CBitmap : public CGdiObject {
public:
    // Loads bitmap resource `id`; a missing or malformed one leaves the bitmap empty (FALSE).
    BOOL LoadBitmap(UINT id);
    // The same, with the number carried in a name pointer (MAKEINTRESOURCE); names fail.
    BOOL LoadBitmap(LPCSTR name);
    // Makes this a cx × cy black bitmap for that device context; FALSE (empty) when either side
    // is not positive.
    BOOL CreateCompatibleBitmap(CDC* pDC, int cx, int cy);
    // Fills `bm` with width, height, 32 bits per pixel and one plane; FALSE when empty.
    BOOL GetBitmap(BITMAP* bm) const;
    // Width and height in pixels; 0 × 0 when empty.
    SIZE GetBitmapSize() const;

private:
    // The pixels, a Qt image that only the layer reaches (platform/gdi/gdi_qt.h).
    struct Pixels;
    friend struct BitmapAccess;

    void Release() override;

    std::shared_ptr<Pixels> m_pixels;
};

// One of the stock objects (WHITE_BRUSH, NULL_PEN, SYSTEM_FONT, …); null for an unknown index.
// DEFAULT_GUI_FONT is the Song face at 12 pixels once a QGuiApplication runs (before that, the
// empty font standing for the system font). The objects stay good until the process ends.
CGdiObject* GetStockObject(int index);

// Empties the object that `handle` names, as CGdiObject::DeleteObject; FALSE for null.
BOOL DeleteObject(HGDIOBJ handle);
