#pragma once
// Ending the program from outside as its own exit command does: SIGTERM, SIGINT or SIGHUP
// destroy the main window, which ends the message loop, so the application cleans up
// (tray icon removed, window object deleted) and the program exits with its usual status.

class QObject;

// Needs the Qt application; from then on the three signals end the program that way. With
// no main window yet, the event loop is asked to quit. `owner` holds the notifier.
void EndOnTerminationSignals(QObject* owner);
