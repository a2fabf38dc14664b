#pragma once
// A modal window (a dialog or a message box) the player never has to hunt for: while it is open,
// activating a window it blocks hands the activation back to it, so that it comes to the front
// and keeps the keys, whatever the window manager or compositor did with the click that activated
// the blocked window. (Its owner reaches the window system through its Qt parent: Qt makes the
// owner's window its transient parent, the transient-for hint on X11 and xdg_toplevel's parent
// on Wayland.)

class QWidget;

// Call when the modal top-level window is shown; holds for as long as the modal window exists.
// Each time a window the modal blocks (its owner's, or any other top-level window of the program
// when it is application-modal) becomes the focus window, or the X11 window manager reports the
// window of `owner` active, raises and activates the topmost open modal window again, queued on
// the GUI thread; when that window is still not active half a second later, hides and shows its
// native window, which keeps the widget's own state and loop.
void KeepModalInFront(QWidget& modal, QWidget* owner);
