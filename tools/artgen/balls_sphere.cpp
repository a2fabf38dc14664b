#include "balls_sphere.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTextureSize = 384;
constexpr int kSubsamples = 5; // per axis, per pixel
// How far emblems bend with the sphere: 0 flat, 1 wrapped like the surface.
constexpr double kEmblemWrap = 0.3;
constexpr double kPi = 3.14159265358979323846;

struct Vec3 {
    double x, y, z;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    Vec3 operator*(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    double Dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 Normalised() const { return *this * (1.0 / std::sqrt(Dot(*this))); }
};

struct Rgba {
    Vec3 rgb; // straight, 0..1
    double a;
};

const Vec3 kLight = Vec3{-0.5, -0.68, 0.56}.Normalised();
const Vec3 kBounce = Vec3{0.5, 0.78, 0.3}.Normalised();
const Vec3 kHalfway = (kLight + Vec3{0, 0, 1}).Normalised();
const Vec3 kWhite{1, 1, 1};

double SmoothStep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

Vec3 Mix(const Vec3& a, const Vec3& b, double t) {
    return a * (1 - t) + b * t;
}

QImage PaintTexture(const BallPainter& painter, const QColor& fill) {
    QImage tex(kTextureSize, kTextureSize, QImage::Format_ARGB32_Premultiplied);
    tex.fill(fill);
    if (painter) {
        QPainter p(&tex);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(kTextureSize / 2.0, kTextureSize / 2.0);
        p.scale(kTextureSize / 2.0, kTextureSize / 2.0);
        painter(p);
    }
    return tex;
}

// Bilinear look-up at texture coordinates in -1..1.
Rgba Sample(const QImage& tex, double u, double v) {
    const double fx = std::clamp((u + 1) / 2 * kTextureSize - 0.5, 0.0, kTextureSize - 1.001);
    const double fy = std::clamp((v + 1) / 2 * kTextureSize - 0.5, 0.0, kTextureSize - 1.001);
    const int x = int(fx), y = int(fy);
    const double tx = fx - x, ty = fy - y;
    double acc[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        const QRgb c = tex.pixel(x + (k & 1), y + (k >> 1));
        const double w = ((k & 1) ? tx : 1 - tx) * ((k >> 1) ? ty : 1 - ty);
        acc[0] += qRed(c) * w, acc[1] += qGreen(c) * w, acc[2] += qBlue(c) * w;
        acc[3] += qAlpha(c) * w;
    }
    if (acc[3] <= 0)
        return {{0, 0, 0}, 0};
    return {{acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3]}, acc[3] / 255};
}

// Where a point of the visible disc lies on the flattened surface: the arc length from the
// front, so patterns crowd together towards the rim as on a real sphere.
QPointF Wrapped(double nx, double ny, double wrap) {
    const double r = std::sqrt(nx * nx + ny * ny);
    if (r < 1e-9)
        return {nx, ny};
    const double bent = std::asin(std::min(r, 1.0)) / (kPi / 2) / r;
    const double k = 1 + (bent - 1) * wrap;
    return {nx * k, ny * k};
}

// The soft window reflection at the upper left that makes the ball read as glossy.
double GlossWindow(double nx, double ny, double strength) {
    const double c = std::cos(-0.62), s = std::sin(-0.62);
    const double dx = nx + 0.34, dy = ny + 0.5;
    const double u = (dx * c - dy * s) / 0.36, v = (dx * s + dy * c) / 0.2;
    const double d = u * u + v * v;
    return strength * SmoothStep(1.0, 0.45, d) * (0.9 - 0.55 * SmoothStep(-1, 1, v));
}

Vec3 ShadeGlossy(const Vec3& albedo, const Vec3& n) {
    const double diffuse = std::max(0.0, n.Dot(kLight));
    const double bounce = std::pow(std::max(0.0, n.Dot(kBounce)), 2) * 0.3;
    const Vec3 ambient{0.44, 0.45, 0.5};
    Vec3 c = albedo * (ambient + Vec3{1, 1, 1} * (0.66 * diffuse + bounce));
    c = c * (0.8 + 0.2 * SmoothStep(0, 0.4, n.z));
    const double specular = std::pow(std::max(0.0, n.Dot(kHalfway)), 70) * 0.85;
    return Mix(c + kWhite * specular, kWhite, GlossWindow(n.x, n.y, 0.8));
}

Vec3 ShadeGlass(const Vec3& body, const Rgba& mark, const Vec3& n) {
    Vec3 c = body * (0.42 + 0.58 * std::pow(n.z, 0.7));
    const double gx = n.x - 0.22, gy = n.y - 0.36;
    const double glow = SmoothStep(0.62, 0.0, std::sqrt(gx * gx + gy * gy));
    c = Mix(c, body + (kWhite + body * -1) * 0.55, 0.75 * glow);
    c = Mix(c, mark.rgb, mark.a);
    const double rim = SmoothStep(0.93, 0.99, std::sqrt(n.x * n.x + n.y * n.y));
    c = c * (1 - 0.35 * rim);
    const double specular = std::pow(std::max(0.0, n.Dot(kHalfway)), 120) * 1.0;
    const double lowerRim =
        SmoothStep(0.8, 0.95, std::sqrt(n.x * n.x + n.y * n.y)) * SmoothStep(0.3, 0.8, n.y);
    c = Mix(c, kWhite, 0.3 * lowerRim * (1 - rim));
    return Mix(c + kWhite * specular, kWhite, GlossWindow(n.x, n.y, 0.92));
}

