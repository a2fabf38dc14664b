#pragma once
// Whether the Qt application will find a display, asked before it is made (Qt's X11 plugin
// aborts the program when it finds none).

#include <string>

// True when QT_QPA_PLATFORM names a platform other than xcb (Qt is left to it); when it names
// none and a Wayland compositor accepts a connection on WAYLAND_DISPLAY (Qt is then told to
// use Wayland, else X); or when an X server accepts a connection on DISPLAY. Otherwise false,
// with the reason in `reason`.
bool DisplayAvailable(std::string* reason);
