// The floor the game's start-up and memory are held against: the bare widget of
// bench/bare_widget.cpp plus the one line of Chinese text the game shows, the top bar's five
// button captions, each centred in its button's place in the face the game resolves "宋体" to,
// at 12 pixels, without antialiasing and with full hinting, as the game draws them. What any
// Qt 6 Widgets program pays to show Chinese text: the font database and one font engine.

#include "platform/gdi/song_families.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

struct Caption {
    const char* text;
    QRect place;
};

// The game's top bar buttons, left to right.
const Caption kCaptions[] = {
    {"开始游戏", {400, 10, 70, 20}}, {"暂 停", {480, 10, 60, 20}}, {"提 示", {550, 10, 60, 20}},
    {"排行榜", {620, 10, 70, 20}},   {"关 于", {700, 10, 60, 20}},
};

QFont SongFont() {
    QFont font;
    const QStringList installed = QFontDatabase::families();
    for (const char* family : kSongFamilies) {
        if (installed.contains(QLatin1String(family), Qt::CaseInsensitive)) {
            font.setFamilies({QString::fromLatin1(family)});
            break;
        }
    }
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

class CaptionsAndSquare : public QWidget {
public:
    CaptionsAndSquare() : m_font(SongFont()) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        painter.setFont(m_font);
        painter.setPen(Qt::black);
        for (const Caption& caption : kCaptions) {
            if (event->rect().intersects(caption.place))
                painter.drawText(caption.place, Qt::AlignCenter, QString::fromUtf8(caption.text));
        }
        painter.fillRect(m_square, QColor(30, 90, 200));
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const QRect old = m_square;
        m_square.moveCenter(event->position().toPoint());
        update(old.united(m_square));
    }

private:
    QFont m_font;
    QRect m_square{-40, -40, 40, 40};
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    CaptionsAndSquare window;
    // Where and how large the game's main window shows on a 1024 × 768 screen.
    window.setGeometry(122, 81, 780, 576);
    window.show();
    return app.exec();
}
