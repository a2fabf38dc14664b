#include "platform/wnd/profile_file.h"

#include "platform/wnd/app_signals.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Plain system calls throughout: QFile::exists was seen to call the file missing while a
// writer replaced it, and a save must follow no link it did not mean to. Every open is
// non-blocking and checked with fstat: a FIFO in the store's place would otherwise hold the
// game in open() for good, and a device would be read, or renamed over, as if it were a file.

namespace {

FileFailure SystemFailure(const std::string& file, int error) {
    return {file, std::strerror(error), error};
}

// The refusal of what `fd`, opened from `file`, turned out to be; nothing for a regular file.
std::optional<FileFailure> RefuseIfNotRegular(const std::string& file, int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return SystemFailure(file, errno);
    if (const auto cause = NotRegularCause(status.st_mode))
        return FileFailure{file, *cause, S_ISDIR(status.st_mode) ? EISDIR : EINVAL};
    return std::nullopt;
}

std::string Parent(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Closes `fd`, keeping errno as it was.
void CloseQuietly(int fd) {
    const int error = errno;
    ::close(fd);
    errno = error;
}

// A rename is on the disk only once its directory is.
void SyncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The existing file's mode and owner go to the new one; a file we may not write is the
// player's choice to keep as it is, and what is no regular file is never renamed over.
std::optional<FileFailure> TakeOverAttributes(const std::string& path, int fd) {
    struct stat old {};
    if (::lstat(path.c_str(), &old) != 0)
        return errno == ENOENT ? std::nullopt : std::optional(SystemFailure(path, errno));
    if (const auto cause = NotRegularCause(old.st_mode))
        return FileFailure{path, *cause, S_ISDIR(old.st_mode) ? EISDIR : EINVAL};
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return SystemFailure(path, errno);
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        // Only a privileged writer may give the file back to its owner; others make it theirs.
        [[maybe_unused]] const int given = ::fchown(fd, old.st_uid, old.st_gid);
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        return SystemFailure(path, errno);
    return std::nullopt;
}

// A fresh, exclusive file at `temp`: whatever stood there (a file left by a crash, a planted
// link) is removed, never opened, and the create fails rather than open anything that
// appears in between.
int CreateFresh(const std::string& temp) {
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT)
        return -1;
    return ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

} // namespace

std::string DefaultConfigHome() {
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.config";
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return std::string(entry->pw_dir) + "/.config";
    return "/.config";
}

std::optional<FileFailure> MakeDirectories(const std::string& directory) {
    struct stat status {};
    if (::stat(directory.c_str(), &status) == 0)
        return S_ISDIR(status.st_mode) ? std::nullopt
                                       : std::optional(SystemFailure(directory, ENOTDIR));
    if (errno != ENOENT)
        return SystemFailure(directory, errno);
    const std::string parent = Parent(directory);
    if (parent != directory) {
        if (auto failure = MakeDirectories(parent))
            return failure;
    }
    if (::mkdir(directory.c_str(), 0777) != 0 && errno != EEXIST)
        return SystemFailure(directory, errno);
    return std::nullopt;
}

std::string FollowLinks(const std::string& path) {
    std::string current = path;
    // The system's own limit on links in a row; a loop beyond it stays where it is.
    for (int hop = 0; hop < 40; ++hop) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), target, sizeof target - 1);
        if (n < 0)
            return current;
        const std::string next(target, std::size_t(n));
        current = next.starts_with('/') ? next : Parent(current) + '/' + next;
    }
    return current;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno != EINTR)
            return false;
        done += n > 0 ? std::size_t(n) : 0;
    }
    return true;
}

ProfileFile::ProfileFile(const std::string& path) {
    m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) {
        // A socket cannot be opened at all; say what it is rather than ENXIO.
        struct stat status {};
        if (errno == ENXIO && ::stat(path.c_str(), &status) == 0 && NotRegularCause(status.st_mode))
            m_failure = FileFailure{path, *NotRegularCause(status.st_mode), ENXIO};
        else if (errno != ENOENT)
            m_failure = SystemFailure(path, errno);
        return;
    }
    struct stat status {};
    m_failure = RefuseIfNotRegular(path, m_fd);
    if (!m_failure && ::fstat(m_fd, &status) == 0)
        m_size = status.st_size;
    if (m_failure) {
        CloseQuietly(m_fd);
        m_fd = -1;
    }
}

ProfileFile::~ProfileFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

ProfileLock::ProfileLock(const std::string& path) {
    Acquire(path);
}

ProfileLock::~ProfileLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

// Polls rather than blocks, so that a holder that is stopped or stuck costs a bounded wait, and
// a termination signal cuts the wait short.
void ProfileLock::Acquire(const std::string& path) {
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                  0666);
    if (m_fd < 0) {
        m_failure = SystemFailure(path, errno);
        return;
    }
    if ((m_failure = RefuseIfNotRegular(path, m_fd))) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    auto deadline = std::chrono::steady_clock::now() + kProfileLockWait;
    bool ending = false;
    auto pause = std::chrono::milliseconds(1);
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        const auto now = std::chrono::steady_clock::now();
        if (!ending && TerminationSignalled()) {
            ending = true;
            deadline = std::min(deadline, now + kProfileLockWaitWhenEnding);
        }
        if (error != EWOULDBLOCK && error != EINTR) {
            m_failure = SystemFailure(path, error);
        } else if (now >= deadline) {
            const std::string waited =
                ending ? "as the program ended"
                       : "after " + std::to_string(kProfileLockWait.count() / 1000) + " s";
            m_failure =
                FileFailure{path, "still locked by another process " + waited, EWOULDBLOCK, true};
        } else {
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::milliseconds(50));
            continue;
        }
        ::close(m_fd);
        m_fd = -1;
        return;
    }
}

std::optional<FileFailure> ReplaceFile(const std::string& path, const ContentsWriter& write) {
    const std::string temp = path + ".new";
    const int fd = CreateFresh(temp);
    if (fd < 0)
        return SystemFailure(temp, errno);
    std::optional<FileFailure> failure = TakeOverAttributes(path, fd);
    if (!failure && !(write(fd) && ::fsync(fd) == 0))
        failure = SystemFailure(temp, errno);
    if (::close(fd) != 0 && !failure)
        failure = SystemFailure(temp, errno);
    if (!failure && ::rename(temp.c_str(), path.c_str()) != 0)
        failure = SystemFailure(path, errno);
    if (failure) {
        ::unlink(temp.c_str());
        return failure;
    }
    SyncDirectory(Parent(path));
    return std::nullopt;
}
