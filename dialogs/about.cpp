/*
 * Paints the dialog by copying a bitmap resource through a memory DC, both made and released
 * within each paint.
 */
#include "dialogs/about.h"

#include "platform/gdi/dc.h"
#include "platform/wnd/wnd_dc.h"
#include "res/resource.h"

namespace {

constexpr int kPictureWidth = 510;
constexpr int kPictureHeight = 421;

} // namespace

IMPLEMENT_DYNAMIC(COrbaAbout, CDialog)

COrbaAbout::COrbaAbout(CWnd* pParent) : CDialog(IDD_ABOUT, pParent) {}

COrbaAbout::~COrbaAbout() = default;

void COrbaAbout::OnPaint() {
    CPaintDC dc(this);
    CBitmap picture;
    picture.LoadBitmap(IDB_ABOUT);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* previous = memory.SelectObject(&picture);
    dc.BitBlt(0, 0, kPictureWidth, kPictureHeight, &memory, 0, 0, SRCCOPY);
    // The bitmap has to leave the DC before it is deleted, as GDI does not delete a selected one.
    memory.SelectObject(previous);
    memory.DeleteDC();
    picture.DeleteObject();
}
