/*
 * Turns pictures into uncompressed bitmap files, either with 24 bits per pixel or reduced to a
 * 256-colour palette. The reduction counts the colours, reserves exact palette entries for some of
 * them, fits the remaining entries to the other colours by median cut and Lloyd iterations, and
 * then maps the pixels with error diffusion. Colours are compared as opaque QRgb values
 * throughout, so counting, palette building and mapping must agree on a full alpha byte. The list
 * of exact colours is passed on sorted, because later steps look it up by binary search. The
 * encoders write header, palette if there is one, and rows in file order, so sizes and offsets are
 * worked out first.
 */
#include "dib_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
constexpr int kPaletteEntries = 256;
// A colour needs this many pixels with an identical neighbour to count as a solid area; a
// one-pixel line of 11 pixels (the light column at the end of the time-bar trough) counts.
constexpr int kMinSolidPixels = 8;
constexpr int kFitIterations = 8;
// Error diffusion at slightly less than full strength keeps flat areas from speckling.
constexpr float kDiffusion = 0.9f;

using Vec3 = std::array<float, 3>;

// Pixel counts for one colour: `total` is how often it occurs, `solid` how many of those pixels
// touch one of the same colour to the left, right, above or below.
struct ColourStats {
    int total = 0;
    int solid = 0;
};

// One distinct colour with its pixel count as weight, so frequent colours pull the fitted palette
// towards them.
struct WeightedColour {
    Vec3 rgb;
    float weight;
};

Vec3 ToVec(QRgb c) {
    return {float(qRed(c)), float(qGreen(c)), float(qBlue(c))};
}

// Squared distance with red, green and blue weighted 2, 4 and 3: a difference of 10 costs 400 in
// green but 200 in red. The root is left out because the results are only compared with each
// other.
float Distance2(const Vec3& a, const Vec3& b) {
    const float dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

// Bytes per row, rounded up to a multiple of 4. Three pixels of 24 bits are 72 bits, (72 + 31) /
// 32 = 3 words, so 12 bytes.
int RowStride(int width, int bitCount) {
    return ((width * bitCount + 31) / 32) * 4;
}

std::map<QRgb, ColourStats> CountColours(const QImage& img) {
    std::map<QRgb, ColourStats> stats;
    const int w = img.width(), h = img.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Forcing the alpha byte to full makes equal colours share one map key, whatever that
            // byte held.
            const QRgb c = img.pixel(x, y) | 0xff000000u;
            const bool solid = (x > 0 && (img.pixel(x - 1, y) | 0xff000000u) == c) ||
                               (x + 1 < w && (img.pixel(x + 1, y) | 0xff000000u) == c) ||
                               (y > 0 && (img.pixel(x, y - 1) | 0xff000000u) == c) ||
                               (y + 1 < h && (img.pixel(x, y + 1) | 0xff000000u) == c);
            ColourStats& s = stats[c];
            ++s.total;
            s.solid += solid ? 1 : 0;
        }
    }
    return stats;
}

