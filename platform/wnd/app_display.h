#pragma once
// Whether the Qt application will find a display, asked before it is made (Qt's X11 plugin
// aborts the program when it finds none).

#include <string>

// True when QT_QPA_PLATFORM names a platform other than xcb (Qt is left to it); when it names
// none and a Wayland compositor accepts a connection on WAYLAND_DISPLAY (Qt is then told to
// use Wayland, else X); or when an X server accepts a connection on DISPLAY. Otherwise false,
// with the reason in `reason`.
bool DisplayAvailable(std::string* reason);

// Before the Qt application is made: has Qt's X11 plugin send images through the connection
// rather than shared memory (QT_XCB_NO_MITSHM), unless the environment decides already. After
// a shared-memory upload the next paint waits for a round trip to the X server, which doubles
// the wake-ups of the small repaints the game makes most (its clock, the hover frame).
void PreferImagesThroughTheConnection();
