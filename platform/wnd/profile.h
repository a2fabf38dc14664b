#pragma once
// The per-user profile store: string and integer values by section and entry, in the file
// $XDG_CONFIG_HOME/<organisation>/<application>.conf ($HOME/.config when XDG_CONFIG_HOME is
// unset), one INI group per section, UTF-8. Every call reads or writes the file afresh; Qt
// writes it atomically under a lock file.

#include "base/types.h"

#include <string>

class ProfileStore {
public:
    ProfileStore(std::string organisation, std::string application);

    // The file the values live in.
    std::string FilePath() const;

    // The entry's text; `defaultValue` (or "" when null) when it is missing or the file cannot
    // be read. A present empty value reads as "".
    std::string GetString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue) const;
    // The entry read as a decimal integer (surrounding blanks allowed); `defaultValue` when it
    // is missing, not a number or outside the 32-bit range.
    int GetInt(LPCSTR section, LPCSTR entry, int defaultValue) const;
    // Stores the text; a null `value` removes the entry and a null `entry` the whole section.
    // A file that cannot be parsed is replaced by one holding the new value. FALSE when the
    // file could not be written.
    BOOL WriteString(LPCSTR section, LPCSTR entry, LPCSTR value);
    // Stores the integer in decimal; FALSE when the file could not be written.
    BOOL WriteInt(LPCSTR section, LPCSTR entry, int value);

private:
    std::string m_organisation;
    std::string m_application;
};
