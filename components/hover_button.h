#pragma once
// The game's push button: owner-drawn as a rounded, black-outlined button on violet with a
// gradient face, an orange-gold frame while the pointer rests on it, a light-blue frame and a
// dotted focus rectangle while it has the focus, and a caption that moves one pixel right and
// down while pressed. Otherwise a plain push button: a click sends its parent WM_COMMAND.

#include "platform/gdi/gdi.h"
#include "platform/wnd/button.h"

class CHoverButton : public CButton {
public:
    CHoverButton();
    ~CHoverButton() override;

protected:
    // Turns the new push button owner-drawn, so every paint comes to DrawItem.
    void PreSubclassWindow() override;
    // Paints the whole button for the request's state bits and the hover flag.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Fills the face rectangle with the 64-step gradient of the current look.
    virtual void DrawFace(CDC* pDC, RECT* pRect);
    // Draws the hover frame, or the focus frame and focus rectangle, around the face.
    virtual void DrawFrame(CDC* pDC, RECT* pRect);

    // The first move inside asks for hover and leave notifications.
    void OnMouseMove(UINT nFlags, POINT point) override;
    LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam) override;
    // Every pixel comes from DrawItem, so erasing paints nothing.
    BOOL OnEraseBkgnd(CDC* pDC) override;

    CPen m_penBorder;
    CPen m_penHotLeft;
    CPen m_penHotRight;
    CPen m_penHotTop;
    CPen m_penHotBottom;
    CPen m_penFocusLeft;
    CPen m_penFocusRight;
    CPen m_penFocusTop;
    CPen m_penFocusBottom;
    CBrush m_brHover;
    CBrush m_brNormal;
    BOOL m_bMouseOver = 0; // the pointer rests on the button
    BOOL m_bTracking = 0;  // a leave notification is asked for and has not come yet
    BOOL m_bFocused = 0;   // the last drawing request carried the focus
    BOOL m_bActive = 0;    // the last drawing request carried focus, pressed or default

private:
    // The caption centred on the face, one pixel right and down when pressed.
    void DrawCaption(CDC& dc, const RECT& face, UINT itemState);
};
