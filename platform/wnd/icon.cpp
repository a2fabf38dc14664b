#include "platform/wnd/icon.h"

#include "platform/resources.h"
#include "platform/wnd/icon_qt.h"

#include <map>
#include <memory>

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QPixmap>
#include <QPointer>

namespace {

// Loaded icons, owned by the Qt application so that they go before it does.
class IconCache : public QObject {
public:
    using QObject::QObject;
    std::map<int, std::unique_ptr<HICON__>> icons;
};

IconCache* Cache() {
    // Never destroyed, so that a destructor run after the application's may still ask.
    static QPointer<IconCache>& cache = *new QPointer<IconCache>;
    // The pointer clears itself when the application deletes the cache, so later calls get null
    // rather than a dangling cache.
    if (!cache && QCoreApplication::instance())
        cache = new IconCache(QCoreApplication::instance());
    return cache;
}

QIcon ReadIcon(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "ico");
    // The bytes are always an icon file: guessing the format would load every image plugin
    // (the SVG one with its library) at start-up to read one.
    reader.setAutoDetectImageFormat(false);
    QIcon icon;
    for (QImage image = reader.read(); !image.isNull(); image = reader.read()) {
        icon.addPixmap(QPixmap::fromImage(image));
        if (!reader.jumpToNextImage())
            break;
    }
    return icon;
}

} // namespace

HICON LoadIcon(HINSTANCE, LPCSTR lpIconName) {
    IconCache* cache = Cache();
    if (!lpIconName || !IS_INTRESOURCE(lpIconName) || !cache)
        return nullptr;
    // The pointer's value is itself the number; it is never read as a string.
    const int id = static_cast<int>(reinterpret_cast<std::uintptr_t>(lpIconName));
    if (auto found = cache->icons.find(id); found != cache->icons.end())
        return found->second.get();
    const QIcon icon = ReadIcon(LoadResourceBytes(ResourceKind::Icon, id));
    if (icon.isNull())
        return nullptr;
    auto handle = std::make_unique<HICON__>(HICON__{icon});
    return cache->icons.emplace(id, std::move(handle)).first->second.get();
}
