#include "platform/shell/shell.h"

#include "platform/shell/popup_menu_qt.h"
#include "platform/shell/tray_icons.h"
#include "platform/wnd/menu.h"
#include "platform/wnd/wnd.h"
#include "platform/wnd/wnd_qt.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

bool HasWidgetsApplication() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

void FillMenu(QMenu& menu, const HMENU__& source) {
    for (std::size_t position = 0; position < source.items.size(); ++position) {
        const MenuItem& item = source.items[position];
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        const QString text = QString::fromStdString(item.text);
        if (item.popup) {
            FillMenu(*menu.addMenu(text), *item.popup);
            continue;
        }
        QAction* action = menu.addAction(text);
        action->setData(item.id);
        if (static_cast<int>(position) == source.defaultPosition) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
            menu.setDefaultAction(action);
        }
    }
}

namespace {

// How long a popup waits at most for Qt to let go of a hidden window's focus.
constexpr int kHiddenFocusWaitMs = 1000;

// Qt takes the loss of the keyboard focus for the application's deactivation only 100 ms later
// (in case another of its windows takes the focus), and a deactivation closes every popup. A
// window hidden just before (the main window hidden to the tray) holds Qt's focus until then,
// and a menu opened meanwhile would close by itself before the player saw it: wait, bounded,
// until Qt has let that focus go. Nothing is waited for in any other case.
void AwaitReleaseOfAHiddenWindowsFocus() {
    const QWindow* focus = QGuiApplication::focusWindow();
    if (focus == nullptr || focus->isVisible())
        return;
    QEventLoop wait;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &wait, &QEventLoop::quit);
    QTimer::singleShot(kHiddenFocusWaitMs, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

void BringToFront(QWidget& window) {
    window.raise();
    window.activateWindow();
}

// Brings the modal window to the front again once `shown` reaches the screen: a window just
// shown asks for the focus then (Qt holds back its activation until the window is mapped, and a
// window manager may focus a window it maps), which would take it from the modal window.
class FrontAgainWhenShown : public QObject {
public:
    FrontAgainWhenShown(QWindow& shown, QWidget& modal) : QObject(&shown), modal_(&modal) {
        shown.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            if (modal_ && modal_ == QApplication::activeModalWidget())
                BringToFront(*modal_);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> modal_;
};

} // namespace

BOOL Shell_NotifyIconA(DWORD dwMessage, PNOTIFYICONDATAA lpData) {
    TrayIcons* icons = TrayIcons::Instance();
    if (lpData == nullptr || icons == nullptr)
        return FALSE;
    switch (dwMessage) {
    case NIM_ADD:
        return NotificationAreaAvailable() && icons->Add(*lpData) ? TRUE : FALSE;
    case NIM_MODIFY:
        return icons->Modify(*lpData) ? TRUE : FALSE;
    case NIM_DELETE:
        return icons->Remove(*lpData) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}

BOOL SetNotifyIconMenu(HWND hWnd, UINT uID, HMENU hMenu) {
    TrayIcons* icons = TrayIcons::Instance();
    return icons != nullptr && icons->SetMenu(hWnd, uID, hMenu) ? TRUE : FALSE;
}

BOOL NotificationAreaAvailable() {
    TrayIcons* icons = TrayIcons::Instance();
    return icons != nullptr && icons->Available() ? TRUE : FALSE;
}

BOOL MinimisedStateKnown() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ? FALSE : TRUE;
}

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, LPCRECT) {
    if (hMenu == nullptr || !HasWidgetsApplication())
        return FALSE;
    QMenu menu;
    FillMenu(menu, *hMenu);
    AwaitReleaseOfAHiddenWindowsFocus();
    const QAction* chosen = menu.exec(QPoint(x, y));
    const UINT id = chosen != nullptr ? chosen->data().toUInt() : 0;
    if (uFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(id);
    if (id != 0 && hWnd != nullptr)
        hWnd->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
    return TRUE;
}

BOOL SetForegroundWindow(HWND hWnd) {
    QWidget* widget = hWnd != nullptr ? WidgetOf(hWnd) : nullptr;
    if (widget == nullptr)
        return FALSE;
    QWidget* window = widget->window();
    // A window that a dialog or message box blocks would get the keys and drop them.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        BringToFront(*window);
        return TRUE;
    }
    BringToFront(*modal);
    QWindow* shown = window->windowHandle();
    if (window->isVisible() && shown != nullptr && !shown->isExposed())
        new FrontAgainWhenShown(*shown, *modal);
    return TRUE;
}

BOOL GetCursorPos(POINT* lpPoint) {
    if (lpPoint == nullptr ||
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return FALSE;
    const QPoint at = QCursor::pos();
    *lpPoint = POINT{at.x(), at.y()};
    return TRUE;
}

int LoadString(HINSTANCE, UINT, LPSTR lpBuffer, int cchBufferMax) {
    if (lpBuffer != nullptr && cchBufferMax > 0)
        lpBuffer[0] = '\0';
    return 0;
}
