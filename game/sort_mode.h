#pragma once
// The two ways the leaderboard opens: the rules ask for the name entry after a game, the
// window's command for the plain view, and the dialog shows whichever it is given.

inline constexpr int SORT_VIEW = 1;
inline constexpr int SORT_ENTRY = 2;
