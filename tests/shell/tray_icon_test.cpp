// The tray icon against a recording desktop shell (fake_shell.cpp): which request each update
// sends with which flags, the tip's cut, and where each mouse action on the icon goes.

#include "fake_shell.h"
#include "platform/wnd/icon_qt.h"
#include "platform/wnd/menu.h"
#include "recording_wnd.h"
#include "res/resource.h"
#include "shell/tray_icon.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

constexpr UINT kNoDefaultMenu = 701; // one popup of two items, none marked default
constexpr UINT kNoPopupMenu = 700;   // a menu without popups

// The popup's texts as the shell is given them ("-" for a separator), read from the table.
std::vector<std::string> PopupTexts(UINT menuId) {
    HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(menuId));
    std::vector<std::string> texts;
    // A menu without a popup gives an empty list. A caller has to rule that out before comparing,
    // as two empty lists are equal.
    if (HMENU popup = GetSubMenu(menu, 0))
        for (const MenuItem& item : popup->items)
            texts.push_back(item.separator ? "-" : item.text);
    // The texts are copies by now, so the menu can go.
    DestroyMenu(menu);
    return texts;
}

// The length is bounded by the array, so a tip without a terminator comes back at full array
// length and fails the comparison instead of being read past its end.
std::string Tip(const NOTIFYICONDATAA& data) {
    return std::string(data.szTip, strnlen(data.szTip, sizeof data.szTip));
}

// Gives each test a created window that records its messages, a reset fake shell and two icons.
// Tests either call Show to start from an icon already on display, or set up the tray by hand when
// the first request is itself under test.
class TrayIconTest : public testing::Test {
protected:
    void SetUp() override {
        // The fake is shared by all tests in the program. Clearing it also sets notifyResult back
        // to TRUE, which the menu hand-over test leaves at FALSE.
        Fake().Clear();
        ASSERT_TRUE(window.Create());
    }

    // Shows the icon with the game's callback and tip, then forgets the request.
    void Show(CTrayIcon& tray) {
        // Set before the update, so that the first request already carries the window, the message
        // and NIF_MESSAGE.
        tray.SetCallbackWindow(&window, WM_USER);
        ASSERT_TRUE(tray.UpdateIcon(&icon, "Vellora"));
        // Lets OnlyRequest count from here. The menu handed over with the icon stays in
        // handedOver.
        Fake().notified.clear();
    }

    // The reference points into Fake().notified, so it holds only until the next request or clear;
    // a tray's destructor can send one as well.
    const NotifyCall& OnlyRequest() {
        EXPECT_EQ(Fake().notified.size(), 1u);
        return Fake().notified.back();
    }

    RecordingWnd window;
    // Two icons told apart by address; the checks compare the handles and not what they point to.
    HICON__ icon;
    HICON__ otherIcon;
};

