/*
 * Resolves font requests to Qt fonts that draw without antialiasing. CreateFont starts from the
 * Song face, switches family only if the named one is installed, and stores the result through
 * SetQFont; GetQFont gives it back, or the system font for an empty CFont. FontAccess is the
 * friend that lets those two functions reach the private face.
 */
#include "platform/gdi/font.h"

#include "platform/gdi/font_qt.h"
#include "platform/gdi/song_families.h"

#include <cstdio>
#include <memory>

#include <QFontDatabase>
#include <QStringList>

namespace {

QFont Crisp(QFont font) {
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

bool IsSongName(const QString& face) {
    return face.isEmpty() || face == QStringLiteral("宋体") ||
           face.compare(QStringLiteral("SimSun"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString SongFamily() {
    const QStringList installed = QFontDatabase::families();
    // The order of kSongFamilies sets the preference, not the order in which the database lists
    // families.
    for (const char* family : kSongFamilies) {
        if (installed.contains(QLatin1String(family), Qt::CaseInsensitive)) {
            return QString::fromLatin1(family);
        }
    }
    return {};
}

void SayWhenNoChineseFont(const char* program) {
    if (!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        return;
    std::fprintf(stderr,
                 "%s: no installed font has Chinese glyphs, so the captions show as boxes; "
                 "install fonts-wqy-zenhei, xfonts-wqy or fonts-arphic-uming\n",
                 program);
}

QFont SongQFont(int pixels) {
    QFont font;
    const QString family = SongFamily();
    // With no Song family installed, the font keeps Qt's default family but still gets the size
    // and the crisp settings.
    if (!family.isEmpty()) {
        font.setFamilies({family});
    }
    font.setPixelSize(pixels);
    return Crisp(font);
}

QFont SystemQFont() {
    return SongQFont(kSystemFontPixels);
}

BOOL CFont::CreateFont(int height, int, int, int, int weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE, BYTE, BYTE, BYTE, BYTE, LPCSTR faceName) {
    // The sign of the height makes no difference: -12 and 12 both give 12 pixels.
    const int pixels = height == 0 ? kSystemFontPixels : (height < 0 ? -height : height);
    const QString face = faceName == nullptr ? QString() : QString::fromUtf8(faceName);
    QFont font = SongQFont(pixels);
    if (!IsSongName(face) && QFontDatabase::families().contains(face, Qt::CaseInsensitive)) {
        font.setFamilies({face});
    }
    font.setBold(weight >= 600);
    font.setItalic(italic != 0);
    font.setUnderline(underline != 0);
    font.setStrikeOut(strikeOut != 0);
    SetQFont(*this, font);
    return TRUE;
}

struct CFont::Face {
    QFont font;
};

// The one way in to a font's face, for the Qt side of fonts.
struct FontAccess {
    static void SetFace(CFont& font, const QFont& qfont) {
        // A new face replaces the pointer instead of changing the old face, so copies of this
        // CFont keep what they had.
        font.m_face = std::make_shared<const CFont::Face>(CFont::Face{Crisp(qfont)});
        font.SetCreated(true);
    }

    static QFont FaceOf(const CFont& font) {
        return font.m_face ? font.m_face->font : SystemQFont();
    }
};

void SetQFont(CFont& font, const QFont& qfont) {
    FontAccess::SetFace(font, qfont);
}

QFont GetQFont(const CFont& font) {
    return FontAccess::FaceOf(font);
}

void CFont::Release() {
    // Gives up this object's share only; copies still hold the face.
    m_face.reset();
}
