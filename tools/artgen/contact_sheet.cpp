/*
 * Builds one tall picture section by section: enlarged faces, board views with colour-blind
 * versions, the raw ball sheet, then the other pictures in wrapped rows. Each section painter
 * takes the y at which it starts and returns the y at which the next may start, so the calls must
 * run in order. The last returned y is the height to which the tall canvas is cropped. The ball
 * sheet is read as a grid with one face per row, normal in column 0 and highlighted in column 1.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace {

constexpr int kCellW = 42;
constexpr int kCellH = 48;
constexpr int kFaces = 36;
constexpr int kSheetWidth = 1600;
constexpr int kMargin = 16;
constexpr int kLabelH = 18;
const QColor kBackground(0xe4, 0xe4, 0xe8);

QImage Cell(const QImage& sheet, int face, int highlighted) {
    return sheet.copy(kCellW * highlighted, kCellH * face, kCellW, kCellH);
}

QImage Zoom(const QImage& img, int factor) {
    return img.scaled(img.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The faces at 3x, each normal beside highlighted, six to a row.
int DrawZoomedFaces(QPainter& p, const QImage& sheet, int top) {
    // A block is 2 * 3 * 42 + 12 = 264 pixels wide, so six of them and the left margin fill 16 +
    // 1584 = 1600, exactly the sheet width. A larger cell or gap needs a wider sheet.
    const int blockW = 2 * 3 * kCellW + 12, blockH = 3 * kCellH + kLabelH;
    for (int f = 0; f < kFaces; ++f) {
        const int x = kMargin + (f % 6) * blockW, y = top + (f / 6) * blockH;
        p.drawText(x, y + 13, QString("face %1").arg(f));
        p.drawImage(x, y + kLabelH, Zoom(Cell(sheet, f, 0), 3));
        p.drawImage(x + 3 * kCellW + 4, y + kLabelH, Zoom(Cell(sheet, f, 1), 3));
    }
    return top + 6 * blockH + kMargin;
}

// The faces as the ball painter shows them: one-pixel white frame on a white board.
QImage Board(const QImage& sheet, int highlighted) {
    const int cols = 12, rows = kFaces / cols;
    // The extra pixel holds the right and bottom frame lines of the last cells, because a
    // one-pixel outline covers one pixel more than the size given to drawRect.
    QImage board(cols * kCellW + 1, rows * kCellH + 1, QImage::Format_RGB32);
    board.fill(Qt::white);
    QPainter p(&board);
    p.setPen(Qt::white);
    for (int f = 0; f < kFaces; ++f) {
        const int x = (f % cols) * kCellW, y = (f / cols) * kCellH;
        p.drawImage(x, y, Cell(sheet, f, highlighted));
        p.drawRect(x, y, kCellW, kCellH);
    }
    return board;
}

double ToLinear(int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int ToSrgb(double c) {
    // The projection can leave the range: pure red gives a blue of -0.02234, which must become 0
    // before the power function.
    c = std::clamp(c, 0.0, 1.0);
    const double v = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return int(std::lround(v * 255));
}

// The picture as a player without green-sensitive cones sees it (Vienot's projection).
QImage SimulateDeuteranopia(const QImage& img) {
    QImage out = img.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = out.pixel(x, y);
            const double r = ToLinear(qRed(c)), g = ToLinear(qGreen(c)), b = ToLinear(qBlue(c));
            // The two weights add up to 1 and the red and green terms of blue cancel, so greys
            // come out unchanged.
            const int rg = ToSrgb(0.29275 * r + 0.70725 * g);
            out.setPixel(x, y, qRgb(rg, rg, ToSrgb(-0.02234 * r + 0.02234 * g + b)));
        }
    return out;
}

int DrawBoards(QPainter& p, const QImage& sheet, int top) {
    p.drawText(kMargin, top + 13,
               "on the board, 1x: normal, highlighted; below as seen with red-green colour "
               "blindness; right: the raw sheet");
    const QImage normal = Board(sheet, 0), lit = Board(sheet, 1);
    p.drawImage(kMargin, top + kLabelH, normal);
    p.drawImage(2 * kMargin + normal.width(), top + kLabelH, lit);
    const int below = top + kLabelH + normal.height() + kMargin;
    p.drawImage(kMargin, below, SimulateDeuteranopia(normal));
    p.drawImage(2 * kMargin + normal.width(), below, SimulateDeuteranopia(lit));
    int x = 3 * kMargin + 2 * normal.width();
    // The raw sheet is 36 rows high, so it is cut into three strips of 12 rows set side by side.
    for (int part = 0; part < 3; ++part, x += 2 * kCellW + 8)
        p.drawImage(x, top + kLabelH, sheet.copy(0, part * 12 * kCellH, 2 * kCellW, 12 * kCellH));
    // The strips, 576 pixels high, reach lower than the two stacked boards (2 * 145 + 16 = 306),
    // so they decide where the next section starts.
    return top + kLabelH + 12 * kCellH + kMargin;
}

int DrawPictures(QPainter& p, const std::vector<SheetPicture>& pictures, int top) {
    int x = kMargin, rowH = 0;
    for (const SheetPicture& pic : pictures) {
        const QImage img = Zoom(pic.image, pic.zoom);
        // A picture too wide for any row is still drawn at the left margin; without the second
        // test it would first leave an empty row.
        if (x + img.width() > kSheetWidth - kMargin && x > kMargin) {
            x = kMargin;
            top += rowH + kMargin;
            rowH = 0;
        }
        p.drawText(x, top + 13, pic.name);
        p.drawImage(x, top + kLabelH, img);
        // Small pictures still take 80 pixels, which leaves room for their names.
        x += std::max(img.width(), 80) + kMargin;
        rowH = std::max(rowH, img.height() + kLabelH);
    }
    return top + rowH + kMargin;
}

} // namespace

QImage DrawContactSheet(const QImage& ballSheet, const std::vector<SheetPicture>& pictures) {
    QImage sheet(kSheetWidth, 4000, QImage::Format_RGB32);
    sheet.fill(kBackground);
    QPainter p(&sheet);
    QFont font = p.font();
    font.setPixelSize(12);
    p.setFont(font);
    int y = DrawZoomedFaces(p, ballSheet, kMargin);
    y = DrawBoards(p, ballSheet, y);
    y = DrawPictures(p, pictures, y);
    p.end();
    return sheet.copy(0, 0, kSheetWidth, y);
}
