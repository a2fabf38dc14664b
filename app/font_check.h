#pragma once
// The start-up's check for a font with Chinese glyphs, asked on a thread of its own. The
// first question about fonts makes Qt read the whole font database (fontconfig's
// configuration and the cache of every font folder), which would hold back the first frame
// by milliseconds; asked alongside, it is answered while the window and its pictures are made,
// and the first paint finds the database ready. Qt's font database is thread-safe.

#include <thread>

class CChineseFontCheck {
public:
    // Starts the check; `program` names the program in its one line on stderr and must outlive
    // the check. Needs a QGuiApplication until the check is over.
    explicit CChineseFontCheck(const char* program);
    // Waits for the check to end.
    ~CChineseFontCheck();

    CChineseFontCheck(const CChineseFontCheck&) = delete;
    CChineseFontCheck& operator=(const CChineseFontCheck&) = delete;

private:
    std::thread m_thread;
};
