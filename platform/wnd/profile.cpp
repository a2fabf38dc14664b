#include "platform/wnd/profile.h"

#include "platform/wnd/profile_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <QFileInfo>
#include <QString>

// The file is read and written here rather than through QSettings: QSettings keeps a file's
// contents in a process-wide cache that it trusts while the file's size and millisecond
// modification time are unchanged, so a same-sized file another process saved within the
// same clock tick reads stale and is overwritten with the stale values; and it decodes
// "@Variant(…)" values into arbitrary objects from the file's bytes. The format stays the
// one QSettings reads and writes.

namespace {

// One "key=value" line of the file, both parts as they stand there (the key trimmed).
struct RawEntry {
    std::string key;
    std::string value;
};

// A "[header]" and the entries below it; the entries before the first header have none.
struct RawSection {
    std::string header;
    bool hasHeader = false;
    std::vector<RawEntry> entries;
};

std::string Name(LPCSTR text) {
    return text ? text : "";
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Valid UTF-8 for any bytes: invalid sequences become U+FFFD.
std::string ValidUtf8(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).toStdString();
}

// One character as UTF-8. Not through QString::fromUcs4, which takes a U+FEFF for a byte-order
// mark and drops it, so that a key written as "%UFEFF…" would read back as another key.
void AppendCodePoint(std::string& out, char32_t code) {
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    out += QStringView(QChar::fromUcs4(code)).toString().toStdString();
}

// The lines of the file: each ends at \n or \r, except that one ending in an odd number of
// backslashes goes on with the next.
std::vector<std::string> LogicalLines(const std::string& bytes) {
    std::vector<std::string> lines(1);
    for (const char c : bytes) {
        std::string& line = lines.back();
        if (c != '\n' && c != '\r') {
            line += c;
            continue;
        }
        const auto backslashes = line.size() - (line.find_last_not_of('\\') + 1);
        if (backslashes % 2 == 1)
            line += '\n';
        else
            lines.emplace_back();
    }
    return lines;
}

// Blank lines, comments and lines without "=" are skipped.
std::vector<RawSection> ParseIni(const std::string& bytes) {
    std::vector<RawSection> sections(1);
    for (const std::string& line : LogicalLines(bytes)) {
        const std::string text = Trimmed(line);
        if (text.empty() || text[0] == ';' || text[0] == '#')
            continue;
        if (text[0] == '[') {
            const std::string inside = text.substr(1, text.find(']') - 1);
            sections.push_back({Trimmed(inside), true, {}});
            continue;
        }
        const auto equals = text.find('=');
        if (equals == std::string::npos || equals == 0)
            continue;
        sections.back().entries.push_back(
            {Trimmed(text.substr(0, equals)), text.substr(equals + 1)});
    }
    return sections;
}

// The code of the %XX (or, when `wide`, %UXXXX) escape at `i`, and the index after it; nothing
// when there is none.
std::optional<std::pair<char32_t, std::size_t>> KeyEscapeAt(const std::string& raw,
                                                            std::size_t i, bool wide) {
    const std::size_t start = i + (wide ? 2 : 1), digits = wide ? 4 : 2;
    if (raw.compare(i, start - i, wide ? "%U" : "%") != 0 || start + digits > raw.size())
        return std::nullopt;
    char32_t code = 0;
    for (std::size_t n = 0; n < digits; ++n) {
        const int digit = HexDigit(raw[start + n]);
        if (digit < 0)
            return std::nullopt;
        code = code * 16 + char32_t(digit);
    }
    return std::pair{code, start + digits};
}

// A key or section name as QSettings writes it: "\" for "/", %XX and %UXXXX for others, a
// character outside the basic plane as the %UXXXX of each of its two UTF-16 halves.
std::string UnescapeKey(const std::string& raw) {
    std::string out;
    for (std::size_t i = 0; i < raw.size();) {
        auto escape = KeyEscapeAt(raw, i, true);
        if (!escape)
            escape = KeyEscapeAt(raw, i, false);
        if (!escape) {
            out += raw[i] == '\\' ? '/' : raw[i];
            ++i;
            continue;
        }
        auto [code, next] = *escape;
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (const auto low = KeyEscapeAt(raw, next, true);
                low && low->first >= 0xDC00 && low->first <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low->first - 0xDC00);
                next = low->second;
            }
        }
        AppendCodePoint(out, code);
        i = next;
    }
    return ValidUtf8(out);
}

