/*
 * Probes for a usable display by opening a real connection and closing it at once, and steers Qt
 * through environment variables. With no platform chosen, DisplayAvailable tries the Wayland
 * socket before the X server. It may set QT_QPA_PLATFORM, so it has to run before the Qt
 * application is constructed.
 */
#include "platform/wnd/app_display.h"

#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool XServerAnswers() {
    // The null name makes xcb read DISPLAY. xcb_connect never returns null, and even a failed
    // connection must be released with xcb_disconnect.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool ok = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return ok;
}

// The compositor's socket: WAYLAND_DISPLAY as a path, or under XDG_RUNTIME_DIR.
std::string WaylandSocketPath() {
    const std::string name = Env("WAYLAND_DISPLAY");
    if (name.empty() || name[0] == '/')
        return name;
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    return runtime.empty() ? std::string() : runtime + "/" + name;
}

bool WaylandCompositorAnswers() {
    const std::string path = WaylandSocketPath();
    sockaddr_un address{};
    // The path must leave room in sun_path for its terminating zero; a longer one counts as no
    // compositor rather than being truncated.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

} // namespace

bool DisplayAvailable(std::string* reason) {
    const std::string platform = Env("QT_QPA_PLATFORM");
    // This is a prefix test: "xcb" and "xcb;wayland" go on to the X check, while "wayland;xcb" is
    // accepted without a probe.
    if (!platform.empty() && platform.rfind("xcb", 0) != 0)
        return true;
    // In a Wayland session the game runs on Wayland, falling back to X where Qt cannot.
    if (platform.empty() && WaylandCompositorAnswers()) {
        setenv("QT_QPA_PLATFORM", "wayland;xcb", 1);
        return true;
    }
    const std::string display = Env("DISPLAY");
    if (display.empty()) {
        if (reason)
            *reason = "no display: DISPLAY is not set";
        return false;
    }
    if (XServerAnswers())
        return true;
    if (reason)
        *reason = "no display: cannot connect to the X server on DISPLAY=" + display;
    return false;
}

void PreferImagesThroughTheConnection() {
    setenv("QT_XCB_NO_MITSHM", "1", 0);
}
