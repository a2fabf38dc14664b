#pragma once
// The Qt side of a window, for the layer's own code and for tests that drive its widget or
// look at its pixels.

class CWnd;
class QImage;
class QWidget;

// The Qt widget behind the window; null for null or when there is none.
QWidget* WidgetOf(const CWnd* wnd);
// The window object of a widget of this layer (or of its nearest such ancestor); null if none.
CWnd* WndOfWidget(QWidget* widget);

// The window's client image (RGB32): what every DC of the window draws into and the screen
// shows.
QImage& ClientImageOf(CWnd& wnd);
