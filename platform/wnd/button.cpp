/*
 * Backs a CButton with a Qt button widget: a Qt click becomes BN_CLICKED to the parent, and a Qt
 * repaint joins the window's invalid region. Create passes the widget factory to
 * CreateChildControl. OnPaint then either fills a drawing request from the widget's live state for
 * DrawItem or has the Qt style draw the button.
 */
#include "platform/wnd/button.h"

#include "platform/gdi/dc_qt.h"
#include "platform/wnd/wnd_dc.h"
#include "platform/wnd/wnd_host.h"
#include "platform/wnd/wnd_qt.h"

#include <QAbstractButton>
#include <QPainter>
#include <QStyleOptionButton>

namespace {

// Qt repaints a button itself when its state changes (press, focus, enable); that region
// becomes part of the invalid region, so DrawItem sees every state change, as the desktop's
// owner-draw notifications do. Asking Qt for another update from here would repaint forever.
class ButtonHost : public WndImageHost<QAbstractButton> {
public:
    using WndImageHost<QAbstractButton>::WndImageHost;

protected:
    void paintEvent(QPaintEvent* e) override {
        if (wnd)
            WndBridge::State(*wnd).paint.ExposedByQt(e->region());
        WndImageHost<QAbstractButton>::paintEvent(e);
    }
};

QWidget* MakeButtonWidget(CWnd& wnd, QWidget* parent) {
    auto* button = new ButtonHost(&wnd, parent);
    button->setText(QString::fromStdString(wnd.GetWindowTextString()));
    // The button is also the context object, so the connection ends with the widget; the lambda
    // holds `wnd` by reference, which must outlive any click.
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [&wnd] { wnd.NotifyParent(BN_CLICKED); });
    return button;
}

const WndWidgetKind kButtonWidget{&MakeButtonWidget};

} // namespace

IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID) {
    // The type bits are one number, not flags: BS_OWNERDRAW (0x0B) contains the bit of
    // BS_DEFPUSHBUTTON (0x01), so only the masked comparison keeps an owner-drawn button from
    // counting as default.
    m_bDefault = (dwStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    return CreateChildControl("BUTTON", kButtonWidget, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

UINT CButton::GetItemState() const {
    auto* button = qobject_cast<QAbstractButton*>(WidgetOf(this));
    // Without a widget even ODS_DEFAULT is left out.
    if (!button)
        return 0;
    UINT state = 0;
    if (button->isDown())
        state |= ODS_SELECTED;
    if (button->hasFocus())
        state |= ODS_FOCUS;
    if (!button->isEnabled())
        state |= ODS_DISABLED;
    if (m_bDefault)
        state |= ODS_DEFAULT;
    return state;
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

void CButton::OnPaint() {
    CPaintDC dc(this);
    if ((GetStyle() & BS_TYPEMASK) != BS_OWNERDRAW)
        return DrawPlain(dc);
    // The request and its DC live on this stack frame, so a DrawItem override must not keep
    // pointers to them.
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID());
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = GetItemState();
    item.hwndItem = this;
    item.hDC = &dc;
    GetClientRect(&item.rcItem);
    DrawItem(&item);
}

void CButton::DrawPlain(CDC& dc) {
    auto* button = qobject_cast<QAbstractButton*>(WidgetOf(this));
    if (!button || !Surface(dc))
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // initFrom covers general widget state such as enabled and focus, but not whether the button
    // is pressed.
    option.state |= button->isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    QPainter painter(Surface(dc));
    button->style()->drawControl(QStyle::CE_PushButton, &option, &painter, button);
}
