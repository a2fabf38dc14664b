#pragma once
// How a picture looks to players with each kind of colour vision, and how far apart two
// pictures are to them.

#include <array>
#include <vector>

#include <QImage>

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

constexpr std::array<Vision, 4> kVisions = {Vision::Normal, Vision::Protanopia,
                                            Vision::Deuteranopia, Vision::Tritanopia};

const char* VisionName(Vision vision);

struct Lab {
    double l, a, b;
};

// `colour` as seen with `vision` (the full dichromacies of Machado, Oliveira and Fernandes,
// applied in linear light), in CIE L*a*b* under D65.
Lab Perceived(QRgb colour, Vision vision);

// The mean CIE76 colour difference between the pixels of `a` and `b` at the same places,
// taken over the pixels where `mask` is true (both pictures and the mask the same size).
double MeanDifference(const std::vector<Lab>& a, const std::vector<Lab>& b,
                      const std::vector<bool>& mask);