TEST_F(TrayIconTest, StartsAsAZeroedRecordOfItsIdWithTheTipOfItsString) {
    const CTrayIcon game(IDR_TRAYMENU);
    // The constructor's id serves three times: as uID, which the shell sends back with each mouse
    // message, as the menu's id and as the id of the string for the first tip. The fake string
    // table holds nothing under 143, so the tip starts empty.
    EXPECT_EQ(game.m_iconData.cbSize, 488u);
    EXPECT_EQ(game.m_iconData.uID, 143u);
    EXPECT_EQ(game.m_iconData.hWnd, nullptr);
    EXPECT_EQ(game.m_iconData.uCallbackMessage, 0u);
    EXPECT_EQ(game.m_iconData.hIcon, nullptr);
    EXPECT_EQ(game.m_iconData.uFlags, 0u);
    EXPECT_EQ(Tip(game.m_iconData), "");
    EXPECT_TRUE(game.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_STREQ(game.GetRuntimeClass()->m_lpszClassName, "CTrayIcon");

    const CTrayIcon withString(kFakeStringId);
    EXPECT_EQ(Tip(withString.m_iconData), kFakeString);
    // Construction alone asks nothing of the shell; the first request comes with UpdateIcon.
    EXPECT_TRUE(Fake().notified.empty());
}

// The update table: the request follows from the icon argument and whether one is shown.
TEST_F(TrayIconTest, UpdateChoosesAddModifyDeleteOrNothing) {
    const struct {
        bool shownBefore;
        HICON given;
        std::optional<DWORD> request; // none: the platform is not called
        UINT flags;
        bool shownAfter;
    } cases[] = {
        {false, &otherIcon, NIM_ADD, NIF_ICON | NIF_TIP | NIF_MESSAGE, true},
        {true, &otherIcon, NIM_MODIFY, NIF_ICON | NIF_TIP | NIF_MESSAGE, true},
        {true, nullptr, NIM_DELETE, NIF_TIP | NIF_MESSAGE, false},
        {false, nullptr, std::nullopt, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shownBefore << ", icon " << c.given);
        CTrayIcon tray(IDR_TRAYMENU);
        // Needed for the cases that skip Show, whose request must still name the window and the
        // message.
        tray.SetCallbackWindow(&window, WM_USER);
        if (c.shownBefore)
            Show(tray);
        // The last case skips Show, so the NIM_DELETE recorded by the case before it would still
        // be here and look like a request of its own.
        Fake().notified.clear();
        // Taking away an icon that is not shown sends nothing and still counts as success.
        EXPECT_EQ(tray.UpdateIcon(c.given, "Vellora"), TRUE);
        if (c.request) {
            const NotifyCall& call = OnlyRequest();
            EXPECT_EQ(call.request, *c.request);
            EXPECT_EQ(call.data.uFlags, c.flags);
            // A delete is given no icon, and its record still holds the one that Show put there,
            // though NIF_ICON is not set.
            EXPECT_EQ(call.data.hIcon, c.given != nullptr ? c.given : &icon);
            EXPECT_EQ(call.data.hWnd, &window);
            EXPECT_EQ(call.data.uCallbackMessage, WM_USER);
            EXPECT_EQ(call.data.uID, 143u);
            EXPECT_EQ(call.data.cbSize, 488u);
        } else {
            EXPECT_TRUE(Fake().notified.empty());
        }
        // The stored handle doubles as the "shown" state: non-null after an add or a modify, null
        // after a delete.
        EXPECT_EQ(tray.m_iconData.hIcon != nullptr, c.shownAfter);
    }
}

// NIF_TIP needs a non-empty stored tip. NIF_MESSAGE needs both a window and a non-zero message, so
// the last two cases each take away one half.
TEST_F(TrayIconTest, TipAndCallbackAreFlaggedOnlyWhenSet) {
    const struct {
        const char* tip;
        HWND window;
        UINT message;
        UINT flags;
    } cases[] = {
        {"Vellora", &window, WM_USER, NIF_ICON | NIF_TIP | NIF_MESSAGE},
        {"", &window, WM_USER, NIF_ICON | NIF_MESSAGE},
        {nullptr, &window, WM_USER, NIF_ICON | NIF_MESSAGE},
        {"Vellora", nullptr, WM_USER, NIF_ICON | NIF_TIP},
        {"Vellora", &window, 0, NIF_ICON | NIF_TIP},
    };
    for (const auto& c : cases) {
        // The previous case's tray was still shown when it went out of scope, so its destructor
        // added a NIM_DELETE after the check.
        Fake().notified.clear();
        CTrayIcon tray(IDR_TRAYMENU);
        tray.SetCallbackWindow(c.window, c.message);
        tray.UpdateIcon(&icon, c.tip);
        EXPECT_EQ(OnlyRequest().data.uFlags, c.flags) << (c.tip ? c.tip : "(null tip)");
    }
}

// A null tip means "no change". In the flag table above it leaves NIF_TIP out because nothing was
// stored yet; here a tip is stored, so the flag stays.
TEST_F(TrayIconTest, NullTipKeepsTheStoredTip) {
    CTrayIcon tray(IDR_TRAYMENU);
    Show(tray);
    tray.UpdateIcon(&otherIcon, nullptr);
    EXPECT_EQ(Tip(OnlyRequest().data), "Vellora");
    EXPECT_NE(OnlyRequest().data.uFlags & NIF_TIP, 0u);
}

// A long tip keeps 127 bytes at most, ends on a whole UTF-8 character and is terminated.
TEST_F(TrayIconTest, LongTipIsCutToWholeCharactersWithin127Bytes) {
    const std::string x126(126, 'x');
    // The limit counts bytes, not characters. "中" takes 3 bytes in UTF-8: after 124 letters it
    // ends at 127 and fits, after 125 it would end at 128 and is dropped whole. "é" takes 2, so it
    // fits after 125 and not after 126. The four-byte character after 124 letters would also reach
    // 128, so only the letters remain.
    const struct {
        std::string given;
        std::string stored;
    } cases[] = {
        {std::string(127, 'a'), std::string(127, 'a')},
        {std::string(128, 'b'), std::string(127, 'b')},
        {std::string(300, 'c'), std::string(127, 'c')},
        {std::string(124, 'x') + "中", std::string(124, 'x') + "中"},
        {std::string(125, 'x') + "中", std::string(125, 'x')},
        {x126 + "中文", x126},
        {x126 + "é", x126},
        {std::string(125, 'x') + "é", std::string(125, 'x') + "é"},
        {std::string(124, 'x') + "\xF0\x9F\x8E\xAE", std::string(124, 'x')},
        {std::string(42, 'x') + std::string(30, '\0'), std::string(42, 'x')},
    };
    for (const auto& c : cases) {
        Fake().notified.clear();
        CTrayIcon tray(IDR_TRAYMENU);
        // Filled with a visible byte, so that a missing terminator shows as '#' and is not hidden
        // by zeros left from construction.
        std::memset(tray.m_iconData.szTip, '#', sizeof tray.m_iconData.szTip);
        // Passed as a C string, so the last case ends at its first zero byte: 42 of its 72 bytes
        // count.
        tray.UpdateIcon(&icon, c.given.c_str());
        const NOTIFYICONDATAA& sent = OnlyRequest().data;
        EXPECT_EQ(sent.szTip[c.stored.size()], '\0') << c.given.size();
        EXPECT_EQ(Tip(sent), c.stored) << c.given.size();
    }
}

TEST_F(TrayIconTest, FailedRequestLeavesTheIconNotShownSoTheNextOneAdds) {
    for (const DWORD failing : {NIM_ADD, NIM_MODIFY}) {
        Fake().notified.clear();
        CTrayIcon tray(IDR_TRAYMENU);
        // A modify is sent only while an icon is shown, so that case needs a successful add first.
        if (failing == NIM_MODIFY)
            Show(tray);
        // Set after Show, which asserts that its own request succeeds.
        Fake().notifyResult = FALSE;
        EXPECT_EQ(tray.UpdateIcon(&icon, "Vellora"), FALSE);
        EXPECT_EQ(OnlyRequest().request, failing);
        // A refused modify also drops the handle. If it stayed, the next update would send another
        // modify for an icon the shell may not have, and the icon would not come back.
        EXPECT_EQ(tray.m_iconData.hIcon, nullptr);

        Fake().notifyResult = TRUE;
        // With nothing shown this sends no request, so the count below is 2: the refused request
        // and the new add.
        EXPECT_EQ(tray.UpdateIcon(nullptr, nullptr), TRUE);
        EXPECT_EQ(tray.UpdateIcon(&icon, nullptr), TRUE);
        EXPECT_EQ(Fake().notified.back().request, NIM_ADD);
        EXPECT_EQ(Fake().notified.size(), 2u);
    }
}

TEST_F(TrayIconTest, DestroyingRemovesAShownIconOnly) {
    {
        // The inner scope ends the tray's life here, so its destructor has run before the record
        // is checked.
        CTrayIcon tray(IDR_TRAYMENU);
        Show(tray);
    }
    EXPECT_EQ(OnlyRequest().request, NIM_DELETE);
    EXPECT_EQ(OnlyRequest().data.uID, 143u);
    Fake().notified.clear();
    { const CTrayIcon never(IDR_TRAYMENU); }
    // The tray that never showed an icon must not send a delete for one.
    EXPECT_TRUE(Fake().notified.empty());
}

// Mouse actions as the window's callback handler passes them on.
TEST_F(TrayIconTest, OnlyRightReleaseAndDoubleClickOnOwnIconAreHandled) {
    // Windows reports a double click as down, up, double click and up. If the plain button
    // messages acted too, one gesture would run the command more than once. The rows with 142
    // repeat the two handled messages under a foreign id, so the id alone makes the difference.
    const struct {
        WPARAM id;
        LPARAM message;
        LRESULT result;
        bool menu;
        bool command;
    } cases[] = {
        {143, WM_RBUTTONUP, 1, true, false},    {143, WM_LBUTTONDBLCLK, 1, false, true},
        {142, WM_RBUTTONUP, 0, false, false},   {142, WM_LBUTTONDBLCLK, 0, false, false},
        {143, WM_LBUTTONUP, 0, false, false},   {143, WM_LBUTTONDOWN, 0, false, false},
        {143, WM_RBUTTONDOWN, 0, false, false}, {143, WM_RBUTTONDBLCLK, 0, false, false},
        {143, WM_MOUSEMOVE, 0, false, false},   {143, 0, 0, false, false},
    };
    CTrayIcon tray(IDR_TRAYMENU);
    Show(tray);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << ", message " << c.message);
        // One tray serves all cases, so both records are emptied before each.
        Fake().popups.clear();
        window.received.clear();
        EXPECT_EQ(tray.OnIconNotify(c.id, c.message), c.result);
        EXPECT_EQ(Fake().popups.size(), c.menu ? 1u : 0u);
        EXPECT_EQ(window.received.size(), c.command ? 1u : 0u);
    }
}

