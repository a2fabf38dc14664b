#pragma once
// The per-user profile store: string and integer values by section and entry, in the file
// $XDG_CONFIG_HOME/<organisation>/<application>.conf ($HOME/.config when XDG_CONFIG_HOME is
// unset, empty or not an absolute path), one INI group per section, UTF-8, in the INI format
// QSettings reads and writes. Every call reads the file afresh: nothing is cached between
// calls, so a value another process saved is seen at once. A UTF-8 byte-order mark at the
// start is skipped. The file is read in blocks, so a section is found wherever it lies in a
// file of any size, and memory stays bounded by the section, not the file. Only a regular file
// is read or replaced: a FIFO, a device, a socket or a directory in its place is refused, never
// waited on, read or written. Writers hold an exclusive lock of their own (on <file>.flock,
// never on the <file>.lock of QSettings) while they read and rewrite the file, and replace it
// in one atomic rename: a crash leaves the old file or the new one. A store kept as a symbolic
// link stays one: the file it names is the one replaced.

#include "base/types.h"

#include <functional>
#include <map>
#include <string>

// One section's entries: entry name to text value, both UTF-8.
using ProfileEntries = std::map<std::string, std::string>;

// Why the file could not be read or written.
struct ProfileFailure {
    enum class Cause {
        Locked,     // another writer held the lock throughout the wait
        DiskFull,   // the disk or the user's quota is full
        Unwritable, // anything else: permissions, a directory or a FIFO in the way, …
    };
    Cause cause = Cause::Unwritable;
    // The file concerned and the system's reason, as in
    // "/home/li/.config/Orba_2004/MyOrba.conf: Permission denied".
    std::string text;
};

// A value's text read as a decimal integer (surrounding blanks allowed); `defaultValue` when
// it is not a number or outside the 32-bit range.
int ProfileNumber(const std::string& text, int defaultValue);

class ProfileStore {
public:
    ProfileStore(std::string organisation, std::string application);

    // The file the values live in.
    std::string FilePath() const;
    // The file whose lock the writers hold: beside the file FilePath names, links followed.
    std::string LockPath() const;

    // Every entry of `section` that holds text, read from the file in one pass; empty when the
    // file is missing or cannot be read, and then `failure`, when given, says why. Any bytes
    // are accepted: lines that are not entries are skipped, invalid UTF-8 reads as U+FFFD, and
    // values that hold serialised objects rather than text ("@Variant(…)" and the like) are
    // left out, never decoded. Of a section larger than 1 MiB the first MiB is read.
    ProfileEntries ReadSection(LPCSTR section, ProfileFailure* failure = nullptr) const;
    // Under the lock, reads the file afresh and hands the section's entries to `edit`; when it
    // returns TRUE, replaces the file in one atomic rename with the edited section (left out
    // when empty) in the place of its first occurrence. In a file up to 1 MiB every other
    // section is written as it was read and lines that were not entries are dropped; in a
    // larger one every byte outside the section is written back as it was. The file keeps its
    // mode; one this process may not write (made read-only) is not replaced. FALSE when
    // `edit` declined, or the file could not be locked within two seconds, read or written:
    // then the file is untouched, and in the last three cases `failure`, when given, says why.
    BOOL UpdateSection(LPCSTR section, const std::function<BOOL(ProfileEntries&)>& edit,
                       ProfileFailure* failure = nullptr);

    // The entry's text; `defaultValue` (or "" when null) when it is missing or the file cannot
    // be read. A present empty value reads as "".
    std::string GetString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue) const;
    // The entry read as a decimal integer (surrounding blanks allowed); `defaultValue` when it
    // is missing, not a number or outside the 32-bit range.
    int GetInt(LPCSTR section, LPCSTR entry, int defaultValue) const;
    // Stores the text; a null `value` removes the entry and a null `entry` the whole section.
    // Lines of the file that are not entries are dropped; every readable entry is kept. FALSE
    // when the file could not be written.
    BOOL WriteString(LPCSTR section, LPCSTR entry, LPCSTR value);
    // Stores the integer in decimal; FALSE when the file could not be written.
    BOOL WriteInt(LPCSTR section, LPCSTR entry, int value);

private:
    std::string m_organisation;
    std::string m_application;
};