// Reads the digits of a \x or octal escape from `i`; the code stays within range.
std::size_t ReadCode(const std::string& raw, std::size_t i, int base, char32_t& code) {
    for (; i < raw.size(); ++i) {
        const int digit = HexDigit(raw[i]);
        if (digit < 0 || digit >= base)
            break;
        code = std::min<char32_t>(code * char32_t(base) + char32_t(digit), 0x110000);
    }
    return i;
}

// Appends the escape that starts after a backslash at `i`; the index after it.
std::size_t AppendEscape(const std::string& raw, std::size_t i, std::string& out) {
    static const std::string from = "abfnrtv", to = "\a\b\f\n\r\t\v";
    if (i >= raw.size())
        return i;
    const char c = raw[i++];
    char32_t code = 0;
    if (c == 'x') {
        i = ReadCode(raw, i, 16, code);
        AppendCodePoint(out, code);
    } else if (c >= '0' && c <= '7') {
        i = ReadCode(raw, i - 1, 8, code);
        AppendCodePoint(out, code);
    } else if (from.find(c) != std::string::npos) {
        out += to[from.find(c)];
    } else if (c != '\n') {
        out += c;
    }
    return i;
}

// A value's text, with QSettings' quoting and escapes; unquoted commas part a list, whose
// items (blanks around them dropped) read joined with ",".
std::pair<std::string, bool> UnescapeText(const std::string& raw) {
    std::vector<std::string> items(1);
    bool quoted = false;
    std::size_t kept = 0;
    std::size_t i = raw.find_first_not_of(" \t");
    while (i < raw.size()) {
        std::string& item = items.back();
        const char c = raw[i++];
        if (c == '\\') {
            i = AppendEscape(raw, i, item);
        } else if (c == ',' && !quoted) {
            item.resize(kept);
            items.emplace_back();
            i = std::min(raw.find_first_not_of(" \t", i), raw.size());
        } else if (c == '"') {
            quoted = !quoted;
        } else {
            item += c;
        }
        kept = (quoted || !IsBlank(c) || c == ',') ? items.back().size() : kept;
    }
    items.back().resize(kept);
    std::string text = items[0];
    for (std::size_t k = 1; k < items.size(); ++k)
        text += ',' + items[k];
    return {text, items.size() > 1};
}

bool Wraps(const std::string& text, const std::string& prefix) {
    return text.starts_with(prefix) && text.ends_with(')');
}

// The value's text; nothing for the "@Form(…)" values that hold serialised objects.
std::optional<std::string> DecodeValue(const std::string& raw) {
    const auto [text, isList] = UnescapeText(raw);
    if (isList || !text.starts_with('@'))
        return ValidUtf8(text);
    if (text.starts_with("@@"))
        return ValidUtf8(text.substr(1));
    for (const char* form : {"@ByteArray(", "@String("}) {
        if (Wraps(text, form))
            return ValidUtf8(text.substr(std::strlen(form), text.size() - std::strlen(form) - 1));
    }
    for (const char* form :
         {"@Variant(", "@Invalid(", "@Rect(", "@Size(", "@Point(", "@DateTime("}) {
        if (Wraps(text, form))
            return std::nullopt;
    }
    return ValidUtf8(text);
}

