// The application icon as a tray or a window list asks for it: at every size the icon file
// holds, and at twice that on a screen of ratio 2, the image drawn for that size comes back
// unscaled; a size between comes back at that size.

#include "platform/resources.h"
#include "platform/wnd/icon_qt.h"
#include "res/resource.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QTest>

namespace {

std::map<int, QImage> IcoFrames() {
    QBuffer buffer;
    buffer.setData(LoadResourceBytes(ResourceKind::Icon, IDI_APP));
    QImageReader reader(&buffer, "ico");
    std::map<int, QImage> frames;
    for (QImage image = reader.read(); !image.isNull(); image = reader.read()) {
        frames[image.width()] = image.convertToFormat(QImage::Format_ARGB32);
        if (!reader.jumpToNextImage())
            break;
    }
    return frames;
}

// The image the icon gives for a square of `size` at that ratio, in screen pixels.
QImage Pixmap(const QIcon& icon, int size, qreal ratio) {
    QImage image =
        icon.pixmap(QSize(size, size), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(1);
    return image;
}

} // namespace

class IconSizesTest : public QObject {
    Q_OBJECT

private slots:
    void everySizeOfTheFileComesBackUnscaled() {
        const std::map<int, QImage> frames = IcoFrames();
        QVERIFY(frames.count(16) && frames.count(32) && frames.count(48));
        HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(IDI_APP));
        QVERIFY(icon);
        for (const auto& [size, frame] : frames) {
            QCOMPARE(Pixmap(icon->icon, size, 1.0), frame);
            if (frames.count(size * 2))
                QCOMPARE(Pixmap(icon->icon, size, 2.0), frames.at(size * 2));
        }
    }

    void aSizeBetweenComesBackAtThatSize() {
        HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(IDI_APP));
        QVERIFY(icon);
        QCOMPARE(Pixmap(icon->icon, 22, 1.0).size(), QSize(22, 22));
        QCOMPARE(Pixmap(icon->icon, 22, 2.0).size(), QSize(44, 44));
    }
};

QTEST_MAIN(IconSizesTest)
#include "icon_sizes_test.moc"
