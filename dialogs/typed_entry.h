#pragma once
// The leaderboard's new entry while its name box is open. A name the player typed is kept as
// if it had been confirmed when the program is ended from outside rather than by the player (a
// termination signal, the loss of the display, the end of the desktop session), so that the
// score does not vanish with the process; a box that still shows the computer's name, Esc and
// the close box keep nothing. There is one name box at a time, so there is one entry.

#include "platform/wnd/profile.h"

#include <string>

// The box opened for `score` at `rank`, showing `defaultName`; nothing typed yet. From now on
// the program's end from outside keeps a typed name (see AfxSetKeepOnOutsideEnd).
void OpenTypedEntry(int rank, int score, const std::string& defaultName);
// The player typed: the box now holds `name`.
void NoteTypedName(const std::string& name);
// The player confirmed `name`: it is saved and the entry closed. TRUE when it was saved, or
// had been kept already; FALSE, with the reason in `failure` and one line on standard error,
// "<program>: the high score was not saved: <file>: <reason>", when it could not be saved.
BOOL ConfirmTypedEntry(const std::string& name, ProfileFailure* failure);
// The box closed without a confirmation: nothing is kept.
void DropTypedEntry();
// Saves a typed name once, as its confirmation would, and closes the entry; says in the same
// line as a confirmation when it cannot. Safe on any thread; gives up after a few seconds
// rather than wait on a save that another thread has stuck.
void KeepTypedEntry();
