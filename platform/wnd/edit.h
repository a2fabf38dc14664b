#pragma once
// Single-line edit boxes.

#include "platform/wnd/wnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)

public:
    // Creates an edit box at `rect` of its parent's client, in the system font, with a
    // 1-pixel black border for WS_BORDER. Without ES_AUTOHSCROLL it takes only text that fits
    // inside its width (typing and pasting stop there); a text set wider than that is kept, and
    // typing then only shortens it. Changes made by typing send the parent
    // WM_COMMAND with (nID, EN_CHANGE). FALSE without a parent window.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

protected:
    // Sets the box's text, also one too wide for it; typing then only shortens such a text.
    void ApplyWindowText(const std::string& text) override;
};
