#pragma once
// A device context: draws exact pixels into a 32-bit image. Coordinates are pixels of the
// surface, x to the right and y downwards; a RECT holds left <= x < right, top <= y < bottom.
// Pixels outside the surface or outside the clip region are never written.
//
// Two kinds of surface:
// - a memory DC (CreateCompatibleDC) draws into the bitmap selected into it; until one is
//   selected its surface is empty and drawing changes nothing;
// - an attached DC draws into a window's image, which it does not own, limited to a clip
//   region (the layer attaches it: platform/gdi/dc_qt.h); it may override OnDrawn to show the
//   touched rectangle at once, since OnDrawn runs at the end of every call that changed
//   pixels. Detaching (or destruction) ends the attachment; selecting a bitmap into an
//   attached DC does nothing.
// Text calls read the font database and so need a QGuiApplication.
// Every DC starts with BLACK_PEN, WHITE_BRUSH, the system font, black text, a white opaque
// text background and the current position at (0, 0).

#include "base/types.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"

#include <memory>
#include <string_view>

inline constexpr DWORD SRCCOPY = 0x00CC0020;

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_NOPREFIX = 0x0800;

inline constexpr UINT DST_TEXT = 0x0001;
inline constexpr UINT DST_PREFIXTEXT = 0x0002;
inline constexpr UINT DSS_NORMAL = 0x0000;
inline constexpr UINT DSS_DISABLED = 0x0020;

// The two colours of embossed (disabled) text.
inline constexpr COLORREF kEmbossLight = RGB(255, 255, 255);
inline constexpr COLORREF kEmbossShadow = RGB(128, 128, 128);

class CDC : public CObject {
public:
    CDC();
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // The handle of a DC is the DC itself; both members point at this object.
    HDC m_hDC;
    HDC m_hAttribDC;
    // The DC a handle names (the handle itself).
    static CDC* FromHandle(HDC hdc) { return hdc; }

    // Makes this an empty memory DC with default objects; `pDC` (may be null) is not used.
    BOOL CreateCompatibleDC(CDC* pDC);
    // Drops the surface, the attachment and every saved state and selection; TRUE.
    BOOL DeleteDC();

    // Selects the object and returns the one selected before (null, and no change, for null).
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    // Makes the bitmap the surface of a memory DC (an empty bitmap gives an empty surface);
    // null and no change on an attached DC.
    CBitmap* SelectObject(CBitmap* bitmap);
    // Selects a pen, brush, font or bitmap given as its base; null for anything else.
    CGdiObject* SelectObject(CGdiObject* object);
    // Selects stock object `index` (GetStockObject) and returns the previous one of its kind.
    CGdiObject* SelectStockObject(int index);

    // Pushes the selections, colours, modes, current position and clip; returns the new depth
    // (1 for the first save).
    int SaveDC();
    // Goes back to the state saved at depth `saved` (negative: that many saves back), dropping
    // the saves above it; FALSE when there is no such save.
    BOOL RestoreDC(int saved);

    // The attribute setters return the value they replace.
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    // TRANSPARENT: text paints only glyph pixels; OPAQUE: its extent is first filled with the
    // background colour. Other values are refused (0 returned, no change).
    int SetBkMode(int mode);
    int GetBkMode() const;

