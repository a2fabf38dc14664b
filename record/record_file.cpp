#include "record/record_file.h"

#include "base/file_kind.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Opens the file for writing without waiting (a FIFO without a reader would hold the start up
// for good) and without truncating what turns out to be no regular file; -1, with `error` set,
// when it is refused.
int OpenRegularForWriting(const std::string& path, std::string& error) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    struct stat status {};
    if (fd < 0) {
        const int opening = errno;
        // A FIFO without a reader and a socket refuse the open itself; say what they are.
        const auto cause = opening == ENXIO && ::stat(path.c_str(), &status) == 0
                               ? NotRegularCause(status.st_mode)
                               : std::nullopt;
        error = cause ? *cause : std::strerror(opening);
        return -1;
    }
    std::optional<std::string> refusal;
    if (::fstat(fd, &status) != 0)
        refusal = std::strerror(errno);
    else if (!(refusal = NotRegularCause(status.st_mode)) && ::ftruncate(fd, 0) != 0)
        refusal = std::strerror(errno);
    if (refusal) {
        ::close(fd);
        error = *refusal;
        return -1;
    }
    // Writes to a regular file never wait; the flag goes so that none is ever cut short.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

CRecordFile::CRecordFile(int fd, std::function<void(const std::string&)> onFailure)
    : m_buffer(fd, std::ios::out), m_file(&m_buffer),
      m_recorder(m_file, m_clock, std::move(onFailure)) {}

std::unique_ptr<CRecordFile> CRecordFile::Open(const std::string& path, std::string* error,
                                               std::function<void(const std::string&)> onFailure) {
    std::string refusal;
    const int fd = OpenRegularForWriting(path, refusal);
    if (fd < 0) {
        if (error)
            *error = refusal;
        return nullptr;
    }
    return std::unique_ptr<CRecordFile>(new CRecordFile(fd, std::move(onFailure)));
}
