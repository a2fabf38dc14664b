#pragma once
// The profile store's file on disk: its directory made, a link followed to the file it names,
// the file opened only when it is a regular one, the writers' lock with a bounded wait, and
// the file replaced in one atomic rename that keeps its mode.

#include "base/file_kind.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>

// Why a file operation failed: the file concerned and the cause.
struct FileFailure {
    std::string file;
    std::string cause;
    // The system's error number behind the cause; 0 when there is none.
    int error = 0;
    // True when another writer held the lock throughout the wait.
    bool locked = false;
    // "file: cause", as in "/home/li/.config/Orba_2004/MyOrba.conf: Permission denied".
    std::string Text() const { return file + ": " + cause; }
};

// A store is far smaller than this: a file up to this size is read and rewritten whole, a
// larger one is read and copied in blocks, and no line or section of it is held beyond this.
inline constexpr std::size_t kMaxProfileBytes = std::size_t(1) << 20;

// How long a writer waits for another one's lock before it gives up.
inline constexpr std::chrono::milliseconds kProfileLockWait{2000};
// How much longer it waits once a termination signal has come, so that the program ends soon.
inline constexpr std::chrono::milliseconds kProfileLockWaitWhenEnding{300};

// The directory the files live in when XDG_CONFIG_HOME is unset: $HOME/.config, with the
// home directory from the password database when HOME is unset or empty.
std::string DefaultConfigHome();

// Makes `directory` and every missing parent; the failure names the one that could not be made.
std::optional<FileFailure> MakeDirectories(const std::string& directory);

// The file `path` names once every symbolic link on its last component is followed; `path`
// itself when it is no link. A dangling link gives the missing file it points to.
std::string FollowLinks(const std::string& path);

// A regular file opened for reading, closed with the object. Opening never waits and never
// reads a FIFO, a device or a socket that stands in its place: such a file is refused.
class ProfileFile {
public:
    // Opens `path`, following links; Missing() when nothing is there (a dangling link too).
    explicit ProfileFile(const std::string& path);
    ~ProfileFile();
    ProfileFile(const ProfileFile&) = delete;
    ProfileFile& operator=(const ProfileFile&) = delete;

    bool Missing() const { return m_fd < 0 && !m_failure; }
    // Why the file cannot be read; nothing when it is open or missing.
    const std::optional<FileFailure>& Failure() const { return m_failure; }
    // The open descriptor; -1 when missing or refused.
    int Descriptor() const { return m_fd; }
    // The size at opening.
    off_t Size() const { return m_size; }

private:
    int m_fd = -1;
    off_t m_size = 0;
    std::optional<FileFailure> m_failure;
};

// An exclusive lock of the store's writers on the file `path`, held while the object lives;
// the kernel drops it when the process ends, however it ends, so a killed writer leaves no
// stale lock. Waits at most kProfileLockWait for another holder, and at most
// kProfileLockWaitWhenEnding more once a termination signal has come.
class ProfileLock {
public:
    explicit ProfileLock(const std::string& path);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // Why the lock is not held; nothing when it is.
    const std::optional<FileFailure>& Failure() const { return m_failure; }

private:
    void Acquire(const std::string& path);

    int m_fd = -1;
    std::optional<FileFailure> m_failure;
};

// Writes the new contents to `fd`; false, with errno saying why, when a write failed.
using ContentsWriter = std::function<bool(int fd)>;

// Replaces the regular file `path` (or creates it) with what `write` writes, through a fresh
// sibling "<path>.new" that is flushed to the disk and renamed over it, the directory then
// flushed too: readers and a crash see the old file or the new one, never a part. The new file
// keeps the old one's mode (and its owner where the system allows). A file this process may
// not write, and anything but a regular file, is not replaced. Call it only under the lock.
std::optional<FileFailure> ReplaceFile(const std::string& path, const ContentsWriter& write);

// Writes all of `size` bytes at `data`, going on after an interrupted write.
bool WriteAll(int fd, const char* data, std::size_t size);
