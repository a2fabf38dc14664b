#pragma once
// The end of the program when its display goes away while it runs.
//
// Qt's X11 plugin reports a broken connection and then calls exit(1), which runs the static
// destructors (the application object's, and so the main window's) against a connection that
// is gone, and the program crashes; Qt's Wayland plugin aborts. Either way the player would see
// a crash where the display simply went away.

// From now on, Qt's report that the display's connection broke ends the program at once with
// status 1 and one line on stderr, "<program>: lost the display: <Qt's report>", running no
// destructor: nothing the program keeps is half-written (the store is written whole or not at
// all, the recording line by line). `keep`, when given, runs first, on the thread that found
// the loss (see AfxSetKeepOnOutsideEnd). Every other message of Qt's goes where it went before.
void EndOnDisplayLoss(const char* program, void (*keep)() = nullptr);

// True when `message`, one of Qt's messages, is its platform plugin's report that the
// connection to the X server or the Wayland compositor broke.
bool IsDisplayLossReport(const char* message);
