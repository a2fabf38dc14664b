/*
 * Answers queries about the machine from Qt and POSIX calls, asked afresh on each call. The host
 * name is read first and then handed to a separate copy step, which does the cutting and size
 * checks. Waiting goes through one replaceable function shared by the whole program, which decides
 * whether the thread really sleeps.
 */
#include "platform/shell/system.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <unistd.h>
#include <utility>

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr int kEdge = 2;

std::function<void(DWORD)>& SleepHandler() {
    static std::function<void(DWORD)> handler;
    return handler;
}

QScreen* PrimaryScreen() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
               ? QGuiApplication::primaryScreen()
               : nullptr;
}

} // namespace

int GetSystemMetrics(int nIndex) {
    switch (nIndex) {
    case SM_CXEDGE:
    case SM_CYEDGE:
        return kEdge;
    case SM_CXSCREEN:
    case SM_CYSCREEN:
        break;
    default:
        return 0;
    }
    const QScreen* screen = PrimaryScreen();
    if (screen == nullptr)
        return 0;
    return nIndex == SM_CXSCREEN ? screen->geometry().width() : screen->geometry().height();
}

BOOL CopyComputerName(std::string_view hostName, LPSTR lpBuffer, DWORD* nSize) {
    if (nSize == nullptr)
        return FALSE;
    const std::string_view name = hostName.substr(0, MAX_COMPUTERNAME_LENGTH);
    const auto length = static_cast<DWORD>(name.size());
    // The terminator needs its own byte: a 20-byte host name is cut to 15, so a size of 16
    // succeeds, while 15 fails and sets *nSize to 16.
    if (lpBuffer == nullptr || *nSize < length + 1) {
        *nSize = length + 1;
        return FALSE;
    }
    std::copy(name.begin(), name.end(), lpBuffer);
    lpBuffer[length] = '\0';
    *nSize = length;
    return TRUE;
}

BOOL GetComputerNameA(LPSTR lpBuffer, DWORD* nSize) {
    char host[256] = {};
    // Leaving the last byte out keeps it zero, so the text ends inside the array even if a long
    // name arrives cut and unterminated.
    if (gethostname(host, sizeof host - 1) != 0)
        return FALSE;
    return CopyComputerName(std::string_view(host, strnlen(host, sizeof host)), lpBuffer, nSize);
}

void Sleep(DWORD dwMilliseconds) {
    // An empty function tests false and falls through to the real sleep.
    if (const auto& handler = SleepHandler()) {
        handler(dwMilliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

void SetSleepHandler(std::function<void(DWORD)> wait) {
    SleepHandler() = std::move(wait);
}
