/*
 * Checks the tray icon calls, the popup menu and a few window system calls against Qt. Tests that
 * need an icon call TrayIcons directly, since Shell_NotifyIcon refuses to add one without a
 * notification area. Mouse actions are imitated by emitting the icon's activated signal, and what
 * reaches the window is read from window.received after the event queue has run. PopupTest adds a
 * menu parsed from JSON and acts on it from inside the menu's own event loop.
 */
#include "platform/shell/shell.h"
#include "platform/shell/tray_icons.h"
#include "platform/wnd/icon_qt.h"
#include "platform/wnd/menu_qt.h"
#include "platform/wnd/wnd_qt.h"
#include "recording_wnd.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

namespace {

constexpr UINT kTrayId = 143;
constexpr UINT kCallback = WM_USER;

NOTIFYICONDATAA Record(HWND window, UINT flags, const char* tip = "") {
    NOTIFYICONDATAA data;
    data.cbSize = 488;
    data.hWnd = window;
    data.uID = kTrayId;
    data.uFlags = flags;
    data.uCallbackMessage = kCallback;
    std::strncpy(data.szTip, tip, sizeof data.szTip - 1);
    return data;
}

class TrayTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.Create()); }
    void TearDown() override {
        // TrayIcons is shared between tests, so the icon is taken away here, while the window it
        // refers to still exists. A test that has no icon left makes Remove fail, and that result
        // is ignored.
        NOTIFYICONDATAA data = Record(&window, 0);
        TrayIcons::Instance()->Remove(data);
    }
    RecordingWnd window;
};

// The offscreen platform has no notification area, as a bare X server has none.
TEST_F(TrayTest, WithoutNotificationAreaNothingIsAdded) {
    ASSERT_EQ(NotificationAreaAvailable(), FALSE);
    NOTIFYICONDATAA data = Record(&window, NIF_ICON | NIF_TIP | NIF_MESSAGE, "Vellora");
    EXPECT_EQ(Shell_NotifyIcon(NIM_ADD, &data), FALSE);
    EXPECT_EQ(Shell_NotifyIcon(NIM_MODIFY, &data), FALSE);
    EXPECT_EQ(Shell_NotifyIcon(NIM_DELETE, &data), FALSE);
    EXPECT_EQ(Shell_NotifyIcon(NIM_ADD, nullptr), FALSE);
    EXPECT_EQ(Shell_NotifyIcon(7, &data), FALSE);
    EXPECT_EQ(TrayIcons::Instance()->Find(&window, kTrayId), nullptr);
}

TEST_F(TrayTest, IconIsAddedOnceChangedAndRemoved) {
    TrayIcons& icons = *TrayIcons::Instance();
    NOTIFYICONDATAA data = Record(&window, NIF_TIP | NIF_MESSAGE, "Vellora");
    ASSERT_TRUE(icons.Add(data));
    // Window and id together name an icon, so a second Add of the same pair is refused and the
    // first icon stays in place.
    EXPECT_FALSE(icons.Add(data));
    ASSERT_NE(icons.Find(&window, kTrayId), nullptr);
    EXPECT_EQ(icons.Find(&window, kTrayId)->toolTip(), QStringLiteral("Vellora"));

    // uFlags decides which fields count: the record carries a new text, but without NIF_TIP the
    // old tip stays.
    data = Record(&window, 0, "ignored without NIF_TIP");
    ASSERT_TRUE(icons.Modify(data));
    EXPECT_EQ(icons.Find(&window, kTrayId)->toolTip(), QStringLiteral("Vellora"));
    data = Record(&window, NIF_TIP, "新的提示");
    ASSERT_TRUE(icons.Modify(data));
    EXPECT_EQ(icons.Find(&window, kTrayId)->toolTip(), QStringLiteral("新的提示"));

    EXPECT_TRUE(icons.Remove(data));
    EXPECT_FALSE(icons.Remove(data));
    EXPECT_FALSE(icons.Modify(data));
    EXPECT_EQ(icons.Find(&window, kTrayId), nullptr);
}

