#pragma once
// What the layer tells an X11 window manager beyond Qt's own hints, and what it reads back: the
// actions a window offers (Motif hints, from which the manager computes its allowed actions),
// the frame the manager puts round a window, the window it reports active, and the urgency
// hint. Off X11 each does nothing
// and reads nothing.

#include <functional>
#include <optional>

#include <QMargins>

class QWidget;

// The actions a top-level window offers besides moving.
struct WindowActions {
    bool close = false;
    bool minimize = false;
    bool maximize = false;
    bool resize = false;
};

// Each time the top-level `window` is shown, before it maps, sets its _MOTIF_WM_HINTS to offer
// moving and exactly `actions`, with decorations to match: border, title and window menu, and a
// minimise or maximise button only with that action.
void KeepWindowActions(QWidget& window, WindowActions actions);

// The frame the window manager reports round the top-level window (_NET_FRAME_EXTENTS); nullopt
// while it reports none (no manager, or none yet).
std::optional<QMargins> ReportedFrame(const QWidget& window);

// Runs `changed` (queued, on the GUI thread) each time the window manager reports a frame for
// the top-level `window`, for as long as the window exists.
void OnFrameReported(QWidget& window, std::function<void()> changed);

// Whether the window manager reports the top-level window as the active one (_NET_ACTIVE_WINDOW
// on the root window); nullopt while it reports none. X keyboard focus alone says nothing: a
// client may set it on any window, and a manager may still show another window as active and
// on top.
std::optional<bool> ReportedActive(const QWidget& window);

// Runs `changed` (queued, on the GUI thread) each time the window manager reports another active
// window, for as long as the top-level `window` exists.
void OnActiveReported(QWidget& window, std::function<void()> changed);

// Sets or clears the urgency hint (WM_HINTS) of the top-level window, which a taskbar or
// window list shows as a window asking for the player.
void SetUrgent(QWidget& window, bool urgent);
