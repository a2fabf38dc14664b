#pragma once
// Numbers of the game's resources and of the tray menu's commands. Plain constants, free of
// any toolkit, so the rules, the window side and the tests can all include them.

constexpr int IDI_APP = 128;
constexpr int IDB_BALLS = 130;
constexpr int IDB_LOGO = 132;
constexpr int IDR_WAVE_LEVEL = 133;
constexpr int IDR_WAVE_MATCH = 134;
constexpr int IDR_WAVE_TIMEOUT = 135;
constexpr int IDB_TOPBAR = 136;
constexpr int IDD_SORT = 138;
constexpr int IDD_ABOUT = 139;
constexpr int IDB_PAUSE = 140;
constexpr int IDB_ABOUT = 141;
constexpr int IDR_TRAYMENU = 143;
constexpr int IDB_STAR = 144;

constexpr int ID_TRAY_SHOW = 32776;
constexpr int ID_TRAY_HIDE = 32777;
constexpr int ID_TRAY_ABOUT = 32778;
constexpr int ID_TRAY_EXIT = 32779;