    // Sets the current position, returning the previous one; paints nothing.
    POINT MoveTo(int x, int y);
    POINT MoveTo(POINT pt) { return MoveTo(pt.x, pt.y); }
    POINT GetCurrentPosition() const;
    // Draws with the current pen from the current position to (x, y): the start pixel is
    // painted, the end pixel is not (a zero-length line paints nothing), in any direction;
    // the current position becomes (x, y). A null pen paints nothing but still moves.
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT pt) { return LineTo(pt.x, pt.y); }

    // Paints left <= x < right, top <= y < bottom with the brush (a hollow brush paints
    // nothing).
    void FillRect(const RECT* rect, CBrush* brush);
    // Outlines the rectangle inside its own edges with the current pen (its width grows
    // inwards) and fills the rest with the current brush; each corner follows the quarter of
    // an ellipse of ellipseWidth × ellipseHeight pixels fitted into the corner: a pixel belongs
    // to the shape when its centre lies inside that ellipse (for 5 × 5 only the very corner
    // pixel is left out).
    BOOL RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    BOOL RoundRect(const RECT* rect, POINT ellipse);
    // Inverts (XOR with white) every pixel of the rectangle's 1-pixel outline whose x + y is
    // even, so a second call with the same rectangle undoes the first.
    void DrawFocusRect(const RECT* rect);

    // Copies width × height pixels from (xSrc, ySrc) of `src` to (x, y) opaquely (SRCCOPY
    // only); pixels whose source lies outside the source surface are left unchanged, and so
    // is everything outside this surface and its clip. FALSE for another raster operation.
    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop);
    // Copies the srcWidth × srcHeight block at (xSrc, ySrc) scaled to width × height at
    // (x, y), each target pixel taking the nearest source pixel to its left and above; the
    // same clipping as BitBlt; FALSE for a non-positive size or another raster operation.
    BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop);

    // Paints one pixel (if inside surface and clip) and returns the colour it now has, or
    // 0xFFFFFFFF when it lies outside.
    COLORREF SetPixel(int x, int y, COLORREF color);
    // The colour of one pixel, or 0xFFFFFFFF outside the surface.
    COLORREF GetPixel(int x, int y) const;

    // Writes `count` bytes of UTF-8 text (up to the NUL when count < 0) in the current font and
    // text colour with the top-left of its extent at (x, y); the current position stays.
    BOOL TextOut(int x, int y, LPCSTR text, int count);
    BOOL TextOut(int x, int y, std::string_view text);
    // Writes one line of text placed in `rect` by the flags (DT_LEFT/DT_CENTER/DT_RIGHT;
    // DT_TOP/DT_VCENTER/DT_BOTTOM, centring truncating toward zero), clipped to `rect` unless
    // DT_NOCLIP; '&' underlines the next character and "&&" is one '&' unless DT_NOPREFIX;
    // line breaks are drawn as they come, on one line. Returns the text's height.
    int DrawText(LPCSTR text, int count, RECT* rect, UINT format);
    int DrawText(std::string_view text, RECT* rect, UINT format);
    // Draws text (DST_TEXT, or DST_PREFIXTEXT where '&' underlines the next character and "&&"
    // is one '&') with its top-left at `pt`, clipped to `size` when both sides are positive;
    // DSS_DISABLED embosses it (kEmbossLight one pixel right and down, then kEmbossShadow at
    // `pt`, both without background), otherwise it is drawn as TextOut would. `textLength` 0
    // means up to the NUL; `brush` is not used. With both DST_TEXT and DST_PREFIXTEXT unset
    // the flag bPrefixText chooses.
    BOOL DrawState(POINT pt, SIZE size, LPCSTR text, UINT flags, BOOL bPrefixText = TRUE,
                   int textLength = 0, CBrush* brush = nullptr);
    // The extent of the UTF-8 text in the current font: advance width and the font's line
    // height (ascent + descent); '&' is measured as a character.
    BOOL GetTextExtentPoint32(LPCSTR text, int count, SIZE* size) const;
    SIZE GetTextExtent(LPCSTR text, int count) const;
    SIZE GetTextExtent(std::string_view text) const;

    CPen* GetCurrentPen() const;

protected:
    // Runs at the end of every drawing call that changed pixels, with the bounding rectangle
    // of what it may have touched (already clipped to surface and clip region).
    virtual void OnDrawn(const RECT& touched);

private:
    // Selections, attributes, saved states and the surface, in Qt's types (dc_impl.h); the Qt
    // side of the DC (platform/gdi/dc_qt.h) reaches them through DcAccess.
    struct Impl;
    friend struct DcAccess;

    std::unique_ptr<Impl> m_impl;
};

// The same as hdc->DrawState((x, y), (cx, cy), (LPCSTR)textData, flags) with wData as the
// text's length (0: up to the NUL); draws text only, the brush and callback are not used.
// FALSE for a null DC.
BOOL DrawState(HDC hdc, HBRUSH brush, void* callback, LPARAM textData, WPARAM wData, int x, int y,
               int cx, int cy, UINT flags);

// The same as hdc->GetTextExtentPoint32; FALSE for a null DC.
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, SIZE* size);