std::vector<QRgb> PickExactColours(const std::map<QRgb, ColourStats>& stats,
                                   const std::vector<QRgb>& mustKeep, int maxExact) {
    // With at most 256 distinct colours each gets its own entry, and neither `maxExact` nor the
    // solid-area test applies.
    const bool fits = stats.size() <= kPaletteEntries;
    std::vector<QRgb> exact;
    for (QRgb c : mustKeep) {
        const QRgb opaque = c | 0xff000000u;
        // Colours that do not occur would waste an entry, and repeated ones would take two. The
        // kept colours are added before the limit is looked at, so they may exceed `maxExact`.
        if (stats.contains(opaque) && std::find(exact.begin(), exact.end(), opaque) == exact.end())
            exact.push_back(opaque);
    }
    std::vector<std::pair<int, QRgb>> solid;
    for (const auto& [colour, s] : stats) {
        const bool kept = std::find(exact.begin(), exact.end(), colour) != exact.end();
        if (!kept && (fits || s.solid >= kMinSolidPixels))
            solid.push_back({fits ? s.total : s.solid, colour});
    }
    // Most frequent first; equal counts are ordered by colour value, so the same picture gives the
    // same palette on each run.
    std::sort(solid.begin(), solid.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    const size_t limit = fits ? kPaletteEntries : size_t(maxExact);
    for (size_t i = 0; i < solid.size() && exact.size() < limit; ++i)
        exact.push_back(solid[i].second);
    return exact;
}

// A half-open range. Splitting reorders colours only within the box being split, so the ranges of
// the other boxes stay valid.
struct ColourBox {
    size_t begin, end; // a range of the colour list
};

// The channel along which the box's colours spread most, and that spread.
std::pair<int, float> WidestChannel(const std::vector<WeightedColour>& colours,
                                    const ColourBox& box) {
    // Starting below zero means that a box of a single colour still reports channel 0 with spread
    // 0.
    std::pair<int, float> widest{0, -1.f};
    for (int a = 0; a < 3; ++a) {
        float lo = 255, hi = 0;
        for (size_t i = box.begin; i < box.end; ++i) {
            lo = std::min(lo, colours[i].rgb[a]);
            hi = std::max(hi, colours[i].rgb[a]);
        }
        if (hi - lo > widest.second)
            widest = {a, hi - lo};
    }
    return widest;
}

// Sorts the box along `channel` and cuts it where half its weight lies on either side.
std::pair<ColourBox, ColourBox> SplitAtMedian(std::vector<WeightedColour>& colours,
                                              const ColourBox& box, int channel) {
    std::sort(colours.begin() + box.begin, colours.begin() + box.end,
              [channel](const auto& p, const auto& q) { return p.rgb[channel] < q.rgb[channel]; });
    float half = 0, sum = 0;
    for (size_t i = box.begin; i < box.end; ++i)
        half += colours[i].weight / 2;
    size_t cut = box.begin + 1;
    // The loop stops before the last colour, so both halves keep at least one. Weights 6, 1, 1
    // have half = 4 and are cut after the first colour; weights 1, 1, 6 never reach 4 and are cut
    // before the last.
    for (size_t i = box.begin; i + 1 < box.end; ++i) {
        sum += colours[i].weight;
        cut = i + 1;
        if (sum >= half)
            break;
    }
    return {{box.begin, cut}, {cut, box.end}};
}

Vec3 WeightedMean(const std::vector<WeightedColour>& colours, const ColourBox& box) {
    Vec3 m{0, 0, 0};
    float weight = 0;
    for (size_t i = box.begin; i < box.end; ++i) {
        for (int a = 0; a < 3; ++a)
            m[a] += colours[i].rgb[a] * colours[i].weight;
        weight += colours[i].weight;
    }
    for (float& v : m)
        v /= weight;
    return m;
}

// Splits the weighted colours into `count` boxes by repeated median cuts of the box that
// spreads widest; returns each box's weighted mean.
std::vector<Vec3> MedianCut(std::vector<WeightedColour> colours, int count) {
    std::vector<ColourBox> boxes{{0, colours.size()}};
    while (int(boxes.size()) < count) {
        int pick = -1, channel = 0;
        float widest = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const auto [a, spread] = WidestChannel(colours, boxes[i]);
            // A box with one colour cannot be cut, and a spread of 0 never beats the starting
            // value, so `pick` stays -1 once nothing is left to divide.
            if (boxes[i].end - boxes[i].begin > 1 && spread > widest) {
                widest = spread;
                pick = int(i);
                channel = a;
            }
        }
        // With fewer distinct colours than `count`, the result is shorter than asked for;
        // BuildPalette fills up the difference.
        if (pick < 0)
            break;
        const auto [low, high] = SplitAtMedian(colours, boxes[pick], channel);
        // The lower half takes the place of the box that was cut and the upper half goes to the
        // end, so the boxes still cover each colour exactly once.
        boxes[pick] = low;
        boxes.push_back(high);
    }
    std::vector<Vec3> means;
    for (const ColourBox& box : boxes)
        means.push_back(WeightedMean(colours, box));
    return means;
}

