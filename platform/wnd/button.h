#pragma once
// Push buttons, plain or owner-drawn.

#include "platform/wnd/wnd.h"

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)

public:
    // Creates a push button with that caption at `rect` of its parent's client; a click sends
    // the parent WM_COMMAND with (nID, BN_CLICKED) and this button as lParam. FALSE without a
    // parent window.
    virtual BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                        UINT nID);

    // The state bits a drawing request would carry now: ODS_SELECTED while pressed, ODS_FOCUS
    // with the keyboard focus, ODS_DISABLED when disabled, ODS_DEFAULT for a button created
    // with BS_DEFPUSHBUTTON.
    UINT GetItemState() const;

protected:
    // Paints a BS_OWNERDRAW button; called with the whole button as rcItem and a DC limited
    // to the part that needs it, on every repaint (state changes included). Draws nothing here.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // Owner-drawn buttons go to DrawItem, others get the desktop's push-button look.
    void OnPaint() override;

private:
    void DrawPlain(CDC& dc);

    bool m_bDefault = false;
};
