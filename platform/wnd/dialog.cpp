#include "platform/wnd/dialog.h"

#include "platform/gdi/dc.h"
#include "platform/wnd/app.h"
#include "platform/wnd/button.h"
#include "platform/wnd/dialog_place.h"
#include "platform/wnd/dialog_template.h"
#include "platform/wnd/modal_front.h"
#include "platform/wnd/wnd_host.h"
#include "platform/wnd/wnd_qt.h"

#include <QDialog>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace {

// The control a dialog's keyboard focus starts on, as the desktop's dialog manager picks it:
// the first tab stop, else the first control that takes the focus at all; null without one.
QWidget* FirstFocusControl(QDialog& dialog) {
    QWidget* first = nullptr;
    for (QObject* child : dialog.children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow() || !control->isVisibleTo(&dialog) ||
            !control->isEnabled() || control->focusPolicy() == Qt::NoFocus)
            continue;
        if (control->focusPolicy() & Qt::TabFocus)
            return control;
        if (!first)
            first = control;
    }
    return first;
}

// An edit box that gets the focus by the keyboard has its text selected, so typing replaces it.
void FocusControl(QWidget& control, Qt::FocusReason reason) {
    control.setFocus(reason);
    if (auto* edit = qobject_cast<QLineEdit*>(&control))
        edit->selectAll();
}

void FocusFirstControl(QDialog& dialog) {
    if (QWidget* control = FirstFocusControl(dialog))
        FocusControl(*control, Qt::TabFocusReason);
}

bool IsTabStop(const QWidget& control, const QDialog& dialog) {
    return !control.isWindow() && control.isVisibleTo(&dialog) && control.isEnabled() &&
           (control.focusPolicy() & Qt::TabFocus);
}

// The tab stop after (or before) `from` in creation order, wrapping round, as the desktop's
// dialog manager walks its controls; `from` itself when it is the only one, null without any.
QWidget* NextTabStop(QDialog& dialog, QWidget* from, bool forward) {
    QList<QWidget*> controls;
    for (QObject* child : dialog.children())
        if (auto* control = qobject_cast<QWidget*>(child); control && !control->isWindow())
            controls.append(control);
    const qsizetype count = controls.size();
    const qsizetype start = controls.indexOf(from);
    for (qsizetype step = 1; step <= count; ++step) {
        const qsizetype at = start < 0 ? (forward ? step - 1 : count - step)
                                       : (start + (forward ? step : count - step)) % count;
        if (IsTabStop(*controls[at], dialog))
            return controls[at];
    }
    return nullptr;
}

// The control among the dialog's children that holds the focus, or null.
QWidget* FocusedControl(QDialog& dialog) {
    QWidget* focus = dialog.focusWidget();
    while (focus && focus->parentWidget() != &dialog)
        focus = focus->parentWidget();
    return focus;
}

// A dialog window: Enter and Esc become the OK and Cancel commands, and so does the close box.
class DialogHost : public WndImageHost<QDialog> {
public:
    using WndImageHost<QDialog>::WndImageHost;

    void reject() override { SendCommand(IDCANCEL); }

