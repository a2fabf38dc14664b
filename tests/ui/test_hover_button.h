#pragma once
// A hover button whose drawing and flags a test can reach.

#include "components/hover_button.h"

class TestHoverButton : public CHoverButton {
public:
    using CHoverButton::DrawItem;

    BOOL MouseOver() const { return m_bMouseOver; }
    BOOL Tracking() const { return m_bTracking; }
    BOOL Focused() const { return m_bFocused; }
    BOOL Active() const { return m_bActive; }
    // Stands for the pointer resting on the button, for drawing without a mouse.
    void SetMouseOver(BOOL over) { m_bMouseOver = over; }
};
