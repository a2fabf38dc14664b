#include "platform/wnd/profile.h"

#include "platform/wnd/profile_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/types.h>
#include <unistd.h>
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

// The file's logical lines, read in blocks from its start: each ends at \n or \r, except
// that one ending in an odd number of backslashes goes on with the next. Of a line longer than
// kMaxProfileBytes only that many bytes are kept, so that memory stays bounded in any file.
// A text editor may start the file with the UTF-8 byte-order mark; QSettings skips it too.
void DropByteOrderMark(std::string& firstLine) {
    if (firstLine.starts_with("\xEF\xBB\xBF"))
        firstLine.erase(0, 3);
}

class LineStream {
public:
    explicit LineStream(int fd) : m_fd(fd) {}

    // The next line and the offset just past its end, the file's first line without its
    // byte-order mark; false at the end of the file, or when the file could not be read (then
    // Error()).
    bool Next(std::string& line, off_t& end) {
        line.clear();
        const bool first = m_offset == 0;
        bool any = false;
        for (;;) {
            if (m_at == m_filled && !Fill())
                break;
            const char c = m_buffer[m_at++];
            ++m_offset;
            any = true;
            if (c != '\n' && c != '\r') {
                Append(line, c);
                continue;
            }
            const auto backslashes = line.size() - (line.find_last_not_of('\\') + 1);
            if (backslashes % 2 == 0)
                break;
            Append(line, '\n');
        }
        if (first)
            DropByteOrderMark(line);
        end = m_offset;
        return any;
    }
    // The system's error number when a read failed; 0 otherwise.
    int Error() const { return m_error; }

private:
    static void Append(std::string& line, char c) {
        if (line.size() < kMaxProfileBytes)
            line += c;
    }

    bool Fill() {
        ssize_t n = 0;
        while ((n = ::pread(m_fd, m_buffer, sizeof m_buffer, m_offset)) < 0 && errno == EINTR) {
        }
        m_error = n < 0 ? errno : 0;
        m_at = 0;
        m_filled = n > 0 ? std::size_t(n) : 0;
        return m_filled > 0;
    }

    int m_fd;
    char m_buffer[65536];
    std::size_t m_at = 0;
    std::size_t m_filled = 0;
    off_t m_offset = 0;
    int m_error = 0;
};

// What one line of the file is; blank lines, comments and lines without "=" are nothing.
struct ParsedLine {
    enum class Kind { Nothing, Header, Entry } kind = Kind::Nothing;
    std::string header; // a header's name as it stands, trimmed
    RawEntry entry;
};

ParsedLine ParseLine(const std::string& line) {
    const std::string text = Trimmed(line);
    if (text.empty() || text[0] == ';' || text[0] == '#')
        return {};
    if (text[0] == '[') {
        const std::string inside = text.substr(1, text.find(']') - 1);
        return {ParsedLine::Kind::Header, Trimmed(inside), {}};
    }
    const auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return {};
    return {
        ParsedLine::Kind::Entry, {}, {Trimmed(text.substr(0, equals)), text.substr(equals + 1)}};
}

// Every section of the file with its entries; the entries before the first header have none.
std::vector<RawSection> ParseIni(LineStream& lines) {
    std::vector<RawSection> sections(1);
    std::string line;
    off_t end = 0;
    while (lines.Next(line, end)) {
        ParsedLine parsed = ParseLine(line);
        if (parsed.kind == ParsedLine::Kind::Header)
            sections.push_back({std::move(parsed.header), true, {}});
        else if (parsed.kind == ParsedLine::Kind::Entry)
            sections.back().entries.push_back(std::move(parsed.entry));
    }
    return sections;
}

