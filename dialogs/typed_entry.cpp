#include "dialogs/typed_entry.h"

#include "platform/wnd/app.h"
#include "store/hero_store.h"

#include <chrono>
#include <cstdio>
#include <mutex>

namespace {

struct TypedEntry {
    bool open = false;
    bool typed = false;
    int rank = 0;
    int score = 0;
    std::string name;
    std::string defaultName;
};

// Held across a save, so that a confirmation and an end from outside never both save it.
std::timed_mutex g_mutex;
TypedEntry g_entry;

BOOL Save(const std::string& name, ProfileFailure* failure) {
    ProfileFailure why;
    const BOOL saved =
        InsertHero(g_entry.rank, name.c_str(), g_entry.score, g_entry.defaultName.c_str(), &why);
    g_entry = {};
    // A score that no longer qualifies is no failure and has no reason.
    if (saved || why.text.empty())
        return TRUE;
    std::fprintf(stderr, "%s: the high score was not saved: %s\n", AfxGetProgramName(),
                 why.text.c_str());
    std::fflush(stderr);
    if (failure)
        *failure = why;
    return FALSE;
}

} // namespace

void OpenTypedEntry(int rank, int score, const std::string& defaultName) {
    const std::lock_guard lock(g_mutex);
    g_entry = {true, false, rank, score, defaultName, defaultName};
    AfxSetKeepOnOutsideEnd(&KeepTypedEntry);
}

void NoteTypedName(const std::string& name) {
    const std::lock_guard lock(g_mutex);
    if (!g_entry.open)
        return;
    g_entry.typed = true;
    g_entry.name = name;
}

BOOL ConfirmTypedEntry(const std::string& name, ProfileFailure* failure) {
    const std::lock_guard lock(g_mutex);
    if (!g_entry.open)
        return TRUE;
    return Save(name, failure);
}

void DropTypedEntry() {
    const std::lock_guard lock(g_mutex);
    g_entry = {};
}

void KeepTypedEntry() {
    // Longer than a save's wait for the store's lock, so that a confirmation being saved on
    // another thread ends first.
    std::unique_lock lock(g_mutex, std::chrono::seconds(3));
    if (!lock.owns_lock() || !g_entry.open || !g_entry.typed)
        return;
    Save(g_entry.name, nullptr);
}
