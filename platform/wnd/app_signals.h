#pragma once
// Ending the program from outside as its own exit command does: SIGTERM, SIGINT or SIGHUP
// run the application's own way to end (destroying the main window, which ends the message
// loop), so the application cleans up (tray icon removed, window object deleted) and the
// program exits with its usual status.

class QObject;

// Needs the Qt application; from then on each of the three signals runs `end` on the GUI
// thread, from the event loop. `owner` holds the notifier. The signals interrupt a blocking
// system call rather than restart it, so that no call holds the end up.
void EndOnTerminationSignals(QObject* owner, void (*end)());

// True once one of the three signals has come; waits that the event loop cannot break (the
// store's lock) check it to end early.
bool TerminationSignalled();