TEST_F(TrayIconTest, RightReleaseOpensTheMenuAtTheCursorWithItsFirstItemInBold) {
    CTrayIcon tray(IDR_TRAYMENU);
    Show(tray);
    // Differs from the fake's initial position, so the menu's place must come from asking for the
    // cursor.
    Fake().cursor = POINT{612, 7};
    ASSERT_EQ(tray.OnIconNotify(143, WM_RBUTTONUP), 1);
    ASSERT_EQ(Fake().popups.size(), 1u);
    const PopupCall& popup = Fake().popups.back();
    // Without this, a menu table that failed to load would compare as equal to an empty popup.
    ASSERT_FALSE(PopupTexts(IDR_TRAYMENU).empty());
    EXPECT_EQ(popup.texts, PopupTexts(IDR_TRAYMENU));
    EXPECT_EQ(popup.defaultPosition, 0);
    // Compared as a whole, so an extra flag fails too; TPM_RETURNCMD, for one, would return the
    // chosen command instead of sending it to the owner.
    EXPECT_EQ(popup.flags, TPM_LEFTALIGN | TPM_LEFTBUTTON);
    EXPECT_EQ(popup.at, (POINT{612, 7}));
    EXPECT_EQ(popup.owner, &window);
    // The fake notes the foreground window as the menu opens, so this proves the order as well:
    // SetForegroundWindow comes first. On Windows, a menu opened without it can stay up when the
    // user clicks elsewhere.
    EXPECT_EQ(popup.foreground, &window);
    EXPECT_TRUE(window.received.empty());
}

