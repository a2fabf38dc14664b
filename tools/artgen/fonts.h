#pragma once
// The Chinese font every picture's text is set in. The generator only runs where one of the
// Song or Hei faces the game's screen text uses is installed; without one it stops.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>

class QPainter;

// The first installed of the game's Chinese faces at `pixelSize` pixels. Sizes of 12 pixels
// and less come out as crisp two-colour glyphs (no antialiasing, full hinting), larger ones
// antialiased. Prints the chosen face on stderr once; exits the program with status 1 and a
// message when none of the faces is installed.
QFont ArtFont(int pixelSize, QFont::Weight weight = QFont::Normal);

// The box of the pixels `text` inks in `font`, relative to the pen position of drawText.
QRect InkBounds(const QString& text, const QFont& font);

// Draws `text` so that its inked pixels start exactly at `inkTopLeft`.
void DrawTextByInk(QPainter& painter, const QPoint& inkTopLeft, const QString& text,
                   const QFont& font, const QColor& colour);