std::string EscapeKey(const std::string& key) {
    std::string out;
    for (const QChar ch : QString::fromStdString(key)) {
        const char16_t u = ch.unicode();
        if ((u < 0x80 && std::isalnum(int(u))) || u == '-' || u == '_' || u == '.')
            out += char(u);
        else if (u == '/')
            out += '\\';
        else if (u < 0x100)
            out +=
                QStringLiteral("%%1").arg(int(u), 2, 16, QLatin1Char('0')).toUpper().toStdString();
        else
            out +=
                QStringLiteral("%U%1").arg(int(u), 4, 16, QLatin1Char('0')).toUpper().toStdString();
    }
    return out;
}

bool NeedsQuotes(const std::string& text) {
    return !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()) ||
                             text.find_first_of(",;=#\"\\") != std::string::npos);
}

// The value as QSettings writes a string: "@" doubled at the start, control characters
// escaped (a hex digit after a \x escape escaped too, so that it does not join it), quoted
// where blanks at the ends or punctuation would otherwise be read differently.
std::string EscapeValue(const std::string& text) {
    static const std::string from = "\a\b\f\n\r\t\v", to = "abfnrtv";
    std::string out = text.starts_with('@') ? "@" : "";
    bool afterHex = false;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        const bool joinsHex = afterHex && HexDigit(c) >= 0;
        afterHex = false;
        if (c == '\\' || c == '"') {
            out += std::string("\\") + c;
        } else if (from.find(c) != std::string::npos) {
            out += std::string("\\") + to[from.find(c)];
        } else if (u < 0x20 || u == 0x7F || joinsHex) {
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0')).toStdString();
            afterHex = true;
        } else {
            out += c;
        }
    }
    return NeedsQuotes(text) ? '"' + out + '"' : out;
}

bool IsSection(const RawSection& raw, const std::string& name) {
    return raw.hasHeader && UnescapeKey(raw.header) == name;
}

// Later entries of the same name win, as in QSettings.
ProfileEntries SectionEntries(const std::vector<RawSection>& sections, const std::string& name) {
    ProfileEntries entries;
    for (const RawSection& section : sections) {
        if (!IsSection(section, name))
            continue;
        for (const RawEntry& raw : section.entries) {
            const std::string key = UnescapeKey(raw.key);
            if (const auto value = DecodeValue(raw.value))
                entries[key] = *value;
            else
                entries.erase(key);
        }
    }
    return entries;
}

// The section's entries become `entries`, in the place of its first occurrence.
void ReplaceSection(std::vector<RawSection>& sections, const std::string& name,
                    const ProfileEntries& entries) {
    const auto first = std::find_if(sections.begin(), sections.end(),
                                    [&](const RawSection& s) { return IsSection(s, name); });
    const auto place = first - sections.begin();
    std::erase_if(sections, [&](const RawSection& s) { return IsSection(s, name); });
    if (entries.empty())
        return;
    RawSection section{EscapeKey(name), true, {}};
    for (const auto& [key, value] : entries)
        section.entries.push_back({EscapeKey(key), EscapeValue(value)});
    sections.insert(sections.begin() + std::min(place, std::ptrdiff_t(sections.size())),
                    std::move(section));
}

std::string Serialise(const std::vector<RawSection>& sections) {
    std::string out;
    for (const RawSection& section : sections) {
        if (section.hasHeader)
            out += (out.empty() ? "[" : "\n[") + section.header + "]\n";
        for (const RawEntry& entry : section.entries)
            out += entry.key + '=' + entry.value + '\n';
    }
    return out;
}

// The file's text; in a file grown past what readers read, the section `first` goes to the top
// (after any entries without a header), so that a save never moves it out of their reach.
std::string Serialise(std::vector<RawSection>& sections, const std::string& first) {
    std::string text = Serialise(sections);
    if (text.size() <= kMaxProfileBytes || sections.size() < 2)
        return text;
    std::stable_partition(sections.begin() + 1, sections.end(),
                          [&](const RawSection& s) { return IsSection(s, first); });
    return Serialise(sections);
}

