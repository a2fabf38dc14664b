#pragma once
// The program in the desktop's session: it has no state to restore, so the session manager is
// told never to start it again at the next login, and nothing it does holds a logout up.

class QGuiApplication;

// From now on every save of the session says the program is never to be restarted, and the
// session's end runs `keep` (see AfxSetKeepOnOutsideEnd) without asking the player anything.
void LeaveNothingToRestore(QGuiApplication& app, void (*keep)());
