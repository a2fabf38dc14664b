#pragma once
// Whole scale factors only: the game's pixels are drawn for a 1:1 screen, so on a screen of
// a higher device pixel ratio each is shown as a square block of whole screen pixels, never
// blurred by a fractional scale and never cut.

// The factor a device pixel ratio is shown at: 1 below 1.5, else the nearest whole number
// (halves rounded up), as Qt's Round policy does for the screens' own ratios.
int WholeScaleFactor(double ratio);

// Before the Qt application is made: asks Qt to round every screen's ratio with
// WholeScaleFactor, and rounds the factors in QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS,
// which Qt applies as they are, the same way. Values that are not numbers are left to Qt.
void UseWholeScaleFactors();
