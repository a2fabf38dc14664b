#pragma once
// A game recorded into a file on the machine's clock: the file, the clock and the recorder.

#include "record/game_recorder.h"

#include <fstream>
#include <memory>
#include <string>

class CRecordFile {
public:
    // Opens `path` afresh for a recording; null, with the reason in `error`, when it cannot
    // be written. `onFailure` runs once if writing fails later, with the system's reason.
    static std::unique_ptr<CRecordFile>
    Open(const std::string& path, std::string* error,
         std::function<void(const std::string& reason)> onFailure = {});

    CGameRecorder& Recorder() { return m_recorder; }

private:
    CRecordFile(std::ofstream file, std::function<void(const std::string&)> onFailure);

    std::ofstream m_file;
    CSystemClock m_clock;
    CGameRecorder m_recorder;
};