// The field may be full without a terminator, and a tip cut to its 127 bytes of text may end
// inside a character.
TEST_F(TrayTest, TipIsReadWithinTheFieldAndWholeCharactersOnly) {
    const struct {
        std::string bytes; // copied into the field as far as it goes
        QString shown;
    } cases[] = {{std::string(128, 'x'), QString(128, 'x')},
                 {std::string(125, 'x') + "中文", QString(125, 'x')},
                 {std::string(123, 'x') + "中文", QString(123, 'x') + "中"},
                 {std::string(124, 'x') + "中", QString(124, 'x') + "中"},
                 {std::string(120, 'x') + "\xF0\x9F\x8E", QString(120, 'x')}};
    for (const auto& c : cases) {
        NOTIFYICONDATAA data = Record(&window, NIF_TIP);
        // Only the 128-byte case fills the field to its last byte; the others stop at 127. With
        // 125 x's, two of the three bytes of 中 fit, so the character is dropped. With 123, 中 ends
        // at byte 126 and the single byte left of 文 is dropped. With 124, 中 ends exactly at 127
        // and stays. The last case holds three bytes of a four-byte character.
        const std::size_t fits =
            c.bytes.size() == 128 ? 128 : std::min<std::size_t>(c.bytes.size(), 127);
        std::memcpy(data.szTip, c.bytes.data(), fits);
        ASSERT_TRUE(TrayIcons::Instance()->Add(data));
        EXPECT_EQ(TrayIcons::Instance()->Find(&window, kTrayId)->toolTip(), c.shown) << c.bytes;
        TrayIcons::Instance()->Remove(data);
    }
}

TEST_F(TrayTest, MouseActionsArriveAsTheCallbackMessage) {
    const struct {
        QSystemTrayIcon::ActivationReason reason;
        LPARAM mouseMessage; // 0: nothing arrives
    } cases[] = {{QSystemTrayIcon::Context, WM_RBUTTONUP},
                 {QSystemTrayIcon::DoubleClick, WM_LBUTTONDBLCLK},
                 {QSystemTrayIcon::Trigger, WM_LBUTTONUP},
                 {QSystemTrayIcon::MiddleClick, 0}};
    NOTIFYICONDATAA data = Record(&window, NIF_MESSAGE);
    ASSERT_TRUE(TrayIcons::Instance()->Add(data));
    QSystemTrayIcon* icon = TrayIcons::Instance()->Find(&window, kTrayId);
    for (const auto& c : cases) {
        window.received.clear();
        emit icon->activated(c.reason);
        // Runs the queue so that a posted message arrives before the check. For the middle click
        // this gives an unwanted message its chance to show up.
        QCoreApplication::processEvents();
        const std::vector<Received> expected =
            c.mouseMessage != 0 ? std::vector<Received>{{kCallback, kTrayId, c.mouseMessage}}
                                : std::vector<Received>{};
        EXPECT_EQ(window.received, expected) << "reason " << c.reason;
    }
}

TEST_F(TrayTest, WithoutNifMessageMouseActionsAreNotReported) {
    // Record fills in uCallbackMessage whatever the flags are, so it is the missing NIF_MESSAGE
    // alone that must keep the click from being reported.
    NOTIFYICONDATAA data = Record(&window, NIF_TIP, "Vellora");
    ASSERT_TRUE(TrayIcons::Instance()->Add(data));
    emit TrayIcons::Instance()->Find(&window, kTrayId)->activated(QSystemTrayIcon::Context);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.received.empty());
}

// Positions count the separator: 0 is 32776, 1 is 32777, 3 is the separator and 4 is 32779. The
// tests choose by position and expect the id.
const char* const kTrayMenu = R"json({"id":143,"popups":[{"text":"托盘","items":[
    {"id":32776,"text":"显示窗体(&S)"},{"id":32777,"text":"隐藏窗体(H)"},
    {"id":32778,"text":"关于 . .(&A)"},{"separator":true},{"id":32779,"text":"退出(&Q)"}]}]})json";

// Runs `inMenu` on the popup once it is open, then the popup's own loop until it closes.
class PopupTest : public TrayTest {
protected:
    void SetUp() override {
        TrayTest::SetUp();
        menu = ParseMenu(kTrayMenu);
        ASSERT_NE(menu, nullptr);
        popup = GetSubMenu(menu, 0);
        ASSERT_NE(popup, nullptr);
        // With TRUE as the last argument, 0 is a position and not a command id.
        ASSERT_TRUE(SetMenuDefaultItem(popup, 0, TRUE));
    }
    void TearDown() override {
        DestroyMenu(menu);
        TrayTest::TearDown();
    }

