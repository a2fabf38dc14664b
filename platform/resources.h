#pragma once
// The game's resources by number: every picture, sound, icon, menu and dialog table is
// compiled into the executable under ":/orba/<kind>/<number>"; nothing is read from disk.

#include <QByteArray>
#include <QString>

enum class ResourceKind { Bitmap, Icon, Wave, Menu, Dialog };

// The resource path of number `id` of that kind, for example ":/orba/bitmap/130".
QString ResourcePath(ResourceKind kind, int id);

// The bytes of resource `id` of that kind exactly as stored; empty when there is none.
QByteArray LoadResourceBytes(ResourceKind kind, int id);
