#pragma once
// A game recorded into a file on the machine's clock: the file, the clock and the recorder.

#include "record/game_recorder.h"

#include <ext/stdio_filebuf.h>
#include <memory>
#include <ostream>
#include <string>

class CRecordFile {
public:
    // Opens `path` afresh for a recording; null, with the reason in `error`, when it cannot
    // be written at once or is no regular file: a FIFO (with a reader or without), a device, a
    // socket or a directory is refused, never waited on or written. `onFailure` runs once if
    // writing fails later, with the system's reason.
    static std::unique_ptr<CRecordFile>
    Open(const std::string& path, std::string* error,
         std::function<void(const std::string& reason)> onFailure = {});

    CGameRecorder& Recorder() { return m_recorder; }

private:
    CRecordFile(int fd, std::function<void(const std::string&)> onFailure);

    __gnu_cxx::stdio_filebuf<char> m_buffer;
    std::ostream m_file;
    CSystemClock m_clock;
    CGameRecorder m_recorder;
};
