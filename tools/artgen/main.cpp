// orba-artgen OUT_RES_DIR [--contact-sheet FILE.png]
// Draws every picture and synthesises every sound of the game and writes them into
// OUT_RES_DIR (bitmaps/, icons/, sounds/).
//
// Every machine writes the same bytes: the generator draws without a display (no screen's
// font settings apply), takes fonts from the system's font folders only, converts alpha
// itself instead of through the toolkit's processor-specific code, writes dither from a
// fixed generator, and its floating-point steps round alike on every processor. What can
// still change a picture is another version of the toolkit (its rasteriser) or of the font
// files: the text is set in the first installed of the game's Chinese faces, as Debian 12
// ships them. The generator's tests compare a fresh run with the committed files.

#include "art.h"
#include "contact_sheet.h"
#include "dib_writer.h"
#include "ico_writer.h"

#include <cstdio>
#include <optional>

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QSaveFile>
#include <QTemporaryDir>

namespace {

struct Options {
    QString outDir;
    QString contactSheet;
};

struct Bitmap {
    const char* file;
    int bitCount;
    QSize size;
    QImage image;
    std::vector<QRgb> layoutColours; // the game draws over these, so 8 bits must keep them
    int exactColours = kDefaultExactColours;
};

constexpr int kPngIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

std::optional<Options> ParseArguments(const QStringList& args) {
    Options options;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--contact-sheet" && i + 1 < args.size())
            options.contactSheet = args[++i];
        else if (options.outDir.isEmpty() && !args[i].startsWith("--"))
            options.outDir = args[i];
        else
            return std::nullopt;
    }
    if (options.outDir.isEmpty())
        return std::nullopt;
    return options;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    std::fprintf(stderr, "orba-artgen: cannot write %s: %s\n", qPrintable(path),
                 qPrintable(file.errorString()));
    return false;
}

QByteArray EncodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool HasSize(const QImage& image, QSize size, const char* what) {
    if (image.size() == size)
        return true;
    std::fprintf(stderr, "orba-artgen: %s is %dx%d, must be %dx%d\n", what, image.width(),
                 image.height(), size.width(), size.height());
    return false;
}

// The colours of the 8-bit pictures that the game draws over or next to.
const std::vector<QRgb> kLogoColours = {qRgb(252, 255, 255)};
const std::vector<QRgb> kTopBarColours = {
    qRgb(105, 101, 155), qRgb(101, 101, 154), qRgb(171, 223, 255), qRgb(175, 175, 175),
    qRgb(239, 239, 239), qRgb(177, 211, 247), qRgb(133, 185, 243), qRgb(55, 75, 99),
    qRgb(0, 0, 0),       qRgb(188, 218, 255), qRgb(255, 255, 255)};
const std::vector<QRgb> kPauseColours = {qRgb(173, 206, 230), qRgb(49, 99, 157)};
constexpr int kAboutExactColours = 64;
const std::vector<QRgb> kAboutColours = {qRgb(160, 198, 229), qRgb(132, 164, 196),
                                         qRgb(173, 206, 230)};

std::vector<Bitmap> DrawBitmaps() {
    return {
        {"bitmaps/balls.bmp", 24, {84, 1728}, DrawBallSheet(), {}},
        {"bitmaps/logo.bmp", 8, {446, 360}, DrawLogo(), kLogoColours},
        {"bitmaps/topbar.bmp", 8, {782, 64}, DrawTopBar(), kTopBarColours},
        {"bitmaps/pause.bmp", 8, {200, 100}, DrawPausePicture(), kPauseColours},
        // Most of the palette is left to the shading of the example balls, which would turn
        // grainy under error diffusion with only a few dozen entries.
        {"bitmaps/about.bmp", 8, {510, 421}, DrawAboutPicture(), kAboutColours, kAboutExactColours},
        {"bitmaps/star.bmp", 24, {17, 14}, DrawStar(), {}},
    };
}

// Writes the bitmaps and keeps each as read back from its file for the contact sheet: the ball
// sheet apart, the others in the list of pictures.
bool WriteBitmaps(const QDir& out, QImage& ballSheet, std::vector<SheetPicture>& shown) {
    bool ok = true;
    for (const Bitmap& bmp : DrawBitmaps()) {
        if (!HasSize(bmp.image, bmp.size, bmp.file)) {
            ok = false;
            continue;
        }
        const QByteArray bytes = bmp.bitCount == 8
                                     ? EncodeDib8(bmp.image, bmp.layoutColours, bmp.exactColours)
                                     : EncodeDib24(bmp.image);
        ok = WriteFile(out.filePath(bmp.file), bytes) && ok;
        const QImage written = QImage::fromData(bytes, "BMP");
        if (QString(bmp.file) == "bitmaps/balls.bmp")
            ballSheet = written;
        else
            shown.push_back({bmp.file, written, bmp.size.width() < 40 ? 6 : 1});
    }
    return ok;
}

