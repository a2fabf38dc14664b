#include "platform/shell/tray_icons.h"

#include "platform/shell/popup_menu_qt.h"
#include "platform/shell/shell.h"
#include "platform/wnd/icon_qt.h"
#include "platform/wnd/menu.h"
#include "platform/wnd/wnd.h"
#include "platform/wnd/wnd_qt.h"

#include <cstring>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>

UINT TrayMouseMessage(TrayKind kind, QSystemTrayIcon::ActivationReason reason, bool menuExported) {
    const bool dbus = kind == TrayKind::StatusNotifier;
    switch (reason) {
    case QSystemTrayIcon::Context:
        return dbus && menuExported ? 0 : WM_RBUTTONUP;
    case QSystemTrayIcon::DoubleClick:
        return dbus ? NIN_SELECT : WM_LBUTTONDBLCLK;
    case QSystemTrayIcon::Trigger:
        return dbus ? NIN_SELECT : WM_LBUTTONUP;
    default:
        return 0;
    }
}

bool TrayChangeConcerns(TrayKind shown, TrayKind source) {
    return shown == TrayKind::Undecided || shown == source;
}

namespace {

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
      watch_([](TrayOwnerRules::Change change) { Announce(TrayKind::Embedded, change); }),
      hosts_(new StatusNotifierWatch(
          [](TrayOwnerRules::Change change) { Announce(TrayKind::StatusNotifier, change); },
          this)) {
    QCoreApplication::instance()->installNativeEventFilter(&clicks_);
    QCoreApplication::instance()->installNativeEventFilter(&watch_);
    // Qt deletes an application's children only after it has torn down its widgets, and an
    // embedded icon's widget deleted then crashes the exit: the icons go while it is whole.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &QObject::deleteLater);
}

TrayIcons::~TrayIcons() {
    for (auto& [key, entry] : icons_)
        delete entry.menu;
}

TrayKind& TrayIcons::SettledKind() {
    static TrayKind kind = TrayKind::Undecided;
    return kind;
}

TrayKind TrayIcons::Kind() {
    return SettledKind();
}

// Qt asks the watcher whether a host is registered only when its first icon is made, and keeps
// the answer: nothing here asks Qt before, so that a notification area that comes after the
// start still gets the icon of its kind.
bool TrayIcons::Available() {
    if (Kind() != TrayKind::Embedded)
        hosts_->AskAgainWithoutAHost();
    switch (Kind()) {
    case TrayKind::Embedded:
        return watch_.OwnerPresent();
    case TrayKind::StatusNotifier:
        return hosts_->Available();
    default:
        return watch_.OwnerPresent() || hosts_->Available();
    }
}

bool TrayIcons::Add(const NOTIFYICONDATAA& data) {
    const Key key{data.hWnd, data.uID};
    if (icons_.count(key) != 0)
        return false;
    if (SettledKind() == TrayKind::Undecided)
        SettledKind() = hosts_->ClaimsHost() ? TrayKind::StatusNotifier : TrayKind::Embedded;
    Entry& entry = icons_[key];
    entry.icon = new QSystemTrayIcon(this);
    connect(entry.icon, &QSystemTrayIcon::activated, this,
            [this, key](QSystemTrayIcon::ActivationReason reason) {
                const auto found = icons_.find(key);
                const bool menu = found != icons_.end() && !found->second.menu.isNull();
                Report(key, TrayMouseMessage(Kind(), reason, menu));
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
    delete found->second.menu;
    icons_.erase(found);
    return true;
}

bool TrayIcons::SetMenu(HWND hWnd, UINT uID, const HMENU__* menu) {
    const auto found = icons_.find({hWnd, uID});
    if (found == icons_.end())
        return false;
    if (Kind() != TrayKind::StatusNotifier)
        return true;
    Entry& entry = found->second;
    QMenu* exported = nullptr;
    if (menu != nullptr) {
        exported = new QMenu;
        FillMenu(*exported, *menu);
        // Posted, as TrackPopupMenu posts the choice: also while a message box or dialog runs.
        connect(exported, &QMenu::triggered, this, [hWnd](QAction* action) {
            const UINT id = action->data().toUInt();
            if (id != 0 && hWnd != nullptr)
                hWnd->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
        });
    }
    entry.icon->setContextMenu(exported);
    delete entry.menu;
    entry.menu = exported;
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
void TrayIcons::Announce(TrayKind source, TrayOwnerRules::Change change) {
    if (!TrayChangeConcerns(Kind(), source))
        return;
    const UINT message = RegisterWindowMessage(
        change == TrayOwnerRules::Change::Appeared ? kTaskbarCreated : kTaskbarRemoved);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (CWnd* window = WndOfWidget(widget); window != nullptr && WidgetOf(window) == widget)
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
