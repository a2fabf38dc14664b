#pragma once
// Modal dialogs made from a template of the program's resources.

#include "platform/wnd/wnd.h"

// A region of a shown dialog that the window system uncovers gets WM_ERASEBKGND and WM_PAINT.
// Keys as the desktop's dialog manager takes them: Tab and Shift+Tab move between the controls
// with WS_TABSTOP, Enter clicks the focused push button or else the default one, Esc cancels.
class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    // A dialog of template `nIDTemplate` owned by `pParentWnd` (the main window when null);
    // its window exists only while DoModal runs.
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Creates the dialog with the template's caption and client size, centred over its owner
    // (on the screen's work area when the owner is hidden or minimised) and modal to it (the owner
    // takes no input, its timers and paints go on), sends WM_CREATE and then WM_INITDIALOG, when
    // that answers TRUE gives the focus to the first tab stop or else the first control that
    // takes it (an edit box with its text selected), runs until EndDialog, destroys the window and
    // returns EndDialog's result; -1 at once when the template is missing or creation fails.
    virtual INT_PTR DoModal();
    // Ends the modal run with `nResult` once the message being handled returns.
    void EndDialog(int nResult);
    // Makes `nID` the command that Enter sends when no push button has the focus (IDOK until set).
    void SetDefID(UINT nID);
    UINT GetDefID() const;

protected:
    // Runs after WM_CREATE, before the dialog shows; TRUE (the default focus) here.
    virtual BOOL OnInitDialog();
    // Enter, or the command IDOK: EndDialog(IDOK).
    virtual void OnOK();
    // Esc, the close box, or the command IDCANCEL: EndDialog(IDCANCEL).
    virtual void OnCancel();
    // Routed command handlers first; then IDOK and IDCANCEL (code 0) reach OnOK and OnCancel.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    // Fills the paint region with the desktop's dialog colour; TRUE.
    BOOL OnEraseBkgnd(CDC* pDC) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    UINT m_nDefID = IDOK;
    int m_nModalResult = -1;
    bool m_bEnded = false;
};
