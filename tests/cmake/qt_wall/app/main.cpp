// The one file outside the layer that may name Qt.
#include <QGuiApplication>