// Mirror finish: the reflected ray sees a bright sky above a sharp horizon and darker
// ground below it, tinted by the metal.
Vec3 ShadeMetal(const Vec3& albedo, const Vec3& n) {
    const double ry = 2 * n.z * n.y;
    const double horizon = 0.12;
    const double sky = ry < horizon ? 1.0 - 0.3 * SmoothStep(-1, horizon, ry)
                                    : 0.28 + 0.35 * SmoothStep(horizon, 1, ry);
    Vec3 c = albedo * (0.25 + 0.85 * sky);
    c = c * (0.75 + 0.25 * SmoothStep(0, 0.5, n.z));
    const double specular = std::pow(std::max(0.0, n.Dot(kHalfway)), 50) * 0.9;
    return Mix(c + kWhite * specular, kWhite, GlossWindow(n.x, n.y, 0.65));
}

struct Textures {
    QImage surface;
    QImage emblem;
};

Vec3 ShadePoint(const BallLook& look, const Textures& tex, double nx, double ny) {
    const Vec3 n{nx, ny, std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny))};
    const QPointF s = Wrapped(nx, ny, 1.0), e = Wrapped(nx, ny, kEmblemWrap);
    const Rgba surface = Sample(tex.surface, s.x(), s.y());
    const Rgba emblem = Sample(tex.emblem, e.x(), e.y());
    const Vec3 albedo = Mix(surface.rgb, emblem.rgb, emblem.a);
    const Vec3 c = look.finish == Finish::Glass   ? ShadeGlass(surface.rgb, emblem, n)
                   : look.finish == Finish::Metal ? ShadeMetal(albedo, n)
                                                  : ShadeGlossy(albedo, n);
    // A soft contour keeps light balls apart from the near-white ground on the lit side.
    return c * (1 - 0.22 * SmoothStep(0.93, 1.0, std::sqrt(nx * nx + ny * ny)));
}

QRgb ToPremultiplied(const Vec3& sum, int covered, int samples) {
    if (covered == 0)
        return 0;
    const double a = double(covered) / samples;
    auto channel = [&](double v) {
        return std::clamp(int(std::lround(v / samples * 255)), 0, 255);
    };
    return qRgba(channel(sum.x), channel(sum.y), channel(sum.z),
                 std::clamp(int(std::lround(a * 255)), 0, 255));
}

// 1 well inside the cell, falling smoothly to 0 a pixel above its bottom row and its side
// columns: on the board a shadow that reached the cell's edge would draw a grey shelf under
// every row, cut by the white frames. The bottom row stays clear in the raised highlighted
// picture too.
double EdgeFade(int x, int y, QSize cell) {
    const double fromSide = std::min(x - 1.0, cell.width() - 1.0 - x);
    const double fromBottom = cell.height() - 2.0 - y;
    return SmoothStep(0.0, 3.0, std::min(fromSide, fromBottom));
}

// The emblem texture coordinate that shows at ball coordinate `n` on an axis through the
// centre, and its inverse by bisection (the mapping grows steadily from the centre out).
double EmblemAxisAt(double n) {
    return Wrapped(n, 0, kEmblemWrap).x();
}

double ScreenAxisOf(double texture) {
    double lo = -1, hi = 1;
    for (int i = 0; i < 50; ++i) {
        const double mid = (lo + hi) / 2;
        (EmblemAxisAt(mid) < texture ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

double Snap(double texture, double centre, double radius) {
    const double pixel = std::round(centre + radius * ScreenAxisOf(texture));
    return EmblemAxisAt((pixel - centre) / radius);
}

} // namespace

QImage RenderSphere(const BallLook& look, const SphereGeometry& g, QSize cellSize) {
    const Textures tex{PaintTexture(look.surface, look.base),
                       PaintTexture(look.emblem, Qt::transparent)};
    QImage out(cellSize, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const int samples = kSubsamples * kSubsamples;
    for (int y = 0; y < cellSize.height(); ++y) {
        for (int x = 0; x < cellSize.width(); ++x) {
            Vec3 sum{0, 0, 0};
            int covered = 0;
            for (int k = 0; k < samples; ++k) {
                const double px = x + (k % kSubsamples + 0.5) / kSubsamples;
                const double py = y + (k / kSubsamples + 0.5) / kSubsamples;
                const double nx = (px - g.centre.x()) / g.radiusX;
                const double ny = (py - g.centre.y()) / g.radiusY;
                if (nx * nx + ny * ny >= 1)
                    continue;
                const Vec3 c = ShadePoint(look, tex, nx, ny);
                sum = sum + Vec3{std::clamp(c.x, 0.0, 1.0), std::clamp(c.y, 0.0, 1.0),
                                 std::clamp(c.z, 0.0, 1.0)};
                ++covered;
            }
            out.setPixel(x, y, ToPremultiplied(sum, covered, samples));
        }
    }
    return out;
}

QImage RenderShadow(const SphereGeometry& g, QSize cellSize, const QColor& tone) {
    // Cast towards the lower right, away from the light at the upper left.
    const double cx = g.centre.x() + 1.6, cy = g.centre.y() + g.radiusY * 0.95;
    const double rx = g.radiusX * 0.9, ry = g.radiusY * 0.22;
    QImage out(cellSize, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < cellSize.height(); ++y) {
        for (int x = 0; x < cellSize.width(); ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            const double a = 0.52 * (1 - SmoothStep(0.3, 1.35, std::sqrt(dx * dx + dy * dy))) *
                             EdgeFade(x, y, cellSize);
            QColor c = tone;
            c.setAlphaF(float(a));
            out.setPixel(x, y, qPremultiply(c.rgba()));
        }
    }
    return out;
}

double SnapX(double x) {
    return Snap(x, kBallGeometry.centre.x(), kBallGeometry.radiusX);
}

double SnapY(double y) {
    return Snap(y, kBallGeometry.centre.y(), kBallGeometry.radiusY);
}
