#pragma once
// The profile store's file on disk: its directory made, a link followed to the file it names,
// the writers' lock with a bounded wait, the bytes read up to a bound and replaced in one
// atomic rename that keeps the file's mode.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

// Why a file operation failed: the file concerned and the cause.
struct FileFailure {
    std::string file;
    std::string cause;
    // "file: cause", as in "/home/li/.config/Orba_2004/MyOrba.conf: Permission denied".
    std::string Text() const { return file + ": " + cause; }
};

// A store is far smaller than this; only this many bytes of a larger file are read.
inline constexpr std::size_t kMaxProfileBytes = std::size_t(1) << 20;

// How long a writer waits for another one's lock before it gives up.
inline constexpr std::chrono::milliseconds kProfileLockWait{2000};

// The directory the files live in when XDG_CONFIG_HOME is unset: $HOME/.config, with the
// home directory from the password database when HOME is unset or empty.
std::string DefaultConfigHome();

// Makes `directory` and every missing parent; the failure names the one that could not be made.
std::optional<FileFailure> MakeDirectories(const std::string& directory);

// The file `path` names once every symbolic link on its last component is followed; `path`
// itself when it is no link. A dangling link gives the missing file it points to.
std::string FollowLinks(const std::string& path);

// The file's bytes, at most kMaxProfileBytes of them: of a larger file the lines within the
// bound, any line cut by it left out. A missing file reads as empty. False when the file
// exists but cannot be read, with errno saying why.
bool ReadProfileBytes(const std::string& path, std::string& bytes);

// An exclusive lock of the store's writers on the file `path`, held while the object lives;
// the kernel drops it when the process ends, however it ends, so a killed writer leaves no
// stale lock. Waits at most kProfileLockWait for another holder.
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

// Replaces the regular file `path` (or creates it) with `bytes`, through a fresh sibling
// "<path>.new" that is flushed to the disk and renamed over it, the directory then flushed
// too: readers and a crash see the old file or the new one, never a part. The new file keeps
// the old one's mode (and its owner where the system allows). A file this process may not
// write is not replaced. Call it only under the lock.
std::optional<FileFailure> ReplaceFile(const std::string& path, const std::string& bytes);
