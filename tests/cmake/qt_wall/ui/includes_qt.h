// Draws with a Qt widget, which only the layer may do.
#pragma once
#include <QtWidgets/QWidget>
