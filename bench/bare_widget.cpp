// The reference the game's desktop figures are held against: the least a Qt 6 Widgets program
// costs that shows a window of the game's size and place and repaints a 40 × 40 square under
// the pointer as it moves. Nothing else: no timer, no sound, no tray, no resources.

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

class SquareUnderPointer : public QWidget {
public:
    SquareUnderPointer() {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        painter.fillRect(m_square, QColor(30, 90, 200));
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const QRect old = m_square;
        m_square.moveCenter(event->position().toPoint());
        update(old.united(m_square));
    }

private:
    QRect m_square{-40, -40, 40, 40};
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SquareUnderPointer window;
    // Where and how large the game's main window shows on a 1024 × 768 screen.
    window.setGeometry(122, 81, 780, 576);
    window.show();
    return app.exec();
}