QString ConfigHome() {
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty())
        return xdg;
    return QString::fromStdString(DefaultConfigHome());
}

// A text editor may start the file with the UTF-8 byte-order mark; QSettings skips it too.
std::string WithoutByteOrderMark(std::string bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.erase(0, 3);
    return bytes;
}

// The writers' own lock beside the file they replace; QSettings locks "<file>.lock".
std::string LockFileOf(const std::string& target) {
    return target + ".flock";
}

// FALSE, with the file and the cause in `reason` when one is asked for.
BOOL Failed(std::string* reason, const FileFailure& failure) {
    if (reason)
        *reason = failure.Text();
    return FALSE;
}

} // namespace

int ProfileNumber(const std::string& text, int defaultValue) {
    bool ok = false;
    const int number = QString::fromStdString(text).trimmed().toInt(&ok);
    return ok ? number : defaultValue;
}

ProfileStore::ProfileStore(std::string organisation, std::string application)
    : m_organisation(std::move(organisation)), m_application(std::move(application)) {}

std::string ProfileStore::FilePath() const {
    return (ConfigHome() + QLatin1Char('/') + QString::fromStdString(m_organisation) +
            QLatin1Char('/') + QString::fromStdString(m_application) + QStringLiteral(".conf"))
        .toStdString();
}

std::string ProfileStore::LockPath() const {
    return LockFileOf(FollowLinks(FilePath()));
}

ProfileEntries ProfileStore::ReadSection(LPCSTR section) const {
    std::string bytes;
    if (!ReadProfileBytes(FilePath(), bytes))
        return {};
    return SectionEntries(ParseIni(WithoutByteOrderMark(std::move(bytes))), Name(section));
}

BOOL ProfileStore::UpdateSection(LPCSTR section, const std::function<BOOL(ProfileEntries&)>& edit,
                                 std::string* reason) {
    const std::string path = FilePath();
    if (const auto failure =
            MakeDirectories(QFileInfo(QString::fromStdString(path)).absolutePath().toStdString()))
        return Failed(reason, *failure);
    // A store kept as a link stays one: the file it names is the one replaced.
    const std::string target = FollowLinks(path);
    const ProfileLock lock(LockFileOf(target));
    if (lock.Failure())
        return Failed(reason, *lock.Failure());
    std::string bytes;
    if (!ReadProfileBytes(target, bytes))
        return Failed(reason, {target, std::strerror(errno)});
    std::vector<RawSection> sections = ParseIni(WithoutByteOrderMark(std::move(bytes)));
    ProfileEntries entries = SectionEntries(sections, Name(section));
    if (!edit(entries))
        return FALSE;
    ReplaceSection(sections, Name(section), entries);
    if (const auto failure = ReplaceFile(target, Serialise(sections, Name(section))))
        return Failed(reason, *failure);
    return TRUE;
}

std::string ProfileStore::GetString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue) const {
    const ProfileEntries entries = ReadSection(section);
    const auto found = entries.find(Name(entry));
    return found != entries.end() ? found->second : Name(defaultValue);
}

int ProfileStore::GetInt(LPCSTR section, LPCSTR entry, int defaultValue) const {
    const ProfileEntries entries = ReadSection(section);
    const auto found = entries.find(Name(entry));
    return found != entries.end() ? ProfileNumber(found->second, defaultValue) : defaultValue;
}

BOOL ProfileStore::WriteString(LPCSTR section, LPCSTR entry, LPCSTR value) {
    return UpdateSection(section, [&](ProfileEntries& entries) {
        if (!entry)
            entries.clear();
        else if (value)
            entries[entry] = value;
        else
            entries.erase(entry);
        return TRUE;
    });
}

BOOL ProfileStore::WriteInt(LPCSTR section, LPCSTR entry, int value) {
    const std::string text = std::to_string(value);
    return WriteString(section, entry, text.c_str());
}
