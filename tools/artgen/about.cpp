// The About picture: example diagrams on the left, the rules and keys on the right and a
// credits strip along the bottom, on a steel-blue ground.

#include "about_examples.h"
#include "art.h"
#include "fonts.h"
#include "logo_parts.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

namespace {

constexpr int kWidth = 510;
constexpr int kHeight = 421;
const QColor kGround(160, 198, 229);
const QColor kFrame(132, 164, 196);
const QColor kPanel(173, 206, 230);
const QColor kNavy(18, 36, 88);
const QColor kHeaderBlue(74, 122, 178);
const QColor kMidBlue(96, 146, 206);
const QColor kRuleBlue(28, 58, 128);
// The right-hand column, x 335-505, and the width its rules text is wrapped to.
constexpr int kColumnX = 335;
constexpr int kColumnSpan = 171;
// RulesBlock wraps at 12 less than this, 154, so a closing mark up to 12 pixels wide that hangs
// past that limit still ends within the 166.
constexpr int kColumnWidth = 166;
constexpr int kLineHeight = 16;

const char kRules[] =
    "游戏规则：选择一对相同的水晶球进行连线，但此连线应避开其他水晶球，并其所呈现的连线路径不超过"
    "二转弯（见范例图示）。如符合规定则消除此对水晶球而得分并有给予一定的时间奖励；每一局里玩家需"
    "在时间耗尽前消除所有水晶球，当完成任务后方可进入下一关；当出现残局时，游戏会自动重新洗牌。";
const char* const kKeys[] = {"鼠标左键=选取", "鼠标右键=取消", "T 键=提示", "空格键=隐藏"};

void DrawGroundAndFrame(QPainter& painter) {
    painter.fillRect(0, 0, kWidth, kHeight, kGround);
    painter.setPen(kFrame);
    painter.setBrush(Qt::NoBrush);
    // An outline drawn with a one-pixel pen covers one column and one row more than the size
    // given, so width and height less one reach the picture's last pixels, x 509 and y 420.
    painter.drawRect(0, 0, kWidth - 1, kHeight - 1);
    // Both corners are inclusive: the panel covers x 12 to 330 and y 12 to 340, which leaves a
    // margin around the example boxes, whose grid starts at 20 and ends at x 322 and y 336.
    painter.fillRect(QRect(QPoint(12, 12), QPoint(330, 340)), kPanel);
}

// Breaks `text` into lines no wider than `width`; a closing punctuation mark never starts a
// line but stays hanging at the end of the one before, as Chinese typesetting does.
QStringList WrapChinese(const QString& text, const QFontMetrics& metrics, int width) {
    static const QString closing = QStringLiteral("，。；：、）");
    // Starting with one empty line keeps last() valid from the first character on; empty text
    // gives back that one empty line.
    QStringList lines{QString()};
    for (const QChar c : text) {
        const bool fits = metrics.horizontalAdvance(lines.last() + c) <= width;
        if (!fits && !closing.contains(c))
            lines.append(QString());
        lines.last() += c;
    }
    return lines;
}

void DrawHeader(QPainter& painter) {
    painter.fillRect(QRect(335, 12, 171, 24), kHeaderBlue);
    painter.fillRect(QRect(335, 12, 171, 1), kHeaderBlue.lighter(125));
    const QFont font = ArtFont(14, QFont::Bold);
    // Centring goes by the measured ink: the 24-pixel band starts at y 12, so its middle is 24,
    // and an ink width of 101 gives x 335 + 35 = 370.
    const QRect ink = InkBounds(QStringLiteral("Vellora Studio"), font);
    DrawTextByInk(painter, {335 + (171 - ink.width()) / 2, 24 - ink.height() / 2},
                  QStringLiteral("Vellora Studio"), font, Qt::white);
}

void DrawStripedBand(QPainter& painter) {
    const QRect band(335, 38, 171, 12);
    painter.save();
    // The stripes start 12 pixels left of the band and run 2 pixels past its top and bottom, so
    // that the slant fills both ends. The clip cuts off the surplus, and restore() lifts it for
    // later drawing.
    painter.setClipRect(band);
    painter.fillRect(band, QColor(222, 238, 250));
    painter.setPen(QPen(QColor(196, 222, 244), 3));
    for (int x = band.left() - band.height(); x < band.right() + 6; x += 7)
        painter.drawLine(QPointF(x, band.bottom() + 2),
                         QPointF(x + band.height() + 4, band.top() - 2));
    painter.restore();
}

struct TextBlock {
    QStringList lines;
    int left; // the block is centred in the column, its lines start at one left edge
};

TextBlock RulesBlock(const QFont& font) {
    const QFontMetrics metrics(font);
    const QStringList lines = WrapChinese(QString::fromUtf8(kRules), metrics, kColumnWidth - 12);
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // A hanging mark counts towards the widest line. At 154 pixels the block starts at 335 + 17 /
    // 2 = 343.
    return {lines, kColumnX + (kColumnSpan - widest) / 2};
}

void DrawLines(QPainter& painter, const QStringList& lines, QPoint topLeft, const QFont& font) {
    painter.setFont(font);
    painter.setPen(kNavy);
    // drawText places the baseline, so the ascent is added to make topLeft the top of the first
    // line.
    const int ascent = QFontMetrics(font).ascent();
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(topLeft.x(), topLeft.y() + i * kLineHeight + ascent, lines[i]);
}

void DrawRightColumn(QPainter& painter) {
    DrawHeader(painter);
    DrawStripedBand(painter);
    const QFont font = ArtFont(12);
    const TextBlock rules = RulesBlock(font);
    constexpr int kRulesTop = 58;
    DrawLines(painter, rules.lines, {rules.left, kRulesTop}, font);
    QStringList keys;
    for (const char* key : kKeys)
        keys.append(QString::fromUtf8(key));
    // The keys move down with the length of the rules: eleven lines put them at 58 + 176 + 10 =
    // 244, and their four lines end at 308, above the bar fixed at 322. Redo this sum when the
    // text or the font changes.
    const int keysTop = kRulesTop + int(rules.lines.size()) * kLineHeight + 10;
    DrawLines(painter, keys, {rules.left + 12, keysTop}, font);
    painter.fillRect(QRect(kColumnX, 322, kColumnSpan, 18), kMidBlue);
}

// The studio's mark: one of the logo's glossy drops carrying a white V.
void DrawMark(QPainter& painter, const QPointF& centre) {
    painter.setRenderHint(QPainter::Antialiasing);
    DrawDrop(painter, centre, 10, -90);
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(
        QPolygonF({centre + QPointF(-4.5, -3), centre + QPointF(0, 5), centre + QPointF(4.5, -3)}));
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void DrawCredits(QPainter& painter) {
    // Starting at 1 and two pixels narrower than the picture, the rule leaves the frame's left and
    // right columns visible.
    painter.fillRect(QRect(1, 352, kWidth - 2, 7), kRuleBlue);
    DrawMark(painter, {26.5, 393});
    const QFont font = ArtFont(12);
    DrawTextByInk(painter, {46, 372},
                  QStringLiteral("程序设计：林志远　　测试：王晓雯　　界面设计：陈可欣"), font,
                  kNavy);
    DrawTextByInk(painter, {46, 394},
                  QStringLiteral("Vellora Studio　　网址：WWW.VELLORA-GAMES.COM"), font, kNavy);
}

} // namespace

// A new QImage holds undefined pixels, so DrawGroundAndFrame has to run first: it fills the whole
// picture and the other steps paint over it. Measuring and drawing text needs a running
// QGuiApplication.
QImage DrawAboutPicture() {
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&img);
    DrawGroundAndFrame(painter);
    DrawExamples(painter, {20, 20}, DrawBallSheet());
    DrawRightColumn(painter);
    DrawCredits(painter);
    return img;
}
