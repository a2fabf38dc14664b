/*
 * Builds a path from a kind's folder and a number and reads it whole. The ":/" prefix makes QFile
 * look among the compiled-in resources, and a failed open gives an empty array.
 */
#include "platform/resources.h"

#include <QFile>

namespace {

const char* FolderOf(ResourceKind kind) {
    switch (kind) {
    case ResourceKind::Bitmap:
        return "bitmap";
    case ResourceKind::Icon:
        return "icon";
    case ResourceKind::Wave:
        return "wave";
    case ResourceKind::Menu:
        return "menu";
    case ResourceKind::Dialog:
        return "dialog";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

} // namespace

QString ResourcePath(ResourceKind kind, int id) {
    return QStringLiteral(":/orba/%1/%2").arg(QLatin1String(FolderOf(kind))).arg(id);
}

QByteArray LoadResourceBytes(ResourceKind kind, int id) {
    QFile file(ResourcePath(kind, id));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
