// The items of a window's content: labelled texts, switches, pictures and the status line,
// each read by its role; a switch reads as a check box, checked or not, and its action
// toggles it.

#include "platform/wnd/accessible_qt.h"

#include <QPointer>
#include <QWidget>

namespace {

class CItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CItemAccessible(QWidget* widget, QAccessibleInterface* parent, int index)
        : m_widget(widget), m_parent(parent), m_index(index) {}

    bool isValid() const override { return m_widget && ContentOf(m_widget); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_widget ? m_widget->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return m_parent; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        const SAccessibleItem item = Item();
        if (t == QAccessible::Value)
            return AccessibleText(item.value);
        if (t != QAccessible::Name)
            return {};
        // A text reads as its label and its text, so a client that shows names shows both.
        return item.role == EAccessibleRole::Text ? AccessibleText(item.name + " " + item.value)
                                                  : AccessibleText(item.name);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return AccessibleScreenRect(m_widget, Item().rect); }
    QAccessible::Role role() const override {
        switch (Item().role) {
        case EAccessibleRole::Text:
            return QAccessible::StaticText;
        // A button's checked state shows only while it is on; a check box reads as a switch
        // when off too.
        case EAccessibleRole::Switch:
            return QAccessible::CheckBox;
        case EAccessibleRole::Picture:
            return QAccessible::Graphic;
        case EAccessibleRole::Status:
            return QAccessible::StatusBar;
        }
        return QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        const SAccessibleItem item = Item();
        QAccessible::State state;
        state.invisible = !item.visible;
        if (item.role == EAccessibleRole::Switch) {
            state.checkable = true;
            state.checked = item.checked;
            state.focusable = false;
        }
        if (item.role == EAccessibleRole::Status || item.role == EAccessibleRole::Text)
            state.readOnly = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface && Item().role == EAccessibleRole::Switch
                   ? static_cast<QAccessibleActionInterface*>(this)
                   : nullptr;
    }

    QStringList actionNames() const override { return {toggleAction(), pressAction()}; }
    void doAction(const QString& name) override {
        if ((name == toggleAction() || name == pressAction()) && m_widget)
            RunAccessibleActionLater(m_widget, [index = m_index](IAccessibleContent& content) {
                content.ActivateAccessibleItem(index);
            });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // Tells clients what changed since they were last told; a status line is read out as an
    // alert, a picture shows or hides.
    void NotifyChanges() {
        const SAccessibleItem item = Item();
        const QString name = text(QAccessible::Name);
        if (name != m_told.name) {
            SendAccessibleEvent(QAccessibleEvent(this, QAccessible::NameChanged));
            if (item.role == EAccessibleRole::Status && !name.isEmpty())
                SendAccessibleEvent(QAccessibleEvent(this, QAccessible::Alert));
        }
        if (item.checked != m_told.checked) {
            QAccessible::State changed;
            changed.checked = true;
            SendAccessibleEvent(QAccessibleStateChangeEvent(this, changed));
        }
        if (item.visible != m_told.visible)
            SendAccessibleEvent(QAccessibleEvent(this, item.visible ? QAccessible::ObjectShow
                                                                    : QAccessible::ObjectHide));
        m_told = {name, item.checked, item.visible};
    }

private:
    struct STold {
        QString name;
        bool checked = false;
        bool visible = true;
    };

    SAccessibleItem Item() const {
        const IAccessibleContent* content = ContentOf(m_widget);
        return content ? content->AccessibleItem(m_index) : SAccessibleItem{};
    }

    QPointer<QWidget> m_widget;
    QAccessibleInterface* m_parent;
    int m_index;
    STold m_told;
};

} // namespace

QAccessibleInterface* NewAccessibleItem(QWidget* widget, QAccessibleInterface* parent, int index) {
    return new CItemAccessible(widget, parent, index);
}

void NotifyAccessibleItem(QAccessibleInterface* item) {
    if (auto* own = dynamic_cast<CItemAccessible*>(item))
        own->NotifyChanges();
}