// The code of the %XX (or, when `wide`, %UXXXX) escape at `i`, and the index after it; nothing
// when there is none.
std::optional<std::pair<char32_t, std::size_t>> KeyEscapeAt(const std::string& raw, std::size_t i,
                                                            bool wide) {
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

// The section as it is written: its header and its entries, escaped as QSettings escapes them.
RawSection NewSection(const std::string& name, const ProfileEntries& entries) {
    RawSection section{EscapeKey(name), true, {}};
    for (const auto& [key, value] : entries)
        section.entries.push_back({EscapeKey(key), EscapeValue(value)});
    return section;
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
    sections.insert(sections.begin() + std::min(place, std::ptrdiff_t(sections.size())),
                    NewSection(name, entries));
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

// The sections named `name` alone, read in one pass; entries beyond kMaxProfileBytes of them
// are left out, so that a section grown without bound cannot take the memory.
std::vector<RawSection> ReadNamedSections(LineStream& lines, const std::string& name) {
    std::vector<RawSection> found;
    std::size_t kept = 0;
    bool inside = false;
    std::string line;
    off_t end = 0;
    while (lines.Next(line, end)) {
        ParsedLine parsed = ParseLine(line);
        if (parsed.kind == ParsedLine::Kind::Header) {
            inside = UnescapeKey(parsed.header) == name;
            if (inside)
                found.push_back({std::move(parsed.header), true, {}});
        } else if (parsed.kind == ParsedLine::Kind::Entry && inside && kept < kMaxProfileBytes) {
            kept += parsed.entry.key.size() + parsed.entry.value.size();
            found.back().entries.push_back(std::move(parsed.entry));
        }
    }
    return found;
}

// Copies the bytes [from, to) of `in` to `out`.
bool CopyRange(int in, int out, off_t from, off_t to) {
    char buffer[65536];
    while (from < to) {
        const ssize_t n =
            ::pread(in, buffer, std::size_t(std::min<off_t>(to - from, sizeof buffer)), from);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || !WriteAll(out, buffer, std::size_t(n)))
            return n == 0 ? (errno = EIO, false) : false;
        from += n;
    }
    return true;
}

// Writes the file `in` to `out` with every section named `name` left out and `replacement` in
// the place of the first one (at the end when there is none); every other byte as it was.
bool CopyReplacingSection(int in, int out, const std::string& name,
                          const std::string& replacement) {
    LineStream lines(in);
    std::string line;
    off_t begin = 0, end = 0, copyFrom = 0;
    bool inside = false, written = false;
    for (; lines.Next(line, end); begin = end) {
        const ParsedLine parsed = ParseLine(line);
        if (parsed.kind != ParsedLine::Kind::Header)
            continue;
        const bool named = UnescapeKey(parsed.header) == name;
        if (named && !inside) {
            if (!CopyRange(in, out, copyFrom, begin))
                return false;
            if (!written && !WriteAll(out, replacement.data(), replacement.size()))
                return false;
            written = true;
        } else if (!named && inside) {
            copyFrom = begin;
        }
        inside = named;
    }
    if (lines.Error() != 0)
        return errno = lines.Error(), false;
    if (!inside && !CopyRange(in, out, copyFrom, end))
        return false;
    if (written)
        return true;
    char last = '\n';
    if (end > 0 && ::pread(in, &last, 1, end - 1) != 1)
        return false;
    const std::string tail = (last == '\n' || last == '\r' ? "" : "\n") + replacement;
    return WriteAll(out, tail.data(), tail.size());
}

QString ConfigHome() {
    // The base directory rules ignore a relative value: the store must not follow the
    // working directory.
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (xdg.startsWith(QLatin1Char('/')))
        return xdg;
    return QString::fromStdString(DefaultConfigHome());
}

// The writers' own lock beside the file they replace; QSettings locks "<file>.lock".
std::string LockFileOf(const std::string& target) {
    return target + ".flock";
}

ProfileFailure::Cause CauseOf(const FileFailure& failure) {
    if (failure.locked)
        return ProfileFailure::Cause::Locked;
    if (failure.error == ENOSPC || failure.error == EDQUOT)
        return ProfileFailure::Cause::DiskFull;
    return ProfileFailure::Cause::Unwritable;
}

// FALSE, saying why in `out` when it is given.
BOOL Failed(ProfileFailure* out, const FileFailure& failure) {
    if (out)
        *out = {CauseOf(failure), failure.Text()};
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

ProfileEntries ProfileStore::ReadSection(LPCSTR section, ProfileFailure* failure) const {
    // A failure names the file the link leads to, where what is wrong stands.
    const std::string path = FollowLinks(FilePath());
    const ProfileFile file(path);
    if (file.Failure()) {
        Failed(failure, *file.Failure());
        return {};
    }
    if (file.Missing())
        return {};
    LineStream lines(file.Descriptor());
    const std::vector<RawSection> found = ReadNamedSections(lines, Name(section));
    if (lines.Error() != 0) {
        Failed(failure, {path, std::strerror(lines.Error()), lines.Error()});
        return {};
    }
    return SectionEntries(found, Name(section));
}

BOOL ProfileStore::UpdateSection(LPCSTR section, const std::function<BOOL(ProfileEntries&)>& edit,
                                 ProfileFailure* failure) {
    const std::string path = FilePath();
    if (const auto made =
            MakeDirectories(QFileInfo(QString::fromStdString(path)).absolutePath().toStdString()))
        return Failed(failure, *made);
    // A store kept as a link stays one: the file it names is the one replaced.
    const std::string target = FollowLinks(path);
    // Refused before the lock too, so that no lock file is made beside a device or a FIFO.
    if (const ProfileFile early(target); early.Failure())
        return Failed(failure, *early.Failure());
    const ProfileLock lock(LockFileOf(target));
    if (lock.Failure())
        return Failed(failure, *lock.Failure());
    const ProfileFile file(target);
    if (file.Failure())
        return Failed(failure, *file.Failure());
    const std::string name = Name(section);
    const int in = file.Descriptor();
    // A store of the usual size is rewritten whole, tidied; a larger one is copied in blocks.
    const bool whole = file.Size() <= off_t(kMaxProfileBytes);
    LineStream lines(in);
    std::vector<RawSection> sections = file.Missing() ? std::vector<RawSection>(1)
                                       : whole        ? ParseIni(lines)
                                                      : ReadNamedSections(lines, name);
    if (lines.Error() != 0)
        return Failed(failure, {target, std::strerror(lines.Error()), lines.Error()});
    ProfileEntries entries = SectionEntries(sections, name);
    if (!edit(entries))
        return FALSE;
    ContentsWriter write;
    if (file.Missing() || whole) {
        ReplaceSection(sections, name, entries);
        write = [text = Serialise(sections)](int out) {
            return WriteAll(out, text.data(), text.size());
        };
    } else {
        std::string replacement = entries.empty() ? "" : Serialise({NewSection(name, entries)});
        write = [in, &name, replacement = std::move(replacement)](int out) {
            return CopyReplacingSection(in, out, name, replacement);
        };
    }
    if (const auto replaced = ReplaceFile(target, write))
        return Failed(failure, *replaced);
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
