#pragma once
// The notification-area icons the program has shown, by window and id, each on a
// QSystemTrayIcon that reports its mouse actions as callback messages; and the notification
// area's coming and going, told to the program's windows.

#include "base/types.h"
#include "platform/shell/tray_clicks.h"
#include "platform/shell/tray_watch.h"

#include <map>
#include <utility>

#include <QObject>
#include <QWidgetList>

class QSystemTrayIcon;
struct NOTIFYICONDATAA;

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
    // The Qt icon behind (hWnd, uID); null when it is not shown.
    QSystemTrayIcon* Find(HWND hWnd, UINT uID) const;

private:
    using Key = std::pair<HWND, UINT>;
    struct Entry {
        QSystemTrayIcon* icon = nullptr;
        UINT callbackMessage = 0; // 0: mouse actions are not reported
        WId embedded = 0;         // the X window Qt embedded into an XEmbed tray; 0 if none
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
    // Tells every top-level window that the notification area came or went.
    static void Announce(TrayOwnerRules::Change change);

    std::map<Key, Entry> icons_;
    TrayClicks clicks_;
    NotificationAreaWatch watch_;
};
