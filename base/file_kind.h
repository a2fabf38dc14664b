#pragma once
// What kind of file a mode names, for the readers and writers that take regular files only.

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <sys/stat.h>

// Why a file of this mode is no regular file, in the words of the system's messages ("Is a
// directory", "Is a FIFO, not a regular file", …); nothing for a regular file.
inline std::optional<std::string> NotRegularCause(mode_t mode) {
    if (S_ISREG(mode))
        return std::nullopt;
    if (S_ISDIR(mode))
        return std::strerror(EISDIR);
    if (S_ISFIFO(mode))
        return "Is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "Is a device, not a regular file";
    if (S_ISSOCK(mode))
        return "Is a socket, not a regular file";
    return "Is not a regular file";
}
