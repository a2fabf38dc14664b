#pragma once
// What the dialog tests share: an owner window standing in for the main window, a watcher that
// acts on a modal dialog once it is open and painted, and the screen's pixels as sets.

#include "platform/wnd/afx.h"

#include <functional>
#include <set>
#include <string>
#include <utility>

#include <QImage>
#include <QTimer>

using Points = std::set<std::pair<int, int>>;

// A frameless top-level window that paints itself grey: the dialogs' owner.
class OwnerWnd : public CWnd {
public:
    BOOL Create();
    int paints = 0;
    std::function<void(UINT_PTR)> onTimer;

protected:
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
};

// Polls for an open modal dialog of this layer and, once it is shown and painted, runs the
// action on it once. A dialog the action leaves open is cancelled, so a test never hangs; one
// that does not open within the bound is given up on.
class WhenOpen {
public:
    explicit WhenOpen(std::function<void(CDialog&)> action);
    bool Ran() const { return m_ran; }

private:
    void Poll();

    std::function<void(CDialog&)> m_action;
    QTimer m_timer;
    int m_polls = 0;
    bool m_ran = false;
};

// The widget as it is on screen, children included.
QImage Screen(CWnd& wnd);
// The pixels of `image` inside `rect` that have exactly that colour.
Points PixelsOf(const QImage& image, const RECT& rect, COLORREF colour);
// The glyph pixels of `text` drawn in `colour` into `cell` as the leaderboard draws entries
// (DT_CENTER | DT_BOTTOM | DT_SINGLELINE, the system font).
Points TextInCell(const std::string& text, const RECT& cell, COLORREF colour);
// The glyph pixels of `text` written with its top-left at (x, y) in the 12-pixel Song face.
Points SongTextAt(const std::string& text, int x, int y, COLORREF colour);
