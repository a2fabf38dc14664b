#pragma once
// The Qt side of fonts, for the layer and its tests only: the Song face and a CFont as Qt fonts.

#include "platform/gdi/font.h"

#include <QFont>
#include <QString>

// The first installed family of SimSun, WenQuanYi Zen Hei Sharp, WenQuanYi Bitmap Song and
// AR PL UMing CN, checked against the font database (never by asking for a name and taking
// whatever substitute comes back); empty when none is installed. Needs a QGuiApplication.
QString SongFamily();

// A Song face of `pixels` pixels, no antialiasing, full hinting. Needs a QGuiApplication.
QFont SongQFont(int pixels);

// The font device contexts start with: the Song face at 16 pixels.
QFont SystemQFont();

// Makes `font` exactly that Qt font, with antialiasing off and full hinting.
void SetQFont(CFont& font, const QFont& qfont);

// The Qt font to draw `font` with: the system font when it is empty.
QFont GetQFont(const CFont& font);