// Index of the closest centre by linear search; on a tie the lowest index wins. `centres` must not
// be empty, since entry 0 is read first.
size_t Nearest(const std::vector<Vec3>& centres, const Vec3& c) {
    size_t best = 0;
    float bestD = Distance2(centres[0], c);
    for (size_t i = 1; i < centres.size(); ++i) {
        const float d = Distance2(centres[i], c);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

// Lloyd iterations: moves every centre to the weighted mean of the colours nearest to it.
void RefineCentres(const std::vector<WeightedColour>& colours, std::vector<Vec3>& centres) {
    for (int iter = 0; iter < kFitIterations; ++iter) {
        std::vector<Vec3> sums(centres.size(), Vec3{0, 0, 0});
        std::vector<float> weights(centres.size(), 0);
        for (const WeightedColour& c : colours) {
            const size_t k = Nearest(centres, c.rgb);
            for (int a = 0; a < 3; ++a)
                sums[k][a] += c.rgb[a] * c.weight;
            weights[k] += c.weight;
        }
        for (size_t k = 0; k < centres.size(); ++k) {
            // A centre to which no colour is nearest has weight 0; it stays where it is instead of
            // being divided by zero.
            if (weights[k] > 0)
                for (int a = 0; a < 3; ++a)
                    centres[k][a] = sums[k][a] / weights[k];
        }
    }
}

// Fits at most `budget` colours to those without an exact entry, weighted by how many pixels they
// cover. `exact` must be sorted for the binary search. Rounding can make two fitted colours equal,
// which costs an entry but does no harm to the mapping.
std::vector<QRgb> FitRemainingColours(const std::map<QRgb, ColourStats>& stats,
                                      const std::vector<QRgb>& exact, int budget) {
    std::vector<WeightedColour> rest;
    for (const auto& [colour, s] : stats) {
        if (!std::binary_search(exact.begin(), exact.end(), colour))
            rest.push_back({ToVec(colour), float(s.total)});
    }
    if (rest.empty() || budget <= 0)
        return {};
    std::vector<Vec3> centres = MedianCut(rest, budget);
    RefineCentres(rest, centres);
    std::vector<QRgb> fitted;
    for (const Vec3& c : centres)
        fitted.push_back(
            qRgb(int(std::lround(c[0])), int(std::lround(c[1])), int(std::lround(c[2]))));
    return fitted;
}

// Lays the palette out as exact colours, then fitted ones, then black padding up to 256 entries.
// `exactSorted` receives a sorted copy of the exact colours, because the palette itself keeps them
// in order of priority. With 208 exact colours, 48 entries are left for fitting.
std::vector<QRgb> BuildPalette(const std::map<QRgb, ColourStats>& stats,
                               const std::vector<QRgb>& mustKeep, int maxExact,
                               std::vector<QRgb>& exactSorted) {
    std::vector<QRgb> palette = PickExactColours(stats, mustKeep, maxExact);
    exactSorted = palette;
    std::sort(exactSorted.begin(), exactSorted.end());
    const std::vector<QRgb> fitted =
        FitRemainingColours(stats, exactSorted, kPaletteEntries - int(palette.size()));
    palette.insert(palette.end(), fitted.begin(), fitted.end());
    palette.resize(kPaletteEntries, qRgb(0, 0, 0));
    return palette;
}

// Maps every pixel to the palette: exact colours directly, the rest by Floyd-Steinberg
// error diffusion, which never spills into pixels of an exact colour.
std::vector<uint8_t> MapPixels(const QImage& img, const std::vector<QRgb>& palette,
                               const std::vector<QRgb>& exactSorted) {
    const int w = img.width(), h = img.height();
    std::map<QRgb, uint8_t> exactIndex;
    // Counting down lets the lowest index win when a colour appears twice. If black is an exact
    // colour at index 5 and also pads the end, its pixels map to 5.
    for (int i = kPaletteEntries - 1; i >= 0; --i)
        if (std::binary_search(exactSorted.begin(), exactSorted.end(), palette[i]))
            exactIndex[palette[i]] = uint8_t(i);
    std::vector<Vec3> entries;
    for (QRgb c : palette)
        entries.push_back(ToVec(c));
    std::vector<uint8_t> out(size_t(w) * h);
    // Holds the errors for two rows, used in turn. Each has a spare entry at both ends, so writes
    // to x - 1 and x + 1 at the picture's edges stay inside the buffer.
    std::vector<Vec3> err(size_t(w + 2) * 2, Vec3{0, 0, 0});
    for (int y = 0; y < h; ++y) {
        Vec3* cur = &err[size_t(y % 2) * (w + 2) + 1];
        Vec3* next = &err[size_t((y + 1) % 2) * (w + 2) + 1];
        // Clears what is left from two rows earlier, spare entries included. `cur` must not be
        // cleared, as it holds the errors passed down from the row above.
        std::fill(next - 1, next + w + 1, Vec3{0, 0, 0});
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y) | 0xff000000u;
            const auto hit = exactIndex.find(c);
            // Exact pixels ignore the error that reached them and pass none on, so solid areas
            // stay even.
            if (hit != exactIndex.end()) {
                out[size_t(y) * w + x] = hit->second;
                continue;
            }
            Vec3 want = ToVec(c);
            // Clamping keeps accumulated error from asking for a colour outside the range, which
            // no entry could match and which would build up from pixel to pixel.
            for (int a = 0; a < 3; ++a)
                want[a] = std::clamp(want[a] + cur[x][a], 0.f, 255.f);
            const size_t k = Nearest(entries, want);
            out[size_t(y) * w + x] = uint8_t(k);
            for (int a = 0; a < 3; ++a) {
                // Example for one channel: 100 wanted and 90 found leaves 10, reduced to 9. About
                // 3.94 goes right, 1.69 below left, 2.81 below and 0.56 below right.
                const float e = (want[a] - entries[k][a]) * kDiffusion;
                cur[x + 1][a] += e * 7 / 16;
                next[x - 1][a] += e * 3 / 16;
                next[x][a] += e * 5 / 16;
                next[x + 1][a] += e * 1 / 16;
            }
        }
    }
    return out;
}

