#pragma once
// A desktop of the test's own for end-to-end runs: an Xvfb server on a free display, programs
// started on it, xdotool and xwd run against it, and window pictures read back as images.

#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

#include <QImage>

// A started program, ended (SIGTERM, then waited for) when the object goes.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { Stop(); }
    // Starts `argv` (searched in PATH) with the current environment; false when it cannot.
    bool Start(const std::vector<std::string>& argv);
    void Stop();
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = 0;
};

class XSession {
public:
    // Starts Xvfb on a free display (1024 × 768 × 24) and points DISPLAY at it; false when it
    // does not start.
    bool Start();
    // The standard output of `argv` run to its end; empty when it fails to run.
    static std::string Output(const std::vector<std::string>& argv);
    // Runs `argv` to its end; true when it exits with status 0.
    static bool Run(const std::vector<std::string>& argv);
    // The visible windows whose name is exactly `name`, as xdotool ids.
    static std::vector<std::string> Windows(const std::string& name);
    // The window's size as xdotool reports it, "WxH"; empty when it is gone.
    static std::string Size(const std::string& window);
    // The window's picture, read with xwd; a null image when it cannot be read.
    static QImage Picture(const std::string& window);

private:
    Child m_server;
};

// Calls `ready` every 50 ms until it says true or `seconds` have passed; its last answer.
template <class Ready> bool WaitFor(Ready ready, int seconds) {
    for (int tries = seconds * 20; tries > 0; --tries) {
        if (ready())
            return true;
        usleep(50'000);
    }
    return ready();
}
