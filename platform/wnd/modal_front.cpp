#include "platform/wnd/modal_front.h"

#include "platform/wnd/x11_hints.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// How long the window system has to activate the modal window before it is shown afresh.
constexpr int kActivationWaitMs = 500;

// Active as the window manager shows it where it says, else as the window system told Qt.
bool IsActive(const QWidget& window) {
    return ReportedActive(window).value_or(QGuiApplication::focusWindow() == window.windowHandle());
}

bool IsOwnedBy(const QWindow* window, const QWindow* modal) {
    for (const QWindow* owner = modal ? modal->transientParent() : nullptr; owner;
         owner = owner->transientParent())
        if (owner == window)
            return true;
    return false;
}

// Hands the activation of the windows one modal window blocks back to the topmost modal window.
// Some compositors take an activation request for a mere urgency hint (sway by default), and a
// modal window left under its owner would look like a hung game: one that is still not active
// after a while is unmapped and mapped again, which every window system puts in front and
// focuses. Hiding the window below the widget keeps the dialog's own loop running. On X11, Qt
// itself passes the X focus of a window blocked by an application-modal one to that window and
// never reports the blocked window active, while the manager may show it active and on top: what
// the manager reports counts there.
class ActivationReturner : public QObject {
public:
    ActivationReturner(QWidget& modal, QWidget* owner)
        : QObject(&modal), m_modal(modal), m_owner(owner) {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                &ActivationReturner::FocusMoved);
        OnActiveReported(modal, [this] { ActiveReported(); });
        m_showAfresh.setSingleShot(true);
        m_showAfresh.setInterval(kActivationWaitMs);
        connect(&m_showAfresh, &QTimer::timeout, this, &ActivationReturner::ShowAfreshIfInactive);
    }

private:
    void FocusMoved(QWindow* focus) {
        if (focus && m_modal.isVisible() && Blocks(*focus))
            QMetaObject::invokeMethod(this, &ActivationReturner::BringModalToFront,
                                      Qt::QueuedConnection);
    }
    void ActiveReported() {
        if (m_owner && m_modal.isVisible() && ReportedActive(*m_owner).value_or(false))
            BringModalToFront();
    }
    bool Blocks(const QWindow& focus) const {
        const QWindow* modal = m_modal.windowHandle();
        if (!modal || &focus == modal || focus.type() == Qt::Popup || focus.type() == Qt::ToolTip)
            return false;
        return m_modal.windowModality() == Qt::ApplicationModal || IsOwnedBy(&focus, modal);
    }
    // The topmost modal window takes it: a box opened over this dialog, else this dialog.
    void BringModalToFront() {
        QWidget* front = QApplication::activeModalWidget();
        if (!front || !front->isVisible())
            return;
        m_front = front;
        front->raise();
        front->activateWindow();
        m_showAfresh.start();
    }
    void ShowAfreshIfInactive() {
        QWindow* window = m_front ? m_front->windowHandle() : nullptr;
        if (!window || !m_front->isVisible() || IsActive(*m_front))
            return;
        window->setVisible(false);
        window->setVisible(true);
    }

    QWidget& m_modal;
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_front;
    QTimer m_showAfresh;
};

} // namespace

void KeepModalInFront(QWidget& modal, QWidget* owner) {
    for (QObject* child : modal.children())
        if (dynamic_cast<ActivationReturner*>(child))
            return;
    new ActivationReturner(modal, owner ? owner->window() : nullptr);
}
