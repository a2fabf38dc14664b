/*
 * Gives a test a window whose messages land in one list, in order of arrival, for it to compare or
 * clear.
 */
#pragma once
// A window for the shell's tests: records the user messages and commands it receives.

#include "platform/wnd/wnd.h"

#include <vector>

struct Received {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    friend bool operator==(const Received&, const Received&) = default;
};

class RecordingWnd : public CWnd {
public:
    BOOL Create() {
        WNDCLASS wc;
        wc.lpszClassName = "RecordingWnd";
        // The result is not checked: CreateEx alone decides what Create returns.
        AfxRegisterClass(&wc);
        return CreateEx(0, "RecordingWnd", "Recording", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr);
    }

    std::vector<Received> received;

protected:
    LRESULT OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        received.push_back({message, wParam, lParam});
        return 1;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // Commands go into the same list, marked as WM_COMMAND.
        received.push_back({WM_COMMAND, wParam, lParam});
        return TRUE;
    }
};