TEST_F(TrayIconTest, DoubleClickSendsTheShowCommandAtOnce) {
    CTrayIcon tray(IDR_TRAYMENU);
    Show(tray);
    ASSERT_EQ(tray.OnIconNotify(143, WM_LBUTTONDBLCLK), 1);
    // No message loop runs between the call and this check, so the command has to be delivered
    // within OnIconNotify.
    EXPECT_EQ(window.received, (std::vector<Received>{{WM_COMMAND, ID_TRAY_SHOW, 0}}));
    EXPECT_TRUE(Fake().popups.empty());
}

// A D-Bus host's primary action comes one to three times for a double click: it brings a
// hidden or minimised window back and leaves one on screen alone.
TEST_F(TrayIconTest, HostsPrimaryActionShowsAWindowOutOfSightOnly) {
    // On screen, the action is still reported as handled (1) but sends no command, so repeats
    // after the window has appeared do no harm. The foreign id is tried with a hidden window,
    // where the own id would send the command.
    const struct {
        const char* state;
        int show;
        WPARAM id;
        LRESULT result;
        bool command;
    } cases[] = {
        {"hidden", SW_HIDE, 143, 1, true},
        {"minimised", SW_MINIMIZE, 143, 1, true},
        {"on screen", SW_SHOWNORMAL, 143, 1, false},
        {"another icon's", SW_HIDE, 142, 0, false},
    };
    CTrayIcon tray(IDR_TRAYMENU);
    Show(tray);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        window.ShowWindow(c.show);
        // Cleared after ShowWindow, so that messages caused by the change of state are not
        // counted.
        window.received.clear();
        EXPECT_EQ(tray.OnIconNotify(c.id, NIN_SELECT), c.result);
        const std::vector<Received> sent{{WM_COMMAND, ID_TRAY_SHOW, 0}};
        EXPECT_EQ(window.received, c.command ? sent : std::vector<Received>{});
        EXPECT_TRUE(Fake().popups.empty());
    }
}

