/*
 * Shows a modal box with one button and blocks in its event loop until it is closed. AfxMessageBox
 * and the CWnd member fill in defaults and end in the free function, which builds the box on the
 * stack. Showing the box triggers its placement and the guard that keeps it in front.
 */
#include "platform/wnd/msgbox.h"

#include "platform/wnd/app.h"
#include "platform/wnd/dialog_place.h"
#include "platform/wnd/modal_front.h"
#include "platform/wnd/wnd.h"
#include "platform/wnd/wnd_qt.h"
#include "platform/wnd/x11_hints.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMessageBox>
#include <QShowEvent>

namespace {

// A box that opens centred over its owner's frame, as dialogs do, offering only move and close.
class MessageBoxHost : public QMessageBox {
public:
    MessageBoxHost(Icon icon, const QString& caption, const QString& text, QWidget* owner)
        : QMessageBox(icon, caption, text, QMessageBox::Ok, owner) {
        KeepWindowActions(*this, WindowActions{.close = true});
    }

protected:
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        // Spontaneous show events come from the window system, for instance on restoring a
        // minimised window; skipping them leaves a box the user has moved where it is.
        if (!e->spontaneous()) {
            PlaceModal(*this, parentWidget());
            KeepModalInFront(*this, parentWidget());
        }
    }
};

QMessageBox::Icon IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int MessageBox(CWnd* hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    QWidget* owner = hWnd ? WidgetOf(hWnd) : nullptr;
    MessageBoxHost box(IconOf(uType), QString::fromUtf8(lpCaption ? lpCaption : "Error"),
                       QString::fromUtf8(lpText ? lpText : ""), owner);
    // The desktop's box says 确定 on a plain button; Qt's standard one carries a tick.
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    ok->setText(QStringLiteral("确定"));
    ok->setIcon(QIcon());
    // The result is ignored because closing the box by any route counts as OK.
    box.exec();
    return IDOK;
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT) {
    // Only the icon bits decide: plain MB_OK gets the exclamation icon, while MB_ICONHAND stays as
    // given.
    if ((nType & MB_ICONMASK) == 0)
        nType |= MB_ICONEXCLAMATION;
    return MessageBox(AfxGetMainWnd(), lpszText, AfxGetAppName(), nType);
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    // The leading :: is required, as the unqualified name would find this member instead. A null
    // caption is replaced here, before the free function's own "Error" fallback could apply.
    return ::MessageBox(this, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}
