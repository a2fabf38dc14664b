#pragma once
// A modal window (a dialog or a message box) the player never has to hunt for: it names its owner
// to the window system, and while it is open, activating a window it blocks hands the activation
// back to it, so that it comes to the front and keeps the keys, whatever the window manager or
// compositor did with the click that activated the blocked window.

class QWidget;

// Call when the modal top-level window is shown, before it maps; holds for as long as the modal
// window exists. Makes the window of `owner` (if any) the modal's transient parent; then each time
// a window the modal blocks (its owner's, or any other top-level window of the program when it is
// application-modal) becomes the focus window, raises and activates the topmost open modal window
// again, queued on the GUI thread.
void KeepModalInFront(QWidget& modal, QWidget* owner);
