#pragma once
// The Qt side of a window, for the layer's own code and for tests that look at its pixels.

class CWnd;
class QImage;

// The window's client image (RGB32): what every DC of the window draws into and the screen
// shows.
QImage& ClientImageOf(CWnd& wnd);