// The .ico as a desktop reads it back, image by image.
void AddIcoImages(const QByteArray& ico, std::vector<SheetPicture>& shown) {
    QBuffer buffer;
    buffer.setData(ico);
    QImageReader reader(&buffer, "ico");
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        const QImage img = reader.read();
        shown.push_back({QString("vellora.ico #%1").arg(i + 1), img, img.width() <= 16 ? 4 : 2});
    }
}

bool WriteIcons(const QDir& out, std::vector<SheetPicture>& shown) {
    const std::pair<int, int> icoImages[] = {{32, 8}, {48, 8}, {16, 32}, {32, 32}, {48, 32}};
    std::vector<IcoImage> images;
    bool ok = true;
    for (const auto& [size, bitCount] : icoImages) {
        images.push_back({DrawIcon(size), bitCount});
        ok = HasSize(images.back().picture, {size, size}, "icon") && ok;
    }
    if (!ok)
        return false;
    const QByteArray ico = EncodeIco(images);
    ok = WriteFile(out.filePath("icons/vellora.ico"), ico);
    AddIcoImages(ico, shown);
    for (int size : kPngIconSizes) {
        const QImage png = DrawIcon(size);
        if (!HasSize(png, {size, size}, "icon"))
            return false;
        ok = WriteFile(out.filePath(QString("icons/vellora-%1.png").arg(size)), EncodePng(png)) &&
             ok;
        shown.push_back({QString("vellora-%1.png").arg(size), png, 1});
    }
    return WriteFile(out.filePath("icons/vellora.svg"), DrawScalableIcon()) && ok;
}

bool WriteSounds(const QDir& out) {
    const std::pair<const char*, QByteArray> sounds[] = {
        {"sounds/level.wav", SynthesiseLevelWave()},
        {"sounds/match.wav", SynthesiseMatchWave()},
        {"sounds/timeout.wav", SynthesiseTimeOutWave()},
    };
    bool ok = true;
    for (const auto& [file, bytes] : sounds) {
        if (bytes.isEmpty()) {
            std::fprintf(stderr, "orba-artgen: %s came out empty\n", file);
            ok = false;
            continue;
        }
        ok = WriteFile(out.filePath(file), bytes) && ok;
    }
    return ok;
}

// Fonts from the system's font folders only: a face in the user's own folders, or a user's
// aliases and rejections, would change which face the text is set in.
constexpr char kFontConfig[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir>%1</cachedir>
</fontconfig>
)";

// Must run before the application object exists: the platform and fontconfig read these
// variables when they start.
bool PinRenderingSettings(const QTemporaryDir& scratch) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString path = scratch.filePath("fonts.conf");
    QFile conf(path);
    if (!scratch.isValid() || !conf.open(QIODevice::WriteOnly) ||
        conf.write(QString::fromLatin1(kFontConfig).arg(scratch.path()).toUtf8()) < 0) {
        std::fprintf(stderr, "orba-artgen: cannot write the font settings to %s\n",
                     qPrintable(path));
        return false;
    }
    qputenv("FONTCONFIG_FILE", QFile::encodeName(path));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const QTemporaryDir scratch;
    if (!PinRenderingSettings(scratch))
        return 1;
    QGuiApplication app(argc, argv);
    const std::optional<Options> options = ParseArguments(app.arguments());
    if (!options) {
        std::fprintf(stderr, "usage: orba-artgen OUT_RES_DIR [--contact-sheet FILE.png]\n");
        return 2;
    }
    const QDir out(options->outDir);
    QImage ballSheet;
    std::vector<SheetPicture> shown;
    bool ok = WriteBitmaps(out, ballSheet, shown);
    ok = WriteIcons(out, shown) && ok;
    ok = WriteSounds(out) && ok;
    if (!options->contactSheet.isEmpty()) {
        const QImage contact = DrawContactSheet(ballSheet, shown);
        ok = WriteFile(options->contactSheet, EncodePng(contact)) && ok;
    }
    return ok ? 0 : 1;
}
