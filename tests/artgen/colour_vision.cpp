/*
 * Converts sRGB pixels to Lab as a given kind of vision perceives them, then averages the distance
 * between two such pictures. Perceived undoes the sRGB curve, applies the vision's matrix, and
 * goes through XYZ to Lab; MeanDifference works on its results, so both pictures should be
 * converted with the same vision.
 */
#include "colour_vision.h"

#include <algorithm>
#include <cmath>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Severity 1.0 of each dichromacy, acting on linear sRGB.
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                 {-0.078411, 0.930809, 0.147602},
                                 {0.004733, 0.691367, 0.303900}}};
// Lets normal vision take the same path as the others, with the colour unchanged.
constexpr Matrix kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

const Matrix& SimulationOf(Vision vision) {
    switch (vision) {
    case Vision::Protanopia:
        return kProtanopia;
    case Vision::Deuteranopia:
        return kDeuteranopia;
    case Vision::Tritanopia:
        return kTritanopia;
    case Vision::Normal:
        break;
    }
    // Reached for normal vision and for a value outside the enumeration.
    return kIdentity;
}

double ToLinear(int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double LabCurve(double t) {
    constexpr double kDelta = 6.0 / 29.0;
    // The cube root is replaced by a straight line near black, where it would be too steep. The
    // two meet at t = (6/29)^3, about 0.00886, where both give 6/29.
    return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29.0;
}

} // namespace

const char* VisionName(Vision vision) {
    switch (vision) {
    case Vision::Protanopia:
        return "protanopia";
    case Vision::Deuteranopia:
        return "deuteranopia";
    case Vision::Tritanopia:
        return "tritanopia";
    case Vision::Normal:
        break;
    }
    return "normal vision";
}

Lab Perceived(QRgb colour, Vision vision) {
    const double in[3] = {ToLinear(qRed(colour)), ToLinear(qGreen(colour)),
                          ToLinear(qBlue(colour))};
    const Matrix& m = SimulationOf(vision);
    double rgb[3];
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    // Dividing by the white point makes x, y and z about 1 for white, hence L = 100 with a and b
    // near 0.
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double MeanDifference(const std::vector<Lab>& a, const std::vector<Lab>& b,
                      const std::vector<bool>& mask) {
    double sum = 0;
    int count = 0;
    // The mask sets the length, so `a` and `b` must have at least as many entries.
    for (size_t i = 0; i < mask.size(); ++i) {
        if (!mask[i])
            continue;
        sum += std::hypot(a[i].l - b[i].l, a[i].a - b[i].a, a[i].b - b[i].b);
        ++count;
    }
    // An empty selection gives 0, the same as identical pictures, instead of dividing by zero.
    return count ? sum / count : 0;
}
