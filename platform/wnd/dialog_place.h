#pragma once
// Where a modal window (a dialog or a message box) opens, and the owner's urgency while it is
// open over a minimised owner.

class QWidget;

// Call when the modal top-level window is shown, before it maps. Puts its outer frame centred
// over the owner's outer frame (the frames as the window manager reports them; the modal's own,
// until reported, taken to be the owner's), or centred on the work area when the owner is null,
// hidden or minimised, and keeps it inside the work area; moves it again when the manager reports
// a frame other than the one it was placed with; shows it again at once when the manager
// minimises it. Over a minimised owner, sets the owner's urgency hint until the owner is restored
// or the modal goes.
void PlaceModal(QWidget& modal, QWidget* owner);
