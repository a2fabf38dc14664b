#include "platform/shell/tray_icons.h"

#include "platform/shell/shell.h"
#include "platform/wnd/icon_qt.h"
#include "platform/wnd/wnd.h"
#include "platform/wnd/wnd_qt.h"

#include <cstring>

#include <QApplication>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

namespace {

// The mouse message a Qt activation stands for; 0 for one that is not reported.
UINT MouseMessageOf(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Context:
        return WM_RBUTTONUP;
    case QSystemTrayIcon::DoubleClick:
        return WM_LBUTTONDBLCLK;
    case QSystemTrayIcon::Trigger:
        return WM_LBUTTONUP;
    default:
        return 0;
    }
}

// The length of `text` without a last UTF-8 sequence that was cut short (as a tip cut to
// the field's size may be), so that it does not show as a replacement character.
std::size_t WholeUtf8Length(const char* text, std::size_t length) {
    std::size_t start = length;
    while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start == 0)
        return length;
    const auto lead = static_cast<unsigned char>(text[start - 1]);
    const std::size_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return length - (start - 1) < needed ? start - 1 : length;
}

QString TipText(const char (&tip)[128]) {
    const std::size_t length = WholeUtf8Length(tip, strnlen(tip, sizeof tip));
    return QString::fromUtf8(tip, static_cast<qsizetype>(length));
}

} // namespace

TrayIcons* TrayIcons::Instance() {
    // Never destroyed, so that a window's destructor run after the application's may still
    // ask; the icons themselves go when the application's loop ends.
    static QPointer<TrayIcons>& instance = *new QPointer<TrayIcons>;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (instance.isNull() && app != nullptr)
        instance = new TrayIcons(app);
    return instance.data();
}

TrayIcons::TrayIcons(QObject* parent)
    : QObject(parent),
      clicks_([this](WId window, UINT message) { ReportEmbedded(window, message); },
              [this](WId window) { return ClaimEmbedded(window); }),
      watch_(&TrayIcons::Announce) {
    QCoreApplication::instance()->installNativeEventFilter(&clicks_);
    QCoreApplication::instance()->installNativeEventFilter(&watch_);
    // Qt deletes an application's children only after it has torn down its widgets, and an
    // embedded icon's widget deleted then crashes the exit: the icons go while it is whole.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &QObject::deleteLater);
}

bool TrayIcons::Add(const NOTIFYICONDATAA& data) {
    const Key key{data.hWnd, data.uID};
    if (icons_.count(key) != 0)
        return false;
    Entry& entry = icons_[key];
    entry.icon = new QSystemTrayIcon(this);
    connect(entry.icon, &QSystemTrayIcon::activated, this,
            [this, key](QSystemTrayIcon::ActivationReason reason) {
                Report(key, MouseMessageOf(reason));
            });
    Apply(entry, data);
    const QWidgetList before = QApplication::topLevelWidgets();
    entry.icon->show();
    WatchEmbedded(entry, before);
    return true;
}

void TrayIcons::WatchEmbedded(Entry& entry, const QWidgetList& before) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QSystemTrayIconSys") && !before.contains(widget)) {
            entry.embedded = widget->winId();
            clicks_.Watch(entry.embedded);
            return;
        }
    }
}

bool TrayIcons::ClaimEmbedded(WId window) {
    const QWidget* widget = QWidget::find(window);
    if (!widget || !widget->inherits("QSystemTrayIconSys"))
        return false;
    for (auto& [key, entry] : icons_) {
        const bool stale = entry.embedded != 0 && QWidget::find(entry.embedded) == nullptr;
        if ((entry.embedded == 0 || stale) && entry.icon->isVisible()) {
            if (stale)
                clicks_.Forget(entry.embedded);
            entry.embedded = window;
            return true;
        }
    }
    return false;
}

void TrayIcons::ReportEmbedded(WId window, UINT mouseMessage) const {
    for (const auto& [key, entry] : icons_) {
        if (entry.embedded == window)
            return Report(key, mouseMessage);
    }
}

bool TrayIcons::Modify(const NOTIFYICONDATAA& data) {
    const auto found = icons_.find({data.hWnd, data.uID});
    if (found == icons_.end())
        return false;
    Apply(found->second, data);
    return true;
}

bool TrayIcons::Remove(const NOTIFYICONDATAA& data) {
    const auto found = icons_.find({data.hWnd, data.uID});
    if (found == icons_.end())
        return false;
    if (found->second.embedded != 0)
        clicks_.Forget(found->second.embedded);
    found->second.icon->hide();
    delete found->second.icon;
    icons_.erase(found);
    return true;
}

QSystemTrayIcon* TrayIcons::Find(HWND hWnd, UINT uID) const {
    const auto found = icons_.find({hWnd, uID});
    return found != icons_.end() ? found->second.icon : nullptr;
}

void TrayIcons::Apply(Entry& entry, const NOTIFYICONDATAA& data) {
    if (data.uFlags & NIF_ICON)
        entry.icon->setIcon(data.hIcon != nullptr ? data.hIcon->icon : QIcon());
    if (data.uFlags & NIF_TIP)
        entry.icon->setToolTip(TipText(data.szTip));
    if (data.uFlags & NIF_MESSAGE)
        entry.callbackMessage = data.uCallbackMessage;
}

// Posted, so that Qt has taken the same X event into account when a window acts on it.
void TrayIcons::Announce(TrayOwnerRules::Change change) {
    const UINT message = RegisterWindowMessage(
        change == TrayOwnerRules::Change::Appeared ? kTaskbarCreated : kTaskbarRemoved);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (CWnd* window = WndOfWidget(widget);
            window != nullptr && WidgetOf(window) == widget)
            window->PostMessage(message);
}

void TrayIcons::Report(const Key& key, UINT mouseMessage) const {
    const auto found = icons_.find(key);
    if (mouseMessage == 0 || found == icons_.end() || found->second.callbackMessage == 0 ||
        key.first == nullptr)
        return;
    key.first->PostMessage(found->second.callbackMessage, key.second,
                           static_cast<LPARAM>(mouseMessage));
}
