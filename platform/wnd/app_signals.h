#pragma once
// Ending the program from outside as its own exit command does: SIGTERM, SIGINT or SIGHUP
// run the application's own way to end (destroying the main window, which ends the message
// loop), so the application cleans up (tray icon removed, window object deleted) and the
// program exits with its usual status.

class QObject;

// Needs the Qt application; from then on each of the three signals runs `end` on the GUI
// thread, from the event loop. `owner` holds the notifier.
void EndOnTerminationSignals(QObject* owner, void (*end)());