    BOOL Track(UINT flags, std::function<void(QMenu&)> inMenu) {
        // TrackPopupMenu does not return until the menu closes, so the action is queued first and
        // runs inside the menu's loop. It has to choose an item or close the menu, or the call
        // below would not come back.
        QTimer::singleShot(0, [inMenu] {
            auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(open, nullptr);
            inMenu(*open);
        });
        return TrackPopupMenu(popup, flags, 40, 30, 0, &window, nullptr);
    }

    static void Choose(QMenu& open, int position) {
        open.setActiveAction(open.actions().at(position));
        QTest::keyClick(&open, Qt::Key_Return);
    }

    HMENU menu = nullptr;
    HMENU popup = nullptr;
};

TEST_F(PopupTest, OpensAtThePointWithTheDefaultItemInBold) {
    std::vector<std::string> texts;
    // The callback has run by the time Track returns, so the variables it captures by reference
    // are filled. The action pointer is afterwards only compared with null, not followed.
    QAction* bold = nullptr;
    QPoint at;
    Track(0, [&](QMenu& open) {
        for (QAction* action : open.actions()) {
            texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
            if (action->font().bold())
                bold = action;
        }
        EXPECT_EQ(open.defaultAction(), open.actions().at(0));
        at = open.pos();
        open.close();
    });
    EXPECT_EQ(texts, (std::vector<std::string>{"显示窗体(&S)", "隐藏窗体(H)", "关于 . .(&A)", "-",
                                               "退出(&Q)"}));
    EXPECT_NE(bold, nullptr);
    EXPECT_EQ(at, QPoint(40, 30));
}

TEST_F(PopupTest, ChosenItemIsPostedAsCommand) {
    EXPECT_EQ(Track(0, [](QMenu& open) { Choose(open, 4); }), TRUE);
    // Still empty although the menu has closed: the command is posted, not sent, and arrives when
    // the queue next runs.
    EXPECT_TRUE(window.received.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(window.received, (std::vector<Received>{{WM_COMMAND, 32779, 0}}));
}

TEST_F(PopupTest, ReturnCmdGivesTheIdAndPostsNothing) {
    EXPECT_EQ(Track(TPM_RETURNCMD, [](QMenu& open) { Choose(open, 1); }), 32777);
    // A menu closed without a choice gives 0, which is no item's id in this menu.
    EXPECT_EQ(Track(TPM_RETURNCMD, [](QMenu& open) { open.close(); }), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.received.empty());
}

TEST_F(PopupTest, DismissedMenuSendsNothing) {
    // TRUE does not mean that something was chosen: a menu left with Escape returns it too.
    EXPECT_EQ(Track(0, [](QMenu& open) { QTest::keyClick(&open, Qt::Key_Escape); }), TRUE);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.received.empty());
    EXPECT_EQ(TrackPopupMenu(nullptr, 0, 0, 0, 0, &window, nullptr), FALSE);
}

TEST_F(TrayTest, ForegroundWindowIsActivated) {
    RecordingWnd other;
    ASSERT_TRUE(other.Create());
    window.ShowWindow(SW_SHOW);
    other.ShowWindow(SW_SHOW);
    // Without this wait `window` might be the active one already, and the check after
    // SetForegroundWindow would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(&other)));
    EXPECT_EQ(SetForegroundWindow(&window), TRUE);
    EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(&window)));
    EXPECT_EQ(SetForegroundWindow(nullptr), FALSE);
}

TEST(CursorPos, ReadsTheCursor) {
    QCursor::setPos(123, 45);
    POINT at;
    ASSERT_EQ(GetCursorPos(&at), TRUE);
    EXPECT_EQ(at, (POINT{123, 45}));
    EXPECT_EQ(GetCursorPos(nullptr), FALSE);
}

TEST(RegisteredMessages, OneNumberForEachName) {
    const UINT created = RegisterWindowMessage(kTaskbarCreated);
    const UINT removed = RegisterWindowMessage(kTaskbarRemoved);
    EXPECT_GE(created, 0xC000u);
    EXPECT_GE(removed, 0xC000u);
    EXPECT_NE(created, removed);
    // The name is put together at run time so that its address differs from the constant's: the
    // number must follow the text, not the pointer.
    EXPECT_EQ(RegisterWindowMessage(std::string("Taskbar").append("Created").c_str()), created);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}

TEST(NoStringTable, TipStartsEmpty) {
    // The old text shows that a load that finds nothing still empties the buffer.
    char tip[128] = "stale";
    EXPECT_EQ(LoadString(nullptr, kTrayId, tip, sizeof tip), 0);
    EXPECT_STREQ(tip, "");
}

} // namespace
