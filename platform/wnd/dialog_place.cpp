#include "platform/wnd/dialog_place.h"

#include "platform/wnd/x11_hints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

bool IsShown(const QWidget* owner) {
    return owner && owner->isVisible() && !owner->isMinimized();
}

// The frame round a shown top-level window: as its window manager reports it, else as Qt knows
// it (nothing on an X server without a manager).
QMargins FrameOf(const QWidget& window) {
    if (std::optional<QMargins> reported = ReportedFrame(window))
        return *reported;
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QRect WorkArea(const QWidget* owner) {
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// `outer` moved as little as it takes to lie inside `area`, its top-left corner first when it is
// larger, so that the caption stays on the screen.
QRect Inside(QRect outer, const QRect& area) {
    if (area.isEmpty())
        return outer;
    if (outer.right() > area.right())
        outer.moveRight(area.right());
    if (outer.bottom() > area.bottom())
        outer.moveBottom(area.bottom());
    if (outer.left() < area.left())
        outer.moveLeft(area.left());
    if (outer.top() < area.top())
        outer.moveTop(area.top());
    return outer;
}

// Places one modal window for as long as it is open.
class ModalPlacer : public QObject {
public:
    ModalPlacer(QWidget& modal, QWidget* owner) : QObject(&modal), m_modal(modal), m_owner(owner) {
        OnFrameReported(modal, [this] { FrameReported(); });
        modal.installEventFilter(this);
        if (owner && owner->isMinimized())
            AlertOwner();
    }
    ~ModalPlacer() override {
        if (m_alerted && m_owner)
            SetUrgent(*m_owner, false);
    }

    // Placed with the modal's reported frame, else with the owner's as the best guess.
    void Place() {
        const std::optional<QMargins> reported = ReportedFrame(m_modal);
        const QMargins frame =
            reported ? *reported : (IsShown(m_owner) ? FrameOf(*m_owner) : QMargins());
        PlaceWith(frame);
    }

protected:
    // A modal window offers no minimise, yet some managers minimise it all the same, and its
    // owner with it: it comes back at once, as a modal window the desktop cannot minimise.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange)
            return false;
        if (watched == &m_modal && m_modal.isMinimized())
            QMetaObject::invokeMethod(&m_modal, &QWidget::showNormal, Qt::QueuedConnection);
        else if (watched == m_owner && !m_owner->isMinimized())
            ClearAlert();
        return false;
    }

private:
    void PlaceWith(const QMargins& frame) {
        m_frame = frame;
        const QRect around = IsShown(m_owner) ? m_owner->geometry().marginsAdded(FrameOf(*m_owner))
                                              : WorkArea(m_owner);
        QRect outer(QPoint(), m_modal.size().grownBy(frame));
        outer.moveCenter(around.center());
        outer = Inside(outer, WorkArea(m_owner));
        m_modal.setGeometry(
            QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), m_modal.size()));
    }
    void FrameReported() {
        const std::optional<QMargins> reported = ReportedFrame(m_modal);
        if (reported && *reported != m_frame && m_modal.isVisible())
            PlaceWith(*reported);
    }
    void AlertOwner() {
        m_alerted = true;
        SetUrgent(*m_owner, true);
        m_owner->installEventFilter(this);
    }
    void ClearAlert() {
        if (!m_alerted)
            return;
        m_alerted = false;
        SetUrgent(*m_owner, false);
    }

    QWidget& m_modal;
    QPointer<QWidget> m_owner;
    QMargins m_frame;
    bool m_alerted = false;
};

} // namespace

void PlaceModal(QWidget& modal, QWidget* owner) {
    ModalPlacer* placer = nullptr;
    for (QObject* child : modal.children())
        if (!placer)
            placer = dynamic_cast<ModalPlacer*>(child);
    if (!placer)
        placer = new ModalPlacer(modal, owner ? owner->window() : nullptr);
    placer->Place();
}
