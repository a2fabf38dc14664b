#pragma once
// Every picture and sound of the game, drawn and synthesised deterministically. Each
// picture comes back as an RGB32 image at exactly its resource size; each sound as a
// complete RIFF WAVE file (RIFF header, a 16-byte PCM "fmt " chunk, one "data" chunk).

#include <QByteArray>
#include <QImage>

QImage DrawBallSheet();    // IDB_BALLS 130, 84 x 1728
QImage DrawLogo();         // IDB_LOGO 132, 446 x 360
QImage DrawTopBar();       // IDB_TOPBAR 136, 782 x 64
QImage DrawPausePicture(); // IDB_PAUSE 140, 200 x 100
QImage DrawAboutPicture(); // IDB_ABOUT 141, 510 x 421
QImage DrawStar();         // IDB_STAR 144, 17 x 14
QImage DrawIcon(int size); // IDI_APP 128 at size x size, with alpha
// The icon's large drawing as an SVG document of kScalableIconSize x kScalableIconSize.
QByteArray DrawScalableIcon();
inline constexpr int kScalableIconSize = 256;

QByteArray SynthesiseLevelWave();   // IDR_WAVE_LEVEL 133
QByteArray SynthesiseMatchWave();   // IDR_WAVE_MATCH 134
QByteArray SynthesiseTimeOutWave(); // IDR_WAVE_TIMEOUT 135
