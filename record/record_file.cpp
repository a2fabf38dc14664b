/*
 * Opens a file for recording and builds on it the object that holds stream, clock and recorder
 * together.
 */
#include "record/record_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

// The recorder keeps references to the file and the clock and reads the clock while it is built,
// so both must stay declared before it.
CRecordFile::CRecordFile(std::ofstream file, std::function<void(const std::string&)> onFailure)
    : m_file(std::move(file)), m_recorder(m_file, m_clock, std::move(onFailure)) {}

std::unique_ptr<CRecordFile> CRecordFile::Open(const std::string& path, std::string* error,
                                               std::function<void(const std::string&)> onFailure) {
    errno = 0;
    std::ofstream file(path, std::ios::out | std::ios::trunc);
    if (!file) {
        if (error)
            *error = errno != 0 ? std::strerror(errno) : "cannot be opened";
        return nullptr;
    }
    return std::unique_ptr<CRecordFile>(new CRecordFile(std::move(file), std::move(onFailure)));
}