    // Tab and Shift+Tab walk the tab stops only; without any the focus stays where it is, and
    // never lands on the dialog itself, where the keys would go nowhere.
    bool focusNextPrevChild(bool next) override {
        if (QWidget* control = NextTabStop(*this, FocusedControl(*this), next))
            FocusControl(*control, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

protected:
    // The window system shows a dialog from its kept pixels when it is uncovered; a dialog
    // paints again instead, as the desktop's do (the About box reloads its picture each time).
    void showEvent(QShowEvent* e) override {
        WndImageHost<QDialog>::showEvent(e);
        if (QWindow* window = windowHandle())
            window->installEventFilter(this);
        if (wnd && !e->spontaneous()) {
            PlaceModal(*this, parentWidget());
            KeepModalInFront(*this, parentWidget());
        }
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (wnd && e->type() == QEvent::Expose && watched == windowHandle())
            InvalidateExposed(static_cast<QExposeEvent&>(*e));
        return WndImageHost<QDialog>::eventFilter(watched, e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        const int key = e->key();
        if (wnd && (key == Qt::Key_Return || key == Qt::Key_Enter))
            return SendCommand(EnterCommand());
        if (wnd && key == Qt::Key_Escape)
            return SendCommand(IDCANCEL);
        WndImageHost<QDialog>::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        SendCommand(IDCANCEL);
    }

private:
    void InvalidateExposed(const QExposeEvent& e) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QRegion exposed = e.region(); // the only way to the region the window system gave
        QT_WARNING_POP
        for (const QRect& rect : exposed) {
            const RECT area{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
            wnd->InvalidateRect(&area, TRUE);
        }
    }
    // Enter clicks the push button that has the focus, else the dialog's default button.
    int EnterCommand() {
        if (CWnd* control = WndOfWidget(FocusedControl(*this));
            control && control != wnd && control->IsKindOf(RUNTIME_CLASS(CButton)))
            return control->GetDlgCtrlID();
        auto* dialog = dynamic_cast<CDialog*>(wnd);
        return dialog ? static_cast<int>(dialog->GetDefID()) : IDOK;
    }
    void SendCommand(int id) {
        if (wnd)
            wnd->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
    }
};

QWidget* MakeDialogWidget(CWnd& wnd, QWidget* parent) {
    return new DialogHost(&wnd, parent);
}

const WndWidgetKind kDialogWidget{&MakeDialogWidget};

} // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

INT_PTR CDialog::DoModal() {
    const std::optional<DialogTemplate> dialogTemplate =
        LoadDialogTemplate(static_cast<int>(m_nIDTemplate));
    if (!dialogTemplate)
        return -1;
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    CREATESTRUCT cs;
    cs.hwndParent = owner && WidgetOf(owner) ? owner : nullptr;
    cs.style = static_cast<LONG>(dialogTemplate->style & ~WS_VISIBLE);
    cs.lpszName = dialogTemplate->caption.c_str();
    cs.lpszClass = "#32770";
    m_nModalResult = -1;
    m_bEnded = false;
    if (!CreateWindowCore(cs, {dialogTemplate->clientWidth, dialogTemplate->clientHeight}, nullptr,
                          0, &kDialogWidget))
        return -1;
    auto* dialog = static_cast<QDialog*>(WidgetOf(this));
    dialog->setWindowModality(cs.hwndParent ? Qt::WindowModal : Qt::ApplicationModal);
    if (SendMessage(WM_INITDIALOG) != FALSE)
        FocusFirstControl(*dialog);
    // The dialog may go during its run (with its owner, or with this object's window).
    const QPointer<QDialog> running(dialog);
    if (!m_bEnded)
        dialog->exec();
    if (running && WidgetOf(this) == running) {
        SendMessage(WM_DESTROY);
        WndBridge::Detach(*this);
    }
    delete running.data();
    return m_nModalResult;
}

void CDialog::SetDefID(UINT nID) {
    m_nDefID = nID;
}

UINT CDialog::GetDefID() const {
    return m_nDefID;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    m_bEnded = true;
    if (auto* dialog = qobject_cast<QDialog*>(WidgetOf(this)))
        dialog->done(nResult);
}

BOOL CDialog::OnInitDialog() {
    return TRUE;
}

void CDialog::OnOK() {
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}

void CDialog::OnClose() {
    OnCancel();
}

BOOL CDialog::OnEraseBkgnd(CDC* pDC) {
    if (!pDC || !WidgetOf(this))
        return FALSE;
    const QColor colour = WidgetOf(this)->palette().color(QPalette::Window);
    CBrush brush(RGB(colour.red(), colour.green(), colour.blue()));
    RECT client;
    GetClientRect(&client);
    pDC->FillRect(&client, &brush);
    return TRUE;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}
