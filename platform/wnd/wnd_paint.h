#pragma once
// The paint protocol of one window: its client image, the region waiting to be painted, the
// begin and end of a paint, and the showing of what a client DC drew.
//
// - The client image is all a window shows. Every DC of the window draws into it; Qt's paint
//   events only copy it to the screen.
// - Invalidate adds to the invalid region; the caller then asks Qt for a paint event. That
//   event first sends one WM_PAINT for everything invalid by then, and then copies the exposed
//   pixels. A paint event of the widget's own (Qt repainting a push button that was pressed)
//   makes its region invalid too, so the window draws every state change itself.
// - A WM_PAINT handler takes the region with Begin (what a paint DC does): that validates it
//   and sends WM_ERASEBKGND first when an erase was asked for. When the handler returns, the
//   region it was sent for is valid whether it began or not; what it invalidated itself stays
//   invalid and gets a paint of its own.
// - ShowNow puts a rectangle of the image on screen before it returns: the rules wait (the
//   joining path) right after drawing and the player must see the drawing meanwhile. It only
//   copies pixels; a pending paint stays pending. Inside WM_PAINT, where Qt cannot paint again,
//   the rectangle is shown with the paint instead.

#include "base/types.h"

#include <QImage>
#include <QRect>
#include <QRegion>

class CWnd;
class QWidget;

class WndPaint {
public:
    // Starts over for a new widget: a white image of the client size, all of it invalid and to
    // be erased.
    void Reset(SIZE client);

    QImage& Image() { return m_image; }
    SIZE ClientSize() const { return {m_image.width(), m_image.height()}; }

    // Adds the area (clipped to the client) to the invalid region, asking for an erase with
    // it when `erase`; the part that lies inside the client, for the caller to ask Qt to paint.
    QRect Invalidate(const QRect& area, bool erase);
    const QRegion& Invalid() const { return m_invalid; }

    // What Begin hands a paint DC.
    struct Began {
        QRegion region;
        bool erased = false;
    };
    // Takes and validates everything invalid, sending `wnd` WM_ERASEBKGND for it first when an
    // erase was asked for.
    Began Begin(CWnd& wnd);

    // A paint event for `exposed`: runs a pending WM_PAINT of `wnd` unless the event is
    // ShowNow's own, then copies the exposed pixels to the widget.
    void PaintEvent(CWnd& wnd, QWidget& widget, const QRegion& exposed);
    // Qt repaints `exposed` of the widget by itself; unless that is ShowNow's repaint, the
    // window must draw it anew.
    void ExposedByQt(const QRegion& exposed);

    // Shows the rectangle of the image on a visible widget now (see the top of this header).
    void ShowNow(QWidget& widget, const QRect& rect);

private:
    enum class Phase { Idle, Painting, Showing };

    QImage m_image;
    QRegion m_invalid;
    bool m_erase = false;
    Phase m_phase = Phase::Idle;
    // The region the running WM_PAINT was sent for, until Begin takes it.
    QRegion m_sent;
    bool m_sentErase = false;
    // What ShowNow was asked to show while WM_PAINT ran.
    QRegion m_shownAfterPaint;
};
