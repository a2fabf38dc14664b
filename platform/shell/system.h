#pragma once
// What the program asks of the system: screen metrics, the computer's name and a plain wait.

#include "base/types.h"

#include <functional>
#include <string_view>

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;

// The primary screen's width or height in pixels, or the 3-D edge's width or height (2); 0
// for any other index, or for the screen sizes when there is no Qt GUI application.
int GetSystemMetrics(int nIndex);

inline constexpr DWORD MAX_COMPUTERNAME_LENGTH = 15;

// The host name, cut to MAX_COMPUTERNAME_LENGTH bytes, into lpBuffer with its terminator; on
// entry *nSize is the buffer's size, on success it becomes the name's length. When the buffer
// is too small or null: FALSE, the buffer untouched and *nSize the size needed (terminator
// included). FALSE for a null nSize or when the host name cannot be read.
BOOL GetComputerNameA(LPSTR lpBuffer, DWORD* nSize);

// GetComputerNameA for a given host name instead of the system's.
BOOL CopyComputerName(std::string_view hostName, LPSTR lpBuffer, DWORD* nSize);

// Blocks the calling thread for `dwMilliseconds`; nothing else runs on it meanwhile.
void Sleep(DWORD dwMilliseconds);

// Makes Sleep call `wait` with its argument in place of blocking, so that a test can see what
// is on the screen during a wait and how long it was meant to be; an empty `wait` restores
// the plain wait.
void SetSleepHandler(std::function<void(DWORD)> wait);