// A notification area that draws the menu itself gets it with the icon, once.
TEST_F(TrayIconTest, AddingTheIconHandsOverItsMenuWithTheFirstItemAsDefault) {
    CTrayIcon tray(IDR_TRAYMENU);
    tray.SetCallbackWindow(&window, WM_USER);
    ASSERT_TRUE(tray.UpdateIcon(&icon, "Vellora"));
    ASSERT_EQ(Fake().handedOver.size(), 1u);
    const PopupCall& menu = Fake().handedOver.back();
    EXPECT_EQ(menu.texts, (std::vector<std::string>{"显示窗体(&S)", "隐藏窗体(H)", "关于 . .(&A)",
                                                    "-", "退出(&Q)"}));
    EXPECT_EQ(menu.defaultPosition, 0);
    EXPECT_EQ(menu.owner, &window);
    // A change of icon is a modify and does not hand the menu over again.
    ASSERT_TRUE(tray.UpdateIcon(&otherIcon, nullptr));
    EXPECT_EQ(Fake().handedOver.size(), 1u);
    Fake().notifyResult = FALSE;
    CTrayIcon failed(IDR_TRAYMENU);
    failed.SetCallbackWindow(&window, WM_USER);
    EXPECT_FALSE(failed.UpdateIcon(&icon, "Vellora"));
    // The count stays at 1, since a refused add must not hand over a menu for an icon that is not
    // there.
    EXPECT_EQ(Fake().handedOver.size(), 1u);
}

// The menu is the one with the icon's id, its first item made the default by position.
TEST_F(TrayIconTest, MenuOfTheIconsIdGetsItsFirstItemAsDefault) {
    // This menu marks no default, so position 0 can come only from the tray icon's code; the
    // game's own menu already marks its first item and could not show that.
    CTrayIcon tray(kNoDefaultMenu);
    Show(tray);
    ASSERT_EQ(tray.OnIconNotify(kNoDefaultMenu, WM_RBUTTONUP), 1);
    ASSERT_EQ(Fake().popups.size(), 1u);
    EXPECT_EQ(Fake().popups.back().texts, (std::vector<std::string>{"第一项", "第二项"}));
    EXPECT_EQ(Fake().popups.back().defaultPosition, 0);
    ASSERT_EQ(tray.OnIconNotify(kNoDefaultMenu, WM_LBUTTONDBLCLK), 1);
    // The command is taken from this menu's default item, here 41, and is not fixed to
    // ID_TRAY_SHOW.
    EXPECT_EQ(window.received, (std::vector<Received>{{WM_COMMAND, 41, 0}}));
}

TEST_F(TrayIconTest, WithoutItsMenuOrAPopupNothingHappens) {
    // 700 loads but holds no popup, and 999 names no menu. The icon itself still shows in both
    // cases, and the messages carry its own id, so the 0 results come from the lack of a menu.
    for (const UINT id : {kNoPopupMenu, 999u}) {
        CTrayIcon tray(id);
        Show(tray);
        EXPECT_EQ(tray.OnIconNotify(id, WM_RBUTTONUP), 0) << id;
        EXPECT_EQ(tray.OnIconNotify(id, WM_LBUTTONDBLCLK), 0) << id;
    }
    EXPECT_TRUE(Fake().popups.empty());
    EXPECT_TRUE(window.received.empty());
}

// Without a callback window a double click has nowhere to go and is dropped.
TEST_F(TrayIconTest, WithoutCallbackWindowTheMenuHasNoOwnerAndNoCommandIsSent) {
    CTrayIcon tray(IDR_TRAYMENU);
    // SetCallbackWindow is left out on purpose, so the tray has neither a window nor a message.
    tray.UpdateIcon(&icon, "Vellora");
    // Reported as handled even though the command is dropped.
    EXPECT_EQ(tray.OnIconNotify(143, WM_LBUTTONDBLCLK), 1);
    // The menu still opens, with a null owner.
    EXPECT_EQ(tray.OnIconNotify(143, WM_RBUTTONUP), 1);
    ASSERT_EQ(Fake().popups.size(), 1u);
    EXPECT_EQ(Fake().popups.back().owner, nullptr);
    EXPECT_TRUE(window.received.empty());
}

} // namespace
