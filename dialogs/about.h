#pragma once
// The About box: one picture of the rules, the keys, example pairs and the credits.

#include "platform/wnd/dialog.h"

class COrbaAbout : public CDialog {
    DECLARE_DYNAMIC(COrbaAbout)

public:
    // A dialog on template IDD_ABOUT owned by `pParent` (the main window when null).
    explicit COrbaAbout(CWnd* pParent = nullptr);
    ~COrbaAbout() override;

protected:
    // Copies the picture, loaded for this paint only, to the client origin.
    void OnPaint() override;
};
