#pragma once
// The notification-area icons the program has shown, by window and id, each on a
// QSystemTrayIcon that reports its mouse actions as callback messages; and the notification
// area's coming and going, on the X screen and on the session bus, told to the program's
// windows.

#include "base/types.h"
#include "platform/shell/tray_clicks.h"
#include "platform/shell/tray_host_watch.h"
#include "platform/shell/tray_watch.h"

#include <map>
#include <utility>

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidgetList>

class QMenu;
struct HMENU__;
struct NOTIFYICONDATAA;

// The two ways Qt shows an icon: embedded into the X screen's notification area, or as a
// StatusNotifierItem on the session bus that a host draws. Qt settles it once, at the first
// icon, for the whole run: where a host is registered then, over D-Bus.
enum class TrayKind { Undecided, Embedded, StatusNotifier };

// The callback's mouse message for a Qt activation of an icon of `kind`; 0 for one that is not
// reported. A D-Bus host has no double click: its Activate (a left click, or one to three of
// them for a double click) is its primary action, NIN_SELECT; a host that draws the exported
// menu itself needs no context message.
UINT TrayMouseMessage(TrayKind kind, QSystemTrayIcon::ActivationReason reason, bool menuExported);

// True when a notification area of kind `source` coming or going concerns icons of kind
// `shown`: only its own kind, or either while no icon has settled the kind.
bool TrayChangeConcerns(TrayKind shown, TrayKind source);

class TrayIcons : public QObject {
public:
    // The program's icons; null without a Qt application with widgets.
    static TrayIcons* Instance();

    // Shows a new icon from the record's flagged fields; false when (hWnd, uID) is shown.
    bool Add(const NOTIFYICONDATAA& data);
    // Changes the flagged fields of a shown icon; false when it is not shown.
    bool Modify(const NOTIFYICONDATAA& data);
    // Removes a shown icon; false when it is not shown.
    bool Remove(const NOTIFYICONDATAA& data);
    // Hands a D-Bus icon's host `menu` to draw; a chosen item is posted to hWnd as WM_COMMAND.
    // Nothing for an X-embedded icon. False when (hWnd, uID) is not shown.
    bool SetMenu(HWND hWnd, UINT uID, const HMENU__* menu);
    // The Qt icon behind (hWnd, uID); null when it is not shown.
    QSystemTrayIcon* Find(HWND hWnd, UINT uID) const;
    // True when a notification area of the kind the icons take can show one now.
    bool Available();
    // The kind of the icons, settled by the first one shown.
    static TrayKind Kind();

    ~TrayIcons() override;

private:
    using Key = std::pair<HWND, UINT>;
    struct Entry {
        QSystemTrayIcon* icon = nullptr;
        UINT callbackMessage = 0; // 0: mouse actions are not reported
        WId embedded = 0;         // the X window Qt embedded into an XEmbed tray; 0 if none
        QPointer<QMenu> menu;     // the menu a D-Bus host draws; null if none
    };

    explicit TrayIcons(QObject* parent);
    // Reads the clicks on the window Qt embedded for a just-shown icon, if it made one.
    void WatchEmbedded(Entry& entry, const QWidgetList& before);
    // Takes `window` as the embedded window of an icon that has none yet (Qt makes it only once
    // the tray answers, which may be later) or whose window has gone (Qt makes a new one when
    // the tray comes back), when it is one of Qt's tray icon windows.
    bool ClaimEmbedded(WId window);
    void ReportEmbedded(WId window, UINT mouseMessage) const;
    void Apply(Entry& entry, const NOTIFYICONDATAA& data);
    void Report(const Key& key, UINT mouseMessage) const;
    // Tells every top-level window that the notification area came or went, when it is of
    // the icons' kind.
    static void Announce(TrayKind source, TrayOwnerRules::Change change);
    static TrayKind& SettledKind();

    std::map<Key, Entry> icons_;
    TrayClicks clicks_;
    NotificationAreaWatch watch_;
    StatusNotifierWatch* hosts_;
};
