#pragma once
// Fonts. The interface asks for "宋体" (a Song face) and the system font; both resolve to
// the first installed of a short list of Song-like families, drawn without antialiasing and
// with full hinting, so glyphs are crisp two-colour bitmaps.

#include "platform/gdi/gdi.h"

#include <memory>

inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE GB2312_CHARSET = 134;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FF_DONTCARE = 0;
inline constexpr BYTE FF_ROMAN = 16;
inline constexpr BYTE FF_SWISS = 32;

// Pixel heights of the two fonts the interface uses.
inline constexpr int kSongFontPixels = 12;
inline constexpr int kSystemFontPixels = 16;

// When no installed font has Chinese glyphs, so that every caption would show as boxes, says so
// in one line on stderr, "<program>: …", naming the packages that bring such fonts; nothing
// otherwise. Needs a QGuiApplication.
void SayWhenNoChineseFont(const char* program);

// A font for drawing text. An empty CFont draws as the system font.
class CFont : public CGdiObject {
public:
    // Makes this a font whose pixel size is |height| (the system font's when 0), bold from
    // weight 600 up, italic, underlined and struck out as asked; the face "宋体", "SimSun", a face
    // that is not installed, or none gives the Song face; the width, angles, character set,
    // precision, quality and pitch are accepted and ignored.
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                    BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR faceName);

private:
    // The face, a Qt font that only the layer reaches (platform/gdi/font_qt.h); shared by
    // copies, never changed once made.
    struct Face;
    friend struct FontAccess;

    void Release() override;

    std::shared_ptr<const Face> m_face;
};