// Writes 2 + 4 + 4 + 4 = 14 bytes, which must match kFileHeaderBytes. `fileBytes` counts headers,
// palette and pixels; `pixelOffset` is where the pixels start, counted from the beginning of the
// file.
void AppendFileHeader(QByteArray& out, uint32_t fileBytes, uint32_t pixelOffset) {
    out.append("BM", 2);
    AppendU32(out, fileBytes);
    AppendU32(out, 0);
    AppendU32(out, pixelOffset);
}

} // namespace

// Takes the bytes apart by value, low byte first, so the output does not depend on the byte order
// of the machine.
void AppendU16(QByteArray& out, uint16_t value) {
    out.append(char(value & 0xff));
    out.append(char(value >> 8));
}

void AppendU32(QByteArray& out, uint32_t value) {
    AppendU16(out, uint16_t(value & 0xffff));
    AppendU16(out, uint16_t(value >> 16));
}

void AppendInfoHeader(QByteArray& out, int width, int height, int bitCount, uint32_t imageBytes,
                      uint32_t coloursUsed) {
    constexpr uint32_t kPixelsPerMetre = 2835; // 72 dots per inch
    AppendU32(out, kInfoHeaderBytes);
    AppendU32(out, uint32_t(width));
    AppendU32(out, uint32_t(height));
    // The number of colour planes, which is 1 in this format.
    AppendU16(out, 1);
    AppendU16(out, uint16_t(bitCount));
    AppendU32(out, 0); // no compression
    AppendU32(out, imageBytes);
    AppendU32(out, kPixelsPerMetre);
    AppendU32(out, kPixelsPerMetre);
    AppendU32(out, coloursUsed);
    // Zero important colours means that all of them matter.
    AppendU32(out, 0);
}

IndexedImage QuantiseTo256(const QImage& image, const std::vector<QRgb>& mustKeep,
                           int maxExactColours) {
    // Counting and mapping both read this converted copy, so each pixel colour met during mapping
    // was also counted.
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    const std::map<QRgb, ColourStats> stats = CountColours(img);
    IndexedImage result;
    result.width = img.width();
    result.height = img.height();
    std::vector<QRgb> exactSorted;
    result.palette = BuildPalette(stats, mustKeep, maxExactColours, exactSorted);
    result.indices = MapPixels(img, result.palette, exactSorted);
    return result;
}

QByteArray EncodeDib24(const QImage& image) {
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    const int stride = RowStride(img.width(), 24);
    const uint32_t imageBytes = uint32_t(stride) * img.height();
    const uint32_t offset = kFileHeaderBytes + kInfoHeaderBytes;
    QByteArray out;
    AppendFileHeader(out, offset + imageBytes, offset);
    AppendInfoHeader(out, img.width(), img.height(), 24, imageBytes, 0);
    // A positive height in the header means that the bottom row comes first.
    for (int y = img.height() - 1; y >= 0; --y) {
        // The row starts zero-filled at full stride, so the padding bytes after the last pixel are
        // already in place.
        QByteArray row(stride, '\0');
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            row[3 * x] = char(qBlue(c));
            row[3 * x + 1] = char(qGreen(c));
            row[3 * x + 2] = char(qRed(c));
        }
        out.append(row);
    }
    return out;
}

QByteArray EncodeDib8(const QImage& image, const std::vector<QRgb>& mustKeep, int maxExactColours) {
    const IndexedImage indexed = QuantiseTo256(image, mustKeep, maxExactColours);
    const int stride = RowStride(indexed.width, 8);
    const uint32_t imageBytes = uint32_t(stride) * indexed.height;
    // The pixels start after 14 + 40 + 4 * 256 = 1078 bytes.
    const uint32_t offset = kFileHeaderBytes + kInfoHeaderBytes + 4 * kPaletteEntries;
    QByteArray out;
    AppendFileHeader(out, offset + imageBytes, offset);
    AppendInfoHeader(out, indexed.width, indexed.height, 8, imageBytes, kPaletteEntries);
    for (QRgb c : indexed.palette)
        AppendU32(out, c & 0x00ffffffu); // blue, green, red, reserved zero
    // The indices are stored top row first, so the rows are read backwards to match the bottom-up
    // file.
    for (int y = indexed.height - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < indexed.width; ++x)
            row[x] = char(indexed.indices[size_t(y) * indexed.width + x]);
        out.append(row);
    }
    return out;
}
