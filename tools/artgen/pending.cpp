// Stand-ins that let the generator link while the pictures and sounds are still being
// drawn; each real definition replaces its stand-in, and this file goes once all exist.

#include "art.h"

__attribute__((weak)) QImage DrawBallSheet() {
    return {};
}
__attribute__((weak)) QImage DrawLogo() {
    return {};
}
__attribute__((weak)) QImage DrawTopBar() {
    return {};
}
__attribute__((weak)) QImage DrawPausePicture() {
    return {};
}
__attribute__((weak)) QImage DrawAboutPicture() {
    return {};
}
__attribute__((weak)) QImage DrawStar() {
    return {};
}
__attribute__((weak)) QImage DrawIcon(int) {
    return {};
}
__attribute__((weak)) QByteArray SynthesiseLevelWave() {
    return {};
}
__attribute__((weak)) QByteArray SynthesiseMatchWave() {
    return {};
}
__attribute__((weak)) QByteArray SynthesiseTimeOutWave() {
    return {};
}
