#include "platform/wnd/profile_file.h"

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
// writer replaced it, and a save must follow no link it did not mean to.

namespace {

FileFailure SystemFailure(const std::string& file, int error) {
    return {file, std::strerror(error)};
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

bool WriteAll(int fd, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR)
            return false;
        done += n > 0 ? std::size_t(n) : 0;
    }
    return true;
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
// player's choice to keep as it is.
std::optional<FileFailure> TakeOverAttributes(const std::string& path, int fd) {
    struct stat old {};
    if (::stat(path.c_str(), &old) != 0)
        return errno == ENOENT ? std::nullopt : std::optional(SystemFailure(path, errno));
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

bool ReadProfileBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    char buffer[65536];
    ssize_t n = 0;
    while (bytes.size() <= kMaxProfileBytes &&
           ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)))
        bytes.append(buffer, std::size_t(std::max<ssize_t>(n, 0)));
    CloseQuietly(fd);
    if (n < 0)
        return false;
    if (bytes.size() > kMaxProfileBytes) {
        const auto lastEnd = bytes.find_last_of("\n\r", kMaxProfileBytes - 1);
        bytes.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    }
    return true;
}

ProfileLock::ProfileLock(const std::string& path) {
    Acquire(path);
}

ProfileLock::~ProfileLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

// Polls rather than blocks, so that a holder that is stopped or stuck costs a bounded wait.
void ProfileLock::Acquire(const std::string& path) {
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        m_failure = SystemFailure(path, errno);
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kProfileLockWait;
    auto pause = std::chrono::milliseconds(1);
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR) {
            m_failure = SystemFailure(path, error);
        } else if (std::chrono::steady_clock::now() >= deadline) {
            m_failure =
                FileFailure{path, "still locked by another process after " +
                                      std::to_string(kProfileLockWait.count() / 1000) + " s"};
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

std::optional<FileFailure> ReplaceFile(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".new";
    const int fd = CreateFresh(temp);
    if (fd < 0)
        return SystemFailure(temp, errno);
    std::optional<FileFailure> failure = TakeOverAttributes(path, fd);
    if (!failure && !(WriteAll(fd, bytes) && ::fsync(fd) == 0))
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
